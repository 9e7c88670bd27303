/*
 * Brings form texts into a rich edit control and back, and checks that runs, fonts, tabs, bullets
 * and frames survive or change as intended. LoadTextObjectIntoEditor fills the control, and
 * StoreEditorTextInObject writes what the control holds over the same object, so a test that
 * compares takes a copy first. BridgeFonts serves both directions: it turns font numbers and
 * colour slots into looks and values and back, adding unknown ones at the end. Other tests look at
 * the bytes of the built stream, and the last one checks the alignment mapping without an editor.
 */
#include <gtest/gtest.h>

#include "fonts/MeasuredFontFixture.h"
#include "model/dataTable.h"
#include "model/CFormDataBox.h"
#include "model/DataFileState.h"
#include "platform/ui/Messages.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "model/CFormText.h"
#include "model/FontTableBits.h"
#include "model/ModelFixture.h"
#include "platform/richedit/RichNativeLayout.h"
#include "platform/richedit/RichNativeStreamWriter.h"
#include "platform/text/Utf.h"
#include "richtext/CTer.h"
#include "richtext/EditorBridge.h"
#include "richtext/EditorFonts.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextRunDirection.h"

namespace {

using R = text_data_record;

// Fonts 1..n of fixed looks and a small colour table; new looks get new numbers.
class BridgeFonts : public EditorFontSource {
public:
    // Sizes are in hundredths of a point. Tests name these looks by number, the first being font
    // 1, so a further look belongs at the end.
    std::vector<EditorFontLook> looks{{u"Arial", 1200}, {u"Times", 1000, true}, {u"Courier", 600, false, true}};
    std::vector<uint32_t> colours{0x000000, 0xFFFFFF, 0x0000FF};
    int FontCount() const override { return static_cast<int>(looks.size()); }
    // Font numbers start at 1 and colour slots at 0. Font 0 turns into a huge index, on which at()
    // throws, so a run wrongly taken as setting its font fails the test instead of reading outside
    // the list.
    EditorFontLook Look(int n) override { return looks.at(static_cast<size_t>(n - 1)); }
    int FontFor(const EditorFontLook& look) override
    {
        const auto at = std::find(looks.begin(), looks.end(), look);
        if (at != looks.end())
            return static_cast<int>(at - looks.begin()) + 1;
        // After the push the count is also the number of the new look.
        looks.push_back(look);
        return FontCount();
    }
    uint32_t ColourValue(int slot) const override { return colours.at(static_cast<size_t>(slot)); }
    int ColourSlot(uint32_t rgb) override
    {
        const auto at = std::find(colours.begin(), colours.end(), rgb);
        if (at != colours.end())
            return static_cast<int>(at - colours.begin());
        colours.push_back(rgb);
        return static_cast<int>(colours.size()) - 1;
    }
};

// A font given without kSetsFont is ignored. The colour is stored in any case and counts only
// where kSetsColour is set. The flags are assigned after the default setup, so the run has exactly
// the bits the caller names.
R BridgeRun(const CString& text, uint32_t flags, int16_t font = 0, uint32_t colour = 0)
{
    R run;
    InitTextDataRecord(run, text);
    run.flags = flags;
    if (flags & R::kSetsFont)
        run.fontNumber = font;
    run.colour = colour;
    return run;
}

// What a run means: font and colour only where the run sets them.
std::string Describe(const R& r)
{
    std::string s = "'" + platform::Utf16ToUtf8(r.text) + "' flags=" + std::to_string(r.flags);
    if (r.SetsFont())
        s += " font=" + std::to_string(r.fontNumber);
    if (r.SetsColour())
        s += " colour=" + std::to_string(r.ColourSlot());
    return s;
}

// Gives one string a run: a failed comparison prints the runs readably, and runs joined or split
// on the way show as a different count.
std::vector<std::string> Describe(const CFormText& text)
{
    std::vector<std::string> out;
    for (const R& r : text.runs)
        out.push_back(Describe(r));
    return out;
}

// Lengths are in thousandths of a dot at 300 dots an inch, so 0.25 inches are 75000.
value_unit Inches(double inches) { return value_unit::Resolved(static_cast<int32_t>(inches * 300000), UnitInch); }

constexpr uint32_t F = R::kSetsFont;
constexpr uint32_t C = R::kSetsColour;
constexpr uint32_t H = R::kHardLineEnd;
constexpr uint32_t S = R::kSoftLineEnd;
constexpr uint32_t U = R::kUnderlined;

// The count sits in the bits from 9 up and is not masked, so one too large would spill into the
// bits above its field. Tabs(2) is kTabsBefore together with 1024.
uint32_t Tabs(uint32_t n) { return R::kTabsBefore | (n << 9); }

class EditorBridge : public ModelFixture {
protected:
    // A read-back measures the text: the document has its default font.
    EditorBridge() { GiveDocumentMeasuredFont(Doc()); }

