#include <gtest/gtest.h>

#include <climits>

#include "model/MeasurementValues.h"
#include "core/CoreFixture.h"
#include "platform/text/FixedField.h"

namespace {

class MeasurementValues : public CoreFixture {};

// One literal together with the document state it is converted under. The fraction is held in
// ten-thousandths, so 5000 means one half.
struct LiteralCase {
    const char* what;
    uint32_t unit;
    bool negative;
    uint32_t whole;
    int tenThousandths;
    uint32_t pageFlags;
    bool millimetres;
    int32_t cell;
    int32_t expected;
};

constexpr uint32_t k240 = MultiUpSettings_record::kResolution240;
constexpr uint32_t k600 = MultiUpSettings_record::kResolution600;
constexpr uint32_t k1200 = MultiUpSettings_record::kResolution1200;

// Printer dots are scaled to 300 per inch. At 300 the fraction is kept, but at the other
// resolutions the result goes to a whole dot: 3 dots at 240 are 3 * 300 / 240 = 3.75, stored as
// 4000. Grid cells snap when the product is very near a dot: 2 * 30005 = 60010 becomes 60000,
// while 60020 is left alone. Zero lines per inch gives 0 instead of a division by zero.
const LiteralCase kLiterals[] = {
    {"1.5 in", UnitInch, false, 1, 5000, 0, false, 0, 450000},
    {"-0.5 in", UnitInch, true, 0, 5000, 0, false, 0, -150000},
    {"2.54 cm", UnitCentimetre, false, 2, 5400, 0, false, 0, 300000},
    {"25.4 mm", UnitCentimetre, false, 25, 4000, 0, true, 0, 300000},
    {"1 dot at 300", UnitPrinterDot, false, 1, 0, 0, false, 0, 1000},
    {"1.5 dots at 300 keep the fraction", UnitPrinterDot, false, 1, 5000, 0, false, 0, 1500},
    {"3 dots at 240 are 3.75, made 4", UnitPrinterDot, false, 3, 0, k240, false, 0, 4000},
    {"3 dots at 600 are 1.5, made 2", UnitPrinterDot, false, 3, 0, k600, false, 0, 2000},
    {"6 dots at 1200 are 1.5, made 2", UnitPrinterDot, false, 6, 0, k1200, false, 0, 2000},
    {"2 cells of 30,010 stay unsnapped", UnitGridCell, false, 2, 0, 0, false, 30010, 60020},
    {"2 cells of 30,005 snap to a dot", UnitGridCell, false, 2, 0, 0, false, 30005, 60000},
    {"10 cpi", UnitCharsPerInch, false, 10, 0, 0, false, 0, 30000},
    {"0 lpi", UnitLinesPerInch, false, 0, 0, 0, false, 0, 0},
    {"12 pt", UnitPoint, false, 12, 0, 0, false, 0, 50000},
    {"3 x-dots", UnitXDot, false, 3, 0, 0, false, 0, 1500},
    {"2.5 dots at 300, unconverted", UnitDot300, false, 2, 5000, 0, false, 0, 2500},
};

TEST_F(MeasurementValues, CoorToDotsConvertsLiteralsInEveryUnit)
{
    for (const LiteralCase& c : kLiterals) {
        SCOPED_TRACE(c.what);
        // The rows share one document, so flags, switch and cell width are set anew for each of
        // them.
        doc().PageSetup.flags = c.pageFlags;
        doc().UnitSwitches = c.millimetres ? kDocMillimetreSwitch : 0;
        doc().GridCellWidth = c.cell;
        // The record gets no thousandths of its own; the fraction goes in as the last argument of
        // the conversion.
        value_unit record = value_unit::Literal(c.negative, c.whole, 0, c.unit);
        EXPECT_EQ(Coor_to_dots(doc(), record, 0, 0, false, c.tenThousandths), c.expected);
        EXPECT_FALSE(record.IsLiteral() || record.IsResolved()) << "bit 0 cleared, bit 1 left to the caller";
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(MeasurementValues, CoorToDotsTakesThousandthsWhenNoFractionIsPassed)
{
    value_unit record = value_unit::Literal(false, 1, 250, UnitInch);
    // A fraction of -1 means that none was passed, so the record's 250 thousandths count: 1.25 *
    // 300000 = 375000.
    EXPECT_EQ(Coor_to_dots(doc(), record, 0, 0, false, -1), 375000);
}

TEST_F(MeasurementValues, OverflowIsReportedAndClampedInsteadOfWrapping)
{
    // 32767 * 300000 is 9,830,100,000, far above the 2,147,483,647 an int32_t can hold. The result
    // stops at the limit on the side of the sign, with one message for each conversion.
    value_unit record = value_unit::Literal(false, 32767, 0, UnitInch);
    EXPECT_EQ(Coor_to_dots(doc(), record, 0, 0, false, 0), INT_MAX);
    value_unit negative = value_unit::Literal(true, 32767, 0, UnitInch);
    EXPECT_EQ(Coor_to_dots(doc(), negative, 0, 0, false, 0), INT_MIN);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{11075, 11075}));
}

TEST_F(MeasurementValues, BadUnitsAndUnresolvedReferencesGiveOneDotAfterAnError)
{
    // 12 is not a known unit code. The answer is one dot, 1000, rather than 0.
    value_unit badUnit = value_unit::Literal(false, 5, 0, 12);
    EXPECT_EQ(Coor_to_dots(doc(), badUnit, 0, 0, false, 0), 1000);
    // A reference has to be resolved before it comes here; passed in as it is, it gives message
    // 11007 and one dot.
    value_unit reference = value_unit::Reference(3, false, 0, 0);
    EXPECT_EQ(Coor_to_dots(doc(), reference, 0, 0, false, 0), 1000);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{11058, 11007}));
    EXPECT_TRUE(endedWith_.empty()) << "a unit text the user typed does not end the program";
}

