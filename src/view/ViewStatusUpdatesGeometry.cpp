// The ribbon's position, size and colour boxes for the object being drawn,
// moved or resized, and for a text or data box as a whole.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectVisitor.h"
#include "model/DocColorSlots.h"
#include "model/doc_color_table.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormPath.h"
#include "model/Grids.h"
#include "view/BarcodeStatusPanes.h"
#include "view/CDravikView.h"
#include "view/SelectionStatus.h"
#include "view/ViewStatus.h"
#include "view/ViewCommandIds.h"

namespace {

// Fills the ribbon's position, size, item type and colour boxes from one form object.
// ShowObjectGeometry picks the path by kind: texts, data boxes and images are handled in its first
// visit, and other objects go through SelectionStatusOf and a second visit for their colours.
// Texts and data boxes meet again in ShowTextGeometry, which passes the figures on to
// ShowPositionAndSize. ShowObjectGrid stands apart, as it also changes the document's current
// grid.
constexpr int32_t kSelectionGeometryPerDot = 1000;
constexpr UINT kSelectionGeometryItemType = 33507;

// The first column's width of a text that wraps its words; null otherwise.
const value_unit* SelectionGeometryWrapWidth(const CFormText& text)
{
    // The size test is what makes index 0 below valid. The pointer returned leads into the text's
    // own column widths, so it must not outlive a change to them.
    if (!text.columnWidthOn || !text.columns || text.columns->widths.GetSize() == 0)
        return nullptr;
    return &text.columns->widths[0];
}

}  // namespace

// Width and height come in as copies, so replacing one below changes only what is shown. The
// suppression flag is not tested here; ShowTextStatus and ShowDataBoxStatus test it before they
// call.
void ViewStatusUpdates::ShowTextGeometry(CDravikDoc& doc, const CFormText& text, int kind, int32_t width, int32_t height)
{
    int32_t wrap = 0;
    bool editable = false;
    // A barcode skips this block, so it is shown with wrap 0 and with both size boxes closed to
    // editing.
    if (!text.IsBarcode()) {
        // A wrapping text is as long as its column along its lines, and the
        // Width (or, turned, the Height) box sets that column: both stay open.
        const value_unit* column = SelectionGeometryWrapWidth(text);
        wrap = column ? ResolveValueUnit(doc, *column) : 0;
        // The conditional names one of the two parameters and assigns to it. With width 40000,
        // height 90000 and a column of 60000, rotation 1 shows 40000 by 60000, while rotation 0
        // shows 60000 by 90000. Kinds that are not plain text keep their own size and only hand
        // the column on as wrap.
        if (column && IsPlainTextKind(kind))
            (text.rotation == 1 || text.rotation == 3 ? height : width) = wrap;
        editable = true;
    }
    ShowPositionAndSize(doc, ResolveValueUnit(doc, text.x), ResolveValueUnit(doc, text.y), width, height, wrap, kind,
                        editable, editable);
}

void ViewStatusUpdates::ShowTextStatus(CDravikDoc& doc, CMainFrame& frame, const CFormText& text)
{
    if (geometryDisplaySuppressed)
        return;
    // The measured size is scaled by 1000 before it is shown, so a measured width of 250 is passed
    // as 250000.
    ShowTextGeometry(doc, text, KindText, text.measuredWidth * kSelectionGeometryPerDot,
                     text.measuredHeight * kSelectionGeometryPerDot);
    ShowImageStatusPanes(frame, u"", 0, 0, 0, 0, 0, 2);
    frame.SetRibbonEditText(kSelectionGeometryItemType, u"Static Text");
}

void ViewStatusUpdates::ShowDataBoxStatus(CDravikDoc& doc, CMainFrame& frame, const CFormDataBox& box)
{
    if (geometryDisplaySuppressed)
        return;
    // The size comes from the box's own stored width and height, not from a measured text as in
    // ShowTextStatus.
    ShowTextGeometry(doc, box, KindDataBox, ResolveValueUnit(doc, box.boxWidth), ResolveValueUnit(doc, box.boxHeight));
    ShowImageStatusPanes(frame, u"", 0, 0, 0, 0, 0, 2);
    frame.SetRibbonEditText(kSelectionGeometryItemType, box.conditionalText ? u"Cond. Data" : u"Data");
}

void ViewStatusUpdates::ShowTextColours(CDravikDoc& doc, const OCArray<text_data_record>& runs, const ColorReference* fill)
{
    if (geometryDisplaySuppressed)
        return;
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    uint32_t colour = 0;
    // The first run that sets a colour wins and later ones are ignored: with runs of no colour,
    // slot 5 and slot 7, slot 5 is shown. If none sets one, the colour stays 0.
    for (const text_data_record& run : runs)
        if (run.SetsColour()) {
            colour = GetDocColorValue(doc, ColorReference{run.ColourSlot(), 0, 0, 0}, false);
            break;
        }
    frame->SetRibbonColorButtonColor(ID_EDIT_COLORCHANGE, colour);
    frame->SetRibbonColorButtonColor(ID_BORDER_COLOR, colour);
    if (fill)
        frame->SetRibbonColorButtonColor(ID_COLORFILL, GetDocColorValue(doc, *fill, false));
}

