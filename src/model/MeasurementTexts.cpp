/*
 * Writes lengths held in internal units, 300000 to the inch, as texts in a chosen unit, and reads
 * typed texts back into such values. Parsing fills a value_unit record from the lexed text and
 * converts it; formatting mostly splits a value into a whole part and a scaled fraction, then
 * joins them with the program-wide decimal character. The printer class, page resolution, grid
 * cell and preferences steer both number and precision. The millimetre switch and page orientation
 * live in the document, so scope objects set them for one call and restore them on exit.
 */
#include "model/MeasurementTexts.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "core/LocaleSwitches.h"
#include "core/StripTrailingZeros.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "core/MilliDotsToDots.h"

namespace {

// Indexed by the unit code without the millimetre flag, so the entries must stay in code order.
// Slot 3 adds just a space.
constexpr std::array<std::u16string_view, 8> kResourceSetUnitWords{
    u"\"", u" CENTIMETERS", u" DOTS", u" ", u" CPI", u" LPI", u" POINTS", u" XDOTS"};

// The lexer gets only these low bits of a unit argument; a millimetre request reaches the
// conversion through the document's switch.
constexpr uint32_t kBaseUnitMask = 0xF;

// "500" becomes "5" and "000" becomes "0". Pass only decimals, or a number with a nonzero decimal
// that stops the loop before the separator; a bare "100" would shrink to "1".
void DropTrailingZerosKeepingFirst(CString& digits)
{
    while (digits.size() > 1 && digits.back() == u'0')
        digits.pop_back();
}

// Replaces each period, so the text may hold no period other than the decimal one.
void UseDecimalCharacter(CString& text)
{
    for (char16_t& c : text)
        if (c == u'.')
            c = DecimalCharacter();
}

// Centimetres or millimetres with the rounding nudge of the writers.
CString FormatMetric(int32_t value, bool millimetres)
{
    // The nudge is added whatever the sign and stays just under half of the third decimal in
    // centimetres. 300000 units give 2.54049, which prints as 2.540 and is stripped to 2.54.
    const double x = millimetres ? value / 11811.02362 + 0.000049 : value / 118110.2362 + 0.00049;
    CString text = GetWorkspace()->m_Preferences.FewerDecimals() ? platform::Format(u"%.2f", x) : platform::Format(u"%.3f", x);
    UseDecimalCharacter(text);
    StripTrailingZeros(text);
    return text;
}

// Input and result are thousandths of a dot, the input at 300 dots per inch. At 240 dpi 1000
// becomes 4002 / 5 = 800; a resolution without a case of its own keeps the value.
int64_t PrinterDotsOf(const OrvexDoc_struct& doc, int64_t v)
{
    switch (PageSetupPrinterDpi(doc)) {
    case 240: return (4 * v + 2) / 5;
    case 600: return 2 * v;
    case 1200: return 4 * v;
    default: return v;
    }
}

// With fixed set, up to three decimals are written; otherwise the value is brought to whole dots.
// At 600 dpi a value of 1250 becomes 2500 thousandths, so the fixed text is 2.5.
CString FormatPrinterDots(const OrvexDoc_struct& doc, int64_t v, bool fixed)
{
    const int64_t dots = PrinterDotsOf(doc, v);
    if (!fixed)
        return platform::Format(u"%lld", static_cast<long long>(MilliDotsToDots(static_cast<int32_t>(dots))));
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(dots));
    // The sign is written apart from the magnitude, because a whole part of 0 could not carry it:
    // -500 must give -0.5.
    CString text = dots < 0 ? CString(u"-") : CString();
    const uint64_t q = magnitude / 1000;
    const unsigned r = static_cast<unsigned>(magnitude % 1000);
    if (r == 0) {
        text += platform::Format(u"%llu", static_cast<unsigned long long>(q));
    } else {
        CString part = platform::Format(u"%llu%c%03u", static_cast<unsigned long long>(q), DecimalCharacter(), r);
        DropTrailingZerosKeepingFirst(part);
        text += part;
    }
    return text;
}

