/*
 * Checks the texts of the paper dialogs and how typed sides turn back into a page size. A paper
 * code and a unit give width and height texts; in the other direction typed texts are split into
 * number and unit, tidied, and matched against the table of papers. An orientation of 1 is
 * portrait, 0 is landscape, and it decides which side counts as the width. Setting a page from
 * texts goes on to update the code, the flags and the derived page area, so those tests use a
 * document of their own.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/PaperSizeTexts.h"
#include "model/PaperSizes.h"
#include "model/SpinStepping.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"

namespace {

class PaperDialogTexts : public CoreFixture {};

TEST_F(PaperDialogTexts, SidesInInchesMillimetresAndDots)
{
    // Code 0 is Letter, 2550 by 3300 dots at 300 per inch. With the last argument true the texts
    // carry the unit mark and a whole number keeps one decimal, 11.0.
    const PaperTexts inches = PaperSizeTexts(doc(), 0, UnitInch, false, true);
    EXPECT_EQ(inches.width, u"8.5\"");
    EXPECT_EQ(inches.height, u"11.0\"");
    const PaperTexts metric = PaperSizeTexts(doc(), 0, UnitCentimetre, false, false);
    EXPECT_EQ(metric.width, u"215.9");
    EXPECT_EQ(metric.height, u"279.4");
    EXPECT_FALSE(doc().MillimetreSwitch()) << "the switch is put back";

    // The figures differ slightly from those above: they fit 11.8 dots to the millimetre, 2550 /
    // 11.8 = 216.1 and 3300 / 11.8 = 279.66, instead of the exact 215.9 and 279.4.
    const PaperDisplayTexts portrait = PaperSizeDisplayTexts(doc(), 1, 0, UnitCentimetre, 0, 0);
    EXPECT_EQ(portrait.name, u"Letter (8.5\"x11\")");
    EXPECT_EQ(portrait.width, u"216.1");
    EXPECT_EQ(portrait.height, u"279.66");
    const PaperDisplayTexts landscape = PaperSizeDisplayTexts(doc(), 0, 3, UnitPrinterDot, 0, 0);
    EXPECT_EQ(landscape.width, u"3508");
    EXPECT_EQ(landscape.height, u"2480");
    // A custom size is passed with the long side first; portrait then shows the short side, 2550 /
    // 300 = 8.5, as the width.
    const PaperDisplayTexts custom = PaperSizeDisplayTexts(doc(), 1, kPaperCustom, UnitInch, 3300, 2550);
    EXPECT_EQ(custom.name, u"Custom");
    EXPECT_EQ(custom.width, u"8.5");
    EXPECT_EQ(custom.height, u"11");

    SetNumberCharacters(u',', u'.');
    // The unrounded side of A4 keeps six decimals: 210 / 25.4 = 8.267717.
    EXPECT_EQ(PaperSizeTexts(doc(), 3, UnitInch, false, false).width, u"8,267717");
}

TEST_F(PaperDialogTexts, TypedSidesAreSplitAndNormalised)
{
    const SplitMeasurement mm = SplitMeasurementText(doc(), u" 2.5 mm", UnitInch);
    EXPECT_EQ(mm.numberText, u"2.5");
    EXPECT_EQ(mm.unitWord, u"mm");
    EXPECT_EQ(mm.unit, UnitCentimetre);
    // 2.5 mm is 2.5 / 25.4 * 300000, about 29527.6, rounded up.
    EXPECT_EQ(mm.value, 29528);
    const SplitMeasurement unknown = SplitMeasurementText(doc(), u"12 xyz", UnitInch);
    // An unknown unit word leaves the unit at grid cells and gives no value, so a caller has to
    // test the value before using it.
    EXPECT_EQ(unknown.unit, UnitGridCell);
    EXPECT_FALSE(unknown.value);
    EXPECT_EQ(SplitMeasurementText(doc(), u"- 3", UnitInch).numberText, u"-3");

    struct Case { const char16_t* typed; const char16_t* text; uint32_t unit; };
    // Trailing zeros are cut down to two decimals, and longer fractions to four. A unit word is
    // removed from the text: millimetres change the unit handed back, while dots are converted to
    // inches, 2550 / 300 = 8.5.
    const Case cases[] = {
        {u"8.50000", u"8.50", UnitInch},
        {u"8.26771", u"8.2677", UnitInch},
        {u"297 mm", u"297", UnitCentimetre},
        {u"2550 dots", u"8.5", UnitInch},
    };
    for (const Case& c : cases) {
        CString text = c.typed;
        // Goes in as the unit for bare numbers and comes back changed, so each row needs a fresh
        // one.
        uint32_t unit = UnitInch;
        NormalizePaperDimensionText(doc(), text, 0, 1, unit);
        EXPECT_EQ(text, c.text) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(unit, c.unit) << platform::Utf16ToUtf8(c.typed);
    }
}

TEST_F(PaperDialogTexts, TypedSizesAreRecognisedInEitherOrientation)
{
    EXPECT_EQ(MatchPaperSizeTexts(doc(), 1, u"8.5", u"11", UnitInch), 0);
    EXPECT_EQ(MatchPaperSizeTexts(doc(), 0, u"11", u"8.5", UnitInch), 0);
    // Bare numbers under the centimetre unit are taken as millimetres here.
    EXPECT_EQ(MatchPaperSizeTexts(doc(), 1, u"210", u"297", UnitCentimetre), 3);
    // The sides are not swapped to find a match: 11 by 8.5 is Letter when landscape, but custom
    // when portrait.
    EXPECT_EQ(MatchPaperSizeTexts(doc(), 1, u"11", u"8.5", UnitInch), kPaperCustom);
    EXPECT_EQ(MatchPaperSizeTexts(doc(), 1, u"8.5\"", u"11 in", UnitInch), 0);
}

TEST_F(PaperDialogTexts, TypedCustomPageOfAStandardSizeTakesItsCode)
{
    CDravikDoc page;
    // Starts as a custom page, so the cleared flag below shows that the match with a standard
    // paper did it.
    page.PageSetup.flags |= MultiUpSettings_record::kPortrait | MultiUpSettings_record::kCustomPage;
    uint32_t unit = UnitCentimetre;
    // 210 mm is 210 / 25.4 * 300 = 2480.3 dots and 297 mm is 3507.9; rounded to 2480 and 3508 they
    // match code 3.
    EXPECT_TRUE(SetPageSizeFromTexts(page, u"210 mm", u"297 mm", unit, 0));
    EXPECT_EQ(page.PageSetup.pageWidthDots, 2480);
    EXPECT_EQ(page.PageSetup.pageHeightDots, 3508);
    EXPECT_EQ(GetPaperSizeCode(page.PageSetup, false), 3);
    EXPECT_FALSE(page.PageSetup.flags & MultiUpSettings_record::kCustomPage);
    EXPECT_FALSE(page.MillimetreSwitch());
    EXPECT_FALSE(page.PageLimitWord & kPageLimitFollowsPaper);
}

TEST_F(PaperDialogTexts, TypedSizeOfNoPaperTakesTheFallbackAndIsFittedToIt)
{
    CDravikDoc page;
    page.PageSetup.flags |= MultiUpSettings_record::kPortrait;
    page.PageSetup.SetOrientation(1);
    SetPaperSizeCode(page.PageSetup, false, kPaperCustom);
    uint32_t unit = UnitInch;
    // No paper has sides of 4 by 6 inches, so the last argument, code 1 for Legal, is taken
    // instead of a custom page.
    SetPageSizeFromTexts(page, u"4", u"6", unit, 1);
    EXPECT_EQ(GetPaperSizeCode(page.PageSetup, false), 1) << "the fallback code";
    EXPECT_TRUE(page.PageSetup.flags & MultiUpSettings_record::kPageCodeGiven);
    EXPECT_FALSE(page.PageSetup.flags & MultiUpSettings_record::kCustomPage);
    // The page is derived again on Legal paper: no margins, the whole sheet.
    EXPECT_EQ(ResolveValueUnit(page, page.PageSetup.virtualWidth), 2550000);
    EXPECT_EQ(ResolveValueUnit(page, page.PageSetup.virtualHeight), 4200000);
    EXPECT_EQ(page.PaperHeightDots, 4200);
}

TEST_F(PaperDialogTexts, PrinterPaperByCodeAndCustomSides)
{
    struct Case { uint32_t flags; uint32_t options2; uint16_t code; uint16_t w, h; const char16_t* inch; const char16_t* metric; };
    // With flags at 0 the paper is Ledger or Legal, depending on one option; with 1 the code or
    // the custom sides decide. Custom sides may end up at a named paper, as 3500 by 5000 does at
    // ArchB, 3600 / 300 = 12 by 5400 / 300 = 18 inches. Code 18 has no metric text.
    const Case cases[] = {
        {0, ResourceSetSettings::kLedgerPaper, 0, 0, 0, u"Ledger (11\"x17\")", u"279,66 x 432,2"},
        {0, 0, 0, 0, 0, u"Legal (8.5\"x14\")", u"216,1 x 355,93"},
        {1, 0, 5, 0, 0, u"Letter (8.5\"x11\")", u"216,1 x 279,66"},
        {1, 0, 4, 0, 0, u"B4 (257x364 mm)", u"279,66 x 432,2"},
        {1, 0, 18, 0, 0, u"SuperB (13\"x19\")", u""},
        {1, ResourceSetSettings::kCustomPrinterPaper, 0, 3000, 4000, u"Legal (8.5\"x14\")", u"216,1 x 355,93"},
        {1, ResourceSetSettings::kCustomPrinterPaper, 0, 4000, 7000, u"14.33\"x26.0\"", u"363,98 x 660,4"},
        {1, ResourceSetSettings::kCustomPrinterPaper, 0, 3500, 5000, u"ArchB (12\"x18\")", u"305,08 x 457,63"},
        {1, ResourceSetSettings::kCustomPrinterPaper, 0, 3700, 5000, u"14\"x17\"", u"355,93 x 432,2"},
    };
    for (const Case& c : cases) {
        doc().Settings.flags = c.flags;
        doc().Settings.options2 = c.options2;
        doc().Settings.paperCode = c.code;
        doc().Settings.customPaperWidth = c.w;
        doc().Settings.customPaperHeight = c.h;
        // The decimal character chooses the text: a point gives the inch name, a comma the
        // millimetres. It is set back here because the previous row ended with the comma.
        SetNumberCharacters(u'.', u',');
        const PrinterPaper inch = PrinterPaperText(doc());
        EXPECT_EQ(inch.text, c.inch) << c.code << " " << c.w;
        EXPECT_EQ(inch.entry, 23);
        SetNumberCharacters(u',', u'.');
        EXPECT_EQ(PrinterPaperText(doc()).text, c.metric) << c.code << " " << c.w;
    }
}

}  // namespace
