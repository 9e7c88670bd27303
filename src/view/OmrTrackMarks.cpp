/*
 * Computes where OMR marks lie along the page edges and paints them as black rectangles. A layout
 * and a position give a rectangle in internal units, which is rounded to page dots, turned by the
 * document for the view and filled. The edge track and the pitch tracks have separate geometry but
 * share the conversion and the fill. The drawing loop takes its last positions from the same
 * layout, so marks beyond the paper's length are left out.
 */
#include "view/OmrTrackMarks.h"

#include <algorithm>

#include "model/CDravikDoc.h"
#include "model/DesignPlacement.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "units/Length.h"

namespace {

constexpr int kOmrTrackRates[3] = {5, 6, 8};
constexpr int32_t kOmrInch = Length::kMilliDotsPerInch;

int OmrTrackIndex(int perInch)
{
    switch (perInch) {
    case 5: return 0;
    case 6: return 1;
    // Any rate other than 5 and 6 uses the entry for 8.
    default: return 2;
    }
}

// Edges in internal units to page dots: (x1, x2) across x, (y1, y2) down.
RECT OmrTrackDots(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    return {MilliDotsToDots(x1), MilliDotsToDots(y1), MilliDotsToDots(x2), MilliDotsToDots(y2)};
}

void FillOmrTrackMark(CDC& dc, CDravikDoc& doc, const RECT& rect, const DesignPlacement* placement)
{
    POINT a{rect.left, rect.top};
    POINT b{rect.right, rect.bottom};
    // An inactive placement is passed on as null.
    doc.RotateRectForDesign(placement && placement->active ? placement : nullptr, a, b, true);
    CGdiObject* oldPen = dc.SelectStockObject(BLACK_PEN);
    CGdiObject* oldBrush = dc.SelectStockObject(BLACK_BRUSH);
    dc.Rectangle(a.x, a.y, b.x, b.y);
    // The old brush and pen go back into the DC, so the caller's drawing is not left with the
    // stock ones.
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

}  // namespace

int LastOmrEdgePosition(const OmrTrackMarkLayout& layout)
{
    return layout.narrowPitch ? 39 : 47;
}

int LastOmrTrackPosition(const OmrTrackMarkLayout& layout, int perInch)
{
    const int32_t f = layout.paperAlong;
    switch (perInch) {
    // With 3300000 units of paper the last position is (3300000 - 120000) / 60000 = 53; the second
    // number caps longer paper.
    case 5: return std::min((f - 120000) / 60000, 69);
    case 6: return std::min((f - 150000) / 50000, 83);
    default: return std::min((f - 150000) / 37500, 111);
    }
}

RECT ComputeOmrEdgeMarkRect(const OmrTrackMarkLayout& layout, int position)
{
    // The rate is kept per orientation, portrait first; 0 is treated as 6 marks per inch.
    int e = layout.perInch[layout.landscape ? 1 : 0];
    if (e == 0)
        e = 6;
    const int32_t b = layout.offsets[OmrTrackIndex(e)];
    // Centres the 40000-unit square in one pitch: at 6 per inch the pitch is 50000, which leaves
    // 5000 on either side.
    const int32_t c = b + (kOmrInch / e - 40000) / 2;
    // At the normal pitch position 0 gives 110000 and position 1 gives 160000.
    const int32_t a = (layout.narrowPitch ? 59000 : 50000) * (position + 1) + 60000;
    // Across the edge: x on portrait pages, y on landscape pages.
    const int32_t acrossExtent = layout.landscape ? layout.pageHeight : layout.pageWidth;
    const int32_t alongExtent = layout.landscape ? layout.pageWidth : layout.pageHeight;
    const int32_t across1 = layout.sides[0] ? c : acrossExtent - c - 40000;
    // The two cases mirror each other: the square covers a + 5000 to a + 45000, measured from the
    // near end or from the far one.
    const int32_t along1 = layout.sides[1] ? a + 5000 : alongExtent - a - 45000;
    if (layout.landscape)
        return OmrTrackDots(along1, across1, along1 + 40000, across1 + 40000);
    return OmrTrackDots(across1, along1, across1 + 40000, along1 + 40000);
}

RECT ComputeOmrTrackMarkRect(const OmrTrackMarkLayout& layout, int position, int perInch)
{
    const int32_t pitch = kOmrInch / perInch;
    const int32_t length = Length::FromDots(layout.markLength).MilliDots();
    // The bar is centred in its pitch cell. At 5 per inch with a 40-dot mark, position 2 starts at
    // 120000 + 10000 - 4000 = 126000 plus the track's offset.
    const int32_t along = position * pitch + (pitch - length) / 2 + layout.offsets[OmrTrackIndex(perInch)] - 4000;
    // Across the track: y on portrait pages, x on landscape pages.
    int32_t across = 0;
    // The sum comes to offsets[3] less 59000 at the narrow pitch and less 50000 otherwise.
    if (layout.sides[1])
        across = layout.offsets[3] + (layout.narrowPitch ? 0 : 9000) - 59000;
    else
        across = (layout.landscape ? layout.pageWidth : layout.pageHeight) - 105000;
    if (layout.landscape)
        return OmrTrackDots(across, along, across + 45000, along + length);
    return OmrTrackDots(along, across, along + length, across + 45000);
}

void DrawOmrEdgeMark(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, int position,
                     const DesignPlacement* placement)
{
    FillOmrTrackMark(dc, doc, ComputeOmrEdgeMarkRect(layout, position), placement);
}

void DrawOmrTrackMark(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, int position, int perInch,
                      const DesignPlacement* placement)
{
    FillOmrTrackMark(dc, doc, ComputeOmrTrackMarkRect(layout, position, perInch), placement);
}

void DrawOmrTrackMarks(CDC& dc, CDravikDoc& doc, const OmrTrackMarkLayout& layout, const DesignPlacement* placement)
{
    // A negative last position would end either loop before its first index, so no mark array is
    // read.
    for (int i = LastOmrEdgePosition(layout); i >= 0; --i)
        if (layout.edgeMarks[static_cast<size_t>(i)])
            DrawOmrEdgeMark(dc, doc, layout, i, placement);
    for (int track = 0; track < 3; ++track) {
        const int perInch = kOmrTrackRates[track];
        const auto& marks = layout.pitchMarks[static_cast<size_t>(track)];
        for (int i = std::min(LastOmrTrackPosition(layout, perInch), 111); i >= 0; --i)
            if (marks[static_cast<size_t>(i)])
                DrawOmrTrackMark(dc, doc, layout, i, perInch, placement);
    }
}
