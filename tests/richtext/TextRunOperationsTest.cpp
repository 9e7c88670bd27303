/*
 * Checks the passes that rewrite a list of text runs in place: joining neighbours of one look,
 * splitting at line feeds and tabs, merging across soft breaks, and gathering the text. Each test
 * builds its runs with one helper, calls a pass and compares the resulting texts as UTF-8, then
 * looks at the flags and lengths the pass has to carry along.
 */
#include <gtest/gtest.h>

#include "platform/text/Utf.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextRunOperations.h"

namespace {

using R = text_data_record;

R OperationsRun(const char16_t* text, uint32_t flags = 0, int16_t font = 1)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags = flags;
    run.fontNumber = font;
    return run;
}

std::vector<std::string> Texts(const TextRuns& runs)
{
    std::vector<std::string> out;
    for (const R& r : runs)
        out.push_back(platform::Utf16ToUtf8(r.text));
    return out;
}

TEST(TextRunOperations, CoalescesSoftJoinedRunsOfOneLook)
{
    TextRuns runs;
    runs.Add(OperationsRun(u"ab", R::kSetsFont | R::kSoftLineEnd, 3));
    runs.Add(OperationsRun(u"cd", R::kSetsFont | R::kHardLineEnd, 3));
    runs.Add(OperationsRun(u"ef", R::kSoftLineEnd));
    runs.Add(OperationsRun(u"gh", R::kUnderlined));  // another look
    CoalesceTextRuns(runs);
    EXPECT_EQ(Texts(runs), (std::vector<std::string>{"abcd", "ef", "gh"}));
    EXPECT_TRUE(runs[0].SetsFont());
    EXPECT_EQ(runs[0].fontNumber, 3);
    // The joined run ends as its last part did: the hard end comes from "cd", while "ab" had a
    // soft one.
    EXPECT_TRUE(runs[0].flags & R::kHardLineEnd);
    EXPECT_EQ(runs[0].length, 4);

    // A run after a line end is never joined.
    TextRuns afterEnd;
    afterEnd.Add(OperationsRun(u"a", R::kSetsFont | R::kHardLineEnd | R::kSoftLineEnd, 1));
    afterEnd.Add(OperationsRun(u"b"));
    CoalesceTextRuns(afterEnd);
    EXPECT_EQ(afterEnd.GetSize(), 2);

    EXPECT_TRUE(SetRunsUnderline(runs, true));
    // The result tells whether a run changed; after the first call each is underlined already.
    EXPECT_FALSE(SetRunsUnderline(runs, true));
}

TEST(TextRunOperations, SplitsAtLineFeedsAndTabs)
{
    TextRuns runs;
    runs.Add(OperationsRun(u"ab\ncd", R::kSetsFont | R::kSoftLineEnd));
    SplitRunsAtLineFeeds(runs);
    ASSERT_EQ(Texts(runs), (std::vector<std::string>{"ab", "cd"}));
    // The line feed turns into a hard end on the piece before it, and the soft end of the original
    // run moves to the last piece.
    EXPECT_EQ(runs[0].flags & (R::kHardLineEnd | R::kSoftLineEnd), R::kHardLineEnd);
    EXPECT_TRUE(runs[1].flags & R::kSoftLineEnd);

    TextRuns tabs;
    tabs.Add(OperationsRun(u"a\t\tb", R::kSetsFont | R::kHardLineEnd));
    SplitRunsAtTabs(tabs, true);
    ASSERT_EQ(Texts(tabs), (std::vector<std::string>{"a", "b"}));
    // Two tabs in a row leave no empty run between them; the run ahead of them holds their count
    // from bit 9 up.
    EXPECT_EQ((tabs[0].flags & R::kTabCountMask) >> 9, 2u);
    EXPECT_TRUE(tabs[0].flags & R::kTabsBefore);
    EXPECT_FALSE(tabs[0].flags & R::kHardLineEnd);
    EXPECT_TRUE(tabs[1].flags & R::kHardLineEnd);

    TextRuns blanks;
    blanks.Add(OperationsRun(u"ab\tc", R::kHardLineEnd));
    blanks.Add(OperationsRun(u"\tx"));
    // With false the tabs become blanks up to column 5: three after "ab", five before "x".
    SplitRunsAtTabs(blanks, false);
    EXPECT_EQ(Texts(blanks), (std::vector<std::string>{"ab   c", "     x"}));
}

TEST(TextRunOperations, MergesSoftBrokenRunsAndGathersText)
{
    TextRuns runs;
    runs.Add(OperationsRun(u"one ", R::kSetsFont | R::kSoftLineEnd, 2));
    runs.Add(OperationsRun(u"two", R::kHardLineEnd));
    runs.Add(OperationsRun(u"three"));
    MergeSoftBrokenRuns(runs);
    EXPECT_EQ(Texts(runs), (std::vector<std::string>{"one two", "three"}));
    EXPECT_EQ(CountLineEndsBefore(runs, 1), 1);
    EXPECT_EQ(CountLineEndsBefore(runs, 0), 0);

    TextRuns big;
    big.Add(OperationsRun(std::u16string(8000, u'a').c_str()));
    big.Add(OperationsRun(std::u16string(191, u'b').c_str()));
    big.Add(OperationsRun(u"c"));
    // 8000 + 191 fills the limit of 8191, so the third run adds nothing.
    EXPECT_EQ(GatherRunText(big).size(), 8191u);
}

}  // namespace
