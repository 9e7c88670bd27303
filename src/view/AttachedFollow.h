#pragma once

// Texts, data boxes and images attached to a cell of lines and plain boxes, to a
// rounded box or to a circle follow when their container is moved, resized
// or deleted: they move with it, take the changed cell's size, or let go.
//
// An attached text keeps (fields of its record): the attachment mode in
// `frameKind` (0 none, 1 a cell, 2 a rounded box, 3 a circle), the cell
// origin in `frameX` and `frameY` (the crossing of the border lines'
// centres), the cell's inner size in `frameWidth` and `frameHeight` (dots),
// the four border widths in `further` (left, top, right, bottom, dots), the
// position code in `value79` and the placement mode in `value81`. An image
// keeps the same in the fields PageCellPlacement.h names.

#include <cstdint>

#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CFormBox;
class CFormCircle;
class CFormImage;
class CFormLine;
class CFormText;

inline constexpr int kAttachNone = 0;
inline constexpr int kAttachCell = 1;
inline constexpr int kAttachRoundedBox = 2;
inline constexpr int kAttachCircle = 3;
inline constexpr int32_t kPlacementDetached = 4;

// Where one element of an edited shape (the shape or one repetition) was,
// in page dots, and where it is now, in page internal units. Lives only for
// one follow-up call.
struct tied_record {
    int32_t oldLeft = 0;
    int32_t oldTop = 0;
    int32_t oldRight = 0;
    int32_t oldBottom = 0;
    int32_t newX = 0;
    int32_t newY = 0;
};
static_assert(sizeof(tied_record) == 24);

// Old from the document's working copy of the kind, new from the object.
void BuildLineTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormLine& line);
void BuildBoxTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormBox& box);
void BuildCircleTiedRecords(CDravikDoc& doc, OCArray<tied_record>& tied, const CFormCircle& circle);

// Comparisons in whole dots within 2 dots.
bool PointsMatch(POINT a, POINT b);
bool RectTouchesSegment(POINT start, POINT end, const RECT& rect);
bool SharesThreeEdges(const tied_record& record, POINT first, POINT far);

// Non-zero when an attached object was placed again or refitted.
int FollowMovedLine(CDravikDoc& doc, const CFormLine& line);
int FollowMovedBox(CDravikDoc& doc, const CFormBox& box);
int FollowMovedCircle(CDravikDoc& doc, const CFormCircle& circle);

// The cell of lines that an attached text's origin lies in now: 1 when it
// was resized on one side and the text refitted; 0 when it is unchanged, or
// another cell (the text is then detached). `differs` tells whether any
// edge moved.
int FitToCell(CDravikDoc& doc, CFormText& text, bool& differs);
int FitToCell(CDravikDoc& doc, CFormImage& image, bool& differs);
// Every text and data box attached to a cell refitted; non-zero when one changed.
int RefitObjectsInCells(CDravikDoc& doc);

// Detaching what fills a box or circle being removed: copy below 1 the shape
// itself too, bit 15 every repetition, else only repetition `copy` (1-based).
void DetachObjectsFromBox(CDravikDoc& doc, const CFormBox& box, int copy);
void DetachObjectsFromCircle(CDravikDoc& doc, const CFormCircle& circle, int copy);

// The text's cell on the page, dots (origin to origin + size + half borders).
RECT AttachedElementRect(CDravikDoc& doc, const CFormText& text);
RECT AttachedElementRect(CDravikDoc& doc, const CFormImage& image);
// The cell origin moves to (x, y) (page internal units) with a cell of
// width x height (dots); the object is put at its position code inside it.
// True when it moved.
bool PlaceAt(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t width, int32_t height);
bool PlaceAt(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height);