// Decimals are cut off, not rounded: five places, or four when fewer decimals are preferred.
// 450000 gives t = 150000, so q = 1, r = 50000 and the text 1.5.
CString FormatFixedInches(int32_t v)
{
    const int64_t t = v / 3;  // hundred-thousandths of an inch
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(t));
    const uint64_t q = magnitude / 100000;
    unsigned r = static_cast<unsigned>(magnitude % 100000);
    CString text = t < 0 ? CString(u"-") : CString();
    // This has to come before the zero test. A remainder of 5 drops to 0 here and must take the
    // whole-number path, or the text would end in .0.
    if (GetWorkspace()->m_Preferences.FewerDecimals())
        r /= 10;
    if (r == 0)
        return text + platform::Format(u"%llu", static_cast<unsigned long long>(q));
    CString part = GetWorkspace()->m_Preferences.FewerDecimals()
        ? platform::Format(u"%llu%c%04u", static_cast<unsigned long long>(q), DecimalCharacter(), r)
        : platform::Format(u"%llu%c%05u", static_cast<unsigned long long>(q), DecimalCharacter(), r);
    DropTrailingZerosKeepingFirst(part);
    return text + part;
}

// The fraction must already be smaller than one whole, as no carry is done here. It has the same
// sign as a nonzero whole, whose own sign then serves for both.
CString JoinWholeAndFraction(const OrvexDoc_struct& doc, int64_t whole, int64_t fraction, bool fine)
{
    if (fraction == 0)
        return platform::Format(u"%lld", static_cast<long long>(whole));
    const CString digits = FormatFractionDigits(doc, std::llabs(fraction), fine);
    // A whole of 0 prints without a sign, so the fraction's sign is written by hand: 0 and -250
    // give -0.25.
    if (whole == 0)
        return platform::Format(u"%s%c%s", fraction < 0 ? u"-0" : u"0", DecimalCharacter(), digits);
    return platform::Format(u"%lld%c%s", static_cast<long long>(whole), DecimalCharacter(), digits);
}

CString FormatGridCells(OrvexDoc_struct& doc, int64_t v, int axis)
{
    int64_t cell = axis == 0 ? doc.GridCellWidth : doc.GridCellHeight;
    if (cell == 0) {
        const CString name = platform::LoadString(axis == 0 ? 4907 : 4908);
        ReportFatal(doc, 8016, name, u"0");
        // If the report returns, a cell size of 1 keeps the divisions below defined.
        cell = 1;
    }
    const int64_t q = v / cell;
    const int64_t r = v % cell;
    if (r == 0)
        return platform::Format(u"%lld", static_cast<long long>(q));
    // Thousandths of a cell, cut toward zero. The remainder is smaller than the cell, so this
    // stays below 1000 and needs no carry: 2500 in cells of 1000 gives 2 and 500, written 2.5.
    const int64_t f = static_cast<int64_t>(std::trunc(r * 1000.0 / static_cast<double>(cell)));
    return JoinWholeAndFraction(doc, q, f, false);
}

int64_t XDotsOf(const OrvexDoc_struct& doc, int64_t v, bool rounded)
{
    // Thousandths of a dot at 480 per inch for printer class 2 and at 600 per inch otherwise.
    // Rounding matters only for class 2: a value of 3 gives 24 / 5 = 4 without it and 28 / 5 = 5
    // with it.
    const int64_t scaled = doc.PrinterClass == 2 ? (rounded ? (8 * v + 4) / 5 : 8 * v / 5) : 2 * v;
    return MilliDotsToDots(static_cast<int32_t>(scaled));
}

bool PelsForDots(const OrvexDoc_struct& doc)
{
    return doc.PrinterClass == 2 && !(doc.Settings.options & kOptPelsAsXDots);
}

