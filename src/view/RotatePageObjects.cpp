// Turning every object of the page with the page.

#include "view/RotatePageObjects.h"

#include "units/value_unit.h"
#include "model/CImageSuper.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLogo.h"
#include "core/MilliDotsToDots.h"
#include "model/PageCellImagePlacement.h"
#include "model/ScopedGrid.h"
#include "model/FormObjectKind.h"
#include "model/FormObjectVisitor.h"
#include "model/RotateFormObject.h"
#include "platform/gdi/CDC.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/GroupEditing.h"
#include "view/PageCellPlacement.h"
#include "units/Length.h"

namespace {

// A rectangle (dots) where n clockwise quarter turns of the page take it,
// with the frame of the turn routines.
RECT RotatePageTurnedRect(const RECT& rect, const RECT& frame, int n)
{
    const int32_t w = frame.right, h = frame.bottom;
    switch (n) {
    case 1: return RECT{w - rect.bottom, rect.left, w - rect.top, rect.right};
    case 2: return RECT{w - rect.right, h - rect.bottom, w - rect.left, h - rect.top};
    case 3: return RECT{rect.top, w - rect.right, rect.bottom, w - rect.left};
    default: return rect;
    }
}

// The logo's anchor is the corner its turn names (see CFormLogo::CalcBounds).
POINT RotatePageLogoAnchor(const CFormLogo& logo, const RECT& r)
{
    switch (logo.turnToDo) {
    case 1: return {r.right, r.top};
    case 3: return {r.left, r.bottom};
    default: return {r.left, r.top};
    }
}

// A page cell turns with the page: its inner area moves where the page
// takes it, its borders turn round it and its sides change places on an odd
// turn. The cell's origin (page units, grid origin included) is returned.
POINT RotatePageCell(const CellArea& area, uint16_t (&borders)[4], uint16_t& width, uint16_t& height,
                     const RECT& frame, int n)
{
    const RECT inner = RotatePageTurnedRect(RECT{area.left, area.top, area.right, area.bottom}, frame, n);
    const uint16_t b[4] = {borders[0], borders[1], borders[2], borders[3]};
    for (int side = 0; side < 4; ++side)
        borders[(side + n) % 4] = b[side];
    width = static_cast<uint16_t>(inner.right - inner.left);
    height = static_cast<uint16_t>(inner.bottom - inner.top);
    return POINT{Length::FromDots(inner.left - borders[0] / 2).MilliDots(),
                 Length::FromDots(inner.top - borders[1] / 2).MilliDots()};
}

void RotatePageImageCell(CDravikDoc& doc, CFormImage& image, const RECT& frame, int n)
{
    const POINT origin =
        RotatePageCell(PlacedCellArea(doc, image), image.boxInsets, image.fitWidth, image.fitHeight, frame, n);
    const ScopedGrid grid(doc, image.gridNumber);
    image.frameSizeX = value_unit::Resolved(origin.x - doc.GridOriginX, image.frameSizeX.Unit());
    image.frameSizeY = value_unit::Resolved(origin.y - doc.GridOriginY, image.frameSizeY.Unit());
}

// A text or data box placed in a page cell: the cell turns with the page,
// and once the text has turned it is placed again by its position code.
void RotatePageText(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormText& text, const RECT& frame, int n,
                    bool dataBox)
{
    const bool placed = text.frameKind != kAttachNone;
    POINT origin{};
    if (placed)
        origin = RotatePageCell(PlacedCellArea(doc, text), text.further, text.frameWidth, text.frameHeight, frame, n);
    if (dataBox)
        view.turns.TurnDataBox(dc, doc, static_cast<CFormDataBox&>(text), frame, n, false);
    else
        view.turns.TurnTextObject(dc, doc, text, frame, n, false);
    if (placed)
        PlaceTextAt(doc, text, origin.x, origin.y, PlacedTextIndent(doc, text), text.frameWidth, text.frameHeight);
}

// The picture and record turn in place; the image then moves to where the
// page takes its rectangle, or is placed again in its turned box by its
// position there.
void RotatePageImage(CDravikView& view, CDC& dc, CDravikDoc& doc, CFormImage& image, const RECT& frame, int n)
{
    if (image.placement != 0) {
        RotatePageImageCell(doc, image, frame, n);
        view.turns.RotateImageObject(dc, doc, image, n);
        PlaceImageInBox(doc, image);
        return;
    }
    image.CalcBounds(doc);
    const RECT turned = RotatePageTurnedRect(image.objectRect, frame, n);
    view.turns.RotateImageObject(dc, doc, image, n);
    image.SetPositionFromRect({turned.left, turned.top}, 3);
    image.CalcBounds(doc);
    image.NormalizeBounds(doc);
}

void RotatePageLogo(CDravikDoc& doc, CFormLogo& logo, const RECT& frame, int n)
{
    logo.CalcBounds(doc);
    const RECT turned = RotatePageTurnedRect(logo.objectRect, frame, n);
    for (int i = 0; i < n; ++i) {
        if (logo.logoImage) {
            logo.logoImage->Rotate90(true);
            ++logo.quarterTurns;
        }
        RotateRecordQuarterTurn(logo);
    }
    const POINT anchor = RotatePageLogoAnchor(logo, turned);
    SetPlainValue(logo.xPos, Length::FromDots(anchor.x).MilliDots());
    SetPlainValue(logo.yPos, Length::FromDots(anchor.y).MilliDots());
    logo.CalcBounds(doc);
    logo.NormalizeBounds(doc);
}

}  // namespace

void RotatePageObjects(CDravikView& view, CDravikDoc& doc, int quarters)
{
    const int n = ((quarters % 4) + 4) % 4;
    if (n == 0)
        return;
    const int32_t width = MilliDotsToDots(doc.PageWidth);
    const int32_t height = MilliDotsToDots(doc.PageHeight);
    // The turn routines map (x, y) to (r + t - y, x) for one turn and to
    // (y, r + t - x) for three: r is the turned page's width for one turn
    // and the unturned page's (the turned height) for three.
    const RECT frame = n == 3 ? RECT{0, 0, height, width} : RECT{0, 0, width, height};
    CDC dc;
    view.OnPrepareDC(dc);
    const QuarterTurn turn = QuarterTurnOf(n);
    // Graphs and OMR fields stay where they are.
    for (const auto& kind : doc.ObjectLists.ListsInOrder(
             {KindLine, KindBox, KindCircle, KindPath, KindText, KindDataBox, KindImage, KindLogo})) {
        for (CObject* object : kind.list.AnyObjects()) {
            VisitFormObject(
                kind.behaviour.Kind(), *object,
                [&](CFormLine& line) { view.selection.TurnLineInRect(doc, line, frame, turn); },
                [&](CFormBox& box) { view.selection.TurnBoxInRect(doc, box, frame, turn); },
                [&](CFormCircle& circle) { view.selection.TurnCircleInRect(doc, circle, frame, turn); },
                [&](CFormPath& path) { view.selection.TurnPathInRect(dc, doc, path, frame, turn); },
                [&](CFormText& text) { RotatePageText(view, dc, doc, text, frame, n, false); },
                [&](CFormDataBox& box) { RotatePageText(view, dc, doc, box, frame, n, true); },
                [&](CFormImage& image) { RotatePageImage(view, dc, doc, image, frame, n); },
                [&](CFormLogo& logo) { RotatePageLogo(doc, logo, frame, n); });
        }
    }
}
