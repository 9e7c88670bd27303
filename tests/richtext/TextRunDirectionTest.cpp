/*
 * Checks the functions that rewrite or walk the runs of a text: right-to-left reordering,
 * splitting at tabs, bullets and numbers, and the cursor that steps through characters. The
 * reordering tests turn a short notation into runs and the result back into strings, so the
 * expected order can be read from the tables. The tab tests install a workspace because missing
 * records are made from its settings. The cursor tests put fonts into the document's slots, walk a
 * text to its end event and compare the widths with CharWidth.
 */
#include <gtest/gtest.h>

#include "richtext/FormatBulletNumber.h"
#include "fonts/FontFixture.h"
#include "model/FontLookup.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Utf.h"
#include "model/NumberedMessages.h"
#include "model/ModelFixture.h"
#include "model/TextRecordDefaults.h"
#include "fonts/MeasuredFontFixture.h"
#include "richtext/TextRunCursor.h"
#include "richtext/TextRunDirection.h"
#include "richtext/TextTabSplit.h"
#include "workspace/Workspace.h"

namespace {

using R = text_data_record;

// The flags are assigned, not added, so the argument is the run's whole set and replaces what the
// initialisation left there.
R DirectionRun(const char16_t* text, uint32_t flags = 0)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags = flags;
    return run;
}

// Shows tabs and hard line ends but not soft ones, so a test that cares about a soft end has to
// look at the run itself.
std::vector<std::string> Texts(const CFormText& text)
{
    std::vector<std::string> out;
    for (const R& r : text.runs)
        out.push_back(platform::Utf16ToUtf8(r.text) + (r.flags & R::kTabBefore ? "\\t" : "") +
                      (r.flags & R::kHardLineEnd ? "|" : ""));
    return out;
}

// Right-to-left reordering in a document whose fonts 1 and 2 are 20 dots a
// character. In the notation capitals stand for right-to-left letters (they
// are made Latin-1 letters from 0xC0 up, which the measured font has);
// after the text "@n" is a font set, "_" underlined, "^" raised, "\t" a tab,
// "~" a soft and "|" a hard line end.
class RightToLeftRuns : public ModelFixture {
protected:
    void SetUp() override
    {
        GiveDocumentMeasuredFont(Doc());
        // Slot 2 repeats slot 1, so changing the font changes the look of a run but never its
        // width.
        Doc().FontTable.fontSlots[2] = Doc().FontTable.fontSlots[1];
        Doc().FontTable.fontCount = 2;
    }

    struct In {
        const char* text;
        uint32_t flags = 0;
        int font = 0;  // 0: sets none
    };

    // Maps A to Z onto 0xC0 to 0xD9, so C becomes 0xC2. Other characters, such as small letters,
    // digits and blanks, pass through unchanged.
    static CString Letters(const char* text)
    {
        CString out;
        for (const char* c = text; *c; ++c)
            out += (*c >= 'A' && *c <= 'Z') ? static_cast<char16_t>(0xC0 + (*c - 'A')) : static_cast<char16_t>(*c);
        return out;
    }

    // The reverse of Letters, with the run's marks added in a fixed order: font, underline,
    // raised, tab, soft end, hard end. Expected strings must follow that order, as in "BA~|".
    static std::string Shown(const R& run)
    {
        std::string out;
        for (const char16_t c : run.text)
            out += (c >= 0xC0 && c < 0xC0 + 26) ? static_cast<char>('A' + (c - 0xC0)) : static_cast<char>(c);
        if (run.SetsFont())
            out += "@" + std::to_string(run.fontNumber);
        if (run.flags & R::kUnderlined)
            out += "_";
        if (run.flags & R::kSuperscript)
            out += "^";
        if (run.flags & R::kTabBefore)
            out += "\\t";
        if (run.flags & R::kSoftLineEnd)
            out += "~";
        if (run.flags & R::kHardLineEnd)
            out += "|";
        return out;
    }

