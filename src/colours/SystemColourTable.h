#pragma once

// The system colours the colour dialog and its palette draw with, read once
// and again when the system's colours change. Windows colour references.

#include <cstdint>

struct SystemColourTable {
    uint32_t face = 0xC0C0C0;
    uint32_t shadow = 0xA0A0A0;
    uint32_t darkShadow = 0x696969;
    uint32_t highlight = 0xFFFFFF;
    uint32_t light = 0xE3E3E3;
    uint32_t black = 0x000000;
    int bitsPerPixel = 32;
};

// The process's table: read from the system's colours at first use and
// again whenever they change.
const SystemColourTable& CurrentSystemColours();
