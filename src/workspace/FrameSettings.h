#pragma once

// Records of the settings the program keeps for everyone (read and written
// with the user settings): the output run's options and the crop marks.

#include <cstdint>

// The five options of the output run packed in "PDF Flags".
struct PdfOptions {
    bool optionA = false;   // bit 0
    bool optionB = false;   // bit 1
    uint8_t levelC = 0;     // bits 2-4
    bool optionD = false;   // bit 5
    bool optionE = false;   // bit 6

    static PdfOptions Unpack(uint32_t flags);
    uint32_t Pack() const;
};

// The crop-mark settings; integers are stored into the narrow fields by truncation.
struct CropMarkSettings {
    uint8_t horizontal = 2;
    uint8_t vertical = 2;
    uint8_t lineThickness = 2;
    uint8_t offsetSwitch = 0;
    uint8_t physical = 1;
    uint8_t custom = 0;
    uint8_t showBackSide = 1;
    uint8_t hideTopMarks = 1;
    uint16_t length = 100;
    uint16_t edgeOffset = 5;
    char16_t colour[16] = u"black";
};
