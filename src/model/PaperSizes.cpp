/*
 * Maps paper codes to sizes and back, and keeps a page setup's codes, flags and sizes in step. One
 * table, indexed by code, answers the lookups; two ordered lists turn a measured size into a code,
 * one with a tolerance, one by fitting. UpdatePaperSizeCodes packs a fitted code into the setup's
 * flags, and Paper_sizes reads the page code to give the size and store the sides of a standard
 * paper. The last two functions settle orientation and put a page definition in force.
 */
#include "model/PaperSizes.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "core/LocaleSwitches.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/Utf.h"
#include "model/PDE_record.h"
#include "core/MilliDotsToDots.h"

namespace {

// Internal units run long side first, dots short side first. A dot is 1000 internal units and an
// inch 300 dots, so 8.5 inches are 2550 dots or 2550000 units.
struct PaperRow {
    std::u16string_view name;
    int32_t longSide;   // internal units
    int32_t shortSide;
    int32_t shortDots;  // the size in dots
    int32_t longDots;
};

// A row's position is its code, so rows must not move: the code tests, both search orders and the
// codes packed into records refer to papers by number.
constexpr std::array<PaperRow, kPaperCodeCount> kPapers{{
    {u"Letter (8.5\"x11\")", 3300000, 2550000, 2550, 3300},
    {u"Legal (8.5\"x14\")", 4200000, 2550000, 2550, 4200},
    {u"A3 (297x420 mm)", 4960625, 3507870, 3508, 4961},
    {u"A4 (210x297 mm)", 3507870, 2480310, 2480, 3508},
    {u"B4 (257x364 mm)", 4299207, 3035427, 3035, 4299},
    {u"B5 (182x257 mm)", 3035427, 2149602, 2150, 3035},
    {u"Ledger (11\"x17\")", 5100000, 3300000, 3300, 5100},
    {u"14\"x17\"", 5100000, 4200000, 4200, 5100},
    {u"17\"x17\"", 5100000, 5100000, 5100, 5100},
    {u"ArchB (12\"x18\")", 5400000, 3600000, 3600, 5400},
    {u"12.6\"x19.2\"", 5760000, 3780000, 3780, 5760},
    {u"14.33\"x20.5\"", 6150000, 4299000, 4299, 6150},
    {u"14.33\"x22.5\"", 6750000, 4299000, 4299, 6750},
    {u"14.33\"x26.0\"", 7800000, 4299000, 4299, 7800},
    {u"SRA3 (320x450 mm)", 5314955, 3779522, 3780, 5315},
    {u"SRA4 (225x320 mm)", 3779522, 2657475, 2657, 3780},
    {u"Custom", 0, 0, 0, 0},
    {u"26\"x26\"", 7800000, 7800000, 7800, 7800},
    {u"SuperB (13\"x19\")", 5700000, 3900000, 3900, 5700},
    {u"ArchA (9\"x12\")", 3600000, 2700000, 2700, 3600},
    {u"ArchC (18\"x24\")", 7200000, 5400000, 5400, 7200},
    {u"350x500 mm", 5905506, 4133853, 4134, 5906},
    {u"Oficio (216x330 mm)", 3900000, 2550000, 2550, 3900},
    {u"75\"x75\"", 3300000, 2550000, 22500, 22500},
}};

// In both lists the first entry that holds both sides decides, so the order matters as much as the
// sizes.
struct ClassEntry {
    int code;
    int32_t shortDots;
    int32_t longDots;
};

// The order in which classification tries the sizes; 8, 16, 19, 20 never result.
constexpr std::array<ClassEntry, 20> kClassifyOrder{{
    {5, 2150, 3035}, {0, 2550, 3300}, {3, 2480, 3508}, {22, 2550, 3900}, {15, 2657, 3780},
    {1, 2550, 4200}, {4, 3035, 4299}, {6, 3300, 5100}, {2, 3508, 4961}, {14, 3780, 5315},
    {9, 3600, 5400}, {10, 3780, 5760}, {18, 3900, 5700}, {21, 4134, 5906}, {11, 4299, 6150},
    {12, 4299, 6750}, {13, 4299, 7800}, {7, 4200, 5100}, {17, 7800, 7800}, {23, 22500, 22500},
}};

// The order of fitting a page into a standard size; entry 7 takes any long side.
constexpr std::array<ClassEntry, 17> kFitOrder{{
    {5, 2150, 3035}, {0, 2550, 3300}, {3, 2480, 3508}, {15, 2657, 3780}, {1, 2550, 4200},
    {4, 3035, 4299}, {6, 3300, 5100}, {2, 3508, 4961}, {14, 3780, 5315}, {9, 3600, 5400},
    {10, 3780, 5760}, {11, 4299, 6150}, {12, 4299, 6750}, {13, 4299, 7800}, {7, 4200, INT32_MAX},
    {17, 7800, 7800}, {23, 22500, 22500},
}};

constexpr int kClassifyTolerance = 3;

// No size limit expresses this set: 15 (2657 by 3780 dots) belongs to it, 19 (2700 by 3600) does
// not.
bool IsLargePaperCode(int code)
{
    return code == 2 || code == 4 || (code >= 6 && code <= 15) || code == 17 || code == 18 || code == 20 || code == 21;
}

}  // namespace