TEST_F(MeasurementValues, ResolveValueUnitReportsPendingLiteralsByName)
{
    platform::CopyToField(doc().NamedValues[4].name, u"WIDTH");
    value_unit named = value_unit::Literal(false, 1, 0, UnitInch);
    // The index is used here to find a name for the message; the record itself is still an
    // unconverted literal, which is why the call returns 0.
    named.index = 4;
    EXPECT_EQ(ResolveValueUnit(doc(), named), 0);
    // No named value has this index, so the message shows a question mark in place of a name.
    named.index = 60;
    EXPECT_EQ(ResolveValueUnit(doc(), named), 0);
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown[0].text, u"Variable WIDTH not evaluated");
    EXPECT_EQ(host_.shown[1].text, u"Variable ? not evaluated");
    // Halves are rounded away from zero, the same on both sides: 1500 gives 2 and -1500 gives -2.
    EXPECT_EQ(ResolveValueUnitDots(doc(), value_unit::Resolved(1500, 0)), 2);
    EXPECT_EQ(ResolveValueUnitDots(doc(), value_unit::Resolved(-1500, 0)), -2);
}

TEST_F(MeasurementValues, ReferencesAddTheirOffsetAndUpdateTheNamedValueOutsideClass9)
{
    doc().NamedValues[3].record = value_unit::Resolved(300000, UnitInch);
    value_unit reference = value_unit::Reference(3, false, 0, 250);
    // The unit applies to the offset, so 0.250 adds 250 to the slot's 300000.
    reference.SetUnit(UnitDot300);
    ResolveValueUnitRecord(doc(), reference, 0, 0, false, false);
    EXPECT_TRUE(reference.IsResolved());
    EXPECT_EQ(reference.value, 300250);
    // The sum is written back into the slot as well, so a later reference to it would start from
    // 300250.
    EXPECT_EQ(doc().NamedValues[3].record.value, 300250);

    doc().PrinterClass = 9;
    // Set again because the first half of the test changed the slot; with class 9 it must keep
    // this value.
    doc().NamedValues[3].record = value_unit::Resolved(300000, UnitInch);
    value_unit second = value_unit::Reference(3, false, 0, 250);
    second.SetUnit(UnitDot300);
    ResolveValueUnitRecord(doc(), second, 0, 0, false, false);
    EXPECT_EQ(second.value, 300250);
    EXPECT_EQ(doc().NamedValues[3].record.value, 300000);
}

