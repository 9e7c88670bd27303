#include "model/CompactDocumentColors.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "model/CompactDocumentFonts.h"
#include "model/FormObjectReferences.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr uint32_t kDefaultColorsAdded = 0x80000;  // document flag word

template <class T, size_t N>
void ShiftDown(T (&values)[N], int slot, int count)
{
    for (int i = slot; i + 1 < count; ++i)
        std::memcpy(&values[i], &values[i + 1], sizeof(T));
    std::memset(&values[count - 1], 0, sizeof(T));
}

void ShiftMaskDown(uint32_t (&mask)[8], int slot, int count)
{
    for (int i = slot; i + 1 < count; ++i)
        SetColorMaskBit(mask, i, ColorMaskBit(mask, i + 1));
    SetColorMaskBit(mask, count - 1, false);
}

std::u16string_view SlotName(const doc_color_table& t, int slot)
{
    const char16_t* name = t.colorNames[slot];
    return {name, std::char_traits<char16_t>::length(name)};
}

using SlotNumbers = std::array<int, kColorSlots>;

// Step 1: the uses of every slot.
std::array<int, kColorSlots> CountUses(OrvexDoc_struct& doc)
{
    std::array<int, kColorSlots> uses{};
    ForEachColourReference(doc, [&uses](uint8_t slot) {
        ++uses[slot];
        return slot;
    });
    // Only the slots the objects name count as used.
    return uses;
}

// Drops unused slots from the top down to slot 2; the counts follow the
// slots they belong to. True when a slot went.
bool RemoveUnusedSlots(OrvexDoc_struct& doc, std::array<int, kColorSlots>& uses, SlotNumbers& renumbered)
{
    const int count = doc.Colours.colorCount;
    int top = count - 1;
    // A trailing unnamed slot stays outside the renumbering.
    if (count >= 2 && SlotName(doc.Colours, count - 1).empty())
        --top;
    bool removed = false;
    for (int slot = top; slot >= 2; --slot) {
        if (uses[static_cast<size_t>(slot)] != 0)
            continue;
        const int before = doc.Colours.colorCount;
        RemoveColourSlot(doc, slot);
        for (int i = slot; i + 1 < before; ++i)
            uses[static_cast<size_t>(i)] = uses[static_cast<size_t>(i) + 1];
        uses[static_cast<size_t>(before - 1)] = 0;
        for (int& target : renumbered) {
            if (target == slot)
                target = -1;
            else if (target > slot)
                --target;
        }
        removed = true;
    }
    return removed;
}

// A full-colour document: a used slot named like an earlier one with the
// same tint takes the earlier slot. Unnamed slots are never merged.
bool MergeNamedSlots(OrvexDoc_struct& doc, const std::array<int, kColorSlots>& uses, SlotNumbers& renumbered)
{
    const doc_color_table& t = doc.Colours;
    bool merged = false;
    for (int slot = t.colorCount - 1; slot >= 2; --slot) {
        const std::u16string_view name = SlotName(t, slot);
        if (uses[static_cast<size_t>(slot)] == 0 || name.empty())
            continue;
        for (int earlier = 0; earlier < slot; ++earlier) {
            if (SlotName(t, earlier) != name || t.tint[earlier] != t.tint[slot])
                continue;
            for (int& target : renumbered)
                if (target == slot)
                    target = earlier;
            merged = true;
            break;
        }
    }
    return merged;
}

}  // namespace

void RemoveColourSlot(OrvexDoc_struct& doc, int slot)
{
    doc_color_table& t = doc.Colours;
    const int count = t.colorCount;
    if (slot < 0 || slot >= count)
        return;
    ShiftDown(t.colorNames, slot, count);
    ShiftDown(t.paletteIndex, slot, count);
    ShiftDown(t.catalogIndex, slot, count);
    ShiftDown(t.tint, slot, count);
    ShiftDown(t.slotAttribute, slot, count);
    ShiftDown(t.rgbValue, slot, count);
    ShiftDown(t.cmykValue, slot, count);
    ShiftDown(t.slotWord, slot, count);
    for (uint32_t (*mask)[8] : {&t.catalogInkMask, &t.slotMaskB, &t.slotMaskC, &t.rgbDefined, &t.cmykDefined,
                                &t.slotMaskF})
        ShiftMaskDown(*mask, slot, count);
    t.colorCount = static_cast<int16_t>(count - 1);
}

void CompactDocumentColors(OrvexDoc_struct& doc)
{
    if (CompactionSuspended(doc))
        return;
    if ((doc.DocumentFlags & kDefaultColorsAdded) == 0 && doc.ColourSettings.colorMode != kColorModeMonochrome)
        return;
    std::array<int, kColorSlots> uses = CountUses(doc);
    SlotNumbers renumbered;
    for (int i = 0; i < kColorSlots; ++i)
        renumbered[static_cast<size_t>(i)] = i;
    // The counts follow the slots that move, so the merge sees the table as it is now.
    const bool removed = RemoveUnusedSlots(doc, uses, renumbered);
    const bool merged = doc.ColourSettings.colorMode == kColorModeFull && MergeNamedSlots(doc, uses, renumbered);
    if (!removed && !merged)
        return;
    ForEachColourReference(doc, [&renumbered](uint8_t slot) {
        const int target = renumbered[slot];
        return static_cast<uint8_t>(target < 0 ? 0 : target);
    });
}