// Orientation bits and portrait flag of the page setup for one call.
class OrientationScope {
public:
    OrientationScope(OrvexDoc_struct& doc, uint32_t orientation) : doc_(doc), saved_(doc.PageSetup.flags)
    {
        doc_.PageSetup.SetOrientation(orientation & 3);
        // The low orientation bit is used directly as the portrait flag, which relies on kPortrait
        // being bit 0.
        doc_.PageSetup.flags = (doc_.PageSetup.flags & ~MultiUpSettings_record::kPortrait) | (orientation & 1);
    }
    ~OrientationScope()
    {
        // Puts back just the orientation and portrait bits, so other page setup flags changed
        // during the scope keep their new values.
        constexpr uint32_t kMask = (3u << MultiUpSettings_record::kOrientationShift) | MultiUpSettings_record::kPortrait;
        doc_.PageSetup.flags = (doc_.PageSetup.flags & ~kMask) | (saved_ & kMask);
    }
    // A copy would restore the saved bits a second time, possibly after later changes.
    OrientationScope(const OrientationScope&) = delete;
    OrientationScope& operator=(const OrientationScope&) = delete;

private:
    OrvexDoc_struct& doc_;
    uint32_t saved_;
};

}  // namespace

// Scopes may nest, as each one saves the state it finds and they end in reverse order.
MillimetreSwitchScope::MillimetreSwitchScope(OrvexDoc_struct& doc, bool on) : doc_(doc), saved_(doc.UnitSwitches)
{
    if (on)
        doc_.UnitSwitches |= kDocMillimetreSwitch;
    else
        doc_.UnitSwitches &= ~kDocMillimetreSwitch;
}

MillimetreSwitchScope::~MillimetreSwitchScope()
{
    // Restores this one bit alone; other unit switches changed meanwhile survive.
    doc_.UnitSwitches = (doc_.UnitSwitches & ~kDocMillimetreSwitch) | (saved_ & kDocMillimetreSwitch);
}

// Expects a value that is not negative. Printer class 2 gets one decimal less, cut off: 256 gives
// "25" there and "256" elsewhere. Padding keeps leading zeros, so 50 gives "050" and then "05".
CString FormatFractionDigits(const OrvexDoc_struct& doc, int64_t value, bool fine)
{
    CString digits;
    if (doc.PrinterClass == 2)
        digits = fine ? platform::Format(u"%03lld", static_cast<long long>(value / 10))
                      : platform::Format(u"%02lld", static_cast<long long>(value / 10));
    else
        digits = fine ? platform::Format(u"%04lld", static_cast<long long>(value))
                      : platform::Format(u"%03lld", static_cast<long long>(value));
    DropTrailingZerosKeepingFirst(digits);
    return digits;
}

CString FormatWholeAndFraction(const OrvexDoc_struct& doc, int64_t whole, int64_t fraction, bool fine)
{
    // Carries at most one whole, which is what rounding in FormatRatio can produce: 1 and 1000
    // become 2 and 0, and -1 and -1000 become -2 and 0.
    const int64_t unit = fine ? 10000 : 1000;
    if (fraction >= unit) {
        fraction -= unit;
        ++whole;
    } else if (fraction <= -unit) {
        fraction += unit;
        --whole;
    }
    return JoinWholeAndFraction(doc, whole, fraction, fine);
}

// Divides in integers and rounds the fraction half away from zero for a positive den. With den
// 300000 and fine set, 100000 leaves r = 100000 and d = 30000, so f = 100015000 / 30000 = 3333.
CString FormatRatio(const OrvexDoc_struct& doc, int64_t num, int64_t den, bool fine)
{
    if (den == 0)
        return u"0";
    const int64_t q = num / den;
    const int64_t r = num % den;
    // A tenth of the divisor makes the same factor of 1000 yield ten-thousandths.
    int64_t d = fine ? den / 10 : den;
    if (d == 0)
        d = den;
    // Rounding can reach a full whole: 2999 / 3000 gives f = 1000, which FormatWholeAndFraction
    // carries to 1.
    int64_t f = (std::llabs(r) * 1000 + d / 2) / d;
    if (r < 0)
        f = -f;
    return FormatWholeAndFraction(doc, q, f, fine);
}