    // Both are shared by the loads of one test, so a look added by one round trip is still there
    // in the next. Each test gets a new fixture and starts with the three looks again.
    BridgeFonts fonts;
    CTer editor;

    // A failed assertion leaves only this function; the calling test goes on with the text as it
    // then is.
    void RoundTrip(CFormText& text, EditorReadOptions read = {})
    {
        ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
        ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, read));
    }
};

struct RoundTripCase {
    const char* name;
    std::vector<R> runs;
    // This is a plain function pointer, so the lambdas in the table cannot capture anything. It is
    // called after the runs are added.
    void (*setUp)(CFormText&) = nullptr;
};

TEST_F(EditorBridge, TextObjectGoesToTheEditorAndBackUnchanged)
{
    const std::vector<RoundTripCase> cases = {
        {"lines in two fonts", {BridgeRun(u"Hello", F | H, 1), BridgeRun(u"World", F | H, 2)}},
        {"font change inside a line", {BridgeRun(u"ab", F | S, 1), BridgeRun(u"cd", F | H, 3)}},
        {"colours", {BridgeRun(u"red", F | C | S, 1, 2), BridgeRun(u"black", C | H, 0, 0)}},
        {"underlined first run",
         {BridgeRun(u"under", F | U | S, 1), BridgeRun(u" plain", H)},
         [](CFormText& t) { t.underline = std::make_unique<underline_record>(); }},
        {"double underline",
         {BridgeRun(u"x", F | S, 1), BridgeRun(u"yy", U | H)},
         [](CFormText& t) { t.underline = std::make_unique<underline_record>(underline_record{1}); }},
        {"raised and lowered",
         {BridgeRun(u"E=mc", F | S, 2), BridgeRun(u"2", R::kSuperscript | S), BridgeRun(u"H", S),
          BridgeRun(u"2", R::kSubscript | S), BridgeRun(u"O", H)}},
        {"characters beyond 8 bits", {BridgeRun(u"A\u03B1\u03B2 \u20AC \u4E2D\u6587", F | H, 1)}},
        {"tab counts on listed stops",
         {BridgeRun(u"Name", F | Tabs(2), 1), BridgeRun(u"Value", H), BridgeRun(u"x", Tabs(1)),
          BridgeRun(u"y", H)},
         [](CFormText& t) {
             t.tabs = std::make_unique<tab_record>();
             t.tabs->stops.Add(Inches(0.5));
             t.tabs->stops.Add(Inches(1.25));
         }},
        {"uniform tab stops",
         {BridgeRun(u"a", F | Tabs(3), 1), BridgeRun(u"b", H)},
         [](CFormText& t) {
             // With the mode set, one interval stands in for the list of stops, which stays empty.
             t.tabs = std::make_unique<tab_record>();
             t.tabs->mode = 1;
             t.tabs->interval = Inches(0.5);
         }},
        {"numbered paragraphs",
         {BridgeRun(u"1. one", F | H, 1), BridgeRun(u"2. two", H)},
         [](CFormText& t) {
             t.bulleted = 1;
             t.bulletDefinition = 8;
         }},
        {"field references", {BridgeRun(u"Dear $$FirstName. \u00ABLast\u00BB,", F | H, 1), BridgeRun(u"$$City.", F | H, 2)}},
        {"paragraph break inside a line group",
         {BridgeRun(u"first", F | R::kBreakMarker | H, 1), BridgeRun(u"second", H)}},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFormText text;
        for (const R& r : c.runs)
            text.runs.Add(r);
        if (c.setUp)
            c.setUp(text);
        // The copy is made after setUp and before the trip, which stores its result in text
        // itself.
        const CFormText before = text;
        RoundTrip(text);
        EXPECT_EQ(Describe(text), Describe(before));
        EXPECT_EQ(text.bulleted, before.bulleted);
        EXPECT_EQ(text.bulletDefinition, before.bulletDefinition);
        EXPECT_EQ(static_cast<bool>(text.underline), static_cast<bool>(before.underline));
        // Only the lowest bit of the flags is compared, the one the double underline case sets.
        if (text.underline && before.underline) {
            EXPECT_EQ(text.underline->flags & 1, before.underline->flags & 1);
        }
        // A mismatch has to end the test here, for the lines below read both records.
        ASSERT_EQ(static_cast<bool>(text.tabs), static_cast<bool>(before.tabs));
        if (text.tabs) {
            EXPECT_EQ(text.tabs->mode != 0, before.tabs->mode != 0);
            EXPECT_EQ(text.tabs->interval.value, before.tabs->interval.value);
            ASSERT_EQ(text.tabs->stops.GetSize(), before.tabs->stops.GetSize());
            for (int i = 0; i < text.tabs->stops.GetSize(); ++i)
                EXPECT_EQ(text.tabs->stops[i].value, before.tabs->stops[i].value);
        }
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(EditorBridge, BulletedTextKeepsOneBulletALine)
{
    CFormText text;
    text.runs.Add(BridgeRun(u"one", F | H, 1));
    text.runs.Add(BridgeRun(u"two", H));
    text.bulletDefinition = 4;
    ASSERT_TRUE(AddBulletsToText(Doc(), text, -1));
    // The copy is taken after the bullets were added, so a round trip that adds a second one or
    // loses one changes the description.
    const CFormText before = text;
    RoundTrip(text);
    EXPECT_EQ(Describe(text), Describe(before));
}

TEST_F(EditorBridge, FirstLineIndentAndBulletTravelInTheParagraphRecord)
{
    CFormText text;
    text.runs.Add(BridgeRun(u"indented", F | H, 1));
    text.columns = NewTextColumnRecord();
    text.columns->flags |= text_column_record::kIndentation;
    text.columns->indentation = Inches(0.25);
    text.bulleted = 1;
    text.bulletDefinition = 4;  // kind 3 goes as control bullet id 2
    const EditorStream stream = BuildEditorStream(text, fonts, {});
    platform::RichEditControl control;
    ASSERT_TRUE(control.LoadContent(stream.bytes));
    // A quarter of an inch is 360 of its 1440 twips.
    EXPECT_EQ(control.Paragraphs()[0].format.firstIndent, 360);
    EXPECT_EQ(control.Paragraphs()[0].format.bullet, 2);

    // The editor's indent comes back when the read-back takes indents over.
    editor.Control().LoadContent(stream.bytes);
    // The object's own values are changed after the stream was built, so the indent and the bullet
    // found below can only come from the editor. Its 360 twips become a quarter inch again, 75000.
    text.columns->indentation = Inches(0);
    text.bulletDefinition = 1;
    ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, {.fromView = false, .paragraphFlag = true}));
    EXPECT_EQ(text.columns->indentation.value, 75000);
    EXPECT_EQ(text.bulletDefinition, 4);
    EXPECT_EQ(text.bulleted, 1);

    // The two functions undo each other for the kinds 0 to 6. The table of active kinds below
    // cannot be undone that way, since 0 and 7 both give 1.
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(BulletKindOfId(BulletIdOfKind(kind)), kind);
    const int active[] = {1, 3, 4, 2, 5, 6, 7, 1};  // "Bullet Active" 0..7
    for (int k = 0; k <= 7; ++k)
        EXPECT_EQ(BulletIdOfActiveKind(k), active[k]) << k;
}

