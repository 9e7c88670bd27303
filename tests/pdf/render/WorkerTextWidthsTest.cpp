// A worker's widths, answered on an instance of its own: the run's library's
// answer for each text and text choices, also once a kerning pair the run
// added later changes a text it already measured.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibraryPage.h"
#include "pdf/render/FontCallLog.h"
#include "pdf/render/ShiftedPdfCalls.h"
#include "pdf/render/WorkerTextWidths.h"

namespace {

// The run's library and the worker's own instance, the worker's widths
// following the run's log of fonts, and a standard face given to the run.
struct WorkerBesideRun {
    LibraryPage run;
    LibraryPage own;
    FontCallLog log;
    WorkerTextWidths widths{std::make_unique<ForwardingPdfCalls>(own.Calls()), log};
    int32_t font = 0;

    bool Ready() { return run.Ready() && own.Ready(); }
    void AddStandardFace()
    {
        font = run.Calls().DPLAddStandardFont(4);
        log.Add({FontCallLog::Kept(&PdfCalls::DPLAddStandardFont, int32_t{4}), font, std::nullopt});
    }
};

double RunWidth(PdfCalls& run, int32_t font, double size, const char16_t* text)
{
    run.DPLSelectFont(font);
    run.DPLSetTextSize(size);
    return run.DPLGetTextWidth(text);
}

TEST(WorkerTextWidths, AnswersAsTheRunsLibraryAfterEveryFontAndKerningPair)
{
    WorkerBesideRun worker;
    ASSERT_TRUE(worker.Ready());
    worker.AddStandardFace();
    auto& [run, own, log, widths, font] = worker;
    run.Calls().DPLUseKerning(1);
    const auto state = [font = worker.font](double size) { return SharedLibraryCalls::TextState{font, size, 100.0, 1}; };

    const double before = RunWidth(run.Calls(), font, 12, u"AVAV");
    EXPECT_DOUBLE_EQ(widths.Width(state(12), u"AVAV").value_or(-1), before);
    EXPECT_DOUBLE_EQ(widths.Width(state(12), u"AVAV").value_or(-1), before) << "asked again";
    EXPECT_DOUBLE_EQ(widths.Width(state(24), u"AVAV").value_or(-1), RunWidth(run.Calls(), font, 24, u"AVAV"));

    run.Calls().DPLSelectFont(font);
    ASSERT_NE(run.Calls().DPLSetKerning(u"AV", -200), 0);
    log.Add({FontCallLog::Kept(&PdfCalls::DPLSetKerning, static_cast<const char16_t*>(u"AV"), int32_t{-200}), 0,
             font});
    const double kerned = RunWidth(run.Calls(), font, 12, u"AVAV");
    ASSERT_NE(kerned, before);
    EXPECT_DOUBLE_EQ(widths.Width(state(12), u"AVAV").value_or(-1), kerned);
    EXPECT_FALSE(widths.Width(SharedLibraryCalls::TextState{font + 100, 12.0, 100.0, 1}, u"AVAV"))
        << "a font the run never gave";
}

// Each text asked in turn, and again, is answered as the run itself
// measures it.
void ExpectEachAnsweredAsItsOwn(const std::vector<std::u16string>& texts)
{
    WorkerBesideRun worker;
    ASSERT_TRUE(worker.Ready());
    worker.AddStandardFace();
    auto& [run, own, log, widths, font] = worker;
    const SharedLibraryCalls::TextState state{font, 12.0, 100.0, 0};
    for (int pass = 0; pass < 2; ++pass)
        for (const std::u16string& text : texts)
            ASSERT_DOUBLE_EQ(widths.Width(state, text.c_str()).value_or(-1),
                             RunWidth(run.Calls(), font, 12, text.c_str()))
                << "pass " << pass << ": " << text.size() << " characters";
}

// Texts that one kept text begins, or that begin it, and texts about as
// long as those it keeps.
TEST(WorkerTextWidths, KeepsEachTextApartFromThoseItBeginsOrEnds)
{
    const std::u16string thirty(30, u'W');
    ExpectEachAnsweredAsItsOwn({u"i", u"ii", u"W", u"WW", thirty, thirty + u"W", thirty + u"i", thirty + thirty,
                                thirty.substr(1) + u"i"});
}

// More texts than places: those that meet at a place take it over from each
// other, however often they change places.
TEST(WorkerTextWidths, AnswersTextsThatMeetAtOnePlaceEachAsItsOwn)
{
    std::vector<std::u16string> texts;
    for (int i = 0; i < 3000; ++i) {
        std::u16string text(static_cast<size_t>(1 + i % 7), u'i');
        for (int n = i; n > 0; n /= 10)
            text += static_cast<char16_t>(u'0' + n % 10);
        texts.push_back(text);
    }
    ExpectEachAnsweredAsItsOwn(texts);
}

}  // namespace
