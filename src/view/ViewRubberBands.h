#pragma once

// The rubber bands of the design view: the outlines that follow the pointer
// while an object is placed, moved or resized, and the marquee of the
// selection-rectangle tool. Outlines are drawn in the not-xor mix, so that
// drawing one twice takes it away again.

#include <cstdint>

#include "platform/gdi/Geometry.h"
#include "view/RubberBandGrip.h"

class CDC;
class CDravikDoc;
class CDravikView;

class ViewRubberBands {
public:
    explicit ViewRubberBands(CDravikView& view) : view_(view) {}
    ViewRubberBands(const ViewRubberBands&) = delete;
    ViewRubberBands& operator=(const ViewRubberBands&) = delete;

    // Data boxes and text-area placements; `pointer` in internal units
    // relative to the page. 0 when a handle is refused or nothing moved.
    int TrackTextRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode,
                            bool restrict);
    // The other trackers take the same arguments. Modes: handles 0-7, 8
    // placing (the far corner follows), -1 moving, and for lines -3 the
    // start and -4 the free end of a new line. Outlines are drawn in the
    // not-xor mix, so that drawing one twice takes it away again.
    void TrackLineRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);
    void TrackBoxRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);
    void TrackCircleRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);
    void TrackPathRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);
    // The segment from the path's last point to `pointerDots` (page dots);
    // the finish completes the path, or removes it with under two points.
    void TrackPathSegment(CDC& dc, CDravikDoc& doc, POINT pointerDots, bool finish);
    // Takes the segment of the path being drawn off the screen.
    void ErasePathSegment(CDC& dc, CDravikDoc& doc);
    // The line turns about its fixed end towards the pointer, keeping its length.
    void TrackLineSwivel(CDC& dc, CDravikDoc& doc, POINT pointer, bool finish);
    // 1 when the geometry changed, 0 for a move by nothing.
    int TrackTextFrameRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);
    // 0 when nothing is tracked; `handleResize` lets the finish take new scales.
    int TrackImageRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode,
                             bool handleResize);
    // A move of the selection (its grab offset taken off the pointer) by
    // the tracker of its kind; false when a text or data box did not move.
    bool TrackSelectionMove(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish);
    // Corners and points in page dots.
    void DrawBoxOutline(CDC& dc, const CDravikDoc& doc, const RECT& corners, int cornerMask, int radius, int diagonals);
    void DrawCircleOutline(CDC& dc, const CDravikDoc& doc, POINT centre, int radius, int quadrants, int diagonals);
    void DrawRubberBandRect(CDC& dc, const CDravikDoc& doc, const RECT& rect);
    // The arrow-key lock: the held arrow keeps one coordinate at the anchor.
    POINT ApplyAxisLock(POINT position, POINT anchorCandidate);
    // The marquee of the selection-rectangle tool (ViewRubberBandsMarquee.cpp).
    void TrackMarqueeRubberBand(CDC& dc, CDravikDoc& doc, POINT pointer, SIZE pageExtent, bool finish, RubberBandGrip mode);

private:
    CDravikView& view_;
};