// Several first-line indents go to the chooser; its pick is stored in
// thousandths of a dot with its unit, and no pick keeps the old indent.
TEST_F(EditorBridge, SeveralFirstLineIndentsAreChosen)
{
    CFormText text;
    text.runs.Add(BridgeRun(u"indented", F | H, 1));
    platform::RichEditControl control;
    ASSERT_TRUE(control.LoadContent(BuildEditorStream(text, fonts, {}).bytes));
    // The text has a single paragraph, so a second is copied into the control's document to get
    // two different indents. They stand there as 720 and 360, and the chooser is expected to get
    // them in rising order.
    platform::RichDocument two = control.Document();
    two.paragraphs.push_back(two.paragraphs[0]);
    two.paragraphs[0].format.firstIndent = 720;
    two.paragraphs[1].format.firstIndent = 360;

    struct Case {
        std::optional<EditorIndentChoice> pick;
        int32_t value;
        uint32_t unit;
    };
    const Case cases[] = {{EditorIndentChoice{150, UnitPoint}, 150000, UnitPoint}, {std::nullopt, 1234, UnitInch}};
    for (const Case& c : cases) {
        // Each pick starts from a fresh record, or the second case would find the indent the first
        // one stored. 1234 matches neither paragraph, so finding it again shows that the old value
        // was kept.
        text.columns = NewTextColumnRecord();
        text.columns->indentation = value_unit::Resolved(1234, UnitInch);
        std::vector<int> asked;
        EditorReadOptions read{.fromView = false, .paragraphFlag = true};
        read.chooseIndentation = [&](const std::vector<int>& twips, uint32_t) { asked = twips; return c.pick; };
        ASSERT_TRUE(editor.Control().LoadContent(platform::WriteRichNativeStream(two)));
        ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, read));
        EXPECT_EQ(asked, (std::vector<int>{360, 720}));
        EXPECT_EQ(text.columns->indentation.value, c.value);
        EXPECT_EQ(text.columns->indentation.Unit(), c.unit);
    }
}

