#pragma once

// The symbol step of drawing a barcode data box: its 2-D or postal symbol,
// or the symbology's placeholder pattern where no symbol is drawn, and the
// outline pen the box is drawn with.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/gdi/Geometry.h"

class BarcodeFieldValues;
class CDC;
class CFormText;
struct DesignPlacement;
struct OrvexDoc_struct;
struct SymbolPlacementMembers;

// The 8 rows, top first, of a placeholder pattern resource (bit set =
// white; the symbology table holds them); empty for another number.
std::optional<std::array<uint8_t, 8>> PlaceholderPatternRows(int resource);

// The box's orientation in degrees plus a placement's quarter turns,
// reduced below 360.
int DataBoxSymbolAngle(int orientationQuarterTurns, const DesignPlacement* placement);

// What the box is drawn with: the pen's width and colour, or no pen.
struct DataBoxOutlinePen {
    bool made = false;
    int width = 0;
    COLORREF colour = 0;
};
// Line width 0 shows a 1-unit blue-azure outline on screen when borders are
// shown or the box is selected; a line width or a solid fill takes the
// box's width and line colour; otherwise no pen.
DataBoxOutlinePen ChooseDataBoxOutlinePen(int lineWidth, bool printing, bool showDataBorders, bool selected,
                                          bool solidFill, COLORREF lineColour);

// The symbol of a barcode box between its corners, or its placeholder;
// true when the box has a symbology at all (fill and frame are skipped).
// `alternatePass` shows the Intelligent Mail placeholder even for valid codes.
// `members` null: the box's own mirror flags, rotation and fit-square frame.
bool DrawDataBoxSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint bottomRight,
                       const DesignPlacement* placement, bool alternatePass, BarcodeFieldValues& values,
                       const SymbolPlacementMembers* members = nullptr);