    // Builds a right-to-left text from the notation, reorders its runs in place and returns them
    // as strings. Without a column width the text has no column record and does not wrap.
    std::vector<std::string> Reorder(const std::vector<In>& runs, int columnDots = 0)
    {
        CFormText text;
        text.rightToLeft = 1;
        if (columnDots > 0) {
            text.columnWidthOn = 1;
            text.columns = NewTextColumnRecord();
            text.columns->widths.Add(value_unit::Resolved(columnDots * 1000, 0));
        }
        for (const In& in : runs) {
            R run;
            InitTextDataRecord(run, Letters(in.text));
            // Font 0 leaves the kSetsFont flag off, so such a run goes on in the font of the run
            // before it.
            run.flags = in.flags | (in.font ? R::kSetsFont : 0);
            run.fontNumber = static_cast<int16_t>(in.font);
            text.runs.Add(run);
        }
        ReorderRunsRightToLeft(Doc(), text, text.runs);
        std::vector<std::string> out;
        for (const R& run : text.runs)
            out.push_back(Shown(run));
        return out;
    }
};

TEST_F(RightToLeftRuns, RightToLeftRunsReverseButAsciiWordsKeepTheirSpelling)
{
    // Alef, bet, a blank and two Latin letters.
    EXPECT_EQ(ReverseRightToLeftText(u"\u05D0\u05D1 cd"), u" cd\u05D1\u05D0");
    // A stretch of ASCII moves as a whole with its blanks: "ab ", alef bet and " 12" come out as "
    // 12", bet alef and "ab ".
    EXPECT_EQ(ReverseRightToLeftText(u"ab \u05D0\u05D1 12"), u" 12\u05D1\u05D0ab ");
    EXPECT_EQ(ReverseRightToLeftText(u""), u"");
    CFormText text;
    text.runs.Add(DirectionRun(u"\u05D0\u05D1"));
    ReorderRunsRightToLeft(Doc(), text, text.runs);
    EXPECT_EQ(text.runs[0].text, u"\u05D0\u05D1");  // not a right-to-left object
    text.rightToLeft = 1;
    ReorderRunsRightToLeft(Doc(), text, text.runs);
    EXPECT_EQ(text.runs[0].text, u"\u05D1\u05D0");
}

