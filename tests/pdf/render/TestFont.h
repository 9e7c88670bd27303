#pragma once

// A font of codes 0x20..0xFF at 300 dpi, every character `width` dots
// wide, put in the document's slot `number` and marked used.

#include <cstdint>
#include <memory>

#include "model/FontTableBits.h"
#include "model/OrvexDoc_struct.h"
#include "model/font_record.h"

struct TestFontSize {
    uint16_t width = 20;
    uint16_t height = 40;
    uint16_t ascent = 30;
    uint16_t pointSize = 0;
};

inline font_record& PutTestFont(OrvexDoc_struct& doc, int number, const TestFontSize& size)
{
    auto owned = std::make_unique<font_record>();
    owned->firstCode = 0x20;
    owned->lastCode = 0xFF;
    owned->resolution = 300;
    owned->widths.assign(0xFF - 0x20 + 1, size.width);
    owned->cellHeight = size.height;
    owned->ascent = size.ascent;
    owned->pointSize = size.pointSize;
    font_record& font = *owned;
    doc.Fonts.instantiated.push_front(std::move(owned));
    doc.FontTable.fontSlots[static_cast<size_t>(number)] = &font;
    if (number <= 256 && number > doc.FontTable.fontCount)
        doc.FontTable.fontCount = static_cast<uint16_t>(number);
    MarkFontUsed(doc, number);
    return font;
}