// Returns the plain text in front of the signature. Without a signature find gives npos, and the
// whole stream comes back and fails the comparison.
std::string TextPart(const std::vector<uint8_t>& bytes)
{
    const std::string all(bytes.begin(), bytes.end());
    return all.substr(0, all.find(platform::kRichSignature));
}

// Field names typed into a wrapping text: a name known in another case is
// offered once per name and written as the field's on Yes; a name cut by the
// end of a line goes on in the next one.
TEST_F(EditorBridge, TypedFieldNamesAreOfferedInTheFieldsCase)
{
    for (const char* name : {"NAME", "Client"}) {
        dataTable row;
        SetRowName(row, name);
        row.isDataField = 1;
        Doc().DataState.fields.rows.Add(row);
    }
    const auto wrapping = [](std::vector<R> runs) {
        CFormText text;
        text.columnWidthOn = 1;
        text.columns = NewTextColumnRecord();
        text.columns->widths.Add(Inches(2));
        for (const R& r : runs)
            text.runs.Add(r);
        return text;
    };
    const struct {
        const char* what;
        std::vector<R> runs;
        int answer;  // 0: no question
        std::vector<CString> texts;
    } cases[] = {
        {"taken", {BridgeRun(u"Dear $$name. and $$name.", F | H, 1)}, IDYES, {u"Dear $$NAME. and $$NAME."}},
        {"declined", {BridgeRun(u"Dear $$name. and $$name.", F | H, 1)}, IDNO, {u"Dear $$name. and $$name."}},
        {"known as typed", {BridgeRun(u"$$NAME.", F | H, 1)}, 0, {u"$$NAME."}},
        {"cut by a line end", {BridgeRun(u"Dear $$Clie", F | H, 1), BridgeRun(u"nt.", H)}, 0, {u"Dear $$Client."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        host_.shown.clear();
        // The answer is queued first because the question comes up during the round trip. A case
        // that expects no question queues none.
        if (c.answer)
            host_.answers.push_back({c.answer, false, false});
        CFormText text = wrapping(c.runs);
        RoundTrip(text);
        // In the case cut by a line end the two runs come back as one with the name whole. It then
        // matches the field Client as written, so there is nothing to ask.
        std::vector<CString> texts;
        for (const R& r : text.runs)
            texts.push_back(r.text);
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(host_.shown.size(), c.answer ? 1u : 0u) << "asked once per name";
    }
}

// A data box turned a quarter takes the vertical flag and the alignment
// codes that go with it; one no longer turned gives them back.
TEST_F(EditorBridge, ADataBoxKeepsItsVerticalFlagInStepWithItsTurn)
{
    // An odd number of quarter turns goes with direction 1. Taking that direction on changes
    // alignment 0 to 3 and 1 to 4, and giving it up changes them back. The last two rows are
    // already in step and stay as they are.
    const struct {
        int rotation, direction, alignment;
        int direction2, alignment2;
    } cases[] = {
        {1, 0, 1, 1, 4}, {3, 0, 0, 1, 3}, {0, 1, 4, 0, 1}, {2, 1, 3, 0, 0}, {1, 1, 4, 1, 4}, {0, 0, 2, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotation << " " << c.direction << " " << c.alignment);
        CFormDataBox box;
        box.runs.Add(BridgeRun(u"$$NAME.", F | H, 1));
        box.rotation = c.rotation;
        box.direction = c.direction;
        box.alignment = c.alignment;
        RoundTrip(box);
        EXPECT_EQ(box.direction, c.direction2);
        EXPECT_EQ(box.alignment, c.alignment2);
    }
    CFormText text;  // a plain text keeps them
    text.runs.Add(BridgeRun(u"plain", F | H, 1));
    text.rotation = 1;
    RoundTrip(text);
    // The turn alone does not set the direction here, as it would in a data box.
    EXPECT_EQ(text.direction, 0);
}

// The editor shows a right-to-left text in reading order; the object keeps
// its own order meanwhile and gets it back when the text is stored.
TEST_F(EditorBridge, RightToLeftTextIsEditedInReadingOrder)
{
    CFormText text;
    text.rightToLeft = 1;
    text.runs.Add(BridgeRun(u"\u05D0\u05D1 cd", F | H, 1));
    text.runs.Add(BridgeRun(u"\u05D2x", F | H, 2));
    const CFormText before = text;
    ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
    // The Hebrew letters turn round while the Latin letters keep their order, and the blank
    // between them moves to the front. The carriage return separates the two lines, which are not
    // exchanged.
    EXPECT_EQ(editor.Control().Text(), u" cd\u05D1\u05D0\rx\u05D2");
    EXPECT_EQ(Describe(text), Describe(before));
    ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, {}));
    EXPECT_EQ(Describe(text), Describe(before));
}

