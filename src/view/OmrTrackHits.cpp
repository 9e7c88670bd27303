/*
 * Finds the OMR track cell under a point and computes the rectangles of mark objects. The search
 * goes through the pitch tracks first and falls back to the edge track, asking the layout's
 * callbacks for cell rectangles and printed marks. An empty callback is passed over, so a layout
 * may supply just some of them.
 */
#include "view/OmrTrackHits.h"

#include <algorithm>

#include "core/MilliDotsToDots.h"

namespace {

// One row per density. A pitch is an inch of 300000 units divided by the density, so 8 marks give
// 37500; lastCell caps the track on long pages.
struct OmrPitchTrack {
    int density;
    int32_t lead;   // internal units before the first cell
    int32_t pitch;  // internal units per cell
    int lastCell;
    int maskBit;
};
constexpr OmrPitchTrack kOmrPitchTracks[] = {
    {5, 120000, 60000, 69, 1},
    {6, 150000, 50000, 83, 2},
    {8, 150000, 37500, 111, 4},
};

const OmrPitchTrack* OmrPitchTrackOf(int density)
{
    for (const OmrPitchTrack& track : kOmrPitchTracks) {
        if (track.density == density)
            return &track;
    }
    return nullptr;
}

// A cell counts when a mark is printed there, when a mark object of its
// density lies under the point, or when its track is the page's and no
// mark object of another density lies there.
bool OmrPitchCellTaken(const OmrTrackHitLayout& layout, const OmrPitchTrack& track, int cell, POINT point)
{
    if (layout.markPrinted && layout.markPrinted(track.density, cell))
        return true;
    const bool onOwn = layout.onMarkOfDensity && layout.onMarkOfDensity(point, track.maskBit);
    if (onOwn)
        return true;
    if (layout.density != track.density)
        return false;
    // The mask selects the other two densities: for maskBit 2 it is 5, the bits of 5 and 8 marks
    // per inch.
    return !layout.onMarkOfDensity || !layout.onMarkOfDensity(point, 7 & ~track.maskBit);
}

}  // namespace

int LastOmrPitchCell(int density, int32_t pageLength)
{
    const OmrPitchTrack* track = OmrPitchTrackOf(density);
    if (!track)
        return -1;
    // At 6 per inch a page of 3300000 units gives (3300000 - 150000) / 50000 = 63, below the cap
    // of 83.
    return std::min((pageLength - track->lead) / track->pitch, track->lastCell);
}

std::optional<OmrTrackHit> FindOmrTrackCell(const OmrTrackHitLayout& layout, POINT point)
{
    // A density of 0 skips the pitch tracks altogether. Any other value searches all three, and
    // where cells overlap the first taken one wins, in the order 5, 6, 8.
    if (layout.density != 0 && layout.pitchCellRect) {
        for (const OmrPitchTrack& track : kOmrPitchTracks) {
            const int last = LastOmrPitchCell(track.density, layout.pageLength);
            for (int cell = 0; cell <= last; ++cell) {
                const RECT rect = layout.pitchCellRect(track.density, cell);
                if (CRect(rect).PtInRect(point) && OmrPitchCellTaken(layout, track, cell, point))
                    return OmrTrackHit{true, static_cast<int16_t>(cell), rect, static_cast<int16_t>(track.density)};
            }
        }
    }
    if (!layout.edgeCellRect)
        return std::nullopt;
    const int edgeCells = layout.narrowPitch ? 40 : 48;
    for (int cell = 0; cell < edgeCells; ++cell) {
        const RECT rect = layout.edgeCellRect(cell);
        if (CRect(rect).PtInRect(point))
            return OmrTrackHit{false, static_cast<int16_t>(cell), rect, 0};
    }
    return std::nullopt;
}

RECT OmrMarkObjectRect(const OmrTrackMarkLayout& layout, POINT position, int32_t length, int32_t trackOffset,
                       int32_t markLength)
{
    const auto dots = [](int32_t v) { return MilliDotsToDots(v); };
    const bool side = layout.sides[1] != 0;
    if (!layout.landscape) {
        if (side) {
            const int32_t top = trackOffset - (layout.narrowPitch ? 59000 : 50000);
            return {dots(position.x), dots(top), dots(position.x + length), dots(top + 45000)};
        }
        // markLength is already in dots, so it is subtracted after the conversion. A page height
        // of 3300000 and a mark length of 40 give 3200 to 3245.
        return {dots(position.x), dots(layout.pageHeight - 60000) - markLength, dots(position.x + length),
                dots(layout.pageHeight - 15000) - markLength};
    }
    // A far-side mark runs down from its place like the near-side one.
    if (side)
        return {dots(trackOffset), dots(position.y), dots(trackOffset + 45000), dots(position.y + length)};
    return {dots(layout.pageWidth - 105000), dots(position.y), dots(layout.pageWidth - 60000),
            dots(position.y + length)};
}
