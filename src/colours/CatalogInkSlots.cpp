#include "colours/CatalogInkSlots.h"

#include <algorithm>
#include <optional>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "colours/InkCatalogs.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

// The 1-based entry of the name among the list's used entries, added when missing; 0 for none.
template <size_t Chars>
uint8_t FindOrAddName(char16_t (&list)[kColorListEntries][Chars], int16_t& count, std::u16string_view name)
{
    if (name.empty())
        return 0;
    for (int i = 1; i <= count; ++i)
        if (platform::FieldText(list[i]) == name.substr(0, Chars - 1))
            return static_cast<uint8_t>(i);
    if (count >= kColorListEntries - 1)
        return 0;
    ++count;
    platform::CopyToField(list[count], name);
    return static_cast<uint8_t>(count);
}


// A colour name ("R255G128B000C050", "C000M128Y255K000") is its own value:
// the slot holds it, named from the value, with the name's tint.
bool TakeColourNameValue(OrvexDoc_struct& doc, int slot, std::u16string_view ink)
{
    const std::optional<ColourName> colour = ParseColorDefinition(doc, ink);
    if (!colour)
        return false;
    doc_color_table& t = doc.Colours;
    const auto low = [](int part) { return static_cast<uint32_t>(part) & 0xFF; };
    const uint32_t value = colour->cmyk
        ? PackCmyk(low(colour->cyan), low(colour->magenta), low(colour->yellow), low(colour->black))
        : PackRgb(low(colour->red), low(colour->green), low(colour->blue));
    SetColorMaskBit(t.rgbDefined, slot, !colour->cmyk);
    SetColorMaskBit(t.cmykDefined, slot, colour->cmyk);
    (colour->cmyk ? t.cmykValue : t.rgbValue)[slot] = value;
    platform::CopyToField(t.colorNames[slot], ColorSlotName(value, colour->cmyk));
    t.tint[slot] = static_cast<uint8_t>(std::clamp(colour->tint, 0, 100));
    t.paletteIndex[slot] = 0;
    t.catalogIndex[slot] = 0;
    return true;
}

// A catalogue ink shows as its catalogue defines it, unless the slot kept
// values for the same ink; an ink that is not defined reads black.
void TakeCatalogInkValue(OrvexDoc_struct& doc, int slot, const QualifiedInkName& parts)
{
    doc_color_table& t = doc.Colours;
    if (ColorMaskBit(t.rgbDefined, slot) || ColorMaskBit(t.cmykDefined, slot))
        return;
    const uint32_t value = InkColorToRgb(doc, parts.catalog, parts.palette, parts.ink);
    t.rgbValue[slot] = value;
    SetColorMaskBit(t.rgbDefined, slot, value != kNoColor);
}

// The tint an ink name ends in ("C" and three digits, at most 100), cut
// off the name; -1 when it ends in none. A colour name keeps its own.
int CutInkTintSuffix(const OrvexDoc_struct& doc, std::u16string_view& ink)
{
    constexpr size_t kSuffix = 4;
    if (ink.size() <= kSuffix || ParseColorDefinition(doc, ink))
        return -1;
    const std::u16string_view suffix = ink.substr(ink.size() - kSuffix);
    if (suffix[0] != u'C')
        return -1;
    int tint = 0;
    for (const char16_t c : suffix.substr(1)) {
        if (c < u'0' || c > u'9')
            return -1;
        tint = tint * 10 + (c - u'0');
    }
    if (tint > 100)
        return -1;
    ink.remove_suffix(kSuffix);
    return tint;
}

}  // namespace

QualifiedInkName SplitQualifiedInkName(std::u16string_view name)
{
    QualifiedInkName parts;
    const size_t first = name.find(u'.');
    if (first == std::u16string_view::npos) {
        parts.ink = name;
        return parts;
    }
    const size_t second = name.find(u'.', first + 1);
    if (second == std::u16string_view::npos) {
        parts.palette = name.substr(0, first);
        parts.ink = name.substr(first + 1);
        return parts;
    }
    parts.catalog = name.substr(0, first);
    parts.palette = name.substr(first + 1, second - first - 1);
    parts.ink = name.substr(second + 1);
    return parts;
}

void ResetCatalogInkSlots(OrvexDoc_struct& doc)
{
    doc_color_table& t = doc.Colours;
    t.colorCount = 0;
    t.paletteCount = 0;
    t.catalogCount = 0;
}

int AddCatalogInkSlot(OrvexDoc_struct& doc, std::u16string_view qualifiedName)
{
    doc_color_table& t = doc.Colours;
    const int slot = t.colorCount;
    if (slot >= kColorSlots)
        return -1;
    QualifiedInkName parts = SplitQualifiedInkName(qualifiedName);
    const int tint = CutInkTintSuffix(doc, parts.ink);
    if (platform::FieldText(t.colorNames[slot]) != parts.ink.substr(0, kColorNameChars - 1)) {
        platform::CopyToField(t.colorNames[slot], parts.ink);
        t.tint[slot] = 0;
        t.slotAttribute[slot] = 0;
        t.rgbValue[slot] = 0;
        t.cmykValue[slot] = 0;
        SetColorMaskBit(t.rgbDefined, slot, false);
        SetColorMaskBit(t.cmykDefined, slot, false);
    }
    t.catalogIndex[slot] = FindOrAddName(t.catalogNames, t.catalogCount, parts.catalog);
    t.paletteIndex[slot] = FindOrAddName(t.paletteNames, t.paletteCount, parts.palette);
    SetColorMaskBit(t.catalogInkMask, slot, !parts.catalog.empty());
    if (!TakeColourNameValue(doc, slot, parts.ink))
        TakeCatalogInkValue(doc, slot, parts);
    if (tint >= 0)
        t.tint[slot] = static_cast<uint8_t>(tint);
    t.colorCount = static_cast<int16_t>(slot + 1);
    return slot;
}

CString SavedInkName(const OrvexDoc_struct& doc, int slot)
{
    CString name = FormatInkQualifiedName(doc, slot, u"", u"");
    // A name without catalogue and palette (no full stop) carries the tint already.
    const int tint = GetDocColorTint(doc, slot);
    if (tint != 0 && name.find(u'.') != CString::npos)
        name += FormatTintSuffix(tint);
    return name;
}
