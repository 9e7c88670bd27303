#pragma once

// The object clipboard the main frame keeps for every design view: detached
// copies of form objects with the names and values of the fonts and colours
// they use, so that a paste into another form can rebuild its references.
// The design view fills and reads it; the system clipboard is never used.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/FormObjectKind.h"
#include "platform/gdi/Geometry.h"
#include "platform/runtime/CObject.h"
#include "platform/text/CString.h"

struct ObjectClipboardColour {
    CString inkName;     // qualified ink name of the source slot
    uint32_t value = 0;  // RGB; a CMYK slot is kept converted
    int32_t cmyk = 0;    // 1: the slot was a CMYK colour
    uint32_t cmykValue = 0;  // its packed CMYK value then
    int32_t tint = 0;
};

struct ObjectClipboardFont {
    static constexpr size_t kNameChars = 68;
    CString name;        // at most kNameChars characters
    int16_t number = 0;  // the font's number in the source form
};

struct ObjectClipboardEntry {
    std::unique_ptr<CObject> object;
    int32_t kind = KindNone;
    RECT rect{};
};

struct ObjectClipboard {
    static constexpr int kSlotCount = 12;  // one per kind code 0..11
    int32_t kind = KindNone;               // 18 empty, 13 a group
    int32_t orientation = 0;               // page orientation of the source form
    std::unique_ptr<CObject> slots[kSlotCount];
    // The object of the kind's slot after a Cut or Copy, the object made in
    // the target form after a paste; not owned.
    CObject* object = nullptr;
    std::vector<ObjectClipboardEntry> group;
    int32_t groupBounds[4] = {};           // dots less the grid origin
    int32_t cutFlag = 0;
    const void* sourceView = nullptr;
    std::vector<ObjectClipboardColour> colours;
    std::vector<ObjectClipboardFont> fonts;
};
