#pragma once

// A text or data box drawn on the design or imposition view: its outline
// pen, its symbol (or placeholder) or its fill, frame and text lines, its
// copies, and its selection marker.

#include <cstdint>
#include <vector>

#include "media/DataBoxLook.h"
#include "platform/gdi/Geometry.h"

class BarcodeFieldValues;
class CDC;
class CDravikDoc;
class CFormDataBox;
class CFormText;
class CPen;
class CBrush;
struct DesignPlacement;

// The view states the drawing reads.
struct DataBoxViewState {
    bool showsRecordData = true;  // false while field names are shown
    bool alternatePass = false;
    bool orderNumbers = false;    // selected boxes show their order number
};

// What one box is drawn with, shared by the box and its copies.
struct DataBoxDrawing {
    CDravikDoc& doc;
    CDC& dc;
    const DesignPlacement* placement = nullptr;
    DataBoxViewState view;
    DataBoxLook look;
    BarcodeFieldValues& values;
    SymbolPlacementMembers symbol{};
};

// Colours (0x00BBGGRR) of the outlines and the numbered marker.
inline constexpr COLORREF kEmptyFramePen = 0xBF00FF;
inline constexpr COLORREF kOrderNumberColour = 0x0000FF;
inline constexpr int kOrderNumberRadius = 17;

// The whole box with its copies and marker; the look and the symbol's
// placement are read from the box. A fit-square data box becomes the square
// its 2-D symbol fills.
// False when a pen could not be made or a marker failed.
bool DrawBarcodeObject(CFormText& box, CDC& dc, CDravikDoc& doc, const DesignPlacement* placement,
                       const DataBoxViewState& view, BarcodeFieldValues& values);
bool DrawBarcodeObject(CFormText& box, const DataBoxDrawing& drawing);

// One instance between its turned corners: copy -1 is the box itself. A
// highlighted copy (in the ascending list) gets a green pen. `penSelected`
// tells whether a pen of this drawing is selected.
bool DrawDataBoxInstance(const DataBoxDrawing& drawing, CFormText& box, CPoint topLeft, CPoint bottomRight,
                         int width, const std::vector<uint16_t>* highlighted, int copy, bool& penSelected,
                         bool notSelected);

// Every copy of a data box at its listed or stepped place.
bool DrawDataBoxCopies(const DataBoxDrawing& drawing, CFormDataBox& box, int width,
                       const std::vector<uint16_t>* highlighted, bool& penSelected, bool notSelected);

// The fill of the box and its frame: a pattern, a solid colour or both,
// square or with rounded corners. False only when a pen cannot be made.
bool DrawDataBoxFrameAndFill(const DataBoxDrawing& drawing, CPen& pen, CBrush& brush, CPoint topLeft,
                             CPoint bottomRight, int width, bool& penSelected);
