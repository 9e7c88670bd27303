/*
 * Turns measurements given in many units into one integer scale, thousandths of a 300-dpi dot, so
 * that one inch is 300,000. ResolveValueUnitRecord takes a record the whole way: a reference is
 * worked out against the document's named values and rewritten as a literal, a default unit is
 * replaced, Coor_to_dots converts and checks the bounds, and the result is stored with the
 * resolved bit. Code that reads values through ResolveValueUnit relies on that having been done.
 * The remaining functions scale between printer resolutions by table.
 */
#include "model/MeasurementValues.h"

#include <array>
#include <cstdlib>
#include <limits>

#include "model/MeasurementBounds.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

struct ResolutionRow {
    int dpi;
    int dpiTimes10;
    int dotsPerMetre;
    int dpiBy1_2;
};

// The row order is fixed: the document's resolution index 0-6 picks a row directly, and row 1, 300
// dpi, is the fallback. The last column is dpi divided by 1.2 and rounded, so 200 dpi gives 167.
constexpr std::array<ResolutionRow, 7> kResolutions{{
    {240, 2400, 9448, 200},
    {300, 3000, 11811, 250},
    {600, 6000, 23622, 500},
    {1200, 12000, 47244, 1000},
    {72, 720, 2835, 60},
    {200, 2000, 7874, 167},
    {2400, 24000, 94488, 2000},
}};

struct ResolutionPair {
    int numerator;
    int denominator;
};

// Pairs 1-11 (index 0 unused): 240/300/600/1200 dpi to one another.
constexpr std::array<ResolutionPair, 12> kResolutionPairs{{
    {1, 1}, {5, 4}, {5, 2}, {5, 1}, {4, 5}, {2, 1}, {4, 1}, {2, 5}, {1, 2}, {2, 1}, {1, 5}, {1, 4},
}};

int64_t WholeDots(int64_t v)
{
    return Length::FromMilliDots(v).Dots();
}

int64_t PrinterDotsToInternal(const OrvexDoc_struct& doc, int64_t v)
{
    // v counts ten-thousandths of a printer dot. 240, 600 and 1200 dpi end on a whole 300-dpi dot,
    // while 300 dpi keeps its fraction. Four dots at 240 dpi are v = 40,000, and (200,000 + 20) /
    // 40 = 5,000, which is five dots.
    switch (PageSetupPrinterDpi(doc)) {
    case 240: return Length::FromDots(WholeDots((5 * v + 20) / 40)).WideMilliDots();
    case 600: return Length::FromDots(WholeDots((v + 10) / 20)).WideMilliDots();
    case 1200: return Length::FromDots(WholeDots((v + 20) / 40)).WideMilliDots();
    default: return (v + 5) / 10;
    }
}

// Grid cells snap to a whole dot when they come within 20 units of one.
int64_t GridCellsToInternal(const OrvexDoc_struct& doc, int64_t v, int axis)
{
    const int64_t cell = axis == 0 ? doc.GridCellWidth : doc.GridCellHeight;
    const int64_t q = cell / 1000;
    const int64_t r = cell % 1000;
    // Three cells of 41,667 units: 30,000 * 667 / 1000 = 20,010, plus 30,000 * 41 = 1,230,000, and
    // a tenth of the sum is 125,001. That lies 1 unit from 125,000, so the whole dot is taken.
    const int64_t t = (v * r / 1000 + v * q) / 10;
    const int64_t snapped = ((t + 500) / 1000) * 1000;
    return std::llabs(snapped - t) < 20 ? snapped : t;
}

int64_t PitchToInternal(int64_t v)
{
    // A rate of zero per inch has no pitch and would divide by zero below.
    if (v == 0)
        return 0;
    // The rate becomes the distance one character or line takes: 10 per inch is v = 100,000, which
    // gives 300,000 and then 30,000, or 30 dots.
    return ((30000LL * 1000000LL + v / 2) / v + 5) / 10;
}

// A magnitude V (value x 10,000) in `unit` to internal units.
int64_t ConvertMagnitude(const OrvexDoc_struct& doc, int64_t v, uint32_t unit, int axis)
{
    // Adding half the divisor rounds to the nearest unit. This relies on v having no sign, which
    // Coor_to_dots puts back afterwards. 1.5 inches is v = 15,000 and gives 450,000.
    switch (unit) {
    case UnitInch: return (30000 * v + 500) / 1000;
    case UnitCentimetre:
        // With the switch on the number counts millimetres: 1 gives 11,811 units instead of
        // 118,110.
        return doc.MillimetreSwitch() ? (300 * v + 127) / 254 : (30000 * v + 1270) / 2540;
    case UnitPrinterDot: return PrinterDotsToInternal(doc, v);
    case UnitGridCell: return GridCellsToInternal(doc, v, axis);
    case UnitCharsPerInch:
    case UnitLinesPerInch: return PitchToInternal(v);
    case UnitPoint: return (250 * v + 300) / 600;
    case UnitXDot: return (v + 10) / 20;
    default: return (v + 5) / 10;
    }
}

