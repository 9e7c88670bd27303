#include "colours/CatalogInkSlots.h"

#include <algorithm>
#include <optional>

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
    const QualifiedInkName parts = SplitQualifiedInkName(qualifiedName);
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
    // A colour name carries its value, so the slot reads that colour in any
    // document the form is read into.
    if (const std::optional<ColourName> named = ParseColorDefinition(doc, parts.ink)) {
        const auto byte = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
        const uint32_t value = named->cmyk ? byte(named->cyan) << 24 | byte(named->magenta) << 16
                                                 | byte(named->yellow) << 8 | byte(named->black)
                                           : byte(named->red) | byte(named->green) << 8 | byte(named->blue) << 16;
        SetColorMaskBit(t.rgbDefined, slot, !named->cmyk);
        SetColorMaskBit(t.cmykDefined, slot, named->cmyk);
        (named->cmyk ? t.cmykValue : t.rgbValue)[slot] = value;
        t.tint[slot] = static_cast<uint8_t>(std::clamp(named->tint, 0, 100));
        t.catalogIndex[slot] = 0;
        t.paletteIndex[slot] = 0;
    }
    t.colorCount = static_cast<int16_t>(slot + 1);
    return slot;
}
