// A composition kept on a tape and replayed makes the calls the composition
// makes on the library directly, in the same order.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/PdfCallTape.h"

namespace {

// A few shapes through the generator, and the text calls a text box makes,
// with the texts that need care: none, empty, odd and even lengths.
void Compose(PdfCalls& pdf)
{
    auto doc = std::make_unique<OrvexDoc_struct>();
    CreateDocColorSlot(*doc, PackRgb(0, 0, 0), 0, false);
    CreateDocColorSlot(*doc, PackRgb(255, 0, 0), 0, false);
    CPDFGenerator generator(pdf, *doc);
    generator.formColors = {PackRgb(0, 0, 0), PackRgb(255, 0, 0)};
    generator.ResetDrawingState(false);
    const ShapeLook look{12, 1, 1, 0, true};
    BoxGeometry box;
    box.topLeft = {300, 300};
    box.bottomRight = {600, 650};
    generator.DrawBoxShape(box, look, true, false);
    generator.DrawBoxShape(box, look, false, false);
    generator.DrawLineSegment({300, 900}, {1200, 901}, 7, 0, 1, false);

    pdf.DPLSelectFont(3);
    pdf.DPLSetTextSize(9.5);
    const double width = pdf.DPLGetTextWidth(u"Ab");
    pdf.DPLDrawText(10 + width, 20.25, u"Ab");
    pdf.DPLDrawText(11, 21, u"");
    pdf.DPLDrawRotatedText(u"Odd", 90, 1e-3, -4);
    pdf.DPLSetInformation(2, nullptr);
    pdf.DPLSetKerning(u"AV", -80);
    pdf.DPLDrawText(pdf.DPLPageWidth(), 0, u"\u00e9\u20ac");
}

TEST(PdfCallTape, ReplayMakesTheDirectCallsAndAsksOnlyTheAnswers)
{
    RecordingPdfCalls direct;
    direct.answers["DPLGetTextWidth"] = 12.5;
    direct.answers["DPLPageWidth"] = 612;
    Compose(direct);

    RecordingPdfCalls answers;
    answers.answers = direct.answers;
    PdfCallTape tape(answers);
    std::thread worker([&] { Compose(tape); });  // composed where the writer is not
    worker.join();
    RecordingPdfCalls replayed;
    EXPECT_EQ(tape.Replay(replayed), std::nullopt);

    // The questions reach the answers alone; what they depend on reaches
    // both; the library gets everything else, in order.
    std::vector<std::string> changes;
    for (const std::string& call : direct.calls)
        if (call.rfind("DPLGetTextWidth", 0) != 0 && call.rfind("DPLPageWidth", 0) != 0)
            changes.push_back(call);
    EXPECT_EQ(replayed.calls, changes);
    EXPECT_EQ(tape.size(), changes.size());
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"DPLNormalizePage 0", "DPLSelectFont 3", "DPLSetTextSize 9.5",
                                                        "DPLGetTextWidth Ab", "DPLSetKerning AV -80",
                                                        "DPLPageWidth"}));

    // A replay may be made again (the tape is kept until cleared).
    RecordingPdfCalls again;
    tape.Replay(again);
    EXPECT_EQ(again.calls, replayed.calls);
    tape.Clear();
    EXPECT_TRUE(tape.empty());
}

TEST(PdfCallTape, ReplayNamesTheFirstCallTheLibraryRefusedAndMakesTheRest)
{
    RecordingPdfCalls answers;
    PdfCallTape tape(answers);
    tape.DPLSetLineWidth(1);
    EXPECT_EQ(tape.DPLDrawText(1, 2, u"kept"), 1);  // what the library's success answers
    tape.DPLDrawLine(0, 0, 1, 1);
    tape.DPLDrawText(3, 4, u"also");

    RecordingPdfCalls library;
    library.answers["DPLDrawText"] = 0;
    EXPECT_EQ(tape.Replay(library), std::optional<std::size_t>{1});
    EXPECT_EQ(library.calls.size(), 4u);
}

TEST(PdfCallTape, ACallOnlyTheLibraryCanAnswerIsNotedAndAnsweredAsRefused)
{
    RecordingPdfCalls answers;
    PdfCallTape tape(answers);
    tape.DPLSetLineWidth(1);
    EXPECT_EQ(tape.FirstLibraryCall(), std::nullopt);
    EXPECT_EQ(tape.DPLAddTrueTypeFont(u"Arial", 1), 0);  // a font id the tape cannot know
    tape.DPLCapturePage(2);
    EXPECT_EQ(tape.FirstLibraryCall(), std::optional<std::size_t>{1});
    EXPECT_TRUE(answers.calls.empty());
    tape.Clear();
    EXPECT_EQ(tape.FirstLibraryCall(), std::nullopt);
}

TEST(PdfCallTape, AnEscapeMakesTheKeptCallsAndTheLibrarysOwnCallOnTheLibraryAndGoesOn)
{
    const auto compose = [](PdfCalls& pdf) {
        pdf.DPLSetLineWidth(1);
        const int32_t font = pdf.DPLAddTrueTypeFont(u"Face", 1);
        pdf.DPLSelectFont(font);
        pdf.DPLDrawText(1, 2, u"after");
        return font;
    };
    RecordingPdfCalls direct;
    direct.answers["DPLAddTrueTypeFont"] = 7;
    compose(direct);

    RecordingPdfCalls answers, library;
    library.answers["DPLAddTrueTypeFont"] = 7;
    PdfCallTape tape(answers);
    tape.SetEscape([&] { return &library; });
    EXPECT_EQ(compose(tape), 7);  // the library's own id
    EXPECT_EQ(library.calls, (std::vector<std::string>{"DPLSetLineWidth 1", "DPLAddTrueTypeFont Face 1"}));
    EXPECT_EQ(tape.FirstLibraryCall(), std::nullopt);
    EXPECT_EQ(tape.Replay(library), std::nullopt);
    EXPECT_EQ(library.calls, direct.calls);

    // Without the library (a stopped run) the call is noted as before.
    PdfCallTape stopped(answers);
    stopped.SetEscape([] { return nullptr; });
    EXPECT_EQ(compose(stopped), 0);
    EXPECT_EQ(stopped.FirstLibraryCall(), std::optional<std::size_t>{1});
}

}  // namespace