TEST_F(EditorBridge, StreamCarriesWhatEightBitsCannotAsPlaceholders)
{
    CFormText text;
    text.runs.Add(BridgeRun(u"A\u03B1\u03B2", F | S, 1));
    text.runs.Add(BridgeRun(u"\u03B1\u03B2!", S));  // same characters: same placeholder
    text.runs.Add(BridgeRun(u"\u4E2D", H));
    const EditorStream stream = BuildEditorStream(text, fonts, {});
    // The placeholder after the first one is ~0002 and not ~0001, for the group before it holds
    // two characters.
    EXPECT_EQ(TextPart(stream.bytes), "A~0000~0000!~0002\r\n");
    ASSERT_EQ(stream.replacements.size(), 2u);
    EXPECT_EQ(stream.replacements[0].chars, u"\u03B1\u03B2");
    EXPECT_EQ(stream.replacements[1].placeholder, "~0002");

    ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
    // The load puts the real characters back, so the placeholders are not seen in the editor.
    EXPECT_EQ(editor.Control().Text(), u"A\u03B1\u03B2\u03B1\u03B2!\u4E2D");

    // With the code-page switch off the full-width forms keep their low byte.
    CFormText wide;
    wide.runs.Add(BridgeRun(u"\uFF21", F | H, 1));
    // U+FF21 goes out as its low byte 0x21, without a placeholder.
    EXPECT_EQ(TextPart(BuildEditorStream(wide, fonts, {.codePageOn = false}).bytes), "\x21\r\n");
}

