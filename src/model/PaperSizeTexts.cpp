/*
 * Turns paper codes and sizes into the texts a user reads, and typed sizes back into codes. One
 * table indexed by paper code feeds PaperSizeTexts and PaperSizeDisplayTexts, and
 * MatchPaperSizeTexts searches it the other way. SetPageSizeFromTexts stores typed sizes in the
 * document and, if UpdatePaperSizeCodes reports no success, sets a fallback code and runs
 * ComputePageSetup and FitPageToPaper. PrinterPaperText reads only the resource set's settings and
 * uses two tables of its own. Stored sides run short then long and are turned where an orientation
 * is given.
 */
#include "model/PaperSizeTexts.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "model/SpinStepping.h"
#include "core/LocaleSwitches.h"
#include "core/StripTrailingZeros.h"
#include "model/CDravikDoc.h"
#include "model/OrvexDoc_struct.h"
#include "model/PageSetup.h"
#include "platform/text/Format.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

// The dialog texts of each paper code: short then long side; "%c" stands
// for the decimal character. Metric sizes are internal units.
struct PaperTextRow {
    std::u16string_view inchShort, inchLong;
    std::u16string_view metricShort, metricLong;
    std::u16string_view dotShort, dotLong;
    // PaperSizeTexts formats these numbers, while the display and matching functions use the
    // metric texts, so a change to a paper has to be made in both.
    int32_t metricSizeShort, metricSizeLong;
};

// The position of a row is its paper code, so rows must not be moved or inserted in between.
constexpr std::array<PaperTextRow, kPaperCodeCount> kPaperTexts{{
    {u"8%c5", u"11%c0", u"216%c1", u"279%c66", u"2550", u"3300", 2550000, 3300000},
    {u"8%c5", u"14%c0", u"216%c1", u"355%c93", u"2550", u"4200", 2550000, 4200000},
    {u"11%c69291", u"16%c53543", u"297%c0", u"420%c0", u"3508", u"4961", 3508000, 4961000},
    {u"8%c267717", u"11%c69291", u"210%c0", u"297%c0", u"2480", u"3508", 2480000, 3508000},
    {u"10%c11811", u"14%c33071", u"257%c0", u"364%c0", u"3035", u"4299", 3035400, 4299207},
    {u"7%c165354", u"10%c11811", u"182%c0", u"257%c0", u"2150", u"3035", 2147600, 3032600},
    {u"11%c0", u"17%c0", u"279%c66", u"432%c2", u"3300", u"5100", 3300000, 5100000},
    {u"14%c0", u"17%c0", u"355%c93", u"432%c2", u"4200", u"5100", 4200000, 5100000},
    {u"17%c0", u"17%c0", u"432%c2", u"432%c2", u"5100", u"5100", 5100000, 5100000},
    {u"12%c0", u"18%c0", u"305%c08", u"457%c63", u"3600", u"5400", 3600000, 5400000},
    {u"12%c6", u"19%c2", u"320%c34", u"488%c16", u"3780", u"5760", 3780000, 5760000},
    {u"14%c1", u"20%c3", u"358%c47", u"516%c1", u"4230", u"6090", 4299000, 6150000},
    {u"14%c33", u"22%c5", u"358%c47", u"571%c5", u"4230", u"6750", 4299000, 6750000},
    {u"14%c33", u"26%c0", u"358%c47", u"660%c4", u"4230", u"7800", 4299000, 7800000},
    {u"12%c59843", u"17%c71654", u"320%c0", u"450%c0", u"3780", u"5315", 3776000, 5310000},
    {u"8%c858268", u"12%c59843", u"225%c0", u"320%c0", u"2657", u"3780", 2657000, 3776000},
    {u"8%c5", u"11%c0", u"216%c1", u"279%c66", u"2550", u"3300", 2550000, 2550000},
    {u"26%c0", u"26%c0", u"660%c4", u"660%c4", u"7800", u"7800", 7800000, 7800000},
    {u"13%c0", u"19%c0", u"330%c2", u"482%c2", u"3900", u"5700", 3900000, 5700000},
    {u"9%c0", u"12%c0", u"228%c6", u"304%c8", u"2700", u"3600", 2700000, 3600000},
    {u"18%c0", u"24%c0", u"457%c2", u"609%c6", u"5400", u"7200", 5400000, 7200000},
    {u"13%c77953", u"19%c68504", u"350%c0", u"500%c0", u"4134", u"5906", 4133853, 5905506},
    {u"8%c50394", u"12%c99213", u"216%c0", u"330%c0", u"2551", u"3898", 2550000, 3900000},
    {u"75%c0", u"75%c0", u"1905%c0", u"1905%c0", u"22500", u"22500", 22500000, 22500000},
}};

