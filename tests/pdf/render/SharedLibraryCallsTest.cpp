// Workers asking the run's library how wide their texts are while the writer
// draws on it: each gets what it would get alone.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "LibraryPage.h"
#include "RecordingPdfCalls.h"
#include "pdf/render/PdfCallTape.h"
#include "pdf/render/SharedLibraryCalls.h"

namespace {

constexpr int kSharedLibraryDraws = 300;

struct WidthCase {
    int font;  // 0 or 1: the first or second font added
    double size;
    double scaling;
    std::u16string text;
};

const std::vector<WidthCase>& WidthCases()
{
    static const std::vector<WidthCase> cases = {
        {1, 7, 100, u"Card Holder 17"},
        {0, 30, 100, u"WAVE"},
        {1, 9.5, -100, u"card.holder17@example.com"},
        {0, 0.5, 50, u"\u00e9t\u00e9"},
    };
    return cases;
}

// The writer's text, drawn without choosing its font again between draws,
// after a state put aside and taken back.
void DrawWriterTexts(PdfCalls& writer, int32_t font, int32_t other)
{
    writer.DPLSelectFont(font);
    writer.DPLSetTextSize(12);
    writer.DPLSaveState();
    writer.DPLSelectFont(other);
    writer.DPLSetTextSize(20);
    writer.DPLLoadState();
    for (int i = 0; i < kSharedLibraryDraws; ++i)
        writer.DPLDrawText(20, 20 + i, u"The writer's line");
}

// The writer's calls made one by one, or kept on tapes of a few calls and
// replayed with the lock held across each tape.
void CheckWorkersWidthsAndWritersPage(bool replayed)
{
    LibraryPage alone;
    ASSERT_TRUE(alone.Ready());
    const int32_t aloneFonts[] = {alone.Calls().DPLAddStandardFont(4), alone.Calls().DPLAddStandardFont(8)};
    std::vector<double> expected;
    for (const WidthCase& c : WidthCases()) {
        alone.Calls().DPLSelectFont(aloneFonts[c.font]);
        alone.Calls().DPLSetTextSize(c.size);
        alone.Calls().DPLSetTextScaling(c.scaling);
        expected.push_back(alone.Calls().DPLGetTextWidth(c.text.c_str()));
    }
    alone.Calls().DPLSetTextScaling(100);
    DrawWriterTexts(alone.Calls(), aloneFonts[0], aloneFonts[1]);
    const auto alonePdf = alone.Save("alone.pdf");

    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    SharedLibraryCalls shared(page.Calls());
    const int32_t fonts[] = {shared.Writer().DPLAddStandardFont(4), shared.Writer().DPLAddStandardFont(8)};
    std::vector<std::vector<double>> asked(3);
    std::vector<std::jthread> workers;
    for (std::vector<double>& widths : asked)
        workers.emplace_back([&] {
            SharedLibraryCalls::WorkerQuestions questions(shared);
            for (int round = 0; round < 50; ++round)
                for (const WidthCase& c : WidthCases()) {
                    questions.DPLSelectFont(fonts[c.font]);
                    questions.DPLSetTextSize(c.size);
                    questions.DPLSetTextScaling(c.scaling);
                    const double width = questions.DPLGetTextWidth(c.text.c_str());
                    if (round == 0)
                        widths.push_back(width);
                    else if (width != widths[widths.size() - WidthCases().size() + (&c - WidthCases().data())])
                        widths.push_back(-1);  // an answer that changed with the writer's state
                }
            EXPECT_FALSE(questions.Unanswerable());
        });
    if (replayed) {
        RecordingPdfCalls answers;
        PdfCallTape tape(answers);
        DrawWriterTexts(tape, fonts[0], fonts[1]);
        EXPECT_FALSE(shared.ReplayOnWriter(tape));
    } else {
        DrawWriterTexts(shared.Writer(), fonts[0], fonts[1]);
    }
    workers.clear();
    for (const std::vector<double>& widths : asked)
        EXPECT_EQ(widths, expected);
    const auto sharedPdf = page.Save("shared.pdf");
    const auto sharedLines = page.ContentLines(sharedPdf), aloneLines = alone.ContentLines(alonePdf);
    ASSERT_EQ(sharedLines.size(), aloneLines.size());
    for (size_t i = 0; i < sharedLines.size(); ++i)
        ASSERT_EQ(sharedLines[i], aloneLines[i]) << "line " << i;
}

TEST(SharedLibraryCalls, WorkersWidthsAndTheWritersPageAreThoseOfOneThread)
{
    CheckWorkersWidthsAndWritersPage(false);
}

// The workers ask between the replayed calls and get the same answers.
TEST(SharedLibraryCalls, AReplayedTapeGivesWayToTheWorkersQuestions)
{
    CheckWorkersWidthsAndWritersPage(true);
}

TEST(SharedLibraryCalls, AQuestionOnTheWritersPlaceHasNoAnswerForAWorker)
{
    RecordingPdfCalls library;
    SharedLibraryCalls shared(library);
    library.Clear();  // it asked where the writer stands
    SharedLibraryCalls::WorkerQuestions questions(shared);
    PdfCallTape tape(questions);
    tape.DPLSelectFont(2);
    tape.DPLDrawText(1, 1, u"x");
    EXPECT_FALSE(questions.Unanswerable());
    EXPECT_EQ(tape.DPLPageCount(), 0);
    EXPECT_TRUE(questions.Unanswerable());
    EXPECT_TRUE(library.calls.empty());  // nothing reached the library
    questions.Reset();
    EXPECT_FALSE(questions.Unanswerable());
    tape.DPLSetKerning(u"AV", -50);  // would change the writer's font
    EXPECT_TRUE(questions.Unanswerable());
}

}  // namespace
