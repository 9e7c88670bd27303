/*
 * Checks how LayoutTextRuns breaks a list of text runs into lines. Each test builds runs with
 * LayoutRun or TabRun, sets a column width, and compares the line count and the records left in
 * the list. Measure replaces a real font with fixed widths, so expected breaks can be worked out
 * by hand. Layout flattens the resulting records to strings that show their text and line-end
 * bits; tests that need other record fields call LayoutTextRuns themselves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ApplyTextTabStops.h"
#include "model/TextRecordDefaults.h"
#include "platform/text/Utf.h"

namespace {

using R = text_data_record;

// Letters 100 dots wide, blanks 50.
int32_t Measure(char16_t c, int) { return c == u' ' ? 50 : 100; }

// The caller's flags are ORed in after InitTextDataRecord, so whatever flags that call sets stay
// in place.
R LayoutRun(const char16_t* text, uint32_t flags = 0)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags |= flags;
    return run;
}

// The tab count sits in the flags from bit 9 up: three tabs add 3 << 9 = 1536. The line counts
// expected below place the tabs between this run's text and the next run's.
R TabRun(const char16_t* text, int tabs) { return LayoutRun(text, R::kTabsBefore | (static_cast<uint32_t>(tabs) << 9)); }

struct Laid {
    int lines;
    std::vector<std::string> texts;  // "text|bits" with 3 for a line end and 7 for a wrap
};

// The layout edits the list in place and may split a run into several records, so the result is
// read back from the list and can hold more texts than there were runs.
Laid Layout(std::vector<R> runs, const TextLayoutSettings& s, bool rejoin = false)
{
    OCArray<R> list;
    for (R& r : runs)
        list.Add(r);
    Laid out;
    out.lines = LayoutTextRuns(list, s, Measure, rejoin);
    for (const R& r : list) {
        std::string t = platform::Utf16ToUtf8(r.text);
        // The hard bit is written first, so a wrapped line always reads "|3|7" in that order. A
        // wrap carries both bits, the end of a paragraph the hard bit alone.
        if (r.flags & R::kHardLineEnd)
            t += "|3";
        if (r.flags & R::kSoftLineEnd)
            t += "|7";
        out.texts.push_back(t);
    }
    return out;
}

TextLayoutSettings Width(int32_t w)
{
    TextLayoutSettings s;
    s.lineWidth = w;
    return s;
}

TEST(TextLayout, BreaksWordsIntoLinesOfTheColumnWidth)
{
    // At 100 dots a letter and 50 a blank, "aaa bbb" measures 300 + 50 + 300 = 650. It fits a
    // column of exactly 650 and wraps at 500. "abcdefgh" is 800 wide and still goes out whole on a
    // line of its own. A run marked with both line-end bits is an old wrap, so its bits are
    // cleared and the next run continues the same line.
    struct Case {
        const char* name;
        std::vector<R> runs;
        TextLayoutSettings settings;
        int lines;
        std::vector<std::string> texts;
    } const cases[] = {
        {"fits", {LayoutRun(u"aaa bbb")}, Width(650), 1, {"aaa bbb|3"}},
        {"wraps", {LayoutRun(u"aaa bbb")}, Width(500), 2, {"aaa|3|7", "bbb|3"}},
        {"overlong word alone", {LayoutRun(u"abcdefgh ab")}, Width(500), 2, {"abcdefgh|3|7", "ab|3"}},
        {"spaces collapse", {LayoutRun(u"  a   b  ")}, Width(2000), 1, {"a b|3"}},
        {"hard line end", {LayoutRun(u"ab", R::kHardLineEnd), LayoutRun(u"cd")}, Width(2000), 2, {"ab|3", "cd|3"}},
        {"old wrap points ignored", {LayoutRun(u"ab", R::kHardLineEnd | R::kSoftLineEnd), LayoutRun(u"cd")}, Width(2000), 1,
         {"ab", "cd|3"}},
        {"empty text", {LayoutRun(u"")}, Width(500), 1, {"|3"}},
    };
    for (const Case& c : cases) {
        const Laid laid = Layout(c.runs, c.settings);
        EXPECT_EQ(laid.lines, c.lines) << c.name;
        EXPECT_EQ(laid.texts, c.texts) << c.name;
    }
}

TEST(TextLayout, KeepSpacesModeKeepsAndMeasuresEveryBlank)
{
    TextLayoutSettings s = Width(2000);
    s.keepSpaces = true;
    EXPECT_EQ(Layout({LayoutRun(u"  a  b")}, s).texts, std::vector<std::string>{"  a  b|3"});
    s.lineWidth = 349;  // a (100) + two blanks (100) + b (100) at 50 a blank is 350 with the lead
    EXPECT_EQ(Layout({LayoutRun(u"a  b c")}, s).lines, 2);
    // A wrap leaves the blanks it broke at on the line before: the next line
    // starts with its word, and a wider layout gives the text back whole.
    s.lineWidth = 500;
    const Laid wrapped = Layout({LayoutRun(u" aaa  bbb ccc")}, s);
    EXPECT_EQ(wrapped.texts, (std::vector<std::string>{" aaa  |3|7", "bbb |3|7", "ccc|3"}));
    // The texts are turned back into runs without their suffix. Those that ended in a wrap get
    // both bits again, so the wider layout can tell them from real paragraph ends and drop the
    // breaks. The whole text is then 1100 dots and fits 2000.
    std::vector<R> again;
    for (const std::string& t : wrapped.texts) {
        const std::string text = t.substr(0, t.find('|'));
        again.push_back(LayoutRun(platform::Utf8ToUtf16(text).c_str(),
                                  t.find("|7") != std::string::npos ? R::kHardLineEnd | R::kSoftLineEnd : 0));
    }
    s.lineWidth = 2000;
    EXPECT_EQ(Layout(again, s).texts, (std::vector<std::string>{" aaa  ", "bbb ", "ccc|3"}));
}

TEST(TextLayout, TabsAdvanceToStopsOrByTheInterval)
{
    // The last letter starts at the stop at 600 and needs 100 dots, so a width of 700 just holds
    // it and 650 does not.
    TextLayoutSettings stops = Width(700);
    stops.hasTabs = true;
    stops.tabStops = {300, 600};
    // a | x at 300 | y at 600, ending at 700.
    const std::vector<R> twoTabs{TabRun(u"a", 1), TabRun(u"x", 1), LayoutRun(u"y")};
    EXPECT_EQ(Layout(twoTabs, stops).lines, 1);
    stops.lineWidth = 650;
    EXPECT_EQ(Layout(twoTabs, stops).lines, 2);
    // A third tab has no stop and adds nothing.
    stops.lineWidth = 800;
    EXPECT_EQ(Layout({TabRun(u"a", 1), TabRun(u"x", 1), TabRun(u"y", 1), LayoutRun(u"z")}, stops).lines, 1);

    TextLayoutSettings uniform = Width(500);
    uniform.hasTabs = true;
    uniform.uniformTabs = true;
    uniform.tabInterval = 100;
    const std::vector<R> threeTabs{TabRun(u"a", 3), LayoutRun(u"b")};  // 100 + 300 + 100
    EXPECT_EQ(Layout(threeTabs, uniform).lines, 1);
    uniform.lineWidth = 499;
    EXPECT_EQ(Layout(threeTabs, uniform).lines, 2);
}

TEST(TextLayout, FirstLineIndentShortensEachParagraphsFirstLine)
{
    TextLayoutSettings s = Width(1000);
    EXPECT_EQ(Layout({LayoutRun(u"aaaaa bbbb")}, s).lines, 1);  // 950
    // The indent leaves 1000 - 150 = 850 dots on the first line, too few for the 950 that fitted
    // before.
    s.firstLineIndent = 150;
    EXPECT_EQ(Layout({LayoutRun(u"aaaaa bbbb")}, s).lines, 2);
    EXPECT_EQ(Layout({LayoutRun(u"aaaaa bbb")}, s).lines, 1);  // 850 fits 1000 - 150
    // After a wrap the full width holds again.
    EXPECT_EQ(Layout({LayoutRun(u"aaaaaaaaa bbbbbbbbbb")}, s).lines, 2);
}

TEST(TextLayout, RejoinTurnsHardBreaksIntoOneParagraph)
{
    // The joined run gains a blank in place of its line end, so "ab" and "cd" do not run together
    // as one word.
    const Laid laid = Layout({LayoutRun(u"ab", R::kHardLineEnd), LayoutRun(u"cd")}, Width(2000), true);
    EXPECT_EQ(laid.lines, 1);
    EXPECT_EQ(laid.texts, (std::vector<std::string>{"ab ", "cd|3"}));
}

TEST(TextLayout, DataBoxesBreakAfterAHyphen)
{
    // Ten characters make 1000 dots, too wide for 700. As one word it stays whole; split after the
    // hyphen it becomes two pieces of 500, which cannot share a line.
    TextLayoutSettings s = Width(700);
    EXPECT_EQ(Layout({LayoutRun(u"well-known")}, s).texts, std::vector<std::string>{"well-known|3"});  // one word
    s.hyphenEndsWords = true;
    EXPECT_EQ(Layout({LayoutRun(u"well-known")}, s).texts, (std::vector<std::string>{"well-|3|7", "known|3"}));
}

TEST(TextLayout, RunsKeepTheirFontsAcrossLines)
{
    R bold = LayoutRun(u"bbb ccc");
    bold.fontNumber = 3;
    // The list is built here because Layout() returns texts and line ends but not fonts. "aaa bbb"
    // takes 650 of 700 dots, so "ccc" wraps and the bold run becomes two records.
    OCArray<R> list;
    list.Add(LayoutRun(u"aaa "));
    list.Add(bold);
    EXPECT_EQ(LayoutTextRuns(list, Width(700), Measure, false), 2);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_EQ(list[1].fontNumber, 3);
    EXPECT_TRUE(list[1].SetsFont());
    EXPECT_EQ(platform::Utf16ToUtf8(list[2].text), "ccc");
    EXPECT_FALSE(list[2].SetsFont());  // the font carries on from the line before
}

}  // namespace

TEST(TextLayout, AnOverlongWordIsCutAndItsRestLaidOutAsTheNextWord)
{
    std::vector<std::u16string> cut;
    TextLayoutSettings s = Width(120000);
    // The callback receives the part that was kept, not the rest. It captures the vector by
    // reference, so the vector must live as long as the settings are used.
    s.wordCut = [&cut](const std::u16string& word) { cut.push_back(word); };
    const std::u16string word(1500, u'a');
    const Laid laid = Layout({LayoutRun(word.c_str())}, s);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(cut[0], std::u16string(kLayoutWordLimit, u'a'));
    // 1023 letters fit the column; the 477 left over no longer do.
    EXPECT_EQ(laid.lines, 2);
    EXPECT_EQ(laid.texts, (std::vector<std::string>{std::string(1023, 'a') + "|3|7", std::string(477, 'a') + "|3"}));

    cut.clear();
    // A word of exactly the limit is not cut: 1023 letters take 102300 of the 120000 dots. With
    // the 477 left over above, the sum would be 150000.
    const std::u16string fits(kLayoutWordLimit, u'b');
    EXPECT_EQ(Layout({LayoutRun(fits.c_str())}, s).lines, 1);
    EXPECT_TRUE(cut.empty());
}