// The printer paper by the resource set's printer paper code.
struct PrinterPaperRow {
    int code;
    // With -1 the inch form asks for the name of the printer code itself.
    int paperCode;             // the name of this paper code, for the inch form
    std::u16string_view metric;
};

// Several printer codes can share one paper, as 0 and 5 do. The metric texts carry a fixed comma
// because they are used only when the decimal character is not a full stop.
constexpr std::array<PrinterPaperRow, 15> kPrinterPapers{{
    {0, 0, u"216,1 x 279,66"}, {5, 0, u"216,1 x 279,66"}, {1, 1, u"216,1 x 355,93"}, {3, 1, u"216,1 x 355,93"},
    {2, 6, u"279,66 x 432,2"}, {4, -1, u"279,66 x 432,2"}, {6, -1, u"279,66 x 432,2"}, {7, 7, u"355,93 x 432,2"},
    {8, 8, u"432,2 x 432,2"}, {9, 9, u"305,08 x 457,63"}, {10, 10, u"320,34 x 488,14"},
    {11, 11, u"363,98 x 520,7"}, {12, 12, u"363,98 x 571,5"}, {13, 13, u"363,98 x 660,4"}, {18, 18, u""},
}};

// A custom printer paper by its sides in dots: the first row both sides fit.
struct CustomPaperRow {
    int32_t maxShort;   // 0: any
    int32_t minLong;    // the long side must exceed it
    int32_t maxLong;    // 0: any
    int paperCode;
    std::u16string_view metric;
};

// Order matters: the long-side minimums fall from 6750 to 5400, so the largest paper is tried
// first. The last row has no limits and takes whatever is left.
constexpr std::array<CustomPaperRow, 9> kCustomPrinterPapers{{
    {0, 0, 3300, 0, u"216,1 x 279,66"},
    {0, 0, 4200, 1, u"216,1 x 355,93"},
    {3300, 0, 0, 6, u"279,66 x 432,2"},
    {0, 6750, 0, 13, u"363,98 x 660,4"},
    {0, 6150, 0, 12, u"363,98 x 571,5"},
    {0, 5760, 0, 11, u"363,98 x 520,7"},
    {0, 5400, 0, 10, u"320,34 x 488,14"},
    {3600, 0, 0, 9, u"305,08 x 457,63"},
    {0, 0, 0, 7, u"355,93 x 432,2"},
}};

CString WithDecimal(std::u16string_view format)
{
    // Every inch and metric text in kPaperTexts has one "%c": "8%c5" gives "8.5" or "8,5".
    return platform::FormatRuntime(format, DecimalCharacter());
}

bool IsExactMetricCode(int code)
{
    // The texts of these codes give whole millimetres on both sides; their exact sizes come from
    // PaperSizeFromIndex instead of the table.
    return code == 2 || code == 3 || code == 4 || code == 5 || code == 14 || code == 15 || code == 21;
}

const PaperTextRow& TextsOf(int code)
{
    // A code outside the table, a negative one included, falls back to row 0.
    return kPaperTexts[static_cast<size_t>(code >= 0 && code < kPaperCodeCount ? code : 0)];
}

