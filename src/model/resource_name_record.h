#pragma once

// A resource the document took in by name: its name, its file and what the
// import learnt of it, with a font definition block kept beside. The
// document keeps one per orientation code (DocumentFonts::resourceNames);
// the logo import fills the one of the loaded file's orientation.

#include <cstdint>

#include "model/font_definition.h"

inline constexpr int kResourceNameChars = 33;
inline constexpr int kResourcePathChars = 260;

struct resource_name_record {
    char16_t name[kResourceNameChars + 1] = {};
    char16_t path[kResourcePathChars + 1] = {};
    uint16_t value = 0;
    uint8_t flag1 = 0;
    uint8_t flag2 = 0;
    uint8_t padding[2] = {};
    font_definition definition;
};
static_assert(sizeof(resource_name_record) == 728);