TEST_F(EditorBridge, StreamLayoutOfLinesTabsFontsAndSizes)
{
    // An empty object gets one empty run: one line, one element, one font.
    CFormText empty;
    const EditorStream e = BuildEditorStream(empty, fonts, {});
    EXPECT_EQ(empty.runs.GetSize(), 1);
    EXPECT_EQ(TextPart(e.bytes), "\r\n");
    // The place is counted from the start of the stream: the text, the signature and the fixed
    // parts behind it. The size check below adds the lengths of what follows, so a part that grows
    // or shrinks fails the test even though its content is not looked at.
    const size_t fontsAt = TextPart(e.bytes).size() + platform::kRichSignature.size() + 2 + 6 + 18;
    EXPECT_EQ(e.bytes[fontsAt], platform::kRichSectionMark);
    EXPECT_EQ(e.bytes[fontsAt + 1], 1);  // one font record
    EXPECT_EQ(e.bytes.size(), fontsAt + 3 + 255 + 13 + 5 + 72 + 5 + 184 + 155 + 602);

    // Only the first two single-tab runs of a line write their tab.
    CFormText tabs;
    for (int i = 0; i < 3; ++i)
        tabs.runs.Add(BridgeRun(u"t", (i == 0 ? F : 0) | R::kTabBefore | S, 1));
    tabs.runs.Add(BridgeRun(u"end", H));
    // The third run has its tab flag too, yet the last word follows it directly.
    EXPECT_EQ(TextPart(BuildEditorStream(tabs, fonts, {}).bytes), "t\tt\ttend\r\n");

    // A wrapping text marks hard ends; where it wrapped its line goes on
    // after a blank, for the editor wraps it by itself.
    CFormText wrapping;
    wrapping.columnWidthOn = 1;
    wrapping.columns = NewTextColumnRecord();
    wrapping.runs.Add(BridgeRun(u"soft", F | H | S, 1));
    wrapping.runs.Add(BridgeRun(u"hard", H));
    EXPECT_EQ(TextPart(BuildEditorStream(wrapping, fonts, {}).bytes), "soft hard\x15\r\n");
    // Building the stream changes the object as well: the blank is put into its run, and the
    // stored length has to follow, from 4 to 5.
    EXPECT_EQ(wrapping.runs[0].text, u"soft ");
    EXPECT_EQ(wrapping.runs[0].length, 5);

    // An underlined first run: entry 1 is its plain copy, entry 2 the underline.
    CFormText underlined;
    underlined.runs.Add(BridgeRun(u"u", F | U | H, 1));
    platform::RichEditControl control;
    ASSERT_TRUE(control.LoadContent(BuildEditorStream(underlined, fonts, {}).bytes));
    ASSERT_EQ(control.Fonts().size(), 2u);
    EXPECT_EQ(control.Fonts()[0].styles, 0u);
    EXPECT_EQ(control.Fonts()[1].styles & platform::kRichUnderline, platform::kRichUnderline);
    EXPECT_EQ(control.Paragraphs()[0].chars[0].font, 1);

    // Raised 10 points go as 280 twips, lowered 6 points as 180, and come back.
    struct SizeCase {
        uint32_t flag;
        int hundredths;
        int twips;
    };
    // A point is 20 twips. Raised text is enlarged by 1.4, so 200 twips become 280, and lowered
    // text by 1.5, so 120 become 180.
    for (const SizeCase c : {SizeCase{R::kSuperscript, 1000, 280}, SizeCase{R::kSubscript, 600, 180}}) {
        // The whole list is replaced so that font 1 has the size under test. If the read-back did
        // not undo the enlargement exactly, FontFor would find no equal look and add a second one.
        fonts.looks = {{u"Arial", c.hundredths}};
        CFormText sized;
        sized.runs.Add(BridgeRun(u"x", F | c.flag | H, 1));
        platform::RichEditControl sizes;
        ASSERT_TRUE(sizes.LoadContent(BuildEditorStream(sized, fonts, {}).bytes));
        EXPECT_EQ(sizes.Fonts()[0].twips, c.twips);
        RoundTrip(sized);
        EXPECT_EQ(sized.runs[0].fontNumber, 1) << "the same look comes back";
        EXPECT_EQ(fonts.looks.size(), 1u);
    }
}

// A line the user starts in the editor is a line end of the text, whether
// the text wraps or not; where the layout wrapped, the editor shows none.
TEST_F(EditorBridge, LinesStartedInTheEditorAreTheTextsLineEnds)
{
    for (const bool wraps : {false, true}) {
        SCOPED_TRACE(wraps ? "wrapping" : "plain");
        CFormText text;
        if (wraps) {
            text.columnWidthOn = 1;
            text.columns = NewTextColumnRecord();
            text.columns->widths.Add(Inches(3));
        }
        // A line end made by the wrapping carries both flags, one set by the user only the hard
        // one.
        text.runs.Add(BridgeRun(u"Torvanis", F | H | (wraps ? S : 0), 1));
        text.runs.Add(BridgeRun(u"Print Shop", H));
        ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
        platform::RichEditControl& control = editor.Control();
        EXPECT_EQ(control.LineCount(), wraps ? 1 : 2);
        // FindText gives the start of the word, and its four letters are added to put the caret
        // behind it. The inserted text begins with a carriage return, so it starts a new line
        // there.
        const int end = control.FindText(u"Shop", 0) + 4;
        control.SelectPositions(end, end);
        control.InsertText(u"\r1 Press Lane\rSpringfield");
        ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, {}));
        std::vector<std::string> lines(1);
        // A run closes a line when its end is hard and not soft. Each such end opens a new entry,
        // so the last one leaves an empty entry for pop_back to remove. A text whose last run had
        // no hard end would lose that line here and fail the comparison.
        for (const R& run : text.runs) {
            lines.back() += platform::Utf16ToUtf8(run.text);
            if ((run.flags & H) && !(run.flags & S))
                lines.emplace_back();
        }
        lines.pop_back();
        const std::vector<std::string> wrapped = {"Torvanis Print Shop", "1 Press Lane", "Springfield"};
        const std::vector<std::string> plain = {"Torvanis", "Print Shop", "1 Press Lane", "Springfield"};
        EXPECT_EQ(lines, wraps ? wrapped : plain);
    }
}

