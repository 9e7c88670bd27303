#pragma once

// A font as the document set-up enters it (728 bytes): a device font of the
// screen or one of the four OMR mark fonts, with its names and definition.
// Filled by the device-font enumeration and the OMR font set-up; the OMR
// records are kept in the document record.

#include <cstdint>

#include "model/font_definition.h"

struct resource_font_record {
    char16_t name[72] = {};      // full name (at most 70), or the OMR font's internal name
    char16_t faceName[36] = {};  // face (at most 34)
    char16_t fileName[128] = {}; // the OMR font's file, without extension
    uint32_t kind = 0;           // 0x11FFFF a device font; 0x40nFFFF an OMR form
    font_definition definition;
    uint32_t flags = 0;
    uint16_t size = 0;
    uint16_t heights[2] = {};
    uint16_t weight = 0;
    uint8_t reserved[108] = {};
};
static_assert(sizeof(resource_font_record) == 728);
