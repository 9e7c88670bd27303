#pragma once
// A measured font of fixed widths for tests that lay out or merge text: codes
// 0x20-0xFF, 20 dots wide, 40 dots high with an ascent of 30, at 300 dpi.
#include <memory>
#include <utility>

#include "model/font_record.h"
#include "model/CDravikDoc.h"

inline font_record MeasuredFontRecord()
{
    font_record r;
    r.firstCode = 0x20;
    r.lastCode = 0xFF;
    r.resolution = 300;
    r.widths.assign(0xFF - 0x20 + 1, 20);
    r.cellHeight = 40;
    r.ascent = 30;
    r.pointSize = 1000;
    return r;
}

// Puts the measured font in the document's font slots 0 and 1.
inline void GiveDocumentMeasuredFont(CDravikDoc& doc)
{
    doc.Fonts.instantiated.push_front(std::make_unique<font_record>(MeasuredFontRecord()));
    doc.FontTable.fontSlots[0] = doc.FontTable.fontSlots[1] = doc.Fonts.instantiated.front().get();
    doc.FontTable.fontCount = 1;
}