bool IsPortraitOrientation(uint32_t orientation)
{
    // Codes 1 and 3 are portrait and inverse portrait, so the low bit alone decides.
    return (orientation & 1) != 0;
}

PaperTexts Oriented(uint32_t orientation, CString shortSide, CString longSide)
{
    // Portrait puts the short side across: 8.5 and 11 stay in that order, and landscape makes them
    // 11 and 8.5.
    if (IsPortraitOrientation(orientation))
        return {std::move(shortSide), std::move(longSide)};
    return {std::move(longSide), std::move(shortSide)};
}

size_t DecimalsAfter(const CString& text, size_t decimalAt)
{
    // decimalAt must be a position inside the text, or the unsigned subtraction wraps.
    return text.size() - decimalAt - 1;
}

void CutToFourDecimals(CString& text)
{
    const size_t decimalAt = text.find(DecimalCharacter());
    // Whole numbers, and a text that ends in the decimal character, have nothing to cut.
    if (decimalAt == CString::npos || decimalAt + 1 >= text.size())
        return;
    // Digits are cut, not rounded: "16.53543" becomes "16.5354".
    if (DecimalsAfter(text, decimalAt) > 4)
        text.resize(decimalAt + 5);
    // Takes off at most two zeros, and only from exactly four decimals: "8.5000" ends as "8.50".
    if (DecimalsAfter(text, decimalAt) == 4 && text.back() == u'0') {
        text.pop_back();
        if (text.back() == u'0')
            text.pop_back();
    }
}

// "11" and "11.0" name the same side.
bool SameNumber(CString a, CString b)
{
    // Both texts are copies, so the caller's strings keep their zeros.
    StripTrailingZeros(a);
    StripTrailingZeros(b);
    return a == b;
}

CString CustomPaperName(int32_t shortDots, int32_t longDots, bool metric)
{
    // Sides of 3600 and 5400 fail rows 0 and 1 on the long side, row 2 on the short side, and the
    // next four because 5400 does not exceed their minimums; the row with maxShort 3600 then gives
    // code 9.
    for (const CustomPaperRow& row : kCustomPrinterPapers) {
        if (row.maxShort && shortDots > row.maxShort)
            continue;
        if (row.maxLong && longDots > row.maxLong)
            continue;
        // The minimum itself does not qualify, so a long side of 0 passes no row and the name
        // comes back empty.
        if (longDots <= row.minLong)
            continue;
        return metric ? CString(row.metric) : PaperSizeName(row.paperCode);
    }
    return {};
}

}  // namespace

PaperTexts PaperSizeTexts(OrvexDoc_struct& doc, int code, uint32_t unit, bool exact, bool suffix)
{
    const PaperTextRow& row = TextsOf(code);
    PaperTexts texts;
    // Any unit other than centimetres gets the inch texts. The sides are returned short then long,
    // and turning them is left to the caller.
    if (unit == UnitCentimetre) {
        int32_t shortSide = row.metricSizeShort;
        int32_t longSide = row.metricSizeLong;
        if (exact && IsExactMetricCode(code)) {
            const PaperSides sides = PaperSizeFromIndex(code);
            shortSide = sides.shortSide;
            longSide = sides.longSide;
        }
        // Centimetre values are written as millimetres while this switch is on, which is why the
        // suffix below gets the millimetre flag too.
        MillimetreSwitchScope millimetres(doc, true);
        texts = {FormatMeasurement(doc, shortSide, UnitCentimetre, 0, false, false),
                 FormatMeasurement(doc, longSide, UnitCentimetre, 1, false, false)};
    } else {
        texts = {WithDecimal(row.inchShort), WithDecimal(row.inchLong)};
    }
    if (suffix) {
        const uint32_t suffixUnit = unit == UnitCentimetre ? (UnitCentimetre | kUnitMillimetreFlag) : UnitInch;
        AppendShortUnitSuffixToBuffer(texts.width, suffixUnit);
        AppendShortUnitSuffixToBuffer(texts.height, suffixUnit);
    }
    return texts;
}

