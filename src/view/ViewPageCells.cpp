// Placing texts, data boxes and images into the page cell under them, and
// taking them out again (Tie Object).

#include "view/PageCellPlacement.h"

#include <algorithm>

#include "model/MeasurementValues.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "model/ObjectBounds.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "model/GeometryObjects.h"
#include "model/GeometryTables.h"
#include "core/MilliDotsToDots.h"
#include "model/PositionInContainer.h"
#include "model/ScopedGrid.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "view/AttachedFollow.h"
#include "view/CDravikView.h"
#include "view/EditFinish.h"
#include "workspace/Workspace.h"
#include "view/ViewCommandIds.h"
#include "platform/ui/MessageMap.h"
#include "units/Length.h"

namespace {

constexpr int kPageCellCentre = 4;
// The answer of TieCodeOfKind for a kind without a position code; OnTieObject replaces it with the
// centre code.
constexpr int kPageCellNoCode = 9;

// The placed size of a text: its measured size, or the first column's width
// across it when it has columns.
SIZE PageCellTextSize(CDravikDoc& doc, const CFormText& text)
{
    SIZE size{text.measuredWidth, text.measuredHeight};
    if (text.columns && !text.columns->widths.IsEmpty()) {
        const int32_t column = ResolveValueUnitDots(doc, text.columns->widths[0]);
        if (column > 0) {
            // At one or three quarter turns the column's width runs down the page, so it replaces
            // the height and not the width. A column of zero or less leaves the measured size
            // alone.
            if (text.rotation == 1 || text.rotation == 3)
                size.cy = column;
            else
                size.cx = column;
        }
    }
    return size;
}

// The hanging indent of a text (negative), or 0.
int32_t PageCellIndent(CDravikDoc& doc, const CFormText& text)
{
    if (!text.columns || (text.columns->flags & text_column_record::kIndentation) == 0)
        return 0;
    const int32_t indent = ResolveValueUnit(doc, text.columns->indentation);
    // A positive indentation gives 0, so callers deal with hanging indents alone.
    return indent < 0 ? indent : 0;
}

void PageCellTakeBorders(const FoundFrame& cell, uint16_t (&borders)[4])
{
    // The order left, top, right, bottom is the one InvalidateCellArea reads back from its
    // margins.
    borders[0] = static_cast<uint16_t>(cell.left);
    borders[1] = static_cast<uint16_t>(cell.top);
    borders[2] = static_cast<uint16_t>(cell.right);
    borders[3] = static_cast<uint16_t>(cell.bottom);
}

void PageCellMergeAgain(CDravikDoc& doc, CFormDataBox& box)
{
    // Without a workspace there is no record to merge, and the box keeps its present contents.
    if (Workspace* workspace = GetWorkspace()) {
        DocumentRecord record(doc, *workspace);
        MergeDataIntoDataBox(record.Fields(), record.Conditions(), doc.WindowMerged(), box, false);
    }
}

}  // namespace

CellArea PlacedCellArea(CDravikDoc& doc, const CFormText& text)
{
    // The stored frame position is relative to the origin of the text's own grid, so that grid
    // must be in force while the origin is read. This is the reverse of the subtraction in
    // PlaceTextAt.
    const ScopedGrid grid(doc, text.gridNumber);
    return PageCellArea(ResolveValueUnit(doc, text.frameX) + doc.GridOriginX,
                        ResolveValueUnit(doc, text.frameY) + doc.GridOriginY, text.frameWidth, text.frameHeight,
                        text.further);
}

// Places a text in the cell that the last hit test left in `doc.Geometry`, so no other hit test
// may come between the two. Takes the cell's size and borders from there and leaves the storing to
// PlaceTextAt.
void PlaceOnPage(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t shift, int type)
{
    const FoundFrame& cell = doc.Geometry.Found();
    text.frameKind = type;
    // Here the point is the cell's centre, so half the size is taken off to reach the corner: a
    // centre at 5000 and a width of 3000 give 3500.
    if (type == kPlaceCentred) {
        x -= cell.innerWidth / 2;
        y -= cell.innerHeight / 2;
    }
    PageCellTakeBorders(cell, text.further);
    PlaceTextAt(doc, text, x, y, shift, MilliDotsToDots(cell.innerWidth), MilliDotsToDots(cell.innerHeight));
}

