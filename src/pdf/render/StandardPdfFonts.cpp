/*
 * Turns names and numeric codes into font facts for PDF output: a bisection over a sorted table
 * yields the standard font id, two small mappings classify ids and printer style codes, and the
 * last function applies a TrueType row to a face name. The functions share no state and need no
 * order of calls. The face name is the one argument that is changed in place.
 */
#include "pdf/render/StandardPdfFonts.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "fonts/TrueTypeTable.h"
#include "platform/text/Format.h"

namespace {

struct StandardFontRow {
    std::u16string_view name;
    int id;
};

// Sorted by code unit, as the bisection needs.
constexpr std::array<StandardFontRow, 15> kStandardPdfFontRows{{
    {u"Courier", 0},
    {u"CourierBold", 1},
    {u"CourierBoldOblique", 2},
    {u"CourierOblique", 3},
    {u"Helvetica", 4},
    {u"HelveticaBold", 5},
    {u"HelveticaBoldOblique", 6},
    {u"HelveticaOblique", 7},
    {u"Symbol", 12},
    {u"Times", 8},
    {u"TimesBold", 9},
    {u"TimesBoldItalic", 11},
    {u"TimesItalic", 10},
    {u"TimesRoman", 8},
    {u"ZapfDingbats", 13},
}};

constexpr size_t kFaceNameLimit = 132;

}  // namespace

std::optional<int> IsStandardPdfFont(std::u16string_view name)
{
    // The search yields the first row not below the name, which may be a different name:
    // "CourierX" lands on "Helvetica", so the equality test below must refuse it.
    const auto found = std::lower_bound(kStandardPdfFontRows.begin(), kStandardPdfFontRows.end(), name,
                                        [](const StandardFontRow& row, std::u16string_view key) { return row.name < key; });
    if (found == kStandardPdfFontRows.end() || found->name != name)
        return std::nullopt;
    return found->id;
}

bool StandardFontHasStyles(int id) { return id == 0 || id == 4 || id == 8 || id == 12 || id == 13; }

PrinterFontStyle MapPrinterFontStyle(int code)
{
    const bool mapped = (code >= 1 && code <= 5) || (code >= 9 && code <= 13) || (code >= 17 && code <= 21) ||
                        (code >= 33 && code <= 37);
    if (!mapped)
        return {};
    // The ranges above let through low bits 1 to 5 alone: 35 is 32 + 3, so italic with weight 10,
    // while 25 has low bits 1 but lies in no range and stays plain.
    switch (code & 7) {
    case 1: return {true, 0};
    case 2: return {false, 10};
    case 3: return {true, 10};
    case 4: return {false, 4};
    case 5: return {true, 4};
    default: return {};
    }
}

TrueTypeRowUse ApplyTrueTypeTableRow(CString& faceName, const TrueTypeTableRow& row, bool noSuffix1, bool noSuffix2)
{
    TrueTypeRowUse use;
    use.codePage = row.codePage;
    if (row.codePage > 0 && !noSuffix1 && !noSuffix2) {
        // The cut comes after the append, so a long name loses suffix first: 130 characters keep
        // just " {".
        faceName += platform::Format(u" {%u}", row.codePage);
        if (faceName.size() > kFaceNameLimit)
            faceName.resize(kFaceNameLimit);
    }
    use.subsettable = row.subsettable != 0;
    use.ansi = row.ansi != 0;
    use.embed = row.embeddable != 0;
    return use;
}
