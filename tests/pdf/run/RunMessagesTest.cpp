/*
 * Checks the texts and figures a run reports about itself: time limits, durations, the closing
 * message with its page rate, escaped line breaks, text widths in dots, usage tallies and the
 * error file. The functions take times and counts as arguments, so the expected words can be
 * worked out by hand. FormatDuration's wording, trailing blank included, turns up again in the
 * elapsed time and the result message. The error file tests work on real files through
 * CoreFixture.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/CoreFixture.h"
#include "pdf/run/RunDurations.h"
#include "pdf/run/RunMessages.h"
#include "pdf/run/TextWidthDots.h"
#include "pdf/run/UsageTallies.h"
#include "platform/text/Utf.h"
#include "units/Length.h"

namespace {

std::string Utf8(const CString& text) { return platform::Utf16ToUtf8(text); }

TEST(RunDurations, TheLimitIsReachedOnlyPastItAndWholeDaysAreNotCounted)
{
    const struct {
        int32_t hours;
        double minutes;
        int64_t elapsed;
        bool reached;
    } cases[] = {
        {1, 30.0, 5400, false},       // exactly the limit
        {1, 30.0, 5401, true},
        {1, 30.5, 5430, false},       // half a minute is 30 seconds
        {1, 30.5, 5431, true},
        {1, 30.0, 86400 + 60, false}, // a day and a minute: the day does not count
        {0, 0.0, 1, true},
        {2, 0.0, 7199, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeLimitReached(c.hours, c.minutes, 1000, 1000 + c.elapsed), c.reached)
            << c.hours << " h " << c.minutes << " min after " << c.elapsed << " s";
}

TEST(RunDurations, DurationsInWords)
{
    const struct {
        int64_t seconds;
        const char* words;
    } cases[] = {
        {0, "1 second(s)"},
        {59, "59 second(s)"},
        {60, "1 minute(s) "},
        {3723, "1 hour(s) 2 minute(s) 3 second(s)"},
        {90061, "1 day(s) 1 hour(s) 1 minute(s) 1 second(s)"},
        {86400, "1 day(s) "},
    };
    for (const auto& c : cases) {
        // The words are appended, so what the caller has already put in the text must survive.
        CString text = u"in ";
        FormatDuration(c.seconds, text);
        EXPECT_EQ(Utf8(text), std::string("in ") + c.words);
    }
}

TEST(RunDurations, ElapsedTimeIsWordedOnlyWhenItChanged)
{
    const RunTiming timing{100, 20, 5, true};
    int64_t last = 0;
    CString text = u"old";
    // The result is 150 - 100 + 20 - 5 = 65. The call also updates last, so the same moment asked
    // again returns 0 and leaves the text as it is. Here the old text is replaced, not appended
    // to.
    EXPECT_EQ(FormatElapsedTime(timing, 150, last, text), 65);
    EXPECT_EQ(Utf8(text), "Time elapsed: 1 minute(s) 5 second(s)");
    EXPECT_EQ(FormatElapsedTime(timing, 150, last, text), 0);
    EXPECT_EQ(Utf8(text), "Time elapsed: 1 minute(s) 5 second(s)");
}

TEST(RunResultMessage, TextsAndPageRates)
{
    const struct {
        const char* title;
        RunResultFacts facts;
        bool single;
        const char* text;
    } cases[] = {
        {"one file", {u"Cards.pdf", 0, {100}, 107, false, false, 10}, true,
         "PDF 'Cards.pdf' written successfully in 7 second(s)\n10 pages at 86 pages/minute"},
        {"no time at all counts as a second", {u"Cards.pdf", 0, {100}, 100, false, false, 10, true}, true,
         "PDF 'Cards.pdf' written successfully in 1 second(s), 10 pages at 600 pages/minute"},
        // A run under a second gives its rate from its measured time.
        {"a quarter second", {u"Cards.pdf", 0, {100}, 100, false, false, 10, false, 250}, true,
         "PDF 'Cards.pdf' written successfully in 1 second(s)\n10 pages at 2400 pages/minute"},
        {"a short run over a second boundary", {u"Cards.pdf", 0, {100}, 101, false, false, 3, false, 900}, true,
         "PDF 'Cards.pdf' written successfully in 1 second(s)\n3 pages at 200 pages/minute"},
        {"under a millisecond", {u"Cards.pdf", 0, {100}, 100, false, false, 1, false, 0}, true,
         "PDF 'Cards.pdf' written successfully in 1 second(s)\n1 pages at 60000 pages/minute"},
        {"measured, a second or more", {u"Cards.pdf", 0, {100}, 107, false, false, 10, false, 7400}, true,
         "PDF 'Cards.pdf' written successfully in 7 second(s)\n10 pages at 86 pages/minute"},
        {"split parts", {u"Cards.pdf", 3, {100}, 220, false, false, 30}, false,
         "3 PDFs written successfully in 2 minute(s) \n30 pages at 15 pages/minute"},
        {"cancelled", {u"Cards.pdf", 3, {100}, 220, true, false, 30}, true, "Creation of PDF 'Cards.pdf' cancelled"},
        {"aborted", {u"Cards.pdf", 0, {100}, 220, false, true, 30}, false, "Aborted on missing resources"},
    };
    for (const auto& c : cases) {
        CString text;
        // The return value does not follow the number of parts alone: the cancelled run returns
        // true with 3 parts, the aborted one false with none.
        EXPECT_EQ(BuildRunResultMessage(c.facts, text), c.single) << c.title;
        EXPECT_EQ(Utf8(text), c.text) << c.title;
    }
}

TEST(RunMessages, LineBreaksAreEscapedAndCutAtTheLimit)
{
    EXPECT_EQ(Utf8(EscapeLineBreaks(u"Dear Sir,\r\nThanks.\n")), "Dear Sir,\\r\\nThanks.\\n");
    // An escape begun at 4221 keeps both characters; one begun at 4222 is cut.
    const CString before(4221, u'x');
    // The limit is tested before an escape is begun, not after, so the result can be 4223
    // characters long, one more than the limit for plain text.
    EXPECT_EQ(EscapeLineBreaks(before + u"\nmore").size(), 4223u);
    EXPECT_EQ(EscapeLineBreaks(before + u"y\nmore").size(), 4222u);
    EXPECT_EQ(EscapeLineBreaks(CString(5000, u'x')).size(), 4222u);
}

TEST(RunMessages, TextWidthsInDots)
{
    // 72 points are one inch, so a dot is 1/300 inch. Widths go to the nearest dot: 0.1 point is
    // 0.42 dots and gives 0, 0.2 is 0.83 and gives 1.
    EXPECT_EQ(Length::FromPoints(72.0).Dots(), 300);
    EXPECT_EQ(Length::FromPoints(0.1).Dots(), 0);
    EXPECT_EQ(Length::FromPoints(0.2).Dots(), 1);
}

TEST(RunMessages, UsageIsTalliedByExactName)
{
    std::vector<ResourceCounter> tally{{u"Arial", 2}};
    // Names and counts are matched by index. Arial grows from 2 to 5, arial is a separate entry
    // because case matters, and a name with count 0 adds no entry.
    TallyUsage(tally, {u"Arial", u"arial", u"Logo", u"Unused"}, {3, 1, 1, 0});
    ASSERT_EQ(tally.size(), 3u);
    EXPECT_EQ(tally[0].count, 5u);
    EXPECT_EQ(tally[1].name, u"arial");
    EXPECT_EQ(tally[2].name, u"Logo");
}

class RunErrorFile : public CoreFixture {};

TEST_F(RunErrorFile, TheLogIsWrittenOnceAndEmptied)
{
    const std::filesystem::path path = RunErrorFilePath();
    EXPECT_EQ(path, std::filesystem::path(Path("Kestrix-MiravelMax.err")));
    std::ofstream(path) << "older\n";
    CStringArray log;
    // Nothing to write counts as success, and an earlier log on disk stays.
    EXPECT_TRUE(WriteRunErrorFile(log, path));
    std::ifstream older(path);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(older), {}), "older\n") << "an empty log leaves the file";

    log = {u"Page#:1 Data#:2  Font missing", u"\tsecond line"};
    // A log with lines replaces the old file's content, and the list is emptied so that the same
    // lines aren't written again.
    EXPECT_TRUE(WriteRunErrorFile(log, path));
    EXPECT_TRUE(log.empty());
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "Page#:1 Data#:2  Font missing\n\tsecond line\n");
}

TEST_F(RunErrorFile, AFileThatCannotBeWrittenKeepsTheLog)
{
    CStringArray log{u"Page#:1 Data#:1  lost?"};
    EXPECT_FALSE(WriteRunErrorFile(log, folder_ / "no-such-folder" / "x.err"));
    // The lines are kept when writing fails, so they aren't lost, and the user is shown a message.
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(host_.shown.empty());
}

}  // namespace
