/*
 * Checks where lines break when characters are measured with a real font. SetUp puts Liberation
 * Sans into slot 1 of the document. A test then gives a text its settings, one run and a column
 * width, calls ApplyTextTabStops and compares the resulting runs, written out with their line-end
 * flags. Most limits are computed from CharWidth itself, so a case can sit exactly on a limit or
 * one dot below it whatever the installed font's advances are.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/FontMetrics.h"
#include "fonts/FontSlots.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ModelFixture.h"
#include "platform/fonts/FontResolver.h"
#include "platform/text/Utf.h"
#include "model/NameDictionary.h"
#include "model/font_family_table.h"
#include "model/ApplyTextTabStops.h"
#include "model/TextRecordDefaults.h"
#include "core/MilliDotsToDots.h"

namespace {

using R = text_data_record;

// Line layout of texts and data boxes in a document whose font 1 is Liberation
// Sans at 12 points, measured through the document's font table as drawing
// and output measure it.
class TextLayoutMetrics : public ModelFixture {
protected:
    // A skip here also keeps the test body from running, so the tests can take the font for
    // granted.
    void SetUp() override
    {
        if (!platform::SystemFontResolver().Face(kFace))
            GTEST_SKIP() << "Liberation Sans is not installed";
        // The reference stays valid after the move below, because moving the unique_ptr hands over
        // the pointer and leaves the record where it is.
        auto owned = std::make_unique<font_record>();
        font_record& templ = *owned;
        templ.flags = kFontPrinterTemplate | kFontTrueTypeSubstitute | (1u << VariantIndexOfCode(1));
        templ.variants[VariantIndexOfCode(1)].nameRecord =
            AddDictionaryName(Doc(), u"Libe", kDictFont, 1, true, false, true, false, 0, &templ);
        templ.family = &family_;
        family_.faceName = kFace;
        Doc().Fonts.definitions.push_back(std::move(owned));
        // Width and Space measure slot 1, so the new font has to land exactly there.
        ASSERT_EQ(DefineFontSlot(Doc(), u"Libe12-8UP", true, false, true), 1);
    }

    // TearDown also runs after a skipped SetUp, so it relies on nothing that SetUp built.
    void TearDown() override
    {
        Doc().Fonts.instantiated.clear();  // before the family entry goes
        Doc().FontTable = doc_font_table{};
    }

public:
    // The width the layout gives a text: its characters one by one.
    int32_t Width(std::u16string_view text) { return Sum(text, [this](char16_t c) { return CharWidth(Doc(), c, 1, false); }); }
    // Adds up the characters independently, so the width of a phrase equals the sum of its parts.
    // The cases below use this when they measure the words without blanks and add the blanks
    // separately.
    static int32_t Sum(std::u16string_view text, const std::function<int32_t(char16_t)>& width)
    {
        int32_t sum = 0;
        for (const char16_t c : text)
            sum += width(c);
        return sum;
    }
    int32_t Space() { return Width(u" "); }

    // Takes the width in dots and stores it in thousandths of a dot. The column record is replaced
    // on each call, but the run is appended, so a text that is filled again needs its runs removed
    // first.
    static void Fill(CFormText& text, const char16_t* content, int32_t lineWidth)
    {
        R run;
        InitTextDataRecord(run, content);
        text.runs.Add(run);
        text.columnWidthOn = 1;
        text_column_record& columns = text.columns.emplace();
        columns.widths.Add(value_unit::Resolved(lineWidth * 1000, UnitPrinterDot));
    }

protected:
    // Marks a hard line end as "|3" and a soft one as "|7". A line that was wrapped carries both,
    // and the last line only the hard one.
    static std::vector<std::string> Lines(const CFormText& text)
    {
        std::vector<std::string> out;
        for (const R& r : text.runs)
            out.push_back(platform::Utf16ToUtf8(r.text) + (r.flags & R::kHardLineEnd ? "|3" : "") +
                          (r.flags & R::kSoftLineEnd ? "|7" : ""));
        return out;
    }

    static constexpr std::u16string_view kFace = u"Liberation Sans";
    font_family_table family_;
};

TEST_F(TextLayoutMetrics, MeasuresWithTheFaceOfTheFont)
{
    // Real advances, not one width for all: at 12 points a W is about four i's.
    EXPECT_GT(Width(u"W"), 3 * Width(u"i"));
    EXPECT_NEAR(Width(u"W"), 47, 1);  // 0.944 em of 50 dots
    EXPECT_NEAR(Space(), 14, 1);      // 0.278 em
}

struct Object {
    bool dataBox = false;
    uint8_t hyphenSwitch = 0;
    int32_t alignment = 0;
    // In thousandths of the blank's own width: 1000 leaves it alone, 1500 makes it half as wide
    // again.
    uint16_t interwordSpacing = 1000;
    int32_t pitch = 0;  // internal units; 0 = measured characters
};

TEST_F(TextLayoutMetrics, BreaksLinesAtTheColumnWidth)
{
    using Metrics = TextLayoutMetrics;
    // A blank of 14 dots at 1500 gives 21000 thousandths, which is 21 dots.
    const auto spaced = [](Metrics& m, int spacing) { return MilliDotsToDots(m.Space() * spacing); };
    // Many cases come in pairs, one with just enough room and one a dot narrower, to pin the limit
    // from both sides. With a pitch of 10.4 dots each five-letter word takes 52 dots and the blank
    // 10, so "aaaaa bbbbb" needs 52 + 10 + 52 = 114 dots and breaks at 113. Rounding cell by cell
    // would give 110 and wrongly fit.
    struct Case {
        const char* name;
        Object object;
        const char16_t* text;
        std::function<int32_t(Metrics&)> lineWidth;
        std::vector<std::string> lines;
    } const cases[] = {
        {"fits to the dot", {}, u"Torvanis prints cards",
         [](Metrics& m) { return m.Width(u"Torvanis prints cards"); }, {"Torvanis prints cards|3"}},
        {"a dot short", {}, u"Torvanis prints cards",
         [](Metrics& m) { return m.Width(u"Torvanis prints cards") - 1; }, {"Torvanis prints|3|7", "cards|3"}},
        {"spacing applies only to justified text", {.interwordSpacing = 1500}, u"Torvanis prints cards",
         [](Metrics& m) { return m.Width(u"Torvanis prints cards"); }, {"Torvanis prints cards|3"}},
        {"justified blanks widen", {.alignment = 5, .interwordSpacing = 1500}, u"Torvanis prints cards",
         [](Metrics& m) { return m.Width(u"Torvanis prints cards"); }, {"Torvanis prints|3|7", "cards|3"}},
        {"justified wide blanks fit", {.alignment = 5, .interwordSpacing = 1500}, u"Torvanis prints cards",
         [spaced](Metrics& m) { return m.Width(u"Torvanisprintscards") + 2 * spaced(m, 1500); },
         {"Torvanis prints cards|3"}},
        {"justified narrow blanks", {.alignment = 5, .interwordSpacing = 500}, u"Torvanis prints cards",
         [spaced](Metrics& m) { return m.Width(u"Torvanisprintscards") + 2 * spaced(m, 500); }, {"Torvanis prints cards|3"}},
        {"justified narrow blanks a dot short", {.alignment = 5, .interwordSpacing = 500}, u"Torvanis prints cards",
         [spaced](Metrics& m) { return m.Width(u"Torvanisprintscards") + 2 * spaced(m, 500) - 1; },
         {"Torvanis prints|3|7", "cards|3"}},
        // The hyphen is printed at the end of the line, so it counts.
        {"data box breaks after a hyphen", {.dataBox = true}, u"a well-known",
         [](Metrics& m) { return m.Width(u"a well-") - 1; }, {"a|3|7", "well-|3|7", "known|3"}},
        {"data box line ends with its hyphen", {.dataBox = true}, u"a well-known",
         [](Metrics& m) { return m.Width(u"a well-"); }, {"a well-|3|7", "known|3"}},
        {"hyphen switch keeps the word whole", {.dataBox = true, .hyphenSwitch = 1}, u"a well-known",
         [](Metrics& m) { return m.Width(u"a well-"); }, {"a|3|7", "well-known|3"}},
        {"texts never break at a hyphen", {}, u"a well-known",
         [](Metrics& m) { return m.Width(u"a well-"); }, {"a|3|7", "well-known|3"}},
        // Every cell 25 dots: seven cells in 175 dots, whatever the letters.
        {"fixed pitch fits", {.pitch = 25000}, u"iii WWW", [](Metrics&) { return 175; }, {"iii WWW|3"}},
        {"fixed pitch a dot short", {.pitch = 25000}, u"iii WWW", [](Metrics&) { return 174; }, {"iii|3|7", "WWW|3"}},
        {"measured without the pitch", {}, u"iii WWW", [](Metrics&) { return 175; }, {"iii|3|7", "WWW|3"}},
        // 10.4 dots a cell: a word of five is 52 dots, not five rounded cells of 10.
        {"fractional pitch rounds per word", {.pitch = 10400}, u"aaaaa bbbbb", [](Metrics&) { return 113; },
         {"aaaaa|3|7", "bbbbb|3"}},
        {"fractional pitch fits", {.pitch = 10400}, u"aaaaa bbbbb", [](Metrics&) { return 114; }, {"aaaaa bbbbb|3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CFormText> text =
            c.object.dataBox ? std::make_unique<CFormDataBox>() : std::make_unique<CFormText>();
        // Only a data box has the hyphen switch, so a plain text is passed over here.
        if (auto* box = dynamic_cast<CFormDataBox*>(text.get()))
            box->hyphenSwitch = c.object.hyphenSwitch;
        text->alignment = c.object.alignment;
        text->interwordSpacing = c.object.interwordSpacing;
        // A pitch of 0 leaves the spacing switch untouched, and the characters are measured
        // instead.
        if (c.object.pitch) {
            text->horizontalSpacingOn = 1;
            text->horizontalSpacing = value_unit::Resolved(c.object.pitch, UnitPrinterDot);
        }
        // The width is worked out only now because it depends on the font that SetUp found. The
        // layout reads the settings, the run and the column, so all of them are in place before
        // the next call.
        Fill(*text, c.text, c.lineWidth(*this));
        ApplyTextTabStops(Doc(), *text, false);
        EXPECT_EQ(Lines(*text), c.lines);
    }
}

TEST_F(TextLayoutMetrics, KeptBlanksWidenEachOneWhenJustified)
{
    CFormText text;
    text.alignment = 5;
    text.interwordSpacing = 2000;
    const int32_t words = Width(u"Ann") + Width(u"Lee");
    // Both neighbouring blanks are widened: with 14 dots each at 2000 they take 2 x 14 x 2 = 56
    // dots beside the two names.
    Fill(text, u"Ann  Lee", words + MilliDotsToDots(2 * Space() * 2000));
    // Fill has just made a fresh column record, so the flag must be set after it, here and again
    // below.
    text.columns->flags |= text_column_record::kNewRecord;
    ApplyTextTabStops(Doc(), text, false);
    EXPECT_EQ(Lines(text), std::vector<std::string>{"Ann  Lee|3"});

    // Without this the second Fill would add its run behind the one already laid out.
    text.runs.RemoveAll();
    Fill(text, u"Ann  Lee", words + MilliDotsToDots(2 * Space() * 2000) - 1);
    text.columns->flags |= text_column_record::kNewRecord;
    ApplyTextTabStops(Doc(), text, false);
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 2u);
    // Cutting the line at its L leaves open on which line the blanks are kept. If there were no L,
    // substr would throw and the test would still fail.
    EXPECT_EQ(lines[1].substr(lines[1].find('L')), "Lee|3");
}

}  // namespace