TEST_F(RightToLeftRuns, StretchesOfOneLookReverseAndKeepTheirLookTabsAndLineEnds)
{
    // Runs of one look are joined before they are reversed, and the soft end between them
    // disappears: AB and CD become the single run DCBA. A change of font, underline or raising, a
    // tab or a hard line end closes the stretch, so reversing never carries text across it.
    constexpr uint32_t soft = R::kSoftLineEnd, hard = R::kHardLineEnd, under = R::kUnderlined;
    const struct {
        const char* what;
        std::vector<In> runs;
        std::vector<std::string> expected;
    } cases[] = {
        {"two letters, a blank and two Latin letters", {{"AB cd"}}, {" cdBA"}},
        {"neighbours of one look join", {{"AB", soft}, {"CD"}}, {"DCBA"}},
        {"ASCII words keep their spelling across the join", {{"AB", soft}, {" cd "}}, {" cd BA"}},
        {"fonts keep their runs", {{"AB", 0, 1}, {"CD", 0, 2}}, {"BA@1", "DC@2"}},
        {"a line end ends the stretch", {{"AB", hard}, {"CD"}}, {"BA|", "DC"}},
        {"a wrap point that is also a line end stays both", {{"AB", hard | soft}, {"CD"}}, {"BA~|", "DC"}},
        {"underline, also past a line end", {{"AB", under | hard}, {"CD", under}, {"E"}}, {"BA_|", "DC_", "E"}},
        {"a raised run after a plain one stays raised alone", {{"x"}, {"2", R::kSuperscript}}, {"x", "2^"}},
        {"a tab ends its stretch", {{"AB", R::kTabBefore}, {"CD"}}, {"BA\\t", "DC"}},
        {"empty lines keep their fonts", {{"A", hard, 2}, {"", hard, 3}, {"B", 0, 2}}, {"A@2|", "@3|", "B@2"}},
        {"the last run keeps its line end", {{"AB", soft}, {"C", hard}}, {"CBA|"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Reorder(c.runs), c.expected) << c.what;
}

TEST_F(RightToLeftRuns, AWrappingTextBreaksSoftlyWhereTheLineHasPassedTheColumn)
{
    constexpr uint32_t soft = R::kSoftLineEnd;
    // Five characters fill the 100-dot column: the break falls after the
    // run that passes it, and the stretches reverse between the breaks.
    const std::vector<In> lines = {{"ABC", soft}, {"DEF", soft}, {"GH", soft}, {"IJKL", soft}, {"M"}};
    // At 20 dots a character ABC reaches 60 dots and DEF 120, so the first break follows DEF. GH
    // and IJKL then reach 40 and 120, which puts the second break after IJKL and leaves M alone.
    // The soft ends the runs came with are not kept.
    EXPECT_EQ(Reorder(lines, 100), (std::vector<std::string>{"FEDCBA~", "LKJIHG~", "M"}));
    EXPECT_EQ(Reorder(lines), (std::vector<std::string>{"MLKJIHGFEDCBA"})) << "a text that does not wrap";
    // The 13 letters take 260 dots, so no line passes the column and everything joins into one
    // stretch.
    EXPECT_EQ(Reorder(lines, 1000), (std::vector<std::string>{"MLKJIHGFEDCBA"})) << "a wide column";
    // A break between two looks; the run after it takes its font from the one before.
    EXPECT_EQ(Reorder({{"ABC", soft, 1}, {"DEF", soft, 2}, {"G", 0, 2}}, 100),
              (std::vector<std::string>{"CBA@1", "FED@2~", "G"}));
}

TEST(TextRunDirection, LeaderTabsSplitTheFirstTwoOfALine)
{
    Workspace workspace;  // the user settings the records read
    SetWorkspace(&workspace);
    CDravikDoc doc;
    CFormText text;
    // An empty leader record is enough to have the tabs split the runs instead of being filled
    // with blanks.
    text.dotLeader.emplace();
    // The first two tabs of the line split it and the third becomes a blank, which gives "c d".
    // The hard line end starts the count again, so the tab of the next run splits once more.
    text.runs.Add(DirectionRun(u"a\tb\tc\td", R::kHardLineEnd));
    text.runs.Add(DirectionRun(u"e\tf"));
    SplitTextRunsAtTabs(doc, text);
    EXPECT_EQ(Texts(text), (std::vector<std::string>{"a\\t", "b\\t", "c d|", "e\\t", "f"}));
    // A leader runs to a column: the default width goes first.
    ASSERT_TRUE(text.columns);
    EXPECT_EQ(text.columns->widths[0].value, 2700000);

    CFormText plain;  // neither tab nor leader record: blanks to column 5
    // The two letters fill columns 0 and 1, so the tab turns into three blanks and c stands at
    // column 5.
    plain.runs.Add(DirectionRun(u"ab\tc"));
    SplitTextRunsAtTabs(doc, plain);
    EXPECT_EQ(Texts(plain), (std::vector<std::string>{"ab   c"}));
    // Filling with blanks must not leave records behind: the workspace's settings at this point
    // ask for neither tabs nor leaders.
    EXPECT_FALSE(plain.tabs);
    EXPECT_FALSE(plain.dotLeader);
}

TEST(TextRunDirection, AnObjectWithoutRecordsTakesThemFromTheTabAndLeaderSettings)
{
    Workspace workspace;
    SetWorkspace(&workspace);
    CDravikDoc doc;
    // Type 1 asks for a tab at every interval, so the record made for the text takes its interval
    // from m_DefaultTab and has a mode other than 0.
    workspace.m_TabType = 1;
    workspace.m_DefaultTab = value_unit::Resolved(150000, 0);
    CFormText every;
    every.runs.Add(DirectionRun(u"a\tb"));
    SplitTextRunsAtTabs(doc, every);
    ASSERT_TRUE(every.tabs);
    EXPECT_NE(every.tabs->mode, 0u);
    EXPECT_EQ(every.tabs->interval.value, 150000);
    EXPECT_EQ(every.runs.GetSize(), 2) << "the tab splits its run";

    // Type 0 takes the listed stops instead, so the one stop added here must turn up in the new
    // record.
    workspace.m_TabType = 0;
    workspace.m_TabStops.Add(value_unit::Resolved(300000, 0));
    CFormText listed;
    listed.runs.Add(DirectionRun(u"a\tb"));
    SplitTextRunsAtTabs(doc, listed);
    ASSERT_TRUE(listed.tabs);
    EXPECT_EQ(listed.tabs->mode, 0u);
    EXPECT_EQ(listed.tabs->stops.GetSize(), 1);

    // An interval of 0 gives no tab record; a leader asked for gives a leader.
    workspace.m_TabType = 1;
    workspace.m_DefaultTab = value_unit{};
    workspace.m_LeaderFlags = 0x4;
    workspace.m_LeaderText = u"-";
    CFormText led;
    led.runs.Add(DirectionRun(u"a\tb"));
    SplitTextRunsAtTabs(doc, led);
    EXPECT_FALSE(led.tabs);
    ASSERT_TRUE(led.dotLeader);
    EXPECT_EQ(led.dotLeader->leader, u"-");
    EXPECT_EQ(Texts(led), (std::vector<std::string>{"a\\t", "b"}));
    // The workspace is a local, so the global pointer to it is cleared before it goes out of
    // scope.
    SetWorkspace(nullptr);
}

class BulletTest : public FontFixture {};

TEST_F(BulletTest, EveryLineStartsWithABulletInItsOwnColour)
{
    // The bullet's font has to be known to the document, since the test looks up its number below
    // and expects the bullet runs to use it.
    AddTemplate({{0, u"Wingdings12-L"}}, 0);
    CFormText text;
    text.runs.Add(DirectionRun(u"one", R::kHardLineEnd | R::kSetsColour));
    text.runs[0].colour = 4;
    text.runs.Add(DirectionRun(u"two", R::kSoftLineEnd));
    text.runs.Add(DirectionRun(u"still two"));
    ASSERT_TRUE(AddBulletsToText(doc(), text, 0));
    // The three runs make two lines, because only the hard end after "one" starts a new one. Each
    // line gets one bullet run in front, which makes five.
    ASSERT_EQ(text.runs.GetSize(), 5);
    const int bulletFont = FindFontNumber(doc(), u"Wingdings12-L");
    EXPECT_GT(bulletFont, 0);
    EXPECT_EQ(text.runs[0].text, u"l ");
    EXPECT_EQ(text.runs[0].fontNumber, bulletFont);
    // The bullet takes over colour 4 from the run it stands before.
    EXPECT_EQ(text.runs[0].colour, 4u);
    // The text behind the bullet has to name its font itself; otherwise it would carry on in the
    // bullet's font.
    EXPECT_TRUE(text.runs[1].SetsFont());
    EXPECT_EQ(text.runs[2].text, u"l ");
    EXPECT_EQ(text.runs[4].text, u"still two");  // a soft line end starts no line
    EXPECT_TRUE(text.bulleted);
}

TEST_F(BulletTest, NumberedKindsNumberTheLinesAndNoKindAddsNothing)
{
    CFormText text;
    text.runs.Add(DirectionRun(u"one", R::kHardLineEnd));
    text.runs.Add(DirectionRun(u"two"));
    // The refusal leaves the text as it was: the numbering below still starts from the bare words.
    EXPECT_FALSE(AddBulletsToText(doc(), text, -1));
    // Numbers are written into the line's own run, unlike bullets, so the text keeps its two runs.
    ASSERT_TRUE(AddBulletsToText(doc(), text, 7));
    EXPECT_EQ(Texts(text), (std::vector<std::string>{"1. one|", "2. two"}));
    const struct {
        int kind;
        std::vector<std::string> texts;
    } styles[] = {
        {8, {"A. one|", "B. two"}},
        {9, {"a. one|", "b. two"}},
        {10, {"i. one|", "ii. two"}},
    };
    for (const auto& style : styles) {
        // A fresh text for each kind, since the numbers become part of the text and a second pass
        // would put another in front.
        CFormText numbered;
        numbered.runs.Add(DirectionRun(u"one", R::kHardLineEnd));
        numbered.runs.Add(DirectionRun(u"two"));
        ASSERT_TRUE(AddBulletsToText(doc(), numbered, style.kind));
        EXPECT_EQ(Texts(numbered), style.texts) << style.kind;
    }
}

TEST(BulletNumbers, LettersAndRomanNumeralsAtTheirRangeEdges)
{
    // The index counts from 0 and there is no letter for zero, so 25 is Z and 26 is AA. Two
    // letters cover 26 x 26 = 676 indexes, from 26 to 701, and 702 begins with AAA.
    const struct {
        int index;
        const char16_t* letters;
    } letters[] = {{0, u"A"}, {25, u"Z"}, {26, u"AA"}, {51, u"AZ"}, {675, u"YZ"}, {676, u"ZA"}, {701, u"ZZ"}, {702, u"AAA"}};
    for (const auto& c : letters)
        EXPECT_EQ(BulletLetters(c.index, true), c.letters) << c.index;
    EXPECT_EQ(BulletLetters(27, false), u"ab");
    // Numbers past 3999 simply repeat the m, a negative number loses its sign, and 0 gives an
    // empty text.
    const struct {
        int number;
        const char16_t* roman;
    } numerals[] = {{1, u"i"}, {4, u"iv"}, {9, u"ix"}, {14, u"xiv"}, {40, u"xl"}, {90, u"xc"}, {400, u"cd"},
                    {1994, u"mcmxciv"}, {3999, u"mmmcmxcix"}, {4000, u"mmmm"}, {-12, u"xii"}, {0, u""}};
    for (const auto& c : numerals)
        EXPECT_EQ(RomanNumeral(c.number), c.roman) << c.number;
    // The counter is passed by reference and goes up with each numbered kind. It runs on across
    // kinds, so the calls give i, 2 and C for the first, second and third number.
    int counter = 0;
    EXPECT_EQ(FormatBulletNumber(counter, 10), u"i. ");
    EXPECT_EQ(FormatBulletNumber(counter, 7), u"2. ");
    EXPECT_EQ(FormatBulletNumber(counter, 8), u"C. ");
    EXPECT_EQ(counter, 3);
    // Kind 3 is not a numbered one and gives an empty text.
    EXPECT_EQ(FormatBulletNumber(counter, 3), u"");
}

}  // namespace

namespace {
class TextRunCursorFixture : public ModelFixture {};
}  // namespace

TEST_F(TextRunCursorFixture, ACursorOnNoRunIsReportedFatallyAndGoesNowhere)
{
    CFormText text;
    text_data_record run;
    InitTextDataRecord(run, u"ab");
    text.runs.Add(run);
    text_cursor cursor;
    cursor.text = &text;
    cursor.runIndex = -1;
    // With this flag a fatal message is thrown as an exception, which lets the test catch it and
    // read its id.
    Doc().StateFlags = kDocThrowOnFatal;
    try {
        // The ADD_FAILURE behind the call is reached only if nothing was thrown.
        Get_text_char(Doc(), cursor);
        ADD_FAILURE() << "no fatal message";
    } catch (const FatalMessageThrown& fatal) {
        EXPECT_EQ(fatal.id, 11034u);
    }
    // The cursor must be untouched after the throw, still on the run index it was given.
    EXPECT_EQ(cursor.runIndex, -1);
}

namespace {

// Every character the cursor steps on has CharWidth's raw width in the
// font it stands in, from font to font (a table, one of fixed pitch, a
// short table) and back, with the printer's map mode, and past 8 bits.
class TextRunCursorWidths : public FontFixture {};

TEST_F(TextRunCursorWidths, EachCharacterHasItsFontsWidth)
{
    font_record table = MeasuredFontRecord();
    table.resolution = 600;
    // The table starts at firstCode, so a code is turned into an index by subtracting it. The code
    // must lie within the font's range.
    const auto set = [](font_record& r, int code, uint16_t width) { r.widths[static_cast<size_t>(code - r.firstCode)] = width; };
    // The small letters, and 0x90 below, get a width of 0, so the walk also meets characters whose
    // table entry is empty.
    for (int c = 'a'; c <= 'z'; ++c)
        set(table, c, 0);
    set(table, 'Q', 25);
    set(table, '$', 11);
    set(table, 0xA4, 33);
    set(table, 'A', 17);
    set(table, 0x90, 0);
    PutInSlot(1, table);
    font_record fixed;
    // This font is given no width table, only one width for all characters, so stepping into its
    // run must switch to another way of measuring.
    fixed.flags = kFontFixedPitch;
    fixed.fixedWidth = 5976;
    fixed.resolution = 600;
    PutInSlot(2, fixed);
    font_record capitals = MeasuredFontRecord();
    capitals.firstCode = 'A';
    capitals.lastCode = 'Z';
    // The 26 entries match A to Z exactly. In the run set in this font, the a, the blank and the ~
    // lie outside the table and only the Z lies inside.
    capitals.widths.assign(26, 31);
    PutInSlot(3, capitals);

    CFormText text;
    const std::pair<int, std::u16string> runs[] = {
        {1, u"Qq$\u008E\u0090"}, {2, u"AB"}, {3, u"a Z~"}, {1, u"zA$"}, {0, u"\u00FF\u00E9"}};
    for (const auto& [font, characters] : runs) {
        text_data_record run;
        InitTextDataRecord(run, characters);
        // Font 0 stands for a run that names none, so the last run shows whether the font of the
        // one before is carried on.
        if (font != 0) {
            run.flags |= text_data_record::kSetsFont;
            run.fontNumber = static_cast<int16_t>(font);
        }
        text.runs.Add(run);
    }
    struct Step {
        uint32_t events;
        bool hasCharacter;
        char16_t character;
        int width;
        int16_t font;
        // The defaulted comparison covers all five fields, so two walks are equal only if they
        // agree step by step in events, characters, widths and fonts.
        bool operator==(const Step&) const = default;
    };
    // Stepped by the run reader alone, and with a run's characters taken
    // within it where they can be.
    const auto walk = [&](bool withinRuns) {
        // A new cursor for each walk, so nothing from an earlier font or map setting is carried
        // over.
        text_cursor cursor;
        cursor.text = &text;
        cursor.runs = &text.runs;
        std::vector<Step> steps;
        for (;;) {
            // A successful StepWithinRun has already moved the cursor and counts as a step without
            // events. When it declines, Get_text_char takes the step, and the end of the text is
            // always reported through that call.
            const uint32_t events =
                withinRuns && StepWithinRun(doc(), cursor) ? 0 : Get_text_char(doc(), cursor);
            steps.push_back({events, cursor.hasCharacter, cursor.character, cursor.width, cursor.fontNumber});
            if ((events & kTextEnd) != 0)
                return steps;
        }
    };
    for (const int map : {3, 2, 1}) {
        // The map settings are changed before the walks, with printer family 0 for map 3 and
        // family 4 for the other two.
        doc().Fonts.printerFamily = static_cast<uint8_t>(map == 3 ? 0 : 4);
        doc().Fonts.characterMap = static_cast<uint8_t>(map);
        const std::vector<Step> steps = walk(false);
        int characters = 0;
        for (const Step& step : steps) {
            // Some steps report only an event and stand on no character, so they have no width to
            // compare.
            if (!step.hasCharacter)
                continue;
            ++characters;
            EXPECT_EQ(step.width, CharWidth(doc(), step.character, step.font, true))
                << "map " << map << " font " << step.font << " code " << static_cast<int>(step.character);
        }
        // The runs hold 5 + 2 + 4 + 3 + 2 = 16 characters. The count makes sure that none was
        // passed over, which the width checks alone would not notice.
        EXPECT_EQ(characters, 16);
        // Taking characters within a run is a shorter way to the same result, so both walks must
        // give the same steps under each map.
        EXPECT_TRUE(walk(true) == steps) << "map " << map;
    }
}

}  // namespace
