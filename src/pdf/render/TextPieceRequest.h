#pragma once
// What the text layout hands the PDF font code for one piece of text: where
// it goes, in which document font, size, colour and underline, and the object
// it belongs to.
#include <cstdint>

#include "platform/text/CString.h"

class CFormText;

struct TextPieceRequest {
    int32_t x = 0;               // internal units from the page origin
    int32_t y = 0;
    int32_t originX = 0;         // page origin, internal units
    int32_t originY = 0;
    int32_t fixedPitch = 0;      // internal units; 0 proportional
    int32_t alignWidth = 0;      // dots, with `align`
    int32_t fitPercent = 100;
    int fontNumber = 0;
    int underlineStyle = 0;      // 1-based index of the run's underline styles
    int fontMode = 0;            // quarter turns of the font
    uint32_t colour = 0;         // low byte: colour slot
    int32_t separationTint = 0;
    int32_t separationValue = 0;
    const CFormText* text = nullptr;
    bool dataBox = false;
    bool fitToBox = false;       // the data box shrinks its text to fit
    int align = 0;               // 0 none, 1 centre, 2 right
    // The piece ends its line: the caller places nothing after it, so its
    // width is only measured where the drawing itself needs it.
    bool endsLine = false;
};

// File paths of an installed Type 1 font.
struct Type1FontFiles {
    CString outlinePath;
    CString metricsPath;
};