PaperDisplayTexts PaperSizeDisplayTexts(OrvexDoc_struct& doc, uint32_t orientation, int code, uint32_t unit,
                                        uint16_t size1, uint16_t size2)
{
    PaperDisplayTexts display;
    if (code == kPaperCustom) {
        display.name = u"Custom";
        // The two sizes are sorted first, so their order does not matter: 2000 and 3000 in
        // landscape give a width of 3000 and a height of 2000.
        const int32_t smaller = Length::FromDots(std::min(size1, size2)).MilliDots();
        const int32_t larger = Length::FromDots(std::max(size1, size2)).MilliDots();
        const bool portrait = IsPortraitOrientation(orientation);
        display.width = FormatMeasurement(doc, portrait ? smaller : larger, unit, 0, false, false);
        display.height = FormatMeasurement(doc, portrait ? larger : smaller, unit, 1, false, false);
        return display;
    }
    display.name = PaperSizeName(code);
    const PaperTextRow& row = TextsOf(code);
    PaperTexts sides;
    // Units other than inch and centimetre get the dot texts.
    if (unit == UnitInch)
        sides = PaperSizeTexts(doc, code, UnitInch, false, false);
    else if (unit == UnitCentimetre)
        sides = {WithDecimal(row.metricShort), WithDecimal(row.metricLong)};
    else
        sides = {CString(row.dotShort), CString(row.dotLong)};
    const PaperTexts oriented = Oriented(orientation, sides.width, sides.height);
    display.width = oriented.width;
    display.height = oriented.height;
    return display;
}

void NormalizePaperDimensionText(OrvexDoc_struct& doc, CString& text, int axis, uint32_t orientation,
                                 uint32_t& unit)
{
    // The unit passed in serves as the default; on return it holds the unit the number is now in.
    const SplitMeasurement split = SplitMeasurementText(doc, text, unit);
    text = split.numberText;
    if (split.unit != UnitInch && split.unit != UnitCentimetre) {
        // The unit word is put back because the conversion to inches works on the text as typed,
        // not on the bare number.
        CString withWord = split.numberText + split.unitWord;
        NormalizePaperSizeText(doc, withWord, split.unit, UnitInch, axis, orientation, false);
        text = withWord;
        unit = UnitInch;
    } else {
        unit = split.unit;
    }
    CutToFourDecimals(text);
}

int MatchPaperSizeTexts(OrvexDoc_struct& doc, uint32_t orientation, const CString& widthText,
                        const CString& heightText, uint32_t unit)
{
    CString width = widthText;
    CString height = heightText;
    uint32_t widthUnit = unit;
    uint32_t heightUnit = unit;
    NormalizePaperDimensionText(doc, width, 0, orientation, widthUnit);
    NormalizePaperDimensionText(doc, height, 1, orientation, heightUnit);
    // Codes 0 and 16 have the same texts, so the first match gives 0 for 8.5 by 11 inches in
    // portrait. If no row fits, the size is custom.
    for (int code = 0; code < kPaperCodeCount; ++code) {
        const PaperTextRow& row = kPaperTexts[static_cast<size_t>(code)];
        const bool metric = unit == UnitCentimetre;
        const PaperTexts texts = Oriented(orientation, WithDecimal(metric ? row.metricShort : row.inchShort),
                                          WithDecimal(metric ? row.metricLong : row.inchLong));
        if (SameNumber(texts.width, width) && SameNumber(texts.height, height))
            return code;
    }
    return kPaperCustom;
}

