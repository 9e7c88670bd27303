// The view's framework duties toward the frame: activation, the placing of
// a logo or image the frame inserted, and the grid chosen for the selection.

#include <memory>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDDGraph.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormLogo.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "model/Grids.h"
#include "model/PositionAttachedText.h"
#include "model/UpdateTextObjectMetrics.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "view/CDravikView.h"

namespace {

constexpr UINT kViewActivationPlaceMessage = 59396;
constexpr size_t kViewActivationGridChars = 31;  // 32 with the terminator
constexpr int kViewActivationOutlineMargin = 4;

constexpr platform::StringRow kViewActivationStringsRows[] = {
    {kViewActivationPlaceMessage, u"Move mouse to desired location to place object and click left mouse button"},
};
const platform::StringTableRows kViewActivationStrings(kViewActivationStringsRows);

int16_t* ViewActivationGridOf(int kind, CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return behaviour ? &behaviour->GridNumberSlot(*object) : nullptr;
}

// The kind's grid change (its measurements in cells re-expressed), then
// the object measured again.
void ViewActivationRegrid(CDravikDoc& doc, int kind, CObject* object, int grid)
{
    if (const FormObjectBehaviour* behaviour = BehaviourOfKind(kind))
        behaviour->Regrid(doc, *object, grid);
}

CString ViewActivationGridText(CDravikDoc& doc, int grid)
{
    return FormatGridDescription(doc, grid).substr(0, kViewActivationGridChars);
}

// The placement mode's common start: the selection dropped, the object
// tracked; false when placing already or without an object.
bool ViewActivationStartPlacing(CDravikView& view, CMainFrame& frame, CObject* object, int kind)
{
    if (view.editMode == EditMode::PlacingObject || !object)
        return false;
    {
        const std::unique_ptr<CDC> dc = view.OpenClientDC();
        frame.SetStatusMessage(kViewActivationPlaceMessage);
        view.DeselectObject(*dc, view.selectedObject);
    }
    view.toolMode = KindNone;
    view.previousEditMode = EditMode::Selection;
    view.editMode = EditMode::PlacingObject;
    view.ResetToolState();
    view.selectedObject = object;
    view.trackedObject = object;
    view.selectedKind = kind;
    view.lastPlacementOutline = {};
    return true;
}

}  // namespace

CDravikView* CDravikView::lastActivatedView = nullptr;

void CDravikView::OnActivateView(bool activate, CView*, CView*)
{
    if (!activate || lastActivatedView == this)
        return;
    CMainFrame* frame = GetMainFrame();
    CDravikDoc* doc = GetDravikDoc();
    // While forms are being written the panes stay as they are; the next
    // activation brings them up to date.
    if (frame && frame->m_Workspace.m_Busy)
        return;
    if (frame && doc) {
        frame->FillRibbonFontSizes();
        frame->UpdateDataView(doc, dataViewShown ? 1 : 2);
        const bool showsRecord = !fieldNamesShown && !frame->m_Workspace.GetDataFileName(*doc, false, 0).empty();
        frame->UpdateDataPane(doc, showsRecord ? 0 : 1);
        frame->BuildChangingFieldsDropDown(*doc);
    }
    selectionFormat.OnRealizeImagePalettes(0, 0);
    lastActivatedView = this;
}

void CDravikView::BeginPlacingLogo(CMainFrame& frame, CFormLogo* logo)
{
    if (!ViewActivationStartPlacing(*this, frame, logo, KindLogo))
        return;
    placementOutline = {0, 0, logo->logoWidth + kViewActivationOutlineMargin,
                        logo->logoHeight + kViewActivationOutlineMargin};
}

void CDravikView::BeginPlacingImage(CMainFrame& frame, CFormImage* image)
{
    if (!ViewActivationStartPlacing(*this, frame, image, KindImage))
        return;
    // A drawn frame or a picture from a data field keeps its frame's size.
    int32_t width = image->frameWidth;
    int32_t height = image->frameHeight;
    if (!image->fitToFrame && !image->dataDriven) {
        const CFormImage::PixelScale scale = image->GetPixelScale();
        width = (image->frameWidth * scale.x + 5000) / 10000;
        height = (image->frameHeight * scale.y + 5000) / 10000;
    }
    placementOutline = {0, 0, width + kViewActivationOutlineMargin, height + kViewActivationOutlineMargin};
}

void CDravikView::BeginPlacingText(CMainFrame& frame, CFormText* text, int32_t width, int32_t height)
{
    if (!ViewActivationStartPlacing(*this, frame, text, KindText))
        return;
    placementOutline = {0, 0, width + kViewActivationOutlineMargin, height + kViewActivationOutlineMargin};
}

void CDravikView::SetObjectGrid(CDravikDoc& doc, int kind, CObject* object, int grid)
{
    int16_t* number = object ? ViewActivationGridOf(kind, object) : nullptr;
    if (!number || *number == grid)
        return;
    if (kind == KindOmr) {
        *number = static_cast<int16_t>(grid);
        doc.SelectCurrentGrid(grid);
        doc.CurrentGridDescription = ViewActivationGridText(doc, grid);
        return;
    }
    // The old rectangle is repainted: no copy of the object is kept to erase
    // its feedback.
    const std::unique_ptr<CDC> dc = OpenClientDC();
    if (const RECT* before = ObjectDisplayRect(object))
        InvalidateObjectRect(*dc, before);
    ViewActivationRegrid(doc, kind, object, grid);
    if (const RECT* after = ObjectDisplayRect(object))
        InvalidateObjectRect(*dc, after);
    doc.SetModifiedFlag(true);
}

void CDravikView::SetCurrentGridByDescription(CDravikDoc& doc, const CString& description)
{
    doc.CurrentGridDescription = description.substr(0, kViewActivationGridChars);
    int grid = 0;
    for (int i = 0; i < doc.GridCount; ++i) {
        if (ViewActivationGridText(doc, i) == doc.CurrentGridDescription) {
            grid = i;
            break;
        }
    }
    const int before = doc.CurrentGridNumber;
    const OCArray<s_FormGroupElements>& members = doc.GroupMembers[0];
    if (editMode != EditMode::Selection || members.IsEmpty()) {
        if (keyboard.HasSelection())
            SetObjectGrid(doc, selectedKind, selectedObject, grid);
        else
            doc.SelectCurrentGrid(grid);
    } else {
        for (int i = static_cast<int>(members.GetSize()) - 1; i >= 0; --i)
            SetObjectGrid(doc, members[i].kind, members[i].object, grid);
    }
    if (grid != before)
        InvalidateRect(nullptr, true);
}
