#pragma once

// The corner-rounding predicates on the design view's selection (one
// object, or the group list in group state) and the radii the geometry
// allows.

#include <cstdint>

#include "model/EditMode.h"

class CDravikDoc;
class CFormBox;
class CFormPath;
class CObject;

// Corner bits a handle of a rectangular object touches (handles 0-3 the
// edges, 4-7 the corners): 1 top left, 2 top right, 4 bottom left, 8 bottom
// right.
inline constexpr uint8_t kCornerRoundingHandleCorners[8] = {5, 3, 10, 12, 1, 2, 8, 4};
// Rounding kinds of path vertices for the radius choices.
int CornerRoundingKindFor(int radiusChoice);

bool SelectionHasBox(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc);
bool SelectionHasCircle(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc);
bool SelectionHasDataBox(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc);
// True when the selection holds a path; `allClosed` and `someLong` (more
// than two vertices) describe its paths.
bool GetSelectionPathState(int kind, EditMode editMode, const CObject* object, const CDravikDoc& doc, bool& allClosed,
                           bool& someLong);

// The radius choice, or for a negative choice half the smaller side in dots.
int DefaultBoxCornerRadius(CDravikDoc& doc, const CFormBox& box, int radiusChoice);
// Half the smaller distance from vertex i to its two neighbours (dots).
int PathVertexMaxRadius(CDravikDoc& doc, const CFormPath& path, int index);
int PathMaxCornerRadius(CDravikDoc& doc, const CFormPath& path);

// The path's own rounding flags, kept in its stored settings: the path is
// rounded, and a closed path's closing corner is rounded with its radius.
int32_t& PathRoundedFlag(CFormPath& path);
int32_t& PathClosingCornerFlag(CFormPath& path);
int16_t& PathClosingCornerRadius(CFormPath& path);