TEST_F(MeasurementValues, NegativeReferenceResultsKeepTheirSignAndFraction)
{
    doc().NamedValues[2].record = value_unit::Resolved(-1000, UnitInch);
    // The negative flag belongs to the offset: -1000 - 500 = -1500.
    value_unit reference = value_unit::Reference(2, true, 0, 500);
    reference.SetUnit(UnitDot300);
    ResolveValueUnitRecord(doc(), reference, 0, 0, false, false);
    EXPECT_EQ(reference.value, -1500);
}

TEST_F(MeasurementValues, ReferenceFailuresReportAndGoOn)
{
    value_unit scratch;
    value_unit outside = value_unit::Reference(50, false, 1, 0);
    EXPECT_EQ(ResolveNamedValue(doc(), outside, scratch).value, 0);
    value_unit unassigned = value_unit::Reference(1, false, 1, 0);
    // The slot still holds a literal that nobody has converted. The lookup gives 0 and marks the
    // slot resolved, so later lookups find it settled.
    doc().NamedValues[1].record = value_unit::Literal(false, 2, 0, UnitInch);
    platform::CopyToField(doc().NamedValues[1].name, u"TOP");
    EXPECT_EQ(ResolveNamedValue(doc(), unassigned, scratch).value, 0);
    EXPECT_TRUE(doc().NamedValues[1].record.IsResolved());
    value_unit none = value_unit::Reference(-1, false, 0, 0);
    ResolveValueUnitRecord(doc(), none, 0, 0, false, false);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{11077, 8000, 8001, 11007}));
}

TEST_F(MeasurementValues, DefaultUnitFollowsTheUnitContext)
{
    doc().GridCellWidth = 30000;
    // A record in the default unit takes the unit listed for its context, here number 2. If that
    // entry is the default unit too, a grid cell is used, so 1 becomes 30000.
    doc().ContextDefaultUnits[2] = UnitInch;
    value_unit asInches = value_unit::Literal(false, 1, 0, UnitDefault);
    EXPECT_EQ(ConvertValueUnitInContext(doc(), asInches, 2, 0, 0, false, false), 300000);
    doc().ContextDefaultUnits[2] = UnitDefault;
    value_unit asCells = value_unit::Literal(false, 1, 0, UnitDefault);
    EXPECT_EQ(ConvertValueUnitInContext(doc(), asCells, 2, 0, 0, false, false), 30000);
    // With the next-to-last argument true, the same record gives 1000 instead of a whole cell.
    value_unit kept = value_unit::Literal(false, 1, 0, UnitDefault);
    EXPECT_EQ(ConvertValueUnitInContext(doc(), kept, 2, 0, 0, true, false), 1000);
}

TEST_F(MeasurementValues, ResolutionTablesAndPairs)
{
    doc().PrinterResolutionIndex = 2;
    EXPECT_EQ(ScaleThousandthsToDots(doc(), 75000), 45000);
    // An index outside the table falls back to 1.
    doc().PrinterResolutionIndex = 9;
    EXPECT_EQ(PrinterResolutionIndex(doc()), 1);
    const ResolutionFactors fine = GetResolutionFactors(doc(), true, 0);
    EXPECT_EQ(fine.dpi, 240000);
    EXPECT_EQ(fine.dotsPerMetre, 94480);
    // The twelfth part of the dots per inch, held in thousandths: 240000 / 12 = 20000.
    EXPECT_EQ(fine.dpiBy1_2, 20000);
    doc().UnitSwitches = kDocMetricSwitch;
    EXPECT_EQ(GetResolutionFactors(doc(), false, 7).dotsPerMetre, 1181);
    // The second argument picks a ratio: 1 multiplies by 5/4 and 11 by 1/4, while 12 leaves the
    // number as it is.
    EXPECT_EQ(ConvertBetweenResolutions(300, 1), 375);
    EXPECT_EQ(ConvertBetweenResolutions(300, 11), 75);
    EXPECT_EQ(ConvertBetweenResolutions(300, 12), 300);
}

}  // namespace
