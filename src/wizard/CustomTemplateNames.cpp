/*
 * Builds template names from paper size, design size and bleed, increments numeric name suffixes,
 * and works out the sheet and left margin for an Instaset bar. A name's size parts come from a
 * table of known papers first and fall back to formatted measurements. The bar functions use their
 * own sheet table and share no state with the naming code.
 */
#include "wizard/CustomTemplateNames.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/MeasurementTexts.h"
#include "imposition/VoruVodLimits.h"
#include "platform/text/Format.h"

namespace {

struct NamedPaperRow {
    std::u16string_view name;
    int32_t shortSide;  // internal units
    int32_t longSide;
};

constexpr std::array<NamedPaperRow, 10> kSelfNamingPapers{{
    {u"Letter", 2550000, 3300000},
    {u"Legal", 2550000, 4200000},
    {u"A3", 3508000, 4961000},
    {u"A4", 2480000, 3508000},
    {u"SRA3", 3780000, 5315000},
    {u"Ledger", 3300000, 5100000},
    {u"ArchB", 3600000, 5400000},
    {u"SuperB", 3900000, 5700000},
    {u"350x500", 4134000, 5906000},
    {u"Oficio", 2550000, 3900000},
}};

// Absorbs rounding between unit systems: 2480310 x 3507870 still matches the A4 row. The rows lie
// much further apart than this, so at most one can match.
constexpr int32_t kPaperNameTolerance = 4000;

struct BarSheetRow {
    int32_t from;
    int32_t length;
    int code;
    bool metricOnly;
    int longEdge;  // -1 either, 0 only across, 1 only along the long edge
};

// Order matters, as the first row that passes wins: `from` must keep descending, or a narrow sheet
// would hide the wider ones.
constexpr std::array<BarSheetRow, 10> kBarSheetRows{{
    {4133853, 5905506, 21, true, -1},
    {3900000, 5700000, 18, false, -1},
    {3779522, 5314955, 14, true, -1},
    {3600000, 5400000, 9, false, -1},
    {3507870, 4960625, 2, true, -1},
    {3300000, 5100000, 6, false, 0},
    {2700000, 3600000, 19, false, 0},
    {2550000, 2550000, 0, false, 1},
    {2550000, 4200000, 1, false, 0},
    {2480310, 3507870, 3, true, -1},
}};

bool Near(int32_t a, int32_t b)
{
    return a >= b - kPaperNameTolerance && a <= b + kPaperNameTolerance;
}

CString SizePart(OrvexDoc_struct& doc, int32_t width, int32_t height, uint32_t unit)
{
    if (auto name = FindPaperNameForSize(width, height))
        return *name;
    return platform::Format(u"%sx%s", FormatMeasurement(doc, width, unit, 0, false, false),
                            FormatMeasurement(doc, height, unit, 1, false, false));
}

}  // namespace

std::optional<CString> FindPaperNameForSize(int32_t width, int32_t height)
{
    // Sorting the sides makes the match ignore orientation, so a landscape A4 is also named A4.
    const int32_t shortSide = std::min(width, height);
    const int32_t longSide = std::max(width, height);
    for (const NamedPaperRow& row : kSelfNamingPapers)
        if (Near(shortSide, row.shortSide) && Near(longSide, row.longSide))
            return CString(row.name);
    return std::nullopt;
}

CString BuildSelfNamingName(OrvexDoc_struct& doc, int32_t paperWidth, int32_t paperHeight, int32_t designWidth,
                            int32_t designHeight, int32_t bleed, uint32_t unit)
{
    CString bleedPart;
    if (bleed != 0) {
        CString text = FormatMeasurement(doc, bleed, unit, 0, false, false);
        // Drops a leading zero, so "0.125" gives "_BL.125"; the length test keeps a lone "0".
        if (text.size() > 1 && text.front() == u'0')
            text.erase(0, 1);
        bleedPart = u"_BL" + text;
    }
    return platform::Format(u"%s_%s%s", SizePart(doc, paperWidth, paperHeight, unit),
                            SizePart(doc, designWidth, designHeight, unit), bleedPart);
}

std::optional<CString> BumpNameSuffix(std::u16string_view name)
{
    size_t digits = 0;
    while (digits < name.size() && digits <= 16 && name[name.size() - 1 - digits] >= u'0'
           && name[name.size() - 1 - digits] <= u'9')
        ++digits;
    // The size test must precede the index, which would underflow for an empty or all-digit name.
    // Stopping at 16 digits keeps the number within 64 bits.
    if (digits > 16 || digits == name.size() || name[name.size() - 1 - digits] != u'_')
        return std::nullopt;
    const std::u16string_view stem = name.substr(0, name.size() - digits);
    if (digits == 0)
        return CString(stem) + u"1";
    uint64_t number = 0;
    for (const char16_t c : name.substr(name.size() - digits))
        number = number * 10 + static_cast<uint64_t>(c - u'0');
    // Leading zeros are lost: "Job_007" becomes "Job_8".
    const std::string digitsText = std::to_string(number + 1);
    return CString(stem) + CString(digitsText.begin(), digitsText.end());
}

InstasetBarSheet PaperForInstasetBar(int32_t feedWidth, bool longEdgeFeed, bool metricUnit)
{
    // The 5000 lets a slightly narrow feed still reach its row: 2547000 along the long edge gives
    // 2552000 and passes 2550000.
    const int32_t x = feedWidth + 5000;
    for (const BarSheetRow& row : kBarSheetRows) {
        if (row.metricOnly && !metricUnit)
            continue;
        if (row.longEdge >= 0 && row.longEdge != (longEdgeFeed ? 1 : 0))
            continue;
        if (x >= row.from)
            return {row.length, row.code};
    }
    return {3300000, 0};
}

int32_t InstasetBarLeftMargin(int32_t feedWidth, int32_t cutSize, int32_t rightMargin, int32_t columns)
{
    const int32_t between = std::max(0, columns - 1);
    // Three columns take two cuts with gutters plus one last cut. The result is not clamped, so it
    // goes negative when the columns overrun the feed width.
    return feedWidth - (cutSize + kVoruVodCrossGutter) * between - cutSize - rightMargin;
}
