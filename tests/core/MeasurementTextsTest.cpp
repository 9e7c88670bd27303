/*
 * Checks both directions between stored measurements and their text: formatting, suffix lookup,
 * lexing, parsing and rewriting. Stored values count thousandths of a 300-per-inch dot, so 300000
 * is one inch. Lexing splits a text into sign, whole part, fraction and unit, parsing turns a text
 * into a stored value, and normalising rewrites a text in another unit. Millimetres share the
 * centimetre unit and are told apart by a flag on the unit or a switch on the document, which a
 * call must leave as it found it.
 */
#include <gtest/gtest.h>

#include "core/CoreFixture.h"
#include "model/MeasurementTexts.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"

namespace {

class MeasurementTexts : public CoreFixture {};

TEST_F(MeasurementTexts, FormatRatioRoundsCarriesAndSigns)
{
    struct Case { int64_t num, den; bool fine; const char16_t* text; };
    // Without fine, results are rounded to three decimals and lose trailing zeros: 2/3 gives
    // 0.667, and 999999/1000000 rounds up to 1.000, written as 1. A zero denominator gives 0
    // instead of dividing. With fine set, 449999/300000 is about 1.4999967 and still gives 1.5, so
    // fewer than six decimals are kept.
    const Case cases[] = {
        {1, 3, false, u"0.333"}, {2, 3, false, u"0.667"}, {999999, 1000000, false, u"1"},
        {-1, 2, false, u"-0.5"}, {-3, 2, false, u"-1.5"}, {5, 0, false, u"0"},
        {450000, 300000, true, u"1.5"}, {449999, 300000, true, u"1.5"}, {1, 300000, true, u"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatRatio(doc(), c.num, c.den, c.fine), c.text) << c.num << "/" << c.den;
}

TEST_F(MeasurementTexts, FormatMeasurementInEachUnit)
{
    // A cell is a tenth of an inch wide, so the grid row below works out as 45000 / 30000 = 1.5.
    doc().GridCellWidth = 30000;
    struct Case { int32_t value; uint32_t unit; bool fixed; bool suffix; const char16_t* text; };
    // Printer dots depend on fixed: 2500 is rounded to 3 without it and stays 2.5 with it.
    // Characters per inch are a reciprocal, 300000 / 30000 = 10, and points go 72 to the inch,
    // 50000 * 72 / 300000 = 12. A value too small to show, such as -1 in centimetres, comes out as
    // 0 without a minus sign.
    const Case cases[] = {
        {450000, UnitInch, false, false, u"1.5"},
        {449999, UnitInch, false, false, u"1.5"},
        {450000, UnitInch, false, true, u"1.5\""},
        {600000, UnitInch, true, false, u"2"},
        {-450000, UnitInch, true, false, u"-1.5"},
        {300000, UnitCentimetre | kUnitMillimetreFlag, false, true, u"25.4mm"},
        {300000, UnitCentimetre, false, true, u"2.54cm"},
        {1181, UnitCentimetre | kUnitMillimetreFlag, false, false, u"0.1"},
        {2500, UnitPrinterDot, false, true, u"3 dt"},
        {2500, UnitPrinterDot, true, false, u"2.5"},
        {45000, UnitGridCell, false, false, u"1.5"},
        {30000, UnitCharsPerInch, false, true, u"10 cpi"},
        {50000, UnitPoint, false, true, u"12 pt"},
        {1500, UnitXDot, false, false, u"3"},
        {-400, UnitDot300, false, false, u"-0.4"},
        {0, UnitInch, false, false, u"0"},
        {-1, UnitCentimetre, false, false, u"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMeasurement(doc(), c.value, c.unit, 0, c.suffix, c.fixed), c.text) << c.value << " unit " << c.unit;
    EXPECT_FALSE(doc().MillimetreSwitch()) << "the millimetre flag lasts one call";
}

TEST_F(MeasurementTexts, FormatUsesTheDecimalCharacter)
{
    // The first argument is the decimal character; the second takes over as the separator between
    // thousands.
    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(FormatMeasurement(doc(), 450000, UnitInch, 0, false, false), u"1,5");
    EXPECT_EQ(FormatMeasurement(doc(), 300000, UnitCentimetre | kUnitMillimetreFlag, 0, false, false), u"25,4");
}

TEST_F(MeasurementTexts, SuffixesMatchByTheirRules)
{
    struct Case { const char16_t* text; uint32_t unit; };
    // mmx matches by its beginning, but dot has to stand alone: dotx finds nothing and gives 9,
    // while dots and dotsy give 2. Case counts, so MM gives 9 as well. Both mm and cm give 1, so
    // the code by itself does not keep millimetres apart.
    const Case cases[] = {
        {u"\"", 0}, {u"in", 0}, {u"mmx", 1}, {u"cm", 1}, {u"dt", 2}, {u"gr", 3}, {u"pt", 6},
        {u"dot", 2}, {u"dotx", 9}, {u"dots", 2}, {u"dotsy", 2}, {u"cpi", 4}, {u"lpi", 5}, {u"xdt", 7},
        {u"xdot", 7}, {u" ", 3}, {u"MM", 9}, {u"", 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnitCodeOfSuffix(c.text), c.unit) << platform::Utf16ToUtf8(c.text);
    EXPECT_EQ(UnitSuffixOf(UnitCentimetre | kUnitMillimetreFlag), u"mm");
    EXPECT_EQ(UnitSuffixOf(UnitPrinterDot), u"dt");
    // Writing and reading are not mirror images: a grid cell is written as dot, which the table
    // above reads as 2, the same code as dt.
    EXPECT_EQ(UnitSuffixOf(UnitGridCell), u"dot");
}

TEST_F(MeasurementTexts, LexReadsSignsSeparatorsFractionsAndSuffixes)
{
    struct Case { const char16_t* text; int64_t whole; int fraction; bool negative; uint32_t unit; };
    // The sign is kept apart from the number, so -.25 stays negative although its whole part is 0.
    // The fraction is cut, not rounded, to ten-thousandths: 1.23456 gives 2345. A missing or
    // unknown suffix, as in 12 dotx, leaves the unit that the caller passed in.
    const Case cases[] = {
        {u"1,234.5 in", 1234, 5000, false, UnitInch},
        {u"12mmx", 12, 0, false, UnitCentimetre},
        {u"12 dotx", 12, 0, false, UnitGridCell},
        {u"-.25", 0, 2500, true, UnitGridCell},
        {u"1.23456", 1, 2345, false, UnitGridCell},
        {u"  +7 pt", 7, 0, false, UnitPoint},
    };
    for (const Case& c : cases) {
        const LexedMeasurement lexed = LexMeasurementText(c.text, UnitGridCell);
        SCOPED_TRACE(platform::Utf16ToUtf8(c.text));
        EXPECT_EQ(lexed.whole, c.whole);
        EXPECT_EQ(lexed.tenThousandths, c.fraction);
        EXPECT_EQ(lexed.negative, c.negative);
        EXPECT_EQ(lexed.unit, c.unit);
    }
}

TEST_F(MeasurementTexts, ParseResolvesInTheUnitFoundAndRunsChecksWhenAsked)
{
    // Starts at a value that is no expected answer, so the check below proves that the call wrote
    // the unit.
    uint32_t found = 99;
    // The unit in the text wins over the one passed: 1234.5 * 300000 = 370350000.
    EXPECT_EQ(ParseMeasurement(doc(), u"1,234.5 in", UnitCentimetre, 15, 0, &found), 370350000);
    EXPECT_EQ(found, UnitInch);
    EXPECT_EQ(ParseMeasurement(doc(), u"25.4", UnitCentimetre | kUnitMillimetreFlag, 15, 0), 300000);
    EXPECT_EQ(ParseMeasurement(doc(), u"12mm", UnitInch, 15, 0), 1417323) << "centimetres while the switch is off";
    value_unit record;
    ParseValueUnit(doc(), u"-.25", UnitInch, record, 15, 0);
    EXPECT_TRUE(record.IsResolved());
    EXPECT_EQ(record.value, -75000);

    SetNumberCharacters(u',', u'.');
    EXPECT_EQ(ParseMeasurement(doc(), u"1,5", UnitInch, 15, 0), 450000);

    // With this preference on, and 6 passed where the calls above pass 15, a repetition of 200 is
    // reported and cut to the maximum of 128, stored as 128000.
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences::kCheckParsedValues;
    EXPECT_EQ(ParseMeasurement(doc(), u"200", UnitDot300, 6, 0), 128000);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8022}));
}

TEST_F(MeasurementTexts, NormalizeRewritesATextInAnotherUnit)
{
    CString text = u"25.4mm";
    EXPECT_EQ(NormalizeMeasurementTextPlain(doc(), text, UnitInch, UnitInch, 1), 300000);
    EXPECT_EQ(text, u"1");
    EXPECT_EQ(doc().PageSetup.flags, 0u) << "orientation and switch are put back";
}

TEST_F(MeasurementTexts, ResourceSetTextsCarryLongUnitWords)
{
    EXPECT_EQ(FormatResourceSetMeasurement(doc(), 450000, UnitInch, 0, false), u"1.5\"");
    // This option replaces the inch mark with whole unit words; it stays on for the rest of the
    // test.
    doc().Settings.options = kOptMoveOntoPage;
    EXPECT_EQ(FormatResourceSetMeasurement(doc(), 450000, UnitInch, 0, false), u"1.5 INCHES");
    EXPECT_EQ(FormatResourceSetMeasurement(doc(), 3000, UnitPrinterDot, 0, false), u"3 DOTS");
    EXPECT_EQ(FormatResourceSetMeasurement(doc(), 50000, UnitPoint, 0, false), u"12 POINTS");
    doc().PrinterClass = 2;
    EXPECT_EQ(FormatResourceSetMeasurement(doc(), 3000, UnitPrinterDot, 0, false), u"3 PELS");

    doc().PrinterClass = 0;
    platform::CopyToField(doc().NamedValues[5].name, u"LEFT");
    // References keep the short inch mark even with the option on, while the literal further down
    // gets its long word.
    EXPECT_EQ(FormatValueUnitForResourceSet(doc(), value_unit::Reference(5, false, 0, 0), UnitInch, 0, false), u"LEFT\"");
    value_unit offset = value_unit::Reference(5, true, 2, 50);
    // The offset's thousandths are padded to three digits, so 2 and 50 read as 2.050, not 2.50.
    EXPECT_EQ(FormatValueUnitForResourceSet(doc(), offset, UnitInch, 0, false), u"LEFT-2.050\"");
    // The literal's own unit is used, not the inches passed to the call.
    value_unit literal = value_unit::Literal(false, 1, 500, UnitCentimetre);
    EXPECT_EQ(FormatValueUnitForResourceSet(doc(), literal, UnitInch, 0, false), u"1.5 CENTIMETERS");
    EXPECT_EQ(FormatValueUnitForResourceSet(doc(), value_unit::Reference(-1, false, 0, 0), UnitInch, 0, false), u"*");
}

}  // namespace