CString NamedValueName(const OrvexDoc_struct& doc, int index)
{
    if (index < 0 || index >= kNamedValueCount)
        return u"?";
    return platform::FieldText(doc.NamedValues[index].name);
}

void MakeResolvedZero(value_unit& record)
{
    record.flags = (record.flags & ~value_unit::kLiteral) | value_unit::kResolved;
    record.value = 0;
}

}  // namespace

int PageSetupPrinterDpi(const OrvexDoc_struct& doc)
{
    // The lowest resolution wins when several bits are set, and no bit at all means 300 dpi.
    const uint32_t flags = doc.PageSetup.flags;
    if (flags & MultiUpSettings_record::kResolution240)
        return 240;
    if (flags & MultiUpSettings_record::kResolution600)
        return 600;
    if (flags & MultiUpSettings_record::kResolution1200)
        return 1200;
    return 300;
}

int32_t ResolveValueUnit(OrvexDoc_struct& doc, const value_unit& record)
{
    if (!record.IsLiteral())
        return record.value;
    const CString name = NamedValueName(doc, record.index);
    ReportFatal(doc, 11003, name);
    return 0;
}

int32_t ResolveValueUnitDots(OrvexDoc_struct& doc, const value_unit& record)
{
    return MilliDotsToDots(ResolveValueUnit(doc, record));
}

void ResolveValueUnitOffset(OrvexDoc_struct& doc, value_unit& record, int32_t dots)
{
    // A pending literal counts as 0 here once it is reported, so the record then ends up resolved
    // with the offset alone.
    const int32_t value = ResolveValueUnit(doc, record);
    record.value = value + Length::FromDots(dots).MilliDots();
    record.flags = (record.flags & ~value_unit::kLiteral) | value_unit::kResolved;
}

int32_t Coor_to_dots(OrvexDoc_struct& doc, value_unit& record, int checkKind, int axis, bool check,
                     int tenThousandths)
{
    int32_t value = 0;
    // Resolved and reference records go to the bounds check as UnitInch, since their own unit is
    // not read here.
    uint32_t unit = UnitInch;
    if (record.IsResolved()) {
        value = record.value;
    } else if (record.IsReference()) {
        // A unit text the user typed: reported, and the work goes on.
        ReportError(doc, 11007);
        value = 1000;
    } else {
        // A parser's four digits carry one place more than the record: .1234 passed in counts as
        // 1234, while 123 thousandths from the record become 1230.
        const int64_t fraction = tenThousandths < 0 ? record.Thousandths() * 10 : tenThousandths;
        const int64_t magnitude = record.Whole() * 10000LL + fraction;
        unit = record.Unit();
        // One dot remains the result when the unit code lies above UnitDefault.
        int64_t converted = 1000;
        if (unit > UnitDefault)
            ReportError(doc, 11058);
        else
            converted = ConvertMagnitude(doc, magnitude, unit, axis);
        const bool negative = record.Negative();
        int64_t signedValue = negative ? -converted : converted;
        // The range is checked while the value is still 64 bits wide. A tiny rate per inch can
        // exceed it: v = 1 gives 3,000,000,000.
        if (signedValue > std::numeric_limits<int32_t>::max() || signedValue < std::numeric_limits<int32_t>::min()) {
            const int whole = negative ? -static_cast<int>(record.Whole()) : static_cast<int>(record.Whole());
            ReportError(doc, 11075, whole, static_cast<unsigned>(fraction));
            // Go on with the nearest value that fits rather than with garbage bits.
            signedValue = negative ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
        }
        value = static_cast<int32_t>(signedValue);
        // Until the caller stores the value and sets the resolved bit, the record is neither
        // literal nor resolved, and ResolveValueUnit would return whatever its value field held
        // before.
        record.flags &= ~value_unit::kLiteral;
    }
    if (check && !(doc.Settings.options & kOptNoBoundsChecks))
        value = CheckMeasurementBounds(doc, value, checkKind, axis, unit);
    return value;
}

int32_t ConvertValueUnitInContext(OrvexDoc_struct& doc, value_unit& record, int context, int checkKind, int axis,
                                  bool keepUnit9, bool check)
{
    // The unit chosen is written into the record, so it no longer depends on the context. A
    // context outside 0-3, or one whose low four bits are themselves UnitDefault, gives grid
    // cells.
    if (record.Unit() == UnitDefault && !keepUnit9) {
        uint32_t unit = UnitGridCell;
        if (context >= 0 && context < 4) {
            const uint32_t d = doc.ContextDefaultUnits[context] & 0xF;
            if (d != UnitDefault)
                unit = d;
        }
        record.SetUnit(unit);
    }
    return Coor_to_dots(doc, record, checkKind, axis, check, -1);
}

