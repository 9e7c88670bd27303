#pragma once

// The cells of a form's OMR tracks under the mouse: the three pitch tracks
// (5, 6 and 8 marks per inch) and the edge track. The layout hands over
// where each cell lies and what the form prints there, so the search knows
// nothing of how the tracks are kept.

#include <cstdint>
#include <functional>
#include <optional>

#include "model/OmrTrackMarkLayout.h"
#include "platform/gdi/Geometry.h"

struct OmrTrackHitLayout {
    int density = 0;         // the track density of the page's orientation: 5, 6, 8 or 0
    int32_t pageLength = 0;  // internal units
    bool narrowPitch = false;
    std::function<bool(int density, int cell)> markPrinted;
    std::function<RECT(int density, int cell)> pitchCellRect;
    std::function<RECT(int cell)> edgeCellRect;
    // The point lies on an OMR mark object of a density in the mask (1 = 5, 2 = 6, 4 = 8).
    std::function<bool(POINT point, int densityMask)> onMarkOfDensity;
};

struct OmrTrackHit {
    bool pitchTrack = false;  // a pitch-track cell, else an edge-track cell
    int16_t cell = 0;
    RECT rect{};
    int16_t density = 0;  // of a pitch-track cell
};

// The last cell of the pitch track of `density` on a page of that length.
int LastOmrPitchCell(int density, int32_t pageLength);
std::optional<OmrTrackHit> FindOmrTrackCell(const OmrTrackHitLayout& layout, POINT point);

// Where an OMR mark object lies (dots): `position` is its place along the
// track with its grid origin added and `length` its length, both internal
// units; `trackOffset` the offset of its density's track and `markLength`
// (dots) the preferences' mark length, by which marks across from the side
// move in.
RECT OmrMarkObjectRect(const OmrTrackMarkLayout& layout, POINT position, int32_t length, int32_t trackOffset,
                       int32_t markLength);

class CDravikDoc;
// True when the point (dots) lies on an OMR mark object of a density in the
// mask (1 = 5, 2 = 6, 4 = 8 per inch), in the document's list order.
bool PointOnOMRMarkOfDensity(CDravikDoc& doc, const OmrTrackMarkLayout& layout, POINT point, int densityMask);