// Stores the cell's frame in the text, then lets PositionInContainer place the text inside it by
// its position code and rotation. x and y are page positions in milli-dots, width and height are
// dots.
void PlaceTextAt(CDravikDoc& doc, CFormText& text, int32_t x, int32_t y, int32_t shift, int32_t width, int32_t height)
{
    // Negative sizes become 0 first, as the cast to 16 bits would turn -1 into 65535.
    text.frameWidth = static_cast<uint16_t>(std::max(0, width));
    text.frameHeight = static_cast<uint16_t>(std::max(0, height));
    const ScopedGrid grid(doc, text.gridNumber);
    text.frameX = value_unit::Resolved(x - doc.GridOriginX, text.frameX.Unit());
    text.frameY = value_unit::Resolved(y - doc.GridOriginY, text.frameY.Unit());
    // The anchor starts at the frame's corner and is handed to PositionInContainer from there.
    text.x = value_unit::Resolved(x - doc.GridOriginX, text.x.Unit());
    text.y = value_unit::Resolved(y - doc.GridOriginY, text.y.Unit());
    // PlacedCellArea reads the frame fields back from the text, so they must be stored before this
    // line.
    ContainerPlacement placement = PageCellContainer(PlacedCellArea(doc, text), text.frameKind, text.value79);
    const SIZE size = PageCellTextSize(doc, text);
    placement.width = size.cx;
    placement.height = size.cy;
    placement.anchor = text.rotation;
    PositionInContainer(doc, text.x, text.y, placement);
    // A hanging indent is negative, so subtracting it moves the text to the right: a shift of -500
    // adds 500.
    if (shift < 0)
        text.x = value_unit::Resolved(ResolveValueUnit(doc, text.x) - shift, text.x.Unit());
    text.CalcBounds(doc);
    text.NormalizeBounds(doc, true);
}

int32_t PlacedTextIndent(CDravikDoc& doc, const CFormText& text)
{
    // The indentation is resolved with the text's grid in force, as PlaceTextInPageCell does when
    // it places the text.
    const ScopedGrid grid(doc, text.gridNumber);
    return PageCellIndent(doc, text);
}

void PlaceOnPage(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height, int type)
{
    const FoundFrame& cell = doc.Geometry.Found();
    image.placement = static_cast<uint32_t>(type);
    // The size comes in dots and the point in milli-dots, hence the conversion before halving.
    if (type == kPlaceCentred) {
        x -= Length::FromDots(width).MilliDots() / 2;
        y -= Length::FromDots(height).MilliDots() / 2;
    }
    PageCellTakeBorders(cell, image.boxInsets);
    PlaceImageAt(doc, image, x, y, width, height);
}

void PlaceImageAt(CDravikDoc& doc, CFormImage& image, int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Clamped for the same reason as a text's frame: a negative size would wrap in 16 bits.
    image.fitWidth = static_cast<uint16_t>(std::max(0, width));
    image.fitHeight = static_cast<uint16_t>(std::max(0, height));
    const ScopedGrid grid(doc, image.gridNumber);
    image.frameSizeX = value_unit::Resolved(x - doc.GridOriginX, image.frameSizeX.Unit());
    image.frameSizeY = value_unit::Resolved(y - doc.GridOriginY, image.frameSizeY.Unit());
    image.xPos = value_unit::Resolved(x - doc.GridOriginX, image.xPos.Unit());
    image.yPos = value_unit::Resolved(y - doc.GridOriginY, image.yPos.Unit());
    // Called last, after the box size, corner and starting position have been stored in the image.
    PlaceImageInBox(doc, image);
}

void ViewPageCells::InvalidateCellArea(CDC& dc, const CellArea& area, const uint16_t (&margins)[4])
{
    // The area covers the inside of the cell; the margins widen it so that the borders are
    // repainted too.
    const RECT rect{area.left - margins[0], area.top - margins[1], area.right + margins[2], area.bottom + margins[3]};
    view_.InvalidateObjectRect(dc, &rect);
}