// The fixed argument matters only for inches and printer dots. A unit code without a case of its
// own is written as printer dots.
CString FormatMeasurement(OrvexDoc_struct& doc, int32_t value, uint32_t unit, int axis, bool suffix, bool fixed)
{
    const uint32_t base = unit & ~kUnitMillimetreFlag;
    const bool millimetres = base == UnitCentimetre && (doc.MillimetreSwitch() || (unit & kUnitMillimetreFlag));
    const int64_t v = value;
    CString text;
    switch (base) {
    case UnitInch:
        text = fixed ? FormatFixedInches(value) : FormatRatio(doc, v, kInternalPerInch, !GetWorkspace()->m_Preferences.FewerDecimals());
        break;
    case UnitCentimetre: text = FormatMetric(value, millimetres); break;
    case UnitGridCell: text = FormatGridCells(doc, v, axis); break;
    case UnitCharsPerInch:
    // Characters and lines per inch are the inverse of the spacing: 30000 units give 10. A spacing
    // of 0 gives "0" through the zero check in FormatRatio.
    case UnitLinesPerInch: text = FormatRatio(doc, kInternalPerInch, v, false); break;
    // 72 points to the inch: 300000 units give 900000 / 12500 = 72. The 64-bit v keeps the product
    // from overflowing.
    case UnitPoint: text = FormatRatio(doc, 3 * v, 12500, false); break;
    case UnitXDot: text = platform::Format(u"%lld", static_cast<long long>(XDotsOf(doc, v, false))); break;
    case UnitDot300:
    case UnitDefault: text = FormatRatio(doc, v, 1000, false); break;
    default: text = FormatPrinterDots(doc, v, fixed); break;
    }
    // Small negative values can lose all their decimals and leave a bare sign. The test needs the
    // plain number, so it precedes the suffix.
    if (text == u"-0")
        text = u"0";
    if (suffix)
        AppendShortUnitSuffix(text, base, millimetres);
    return text;
}

CString FormatValueUnit(OrvexDoc_struct& doc, const value_unit& record, uint32_t unit, int axis, bool suffix)
{
    return FormatMeasurement(doc, ResolveValueUnit(doc, record), unit, axis, suffix, false);
}

// The millimetre flag in unit is only masked off; millimetres come from printer class 2 or the
// document's switch.
CString FormatMeasurementInUnit(OrvexDoc_struct& doc, int32_t value, uint32_t unit)
{
    const uint32_t base = unit & ~kUnitMillimetreFlag;
    if (base == UnitInch)
        return FormatRatio(doc, value, kInternalPerInch, !GetWorkspace()->m_Preferences.FewerDecimals());
    if (base == UnitCentimetre)
        return FormatMetric(value, doc.PrinterClass == 2 || doc.MillimetreSwitch());
    return FormatPrinterDots(doc, value, false);
}

value_unit& ParseValueUnit(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit, value_unit& record,
                           int kind, int axis, uint32_t* unitFound)
{
    // Lets Coor_to_dots see a millimetre request made through the unit flag.
    MillimetreSwitchScope millimetres(doc, doc.MillimetreSwitch() || (unit & kUnitMillimetreFlag));
    const LexedMeasurement lexed = LexMeasurementText(text, unit & kBaseUnitMask);
    // The record counts as an unresolved literal while it is converted; the resolved flag and the
    // value are set only once the result exists.
    record.flags = (record.flags & ~value_unit::kResolved) | value_unit::kLiteral;
    record.SetUnit(lexed.unit);
    // The whole part keeps its low 15 bits, 0 to 32767. The decimals go to Coor_to_dots
    // separately, as ten-thousandths.
    record.SetSignAndWhole(lexed.negative, static_cast<uint32_t>(lexed.whole & 0x7FFF));
    const int32_t value = Coor_to_dots(doc, record, kind, axis, GetWorkspace()->m_Preferences.CheckParsedValues(), lexed.tenThousandths);
    record.flags |= value_unit::kResolved;
    record.value = value;
    if (unitFound)
        *unitFound = lexed.unit;
    return record;
}

