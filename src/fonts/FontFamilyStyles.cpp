/*
 * Works out which sizes, weights and slants a document's fonts offer. One path scans the records
 * of a family, both definitions and instantiated ones, and gathers rounded point sizes and style
 * codes that FamilyStyleName can turn into words. The other starts from a font number and searches
 * the font table for fonts of the same family and nearly the same height. The document is only
 * read.
 */
#include "fonts/FontFamilyStyles.h"

#include <algorithm>
#include <set>

#include "model/FontRecords.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"

namespace {

// A record is left out only when both flags are set; either flag alone still counts.
bool FamilyStylesCounts(const font_record& r, const font_family_table& family)
{
    return r.family == &family && !(r.Has(kFontPrinterTemplate) && r.Has(kFontTrueTypeSubstitute));
}

// Rounds hundredths of a point to the nearest whole point: 1149 gives 11, 1150 gives 12.
int FamilyStylesPoints(const font_record& r)
{
    return (r.pointSize + 50) / 100;
}

template <typename Visit>
void ForEachFamilyRecord(const OrvexDoc_struct& doc, const font_family_table& family, Visit visit)
{
    // Definitions come before instantiated records, which decides the first size that
    // CollectFamilyStylesAndSizes falls back on.
    for (const auto* records : {&doc.Fonts.definitions, &doc.Fonts.instantiated})
        for (const auto& r : *records)
            if (FamilyStylesCounts(*r, family))
                visit(*r);
}

constexpr uint32_t kFamilyStylesAnyStyle = kFontPrinterTemplate | kFontTrueTypeSubstitute;
constexpr uint32_t kFamilyStylesBoldWeight = 10;

// Sizes within a quarter point of each other count as one.
int FamilyStylesSizeStep(const font_record& r) { return (GetFontCellHeight(r) + 12) / 25; }

// Gives null for a number outside 1..kMaxFonts, and an empty slot is null too, so callers must
// test the result.
const font_record* FamilyStylesFont(const OrvexDoc_struct& doc, int number)
{
    if (number <= 0 || number > kMaxFonts)
        return nullptr;
    return doc.FontTable.fontSlots[static_cast<size_t>(number)];
}

}  // namespace

const font_family_table* FindDocumentFamily(const OrvexDoc_struct& doc, std::u16string_view name)
{
    for (const auto& family : doc.Fonts.families)
        if (family->name == name)
            return family.get();
    return nullptr;
}

// Keeps the slant in bit 4 above the weight, so an italic record of weight 10 gives 26.
// FamilyStyleName splits the code the same way and reads only the low four bits as weight.
int RecordStyleCode(const font_record& record)
{
    return (record.style & 1) * 16 + static_cast<int>(record.Weight());
}

FamilyStylesAndSizes CollectFamilyStylesAndSizes(const OrvexDoc_struct& doc, const font_family_table& family,
                                                 std::optional<int> askedSize)
{
    std::set<int> sizes;
    std::optional<int> firstSize;
    ForEachFamilyRecord(doc, family, [&](const font_record& r) {
        sizes.insert(FamilyStylesPoints(r));
        // The first record visited sets the fallback, not the smallest size.
        if (!firstSize)
            firstSize = FamilyStylesPoints(r);
    });
    const auto stylesOf = [&](std::optional<int> size) {
        std::set<int> codes;
        ForEachFamilyRecord(doc, family, [&](const font_record& r) {
            if (!size || FamilyStylesPoints(r) == *size)
                codes.insert(RecordStyleCode(r));
        });
        return codes;
    };
    std::set<int> codes = stylesOf(askedSize);
    // Reached with an asked size no record has; a family without records leaves both lists empty.
    if (codes.empty() && firstSize)
        codes = stylesOf(firstSize);
    return {{sizes.begin(), sizes.end()}, {codes.begin(), codes.end()}};
}

CString FamilyStyleName(int styleCode)
{
    const int weight = styleCode & 15;
    if (styleCode & 16)
        return weight < 5 ? u"Light-Italic" : weight < 10 ? u"Italic" : u"Bold-Italic";
    return weight < 5 ? u"Light" : weight < 10 ? u"Regular" : u"Bold";
}

FontStyleChoices AvailableFontStyles(const OrvexDoc_struct& doc, int fontNumber)
{
    // A run naming an empty slot is drawn in font 0.
    const font_record* font = fontNumber > 0 && fontNumber <= kMaxFonts ? SlotOrFontZero(doc.FontTable, fontNumber)
                                                                      : nullptr;
    if (!font)
        return {};
    // Either flag is enough here, and the table is not searched.
    if (font->flags & kFamilyStylesAnyStyle)
        return {true, true, true};
    FontStyleChoices choices;
    const int size = FamilyStylesSizeStep(*font);
    for (int number = 1; number <= doc.FontTable.fontCount && number <= kMaxFonts; ++number) {
        const font_record* other = FamilyStylesFont(doc, number);
        // Comparing with the font itself lets one without a family still count its own style. An
        // empty slot makes this false, so the size test below never dereferences null.
        const bool sameFamily = other == font || (other && font->family && other->family == font->family);
        if (!sameFamily || FamilyStylesSizeStep(*other) != size)
            continue;
        const bool bold = other->Weight() >= kFamilyStylesBoldWeight;
        const bool italic = (other->style & 1) != 0;
        // A plain font of the family sets none of the three choices.
        choices.bold = choices.bold || (bold && !italic);
        choices.italic = choices.italic || (italic && !bold);
        choices.boldItalic = choices.boldItalic || (bold && italic);
    }
    return choices;
}