// The fonts a text's runs set once it leaves the editor are in use, as its
// load would mark them: an output run draws no text in a font not marked.
TEST_F(EditorBridge, TheFontsOfTheStoredRunsAreMarkedUsed)
{
    CFormText text;
    text.runs.Add(BridgeRun(u"Mary ", F, 2));
    text.runs.Add(BridgeRun(u"O'Brien", F | H, 3));
    // The marks must be absent at first, or finding them after the trip would prove nothing.
    ASSERT_FALSE(IsFontMarkedUsed(Doc().FontTable, 2));
    ASSERT_FALSE(IsFontMarkedUsed(Doc().FontTable, 3));
    RoundTrip(text);
    EXPECT_TRUE(IsFontMarkedUsed(Doc().FontTable, 2));
    EXPECT_TRUE(IsFontMarkedUsed(Doc().FontTable, 3));
}

// A changed text's frame follows its measure, or its first column when it
// wraps; a box turned a quarter takes the column as its height with the
// measure swapped. An edit that changes nothing keeps the frame as it was.
TEST_F(EditorBridge, TheFrameFollowsTheMeasureOrTheColumnOfAChangedText)
{
    // Names where the changed text's frame must get its size from.
    enum Expect { MeasuredWidth, MeasuredHeight, ColumnAsWidth, ColumnAsHeight };
    const struct {
        const char* name;
        bool dataBox, wraps;
        int rotation, fontModes;
        Expect expect;
    } cases[] = {
        {"plain text", false, false, 0, 0, MeasuredWidth},
        {"font mode across the page's", false, false, 0, 1, MeasuredHeight},
        {"wrapping text", false, true, 1, 0, ColumnAsWidth},
        {"wrapping box upright", true, true, 2, 0, ColumnAsWidth},
        {"wrapping box turned", true, true, 3, 0, ColumnAsHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFormDataBox box;
        CFormText plain;
        // The reference lets the same steps run on a data box and on a plain text.
        CFormText& text = c.dataBox ? box : plain;
        text.runs.Add(BridgeRun(u"ab", F | H, 1));
        text.rotation = c.rotation;
        // The direction is set to match the turn from the start. A data box out of step would have
        // its direction and alignment changed by the store, and the trips below are meant to
        // change nothing.
        text.direction = c.rotation % 2;
        text.fontOrientation = c.fontModes;
        if (c.wraps) {
            text.columnWidthOn = 1;
            text.columns = std::make_unique<text_column_record>();
            text.columns->widths.Add(Inches(1));
        }
        // The measure and the frame get different numbers, so a result tells which field it came
        // from.
        text.measuredWidth = 11;
        text.measuredHeight = 22;
        text.frameWidth = text.frameHeight = 7;

        RoundTrip(text);  // nothing changed: a box keeps its measure, a text is measured
        if (c.dataBox) {
            EXPECT_EQ(text.frameWidth, 7);
            EXPECT_EQ(text.frameHeight, 7);
            EXPECT_EQ(text.measuredWidth, 11);
        }
        // The measure is noted after the first trip, because a plain text has been measured anew
        // by then. The frame goes back to 7 to show whether the second trip touches it.
        const uint16_t width = text.measuredWidth, height = text.measuredHeight;
        text.frameWidth = text.frameHeight = 7;
        RoundTrip(text);  // again, now the measure is its own
        EXPECT_EQ(text.frameWidth, 7);
        EXPECT_EQ(text.frameHeight, 7);
        EXPECT_EQ(text.measuredWidth, width);
        EXPECT_EQ(text.measuredHeight, height);

        ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
        // With everything selected the insertion replaces the old text, which makes this a real
        // change.
        editor.Control().SelectAll();
        editor.Control().InsertText(u"a longer line");
        ASSERT_TRUE(StoreEditorTextInObject(editor, Doc(), text, fonts, {}));
        switch (c.expect) {
        case MeasuredWidth:
            EXPECT_GT(text.measuredWidth, width);
            EXPECT_EQ(text.frameWidth, text.measuredWidth);
            break;
        case MeasuredHeight:
            EXPECT_EQ(text.frameWidth, text.measuredHeight);
            break;
        case ColumnAsWidth:
            // The column is one inch wide, which is 300 dots. The height does not follow it and
            // stays at 7.
            EXPECT_EQ(text.frameWidth, 300);
            EXPECT_EQ(text.frameHeight, 7);
            break;
        case ColumnAsHeight:
            EXPECT_EQ(text.frameWidth, 7);
            EXPECT_EQ(text.frameHeight, 300);
            // The measure noted before the edit comes back with its two sides exchanged.
            EXPECT_EQ(text.measuredWidth, height);
            EXPECT_EQ(text.measuredHeight, width);
            break;
        }
    }
}

TEST_F(EditorBridge, TooManyRunsAreCutOnceWithAMessage)
{
    CFormText text;
    // The soft ends keep all runs in one line, so with one character a run the line length counts
    // the runs that got through, 2048 of 2049.
    for (int i = 0; i < 2049; ++i)
        text.runs.Add(BridgeRun(u"r", (i == 0 ? F : 0) | S, 1));
    ASSERT_TRUE(LoadTextObjectIntoEditor(editor, Doc(), text, fonts, {}));
    EXPECT_EQ(editor.Control().LineLength(0), 2048);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{15245});

    // A stream that would pass the editor's limit loads nothing.
    CFormText lines;
    for (int i = 0; i < 2000; ++i)
        lines.runs.Add(BridgeRun(u"line", (i == 0 ? F : 0) | H, 1));
    EXPECT_FALSE(LoadTextObjectIntoEditor(editor, Doc(), lines, fonts, {}));
    // The message of the first load is still in the list, so only the last entry is looked at.
    EXPECT_EQ(ShownIds().back(), 12010u);
}