int32_t ParseMeasurement(OrvexDoc_struct& doc, std::u16string_view text, uint32_t unit, int kind, int axis,
                         uint32_t* unitFound)
{
    // ParseValueUnit's own scope ends with that call, so this one keeps the switch on for
    // ResolveValueUnit too.
    MillimetreSwitchScope millimetres(doc, doc.MillimetreSwitch() || (unit & kUnitMillimetreFlag));
    value_unit scratch;
    ParseValueUnit(doc, text, unit, scratch, kind, axis, unitFound);
    return ResolveValueUnit(doc, scratch);
}

int32_t NormalizeMeasurementText(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                                 int axis, uint32_t orientation, bool suffix, int kind)
{
    // Both scopes cover parsing and writing, so the two steps see the same orientation and
    // centimetre units mean millimetres in both.
    OrientationScope turned(doc, orientation);
    MillimetreSwitchScope millimetres(doc, true);
    const int32_t value = ParseMeasurement(doc, text, parseUnit, kind, axis);
    text = FormatMeasurement(doc, value, formatUnit, axis, suffix, false);
    return value;
}

int32_t NormalizePaperSizeText(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                               int axis, uint32_t orientation, bool suffix)
{
    // Kind 30 is the paper-size check, which may refresh the job's page setup first.
    return NormalizeMeasurementText(doc, text, parseUnit, formatUnit, axis, orientation, suffix, 30);
}

int32_t NormalizeMeasurementTextPlain(OrvexDoc_struct& doc, CString& text, uint32_t parseUnit, uint32_t formatUnit,
                                      uint32_t orientation)
{
    return NormalizeMeasurementText(doc, text, parseUnit, formatUnit, 0, orientation, false, 27);
}

CString FormatResourceSetMeasurement(OrvexDoc_struct& doc, int32_t value, uint32_t unit, int axis, bool addGridOrigin)
{
    MillimetreSwitchScope millimetres(doc, doc.MillimetreSwitch() || (unit & kUnitMillimetreFlag));
    const uint32_t base = unit & ~kUnitMillimetreFlag;
    int64_t v = value;
    // Converts before the grid origin is added, so the origin itself is not rescaled. Pair index
    // 12 leaves the value alone.
    if (base == UnitPrinterDot && doc.ResolutionPairIndex != 12)
        v = ConvertBetweenResolutions(static_cast<int32_t>(v), doc.ResolutionPairIndex);
    // A negative grid number means no origin is added.
    if (addGridOrigin && doc.CurrentGridNumber >= 0)
        v += axis == 0 ? doc.GridOriginX : doc.GridOriginY;
    const bool shortWords = GetWorkspace()->m_Preferences.ShortUnitWords();
    switch (base) {
    case UnitInch: {
        CString text = FormatRatio(doc, v, kInternalPerInch, !GetWorkspace()->m_Preferences.FewerDecimals());
        if (doc.Settings.options & kOptMoveOntoPage)
            text += shortWords ? u" In" : u" INCHES";
        else
            text += u'"';
        return text;
    }
    case UnitCentimetre: {
        // Printer class 2 writes millimetres even with the switch off. The unit flag has already
        // been folded into the switch by the scope above.
        const bool mm = doc.MillimetreSwitch() || doc.PrinterClass == 2;
        CString text = FormatMetric(static_cast<int32_t>(v), mm);
        if (mm)
            text += shortWords ? u" mm" : u" MILLIMETERS";
        else
            text += shortWords ? u" cm" : u" CENTIMETERS";
        return text;
    }
    case UnitGridCell: return FormatGridCells(doc, v, axis);
    case UnitCharsPerInch: return FormatRatio(doc, kInternalPerInch, v, false) + u" CPI";
    case UnitLinesPerInch: return FormatRatio(doc, kInternalPerInch, v, false) + u" LPI";
    case UnitPoint: return FormatRatio(doc, 3 * v, 12500, false) + u" POINTS";
    case UnitXDot:
        return platform::Format(u"%lld", static_cast<long long>(XDotsOf(doc, v, true)))
            + (PelsForDots(doc) ? u"PELS" : u"XDOTS");
    case UnitDot300:
    case UnitDefault: return FormatRatio(doc, v, 1000, false);
    default: return FormatPrinterDots(doc, v, false) + (PelsForDots(doc) ? u" PELS" : u" DOTS");
    }
}