value_unit& ResolveNamedValue(OrvexDoc_struct& doc, const value_unit& reference, value_unit& scratch)
{
    const int index = reference.index;
    if (index < 0 || index >= kNamedValueCount) {
        ReportFatal(doc, 11077, index);
        scratch = value_unit::Resolved(0, scratch.Unit());
        return scratch;
    }
    NamedValue& named = doc.NamedValues[index];
    // The named value becomes a resolved 0, so later references to it do not report again. The
    // offset of this reference is not applied.
    if (!named.record.IsResolved()) {
        const CString name = platform::FieldText(named.name);
        ReportFatal(doc, 8000, name);
        MakeResolvedZero(named.record);
        return named.record;
    }
    // The number in a reference is an offset in dots: minus 2.5 is 2,500 units, which takes a
    // named value of 90,000 to 87,500.
    const int64_t offset = reference.Whole() * 1000LL + reference.Thousandths();
    const int32_t e = static_cast<int32_t>(named.record.value + (reference.Negative() ? -offset : offset));
    if (doc.PrinterClass == 9) {
        scratch = value_unit::Resolved(e, named.record.Unit());
        return scratch;
    }
    // The next reference to this name starts from the new value, so the order of resolving counts:
    // two offsets of +1 on 90,000 give 91,000 and then 92,000.
    named.record.value = e;
    return named.record;
}

void ResolveValueUnitRecord(OrvexDoc_struct& doc, value_unit& record, int checkKind, int axis, bool keepUnit9,
                            bool check)
{
    if (record.IsResolved())
        return;
    if (record.IsReference()) {
        if (record.index == -1) {
            ReportFatal(doc, 8001);
        } else {
            value_unit scratch;
            const int32_t e = ResolveNamedValue(doc, record, scratch).value;
            // Widening first lets the lowest int32_t lose its sign without overflow. A value of
            // -87,500 becomes a minus sign, whole 87 and thousandths 500, and goes on as a
            // literal.
            const uint32_t magnitude = static_cast<uint32_t>(std::llabs(static_cast<int64_t>(e)));
            record.flags = (record.flags | value_unit::kLiteral) & ~value_unit::kResolved;
            record.SetSignAndWhole(e < 0, magnitude / 1000);
            record.SetThousandths(magnitude % 1000);
        }
    }
    const int32_t value = ConvertValueUnitInContext(doc, record, doc.UnitContext, checkKind, axis, keepUnit9, check);
    record.value = value;
    record.flags |= value_unit::kResolved;
}

void ResolveGridMeasurements(OrvexDoc_struct& doc)
{
    // The loop stops at kMaxFormGrids even when the count is higher.
    for (int i = 0; i < doc.GridCount && i < kMaxFormGrids; ++i) {
        grid_specification& grid = doc.GridTable[i];
        ResolveValueUnitRecord(doc, grid.cellWidth, 1, 0, false, true);
        ResolveValueUnitRecord(doc, grid.cellHeight, 1, 1, false, true);
        if (grid.flags & grid_specification::kOriginGiven) {
            ResolveValueUnitRecord(doc, grid.originY, 2, 1, false, true);
            ResolveValueUnitRecord(doc, grid.originX, 2, 0, false, true);
        }
    }
}

int PrinterResolutionIndex(const OrvexDoc_struct& doc)
{
    const int index = doc.PrinterResolutionIndex;
    return index >= 0 && index < 7 ? index : 1;
}

int ResolutionDpi(int index)
{
    return index >= 0 && index < 7 ? kResolutions[static_cast<size_t>(index)].dpi : 300;
}

int32_t ScaleThousandthsToDots(const OrvexDoc_struct& doc, int32_t thousandthsOfInch)
{
    const int64_t dpi = ResolutionDpi(PrinterResolutionIndex(doc));
    // The product is 64 bits wide, and 500 is added to round: 1,250 thousandths at 240 dpi are
    // 300,500 / 1000 = 300 dots.
    return static_cast<int32_t>((thousandthsOfInch * dpi + 500) / 1000);
}

ResolutionFactors GetResolutionFactors(const OrvexDoc_struct& doc, bool fine, int index)
{
    if (index == 7)
        index = PrinterResolutionIndex(doc);
    const ResolutionRow& row = kResolutions[static_cast<size_t>(index >= 0 && index < 7 ? index : 1)];
    const bool metreSwitch = (doc.UnitSwitches & kDocMetricSwitch) != 0;
    // For 300 dpi the fine factors are 300,000, 118,110 and 25,000, the coarse ones 30,000, 11,811
    // and 250. The metric switch cuts the middle one to a tenth: 11,811 fine, 1,181 coarse.
    if (fine)
        return {row.dpi * 1000, row.dotsPerMetre * (metreSwitch ? 1 : 10), row.dpiBy1_2 * 100};
    return {row.dpi * 100, metreSwitch ? (row.dotsPerMetre + 5) / 10 : row.dotsPerMetre, row.dpiBy1_2};
}

int32_t ConvertBetweenResolutions(int32_t value, int pair)
{
    if (pair < 1 || pair > 11)
        return value;
    const ResolutionPair& p = kResolutionPairs[static_cast<size_t>(pair)];
    // The division drops the fraction towards zero: 7 dots from 300 to 240 dpi (pair 4) are 28 / 5
    // = 5.
    return static_cast<int32_t>(static_cast<int64_t>(value) * p.numerator / p.denominator);
}