bool SetPageSizeFromTexts(CDravikDoc& doc, const CString& widthText, const CString& heightText,
                          uint32_t& unit, int fallbackCode)
{
    MultiUpSettings_record& setup = doc.PageSetup;
    const uint32_t keptSwitches = doc.UnitSwitches;
    const uint32_t keptLimit = doc.PageLimitWord;
    // Both switches are on only while the typed texts are parsed and the page dots are ordered.
    doc.UnitSwitches |= kDocMillimetreSwitch;
    doc.PageLimitWord |= kPageLimitFollowsPaper;

    const SplitMeasurement width = SplitMeasurementText(doc, widthText, unit);
    ParseValueUnit(doc, width.numberText, width.unit, setup.pageWidth, 30, 0);
    doc.PageWidth = setup.pageWidth.value;
    setup.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(doc.PageWidth));
    // The height takes the width's unit as its default, so a unit typed once serves both sides.
    const SplitMeasurement height = SplitMeasurementText(doc, heightText, width.unit);
    ParseValueUnit(doc, height.numberText, height.unit, setup.pageHeight, 30, 1);
    doc.PageHeight = setup.pageHeight.value;
    setup.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(doc.PageHeight));
    unit = height.unit;

    // The millimetre switch ends up off even if it was on at entry; the page limit word below is
    // handled the same way.
    doc.UnitSwitches = keptSwitches & ~kDocMillimetreSwitch;
    OrderPageDotsByOrientation(doc);
    // One side of at least one dot is enough for a true result.
    const bool sized = setup.pageWidthDots >= 1 || setup.pageHeightDots >= 1;
    doc.PageLimitWord = keptLimit & ~kPageLimitFollowsPaper;

    if (!UpdatePaperSizeCodes(doc, false)) {
        SetPaperSizeCode(setup, false, fallbackCode);
        if (fallbackCode != 0)
            setup.flags |= MultiUpSettings_record::kPageCodeSet;
        if (fallbackCode == kPaperCustom)
            setup.flags |= MultiUpSettings_record::kCustomPage;
        else
            setup.flags &= ~MultiUpSettings_record::kCustomPage;
        // Must be set before ComputePageSetup, which would otherwise replace the fallback code
        // with the sheet's code or clear it.
        setup.flags |= MultiUpSettings_record::kPageCodeGiven;
        int32_t paperWidth = 0;
        int32_t paperHeight = 0;
        ComputePageSetup(doc, paperWidth, paperHeight);
        // Uses the virtual page that ComputePageSetup has just stored, so the two calls cannot
        // change places.
        FitPageToPaper(doc, paperHeight, ResolveValueUnit(doc, setup.virtualHeight), paperWidth,
                       ResolveValueUnit(doc, setup.virtualWidth));
    }
    return sized;
}

PrinterPaper PrinterPaperText(const OrvexDoc_struct& doc)
{
    const ResourceSetSettings& settings = doc.Settings;
    // The decimal character, not a unit setting, chooses between metric texts and paper names.
    const bool metric = !DecimalIsFullStop();
    const bool ledger = (settings.options2 & ResourceSetSettings::kLedgerPaper) != 0;
    PrinterPaper paper;
    if (!(settings.flags & ResourceSetSettings::kPaperGiven)) {
        if (metric)
            paper.text = ledger ? u"279,66 x 432,2" : u"216,1 x 355,93";
        else
            paper.text = PaperSizeName(ledger ? 6 : 1);
        return paper;
    }
    if (settings.options2 & ResourceSetSettings::kCustomPrinterPaper) {
        // CustomPaperName expects the shorter side first, so the two are sorted whichever way they
        // were entered.
        const int32_t a = std::min(settings.customPaperWidth, settings.customPaperHeight);
        const int32_t b = std::max(settings.customPaperWidth, settings.customPaperHeight);
        paper.text = CustomPaperName(a, b, metric);
        return paper;
    }
    const int code = settings.paperCode;
    for (const PrinterPaperRow& row : kPrinterPapers) {
        if (row.code != code)
            continue;
        if (metric) {
            paper.text = CString(row.metric);
        } else {
            paper.text = PaperSizeName(row.paperCode >= 0 ? row.paperCode : code);
        }
        return paper;
    }
    // A code without a row still gets a name in the inch form; in the metric form the text stays
    // as it was created.
    if (!metric)
        paper.text = PaperSizeName(code);
    return paper;
}