// Meant for numbers that FormatResourceSetMeasurement did not write, since that adds its own
// words. Codes of 8 and up would run past the word table, and a record in the default unit gets no
// word.
void AppendResourceSetUnitName(const OrvexDoc_struct& doc, uint32_t unit, uint32_t recordUnit, CString& text)
{
    const uint32_t w = unit & ~kUnitMillimetreFlag;
    if (w >= 8 || (recordUnit & ~kUnitMillimetreFlag) == UnitDefault)
        return;
    if (doc.PrinterClass == 2 && w == UnitCentimetre)
        text += u" MILLIMETERS";
    else if (doc.PrinterClass == 2 && w == UnitPrinterDot)
        text += u" PELS";
    else
        text += kResourceSetUnitWords[w];
}

// Resolved records are formatted from their value; unresolved ones keep the typed number or the
// name of a named value. The grid origin is applied only to resolved records.
CString FormatValueUnitForResourceSet(OrvexDoc_struct& doc, const value_unit& record, uint32_t unit, int axis,
                                      bool addGridOrigin)
{
    // The record's own unit wins over the requested one, except for default units, grid cells, and
    // characters per inch when lines per inch are asked for.
    const uint32_t u = record.Unit();
    const uint32_t w = (u == UnitDefault || u == UnitGridCell || (unit == UnitLinesPerInch && u == UnitCharsPerInch))
        ? unit : u;
    if (record.IsResolved())
        return FormatResourceSetMeasurement(doc, ResolveValueUnit(doc, record), w, axis, addGridOrigin);
    CString text;
    if (record.IsLiteral()) {
        // Thousandths in one signed number, so that scaling and sign handling cover whole and
        // fraction together: -0.25 is -250.
        int64_t n = record.Whole() * 1000LL + record.Thousandths();
        if (record.Negative())
            n = -n;
        if (PageSetupPrinterDpi(doc) == 240 && u != UnitDefault) {
            if ((w & ~kUnitMillimetreFlag) == UnitCentimetre && doc.MillimetreSwitch())
                n *= 10;
            else if (w == UnitPrinterDot)
                n = (4 * n + 2) / 5;
        }
        // Division and remainder both keep the sign of n, as the join step expects: -250 splits
        // into 0 and -250.
        text = FormatWholeAndFraction(doc, n / 1000, n % 1000, false);
    } else if (record.index == -1) {
        ReportFatal(doc, 8001);
        return u"*";
    } else {
        const int index = record.index;
        // An index outside the table is written as "?" instead of being read.
        CString name = index >= 0 && index < kNamedValueCount ? platform::FieldText(doc.NamedValues[index].name)
                                                               : CString(u"?");
        // The offset keeps a period and three decimals whatever the program's decimal character:
        // minus 1 and 50 thousandths gives -1.050 after the name.
        if (record.Whole() != 0 || record.Thousandths() != 0)
            name += platform::Format(u"%c%u.%03u", record.Negative() ? u'-' : u'+', record.Whole(), record.Thousandths());
        text = name;
    }
    AppendResourceSetUnitName(doc, w, u, text);
    return text;
}
