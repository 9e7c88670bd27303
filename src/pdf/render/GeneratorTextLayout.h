#pragma once
// The layout state of one text object while it is drawn on the PDF page: its
// measure, box, colour passes and the running and piece positions.
#include <cstdint>

#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/TextLayoutMath.h"
#include "pdf/render/TextLineMeasure.h"

struct CPDFGenerator::TextBoxLayout {
    // The runs the object shows (an up's, or its own).
    const OCArray<text_data_record>* runs = nullptr;
    TextBoxSettings settings;
    int rotation = 0;
    // The object's alignment and direction as turned for the page.
    int32_t alignment = 0;
    int32_t direction = 0;
    TextPoint start;               // internal units from the page origin
    int32_t originX = 0;           // page origin
    int32_t originY = 0;
    TextObjectMeasure measure;
    MeasuredTextLines measuredLines;
    int32_t heightLimit = 0;
    int32_t columnWidth = 0;       // dots
    int32_t fitPercent = 100;
    int32_t objectWidth = 0;       // dots along the line
    bool boxFlag = false;
    bool fitted = false;
    bool multiLine = false;
    bool firstRunRaised = false;
    int32_t separationTint = 0;    // of the pass being drawn
    int32_t separationValue = 0;
    uint32_t firstColour = 0;

    // Running state of a pass.
    TextPoint run;
    TextPoint piecePosition;
    TextPoint lineLeft;            // where the line starts before its offset
    int16_t fontNumber = 0;
    int fontMode = 0;
    uint32_t colour = 0;
    int32_t characters = 0;
    int underlineStyle = 0;
    CString piece;
    int32_t available = 0;         // dots
    int32_t indent = 0;            // internal units
    bool paragraphStart = true;
    bool fitOffsetActive = true;
    bool offsetOnLine = false;     // an indent or fit offset moved this line
    int piecesOnLine = 0;
    bool pieceEndsLine = false;    // the piece flushed next is the line's last
    bool drewOnLine = false;
    bool justifyLine = false;
    JustifySplit split;
    int tabIndex = 0;
    int columnBreakIndex = 0;
};
