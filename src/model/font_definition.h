#pragma once

// The current font definition of a document (132 bytes): what a font
// statement or a device font sets before it is entered in the resource set.
// Written by the resource-set compiler and the device-font enumeration, kept
// in the document record and in the device-font and OMR font records.

#include <cstdint>

struct font_definition {
    char16_t faceName[34] = {};
    uint8_t firstChar = 0;
    uint8_t lastChar = 0;
    uint16_t lineHeight = 0;   // height and external leading
    uint16_t ascent = 0;       // ascent and external leading
    uint16_t weight = 0;       // stroke weight; 7 medium
    uint32_t flags = 0;        // font-record flags (fixed pitch 0x800, weight in b28-31)
    uint32_t defaultWidth = 0; // fixed-pitch width, hundredths of a dot
    uint16_t size = 0;
    uint8_t charSet = 0;
    uint8_t italic = 0;
    int16_t baseline = 0;      // -1 not given
    int16_t typeFace = 0;      // -1 not given
    uint8_t reserved[40] = {};

    // Weight classes in b28-31 of the flags.
    static constexpr uint32_t kWeightShift = 28;
};
static_assert(sizeof(font_definition) == 132);