// Works as a toggle: a placed text is released and stays where it stands, an unplaced one goes
// into the cell under its anchor.
void ViewPageCells::PlaceTextInPageCell(CDC& dc, CDravikDoc& doc, CFormText& text, int code)
{
    const bool dataBox = dynamic_cast<CFormDataBox*>(&text) != nullptr;
    view_.InvalidateObjectRect(dc, &text.displayRect);
    if (text.frameKind != kAttachNone) {
        // The cell area is computed from the frame fields, so it has to be invalidated before they
        // are cleared.
        InvalidateCellArea(dc, PlacedCellArea(doc, text), text.further);
        text.frameKind = kAttachNone;
        text.frameWidth = text.frameHeight = 0;
        text.frameX = value_unit::Resolved(0, text.frameX.Unit());
        text.frameY = value_unit::Resolved(0, text.frameY.Unit());
        text.value79 = kPageCellCentre;
        doc.SetModifiedFlag(true);
        return;
    }
    const ScopedGrid grid(doc, text.gridNumber);
    int32_t x = ResolveValueUnit(doc, text.x) + doc.GridOriginX;
    int32_t y = ResolveValueUnit(doc, text.y) + doc.GridOriginY;
    const int32_t indent = PageCellIndent(doc, text);
    // Moves the test point back along the reading direction to where the hanging part begins. The
    // indent is zero or negative: -500 at rotation 0 tests 500 further left, and at rotation 2 it
    // tests 500 further right.
    switch (text.rotation) {
    case 1: y += indent; break;
    case 2: x -= indent; break;
    case 3: y -= indent; break;
    default: x += indent; break;
    }
    // The hit test gets a copy, so the text's own stacking number cannot change. Note that y comes
    // before x in the call.
    uint16_t stacking = text.stackingNumber;
    const int type = HitTestGeometryTables(doc, y, x, stacking);
    if (type == HitNone) {
        // Without a cell the text stays where it is, unplaced: sending it to
        // the page's corner would only lose its position.
        return;
    }
    // Stored after a cell has been found and before PlaceOnPage, because PlaceTextAt reads it to
    // choose the position in the cell.
    text.value79 = code;
    // The text keeps its own alignment: the position code gives it none.
    const FoundFrame& cell = doc.Geometry.Found();
    // A column wider than the cell is narrowed to fit: 900 dots in a cell of 600 becomes 600,
    // while 400 stays. It must happen before placing, since the placed size is taken from the
    // column. A turned text is measured against the cell's height.
    if (text.columnWidthOn && text.columns && !text.columns->widths.IsEmpty()) {
        const bool turned = text.rotation == 1 || text.rotation == 3;
        const int32_t across = MilliDotsToDots(turned ? cell.innerHeight : cell.innerWidth);
        if (ResolveValueUnitDots(doc, text.columns->widths[0]) > across && across > 0) {
            text.SetColumnWidth(doc, static_cast<int16_t>(across), text.columns->widths[0].Unit());
            view_.textFormatting.RemeasureTextObject(doc, text, dataBox);
        }
    }
    PlaceOnPage(doc, text, x, y, indent, type);
    doc.SetModifiedFlag(true);
}

// Toggles like the text version. Releasing an image that was fitted to a frame also removes the
// box found at that frame and resets its scales; any other image just has its cell area repainted.
void ViewPageCells::PlaceImageInPageCell(CDC& dc, CDravikDoc& doc, CFormImage& image, int code)
{
    view_.InvalidateObjectRect(dc, &image.displayRect);
    if (image.placement != 0) {
        bool boxRemoved = false;
        if (image.fitToFrame) {
            // The frame position is resolved in the image's own grid, which must stay in force
            // until the box has been looked up.
            const ScopedGrid imageGrid(doc, image.gridNumber);
            if (CFormBox* box = FindBoxNear(doc, ResolveValueUnit(doc, image.frameSizeX),
                                            ResolveValueUnit(doc, image.frameSizeY), image.fitWidth,
                                            image.fitHeight, true)) {
                doc.RemoveBox(box, 1);
                boxRemoved = true;
            }
            image.xScale = image.yScale = 1000;
        } else {
            InvalidateCellArea(dc, PlacedCellArea(doc, image), image.boxInsets);
        }
        image.placement = 0;
        image.boxPosition = kPageCellCentre;
        if (boxRemoved)
            view_.InvalidateObjectRect(dc, nullptr);
        doc.SetModifiedFlag(true);
        return;
    }
    const ScopedGrid grid(doc, image.gridNumber);
    int32_t x = ResolveValueUnit(doc, image.xPos) + doc.GridOriginX;
    int32_t y = ResolveValueUnit(doc, image.yPos) + doc.GridOriginY;
    uint16_t stacking = image.stackingNumber;
    const int type = HitTestGeometryTables(doc, y, x, stacking);
    if (type == HitNone)
        return;  // as for texts: no cell, no change
    image.boxPosition = static_cast<uint32_t>(code);
    const FoundFrame& cell = doc.Geometry.Found();
    // The whole inside of the cell is passed as the room for the image, converted to dots.
    PlaceOnPage(doc, image, x, y, MilliDotsToDots(cell.innerWidth), MilliDotsToDots(cell.innerHeight), type);
    view_.InvalidateObjectRect(dc, nullptr);
    doc.SetModifiedFlag(true);
}

