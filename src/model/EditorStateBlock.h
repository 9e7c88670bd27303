#pragma once

// The state of the rich-text editor for the text being edited: its texts,
// the objects it works with, its rectangle and flag words. Copies of a
// form share the objects, so they are held shared: the last holder frees.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CObject;

struct EditorStateBlock {
    CString text;
    std::array<std::shared_ptr<CObject>, 8> objects;
    RECT rect{};
    CString secondText;
    uint32_t flags = 0;             // b18 set on reset
    int16_t kind = 0;               // 18 on reset
    int16_t marks[4] = {};          // -1 on reset
    int16_t ones[2] = {};           // 1 on reset
    int32_t words[3] = {};

    static constexpr uint32_t kResetFlag = 1u << 18;
};
