// What file commands and loads ask of a document's view, carried out by the
// main frame.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/DataFileState.h"
#include "model/CDravikDoc.h"
#include "platform/gdi/CDC.h"
#include "view/CDravikView.h"

namespace {

// Settles what a document's view has in progress before a file command or an output run, and
// passes data, font and load changes on to the panes, the ribbon and the view. Requests that need
// the design view find it through the document's first view and do nothing when that is no
// CDravikView.
CDravikView* FileRequestsDesignView(CDravikDoc& document)
{
    return dynamic_cast<CDravikView*>(document.GetFirstView());
}

}  // namespace

void CMainFrame::EndInPlaceEditing(CDravikDoc& document)
{
    CDravikView* view = FileRequestsDesignView(document);
    // With no edit in progress this returns before a client DC is opened.
    if (!view || !view->editingInPlace)
        return;
    const std::unique_ptr<CDC> dc = view->OpenClientDC();
    if (dc)
        view->inPlaceText.EndInPlaceTextEdit(*dc, document);
}

void CMainFrame::LeaveMultiUpPlacement(CDravikDoc& document)
{
    CDravikView* view = FileRequestsDesignView(document);
    if (view && view->multiUpPlacementMode)
        view->placementSheet.LeavePlacementMode(document);
}

void CMainFrame::PrepareViewForOutput(CView& view)
{
    auto* design = dynamic_cast<CDravikView*>(&view);
    CDravikDoc* document = design ? design->GetDravikDoc() : nullptr;
    if (!document)
        return;
    // The text being typed goes into its object before the run prints it.
    EndInPlaceEditing(*document);
    // The two are alternatives: a view in placement mode only leaves that mode here, even when its
    // designRotation is not 0.
    if (design->multiUpPlacementMode)
        design->placementSheet.LeavePlacementMode(*document);
    else if (design->designRotation != 0)
        design->rotation.ApplyDesignRotation(design->designRotation);
}

void CMainFrame::RepaintDocumentViews(CDravikDoc& document)
{
    if (CView* view = document.GetFirstView())
        view->InvalidateRect(nullptr, true);
}

void CMainFrame::EndDocumentDataDisplay(CDravikDoc& document)
{
    // Codes 3 and 2 are the ones JobFormActivated sends for a form without a data source.
    UpdateDataView(&document, 3);
    UpdateDataPane(&document, 2);
    m_Workspace.m_ProjectOpen = false;
    m_Workspace.m_DataState.jobMode = false;
}

void CMainFrame::DataFieldsChanged(CDravikDoc& document)
{
    // An output run reads its forms without touching the ribbon.
    if (!m_Workspace.OutputRunActive)
        BuildChangingFieldsDropDown(document);
}

void CMainFrame::SetRibbonFontName(std::u16string_view name)
{
    // An empty name has to clear both the combo's selection and its edit text.
    if (name.empty()) {
        ResetRibbonCombo(ID_SELECT_FONT, false);
        ClearRibbonEditText(ID_SELECT_FONT);
    } else {
        SelectRibbonComboText(ID_SELECT_FONT, name, false);
    }
}

bool CMainFrame::RewindAfterDesignLoad(CView& view, bool fieldRows)
{
    auto* design = dynamic_cast<CDravikView*>(&view);
    // A view of another type gives false, the same answer as a rewind that returned 0.
    return design && design->dataSettings.OnRewindAfterDesignLoad(fieldRows ? 1 : 0, 0) != 0;
}