PaperSides PaperSizeFromIndex(int code)
{
    // The custom code gives its empty size; codes beyond the table give Letter.
    if (code < 0 || code > 22)
        code = kPaperLetter;
    const PaperRow& row = kPapers[static_cast<size_t>(code)];
    return {row.longSide, row.shortSide};
}

// Leaves out 16, which has no size, and 23, for which PaperSizeFromIndex answers with Letter.
bool IsStandardPaperCode(int code)
{
    return (code >= 0 && code <= 15) || (code >= 17 && code <= 22);
}

bool IsMetricPaperCode(int code)
{
    return code == 2 || code == 3 || code == 4 || code == 5 || code == 14 || code == 15 || code == 21 || code == 22;
}

std::optional<PaperDots> PaperSizeDots(int code)
{
    if (code < 0 || code >= kPaperCodeCount)
        return std::nullopt;
    const PaperRow& row = kPapers[static_cast<size_t>(code)];
    return PaperDots{row.shortDots, row.longDots};
}

CString PaperSizeName(int code)
{
    if (code < 0 || code >= kPaperCodeCount)
        return {};
    return CString(kPapers[static_cast<size_t>(code)].name);
}

int ClassifyPaperSize(int32_t a, int32_t b)
{
    const int32_t s = MilliDotsToDots(std::min(a, b));
    const int32_t l = MilliDotsToDots(std::max(a, b));
    // The first entry large enough, within 3 dots, ends the search even when it is not close. 2480
    // by 3508 passes 5 and 0 and gives 3; 2000 by 3000 stops at 5, is too far from it and gives
    // 16.
    for (const ClassEntry& entry : kClassifyOrder) {
        if (s - kClassifyTolerance <= entry.shortDots && l - kClassifyTolerance <= entry.longDots) {
            const bool close = std::abs(s - entry.shortDots) <= kClassifyTolerance
                && std::abs(l - entry.longDots) <= kClassifyTolerance;
            return close ? entry.code : kPaperCustom;
        }
    }
    return kPaperCustom;
}

// With exact set, only a size equal to the first entry that holds it gets that code; otherwise
// holding it is enough. There is no tolerance: 2481 by 3508 dots misses A4 by one dot and reaches
// 15, giving 15 when not exact and 16 when exact. The sides are returned in dots even when nothing
// fits.
PaperFit FitPaperSizeCode(OrvexDoc_struct& doc, const value_unit& width, const value_unit& height, bool exact)
{
    const int32_t w = ResolveValueUnitDots(doc, width);
    const int32_t h = ResolveValueUnitDots(doc, height);
    PaperFit fit{kPaperCustom, std::min(w, h), std::max(w, h)};
    for (const ClassEntry& entry : kFitOrder) {
        if (fit.shortSide > entry.shortDots || fit.longSide > entry.longDots)
            continue;
        if (!exact) {
            // A size that gets as far as 4 but is at most 3300 dots long takes 0: 2800 by 3200
            // gives 0, 2800 by 3500 gives 4.
            fit.code = (entry.code == 4 && fit.longSide <= 3300) ? 0 : entry.code;
        } else {
            const bool equal = fit.shortSide == entry.shortDots && (entry.code == 7 || fit.longSide == entry.longDots);
            fit.code = equal ? entry.code : kPaperCustom;
        }
        return fit;
    }
    return fit;
}

// Four bits of the code sit together and the fifth is a flag elsewhere in the word: 18 is stored
// as 2 with the high flag set.
int GetPaperSizeCode(const MultiUpSettings_record& record, bool sheet)
{
    if (sheet)
        return static_cast<int>((record.flags >> 8) & 0xF) + ((record.flags & MultiUpSettings_record::kSheetCodeHigh) ? 16 : 0);
    return static_cast<int>((record.flags >> 12) & 0xF) + ((record.flags & MultiUpSettings_record::kPageCodeHigh) ? 16 : 0);
}

void SetPaperSizeCode(MultiUpSettings_record& record, bool sheet, int code)
{
    const unsigned shift = sheet ? 8 : 12;
    const uint32_t high = sheet ? MultiUpSettings_record::kSheetCodeHigh : MultiUpSettings_record::kPageCodeHigh;
    // The old bits must go first: 3 merged over a stored 18 would keep the high flag and read back
    // as 19.
    record.flags &= ~((0xFu << shift) | high);
    record.flags |= (static_cast<uint32_t>(code) & 0xF) << shift;
    if (code & 0x10)
        record.flags |= high;
}