// A row gives the code, the quarter turns, the font modes and the orientation, then the expected
// word, code and command. Without font modes a half turn exchanges the codes 0 and 1. Word and
// command are checked apart because they do not always go together: 0x400 comes with 604 in the
// other rows, but with 658 in the last.
TEST(EditorAlignment, RotationsAndFontModesPickTheControlsAlignment)
{
    struct Case {
        int code;
        int turns;
        uint32_t modes;
        bool orientation;
        int word;
        int code2;
        int command;
    };
    const Case cases[] = {
        {0, 0, 0, false, 0x400, 0, 604},  {1, 0, 0, false, 2, 1, 658},    {2, 0, 0, false, 1, 2, 657},
        {5, 0, 0, false, 0x800, 5, 663}, {3, 0, 0, false, 0x400, 0, 604}, {0, 1, 0, false, 0x400, 0, 604},
        {0, 2, 0, false, 2, 1, 658},      {1, 2, 0, false, 0x400, 0, 604}, {0, 3, 0, false, 2, 4, 658},
        {0, 0, 1, false, 0x400, 0, 604}, {1, 0, 1, false, 2, 1, 658},     {3, 0, 0, true, 2, 1, 658},
        {0, 1, 1, false, 0x400, 3, 604}, {1, 1, 1, false, 0x400, 4, 658},
    };
    for (const Case& c : cases) {
        const EditorAlignment a = EditorAlignmentFor(c.code, c.turns, c.modes, c.orientation, false);
        EXPECT_EQ(a.word, c.word) << c.code << "/" << c.turns << "/" << c.modes;
        EXPECT_EQ(a.code, c.code2) << c.code << "/" << c.turns << "/" << c.modes;
        EXPECT_EQ(a.command, c.command) << c.code << "/" << c.turns << "/" << c.modes;
    }
}

}  // namespace