// Sends texts and data boxes one way and pictures the other; other kinds are left alone. A data
// box is merged again afterwards, whether it was placed or released.
void ViewPageCells::PlaceInPageCell(CDC& dc, CDravikDoc& doc, CObject* object, int kind, int code)
{
    if (IsTextObjectKind(kind)) {
        auto& text = *static_cast<CFormText*>(object);
        PlaceTextInPageCell(dc, doc, text, code);
        if (IsDataBoxKind(kind))
            PageCellMergeAgain(doc, static_cast<CFormDataBox&>(text));
        view_.InvalidateObjectRect(dc, &text.displayRect);
    } else if (IsPictureKind(kind)) {
        auto& image = *static_cast<CFormImage*>(object);
        PlaceImageInPageCell(dc, doc, image, code);
        // The flag is cleared here and not in PlaceImageInPageCell, which needs it to decide
        // whether a box goes as well. The bounds are then worked out again without the fit.
        if (image.placement == 0 && image.fitToFrame) {
            image.fitToFrame = 0;
            image.CalcBounds(doc);
            image.NormalizeBounds(doc);
        }
        view_.InvalidateObjectRect(dc, &image.displayRect);
    }
}

void ViewPageCells::TogglePageCellPlacement(CDravikDoc& doc, int code)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (view_.editMode == EditMode::Selection && !members.IsEmpty()) {
        // One snapshot covers the whole group, so a single undo takes back all its members.
        view_.undo.SaveUndoSnapshot(doc, true, true, false);
        // Walking from the end keeps the indexes still to come valid should the list shrink on the
        // way.
        for (int i = members.GetSize() - 1; i >= 0; --i)
            PlaceInPageCell(dc, doc, members[i].object, members[i].kind, code);
        return;
    }
    // Checked before the snapshot, so a selection that cannot be placed leaves no undo step.
    if (!view_.selectedObject || (!IsTextObjectKind(view_.selectedKind) && !IsPictureKind(view_.selectedKind)))
        return;
    view_.undo.SaveUndoSnapshot(doc, true, true, false);
    PlaceInPageCell(dc, doc, view_.selectedObject, view_.selectedKind, code);
}

int ViewPageCells::TieCodeOfKind(const CDravikDoc& doc, int kind)
{
    // The document keeps no position code per kind: new attachments go to
    // the centre.
    (void)doc;
    (void)kind;
    return kPageCellNoCode;
}

// A group goes to the toggle, where each member is placed or released by its own state. A single
// object that carries a position code is attached here but not released: the tests below stop
// before the toggle if it is already attached.
void ViewPageCells::OnTieObject()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    const bool carriesCode = view_.selectedObject && (IsTextObjectKind(view_.selectedKind) ||
                                                IsPictureKind(view_.selectedKind) || IsLogoObjectKind(view_.selectedKind) ||
                                                IsGraphKind(view_.selectedKind));
    if (!carriesCode || (view_.editMode == EditMode::Selection && !doc->GroupMembers[0].IsEmpty())) {
        TogglePageCellPlacement(*doc, kPageCellCentre);
        return;
    }
    if (IsObjectAttached(view_.selectedKind, view_.selectedObject))
        return;
    // Without this test the toggle would release a picture that is already placed.
    if (IsPictureKind(view_.selectedKind) && static_cast<const CFormImage*>(view_.selectedObject)->placement != 0)
        return;
    // A text under in-place editing is left as it is, since placing it may change its column
    // width.
    if (IsTextObjectKind(view_.selectedKind) && view_.editingInPlace)
        return;
    int code = TieCodeOfKind(*doc, view_.selectedKind);
    if (code == kPageCellNoCode)
        code = kPageCellCentre;
    TogglePageCellPlacement(*doc, code);
}

// The commands this part takes, added to the view's message map.
void ViewPageCells::AddCommands(MessageMapOf<CDravikView>& map)
{
    map.Command(ID_FORMAT_TIEOBJECT, &CDravikView::pageCells, &ViewPageCells::OnTieObject)
        .Command(ID_FORMAT_SCALETOBOX, &CDravikView::pageCells, &ViewPageCells::OnScaleToBox);
}