bool UpdatePaperSizeCodes(OrvexDoc_struct& doc, bool sheet)
{
    MultiUpSettings_record& setup = doc.PageSetup;
    // Page and sheet share this bit, so it describes whichever was updated last.
    setup.flags &= ~MultiUpSettings_record::kLargePaper;
    bool recalculated = false;
    if (sheet) {
        if (setup.flags & MultiUpSettings_record::kCustomSheet) {
            // The sheet takes the first paper that holds it and stays marked custom, so the next
            // call fits it again.
            const int code = FitPaperSizeCode(doc, setup.sheetWidth, setup.sheetHeight, false).code;
            SetPaperSizeCode(setup, true, code);
            setup.flags |= MultiUpSettings_record::kSheetCodeSetLast;
            recalculated = true;
        }
    } else if (setup.flags & MultiUpSettings_record::kCustomPage) {
        // A page must match exactly to lose its custom mark; otherwise it gets code 16 and stays
        // custom.
        const int code = FitPaperSizeCode(doc, setup.pageWidth, setup.pageHeight, true).code;
        SetPaperSizeCode(setup, false, code);
        setup.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kPageCodeGiven;
        if (code != kPaperCustom)
            setup.flags &= ~MultiUpSettings_record::kCustomPage;
        recalculated = true;
    }
    const int code = GetPaperSizeCode(setup, sheet);
    if (IsLargePaperCode(code))
        setup.flags |= MultiUpSettings_record::kLargePaper;
    return code != kPaperCustom || recalculated;
}

std::optional<PaperSize> Paper_sizes(OrvexDoc_struct& doc, MultiUpSettings_record& record)
{
    const int code = GetPaperSizeCode(record, false);
    // Either sign of a custom page is enough; setting the flag makes the two agree when only the
    // code said so.
    if (code == kPaperCustom || (record.flags & MultiUpSettings_record::kCustomPage)) {
        record.flags |= MultiUpSettings_record::kCustomPage;
        return PaperSize{ResolveValueUnit(doc, record.pageWidth), ResolveValueUnit(doc, record.pageHeight)};
    }
    if (!IsStandardPaperCode(code)) {
        ReportFatal(doc, 11005, code);
        return std::nullopt;
    }
    const PaperSides sides = PaperSizeFromIndex(code);
    const PaperSize size = record.IsPortrait() ? PaperSize{sides.shortSide, sides.longSide}
                                               : PaperSize{sides.longSide, sides.shortSide};
    // The sizes are always stored: the engine cannot see a view's state.
    const uint32_t unit = DecimalIsFullStop() ? UnitInch : UnitCentimetre;
    record.pageWidth = value_unit::Resolved(size.width, unit);
    record.pageHeight = value_unit::Resolved(size.height, unit);
    return size;
}

// Only the dot sizes are exchanged, not pageWidth and pageHeight. A portrait page of 3300 by 2550
// becomes 2550 by 3300; a square one stays as it is.
void OrderPageDotsByOrientation(OrvexDoc_struct& doc)
{
    MultiUpSettings_record& setup = doc.PageSetup;
    const bool portrait = setup.IsPortrait();
    if ((portrait && setup.pageWidthDots > setup.pageHeightDots)
        || (!portrait && setup.pageWidthDots < setup.pageHeightDots))
        std::swap(setup.pageWidthDots, setup.pageHeightDots);
}

bool ApplyPageDefinitionOrientation(OrvexDoc_struct& doc, const PDE_record& definition)
{
    MultiUpSettings_record& setup = doc.PageSetup;
    const bool orientationFree = !(setup.flags & MultiUpSettings_record::kOrientationFixed)
        && !(doc.PageDefinitionWord & kPageDefinitionKeepsOrientation);
    if (orientationFree) {
        setup.SetOrientation(definition.Orientation());
        if (definition.flags & PDE_record::kPortrait)
            setup.flags |= MultiUpSettings_record::kPortrait;
        else
            setup.flags &= ~MultiUpSettings_record::kPortrait;
    }
    if (setup.Orientation() != definition.Orientation()) {
        ReportError(doc, 8072, platform::Utf8ToUtf16(definition.name),
                    (definition.flags & PDE_record::kInverse) ? u"INVERSE " : u"",
                    setup.IsPortrait() ? u"Portrait" : u"Landscape");
        return false;
    }
    const bool hasOrigin = (definition.flags & PDE_record::kOriginGiven) != 0;
    // The fields filled below are cleared first, or bits of the previous definition would mix with
    // the new ones. Other bits, such as the one that keeps the orientation, survive.
    uint32_t word = doc.PageDefinitionWord & ~(0xFu << 12) & ~(3u << 10) & ~kPageDefinitionHasOrigin;
    word |= kPageDefinitionApplied | (3u << 4) | ((definition.flags & 3u) << 10);
    if (hasOrigin)
        word |= kPageDefinitionHasOrigin;
    doc.PageDefinitionWord = word;
    // Held by address, not copied, so the definition must outlive its use by the document.
    doc.PageDefinition = &definition;
    doc.PageDefinitionSizes[0] = definition.width;
    doc.PageDefinitionSizes[1] = definition.height;
    // Without an origin, empty values replace any left by an earlier definition.
    doc.PageDefinitionSizes[2] = hasOrigin ? definition.originX : value_unit{};
    doc.PageDefinitionSizes[3] = hasOrigin ? definition.originY : value_unit{};
    return true;
}