// The object must really be of the given kind, since the kind selects the handler that receives
// it. A null object leaves the ribbon as it was.
void ViewStatusUpdates::ShowObjectGeometry(CDravikDoc& doc, int kind, CObject* object)
{
    if (!object || geometryDisplaySuppressed)
        return;
    // The frame may be null. The status calls take it by reference and so need the test, while
    // ShowTextColours fetches and tests it again for itself.
    CMainFrame* frame = GetMainFrame();
    // Texts, data boxes and images show panes of their own.
    const bool ownPanes = VisitFormObject(
        kind, *object,
        [&](const CFormText& text) {
            if (frame) {
                ShowTextStatus(doc, *frame, text);
                ShowBarcodeStatusPanes(*frame, text);
            }
            ShowTextColours(doc, text.runs, nullptr);
        },
        [&](const CFormDataBox& box) {
            if (frame) {
                ShowDataBoxStatus(doc, *frame, box);
                ShowBarcodeStatusPanes(*frame, box);
            }
            ShowTextColours(doc, box.runs, nullptr);
        },
        [&](const CFormImage& image) {
            // Images use their scaled pixel size times 1000, so 300 by 200 pixels is passed as
            // 300000 by 200000.
            const SIZE shown = image.GetScaledPixelSize();
            ShowPositionAndSize(doc, ResolveValueUnit(doc, image.xPos), ResolveValueUnit(doc, image.yPos),
                                shown.cx * kSelectionGeometryPerDot, shown.cy * kSelectionGeometryPerDot,
                                shown.cx * kSelectionGeometryPerDot, kind, true, true);
            // Just the low byte of the border colour is used as the colour slot: 0x0105 would
            // select slot 5.
            if (frame)
                frame->SetRibbonColorButtonColor(
                    ID_BORDER_COLOR,
                    GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(image.borderColour & 0xFF), 0, 0, 0},
                                     false));
        });
    // Stopping here keeps the general path below from overwriting what the object's own handler
    // has just shown.
    if (ownPanes)
        return;
    const std::optional<SelectionStatus> status = SelectionStatusOf(doc, object, kind);
    // Without a status there is nothing to show, and the boxes and colour buttons keep their
    // contents.
    if (!status)
        return;
    ShowPositionAndSize(doc, status->x, status->y, status->width, status->height, status->width, kind,
                        status->widthEditable, status->heightEditable);
    // A line passes null as its fill, which leaves the fill button alone. A kind without a handler
    // here changes neither button.
    VisitFormObject(
        kind, *object, [&](const CFormLine& line) { ShowObjectColours(doc, &line.colour, nullptr); },
        [&](const CFormBox& box) { ShowObjectColours(doc, &box.lineColour, &box.fillColour); },
        [&](const CFormCircle& circle) { ShowObjectColours(doc, &circle.penColour, &circle.fillColour); },
        [&](const CFormPath& path) { ShowObjectColours(doc, &path.penColour, &path.fillColour); });
}

void ViewStatusUpdates::ShowSelectionOnRibbon(CDravikDoc& doc, CObject* object)
{
    ShowObjectGeometry(doc, view_.selectedKind, object);
    CMainFrame* frame = GetMainFrame();
    // The kind test is what permits the cast to CFormText. The font is shown even while the
    // geometry display is suppressed, because that flag stops just the call above.
    if (frame && object && IsTextObjectKind(view_.selectedKind))
        ShowTextRunFontOnRibbon(doc, *frame, *static_cast<const CFormText*>(object), true, true);
}

void ViewStatusUpdates::ShowSelectionSizeAgain(CDravikDoc& doc)
{
    // During an in-place edit the boxes are left alone, so callers must end the edit before asking
    // for the new size.
    if (!view_.selectedObject || view_.editingInPlace)
        return;
    ShowObjectGeometry(doc, view_.selectedKind, view_.selectedObject);
    ShowSelectionStatus(doc, view_.selectedObject, view_.selectedKind);
}

void ViewStatusUpdates::ShowObjectGrid(CDravikDoc& doc, int kind, CObject* object)
{
    int grid = 1;
    if (object) {
        // Logos, graphs and OMR fields show no grid of their own.
        const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
        // No object gives grid 1, whereas an object whose kind has no behaviour or is not a free
        // object gives 0.
        grid = behaviour && behaviour->IsFreeObject() ? behaviour->GridNumber(*object) : 0;
    }
    // Made current by its number: a lookup by description could pick an
    // equal earlier grid and re-grid the object merely selected.
    const CString description = FormatGridDescription(doc, grid);
    doc.CurrentGridDescription = description;
    // A missing frame skips just the combo box; the document's description and current grid are
    // set either way.
    if (CMainFrame* frame = GetMainFrame())
        frame->SelectRibbonComboText(ID_GRID_SELECTION, description, true);
    doc.SelectCurrentGrid(grid);
}
