// The two Insert Field buttons' "Choose Field/Variable", and the ribbon's
// grid list.

#include <algorithm>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/FormObjectBehaviour.h"
#include "model/TextConversion.h"
#include "data/ui/CFieldList.h"
#include "data/DataBoxMerge.h"
#include "data/DocumentRecord.h"
#include "model/dataTable.h"
#include "model/CFormDataBox.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "model/Grids.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"

namespace {

// Serves twice in OnSelectField: it cuts the remembered name, and it is the limit passed when that
// name is narrowed for comparison with the row names.
constexpr size_t kSelectFieldNameChars = 132;
constexpr int kMaxListedGrids = 160;
constexpr size_t kGridTextChars = 64;

// A file name alone is enough, even with no data file object present, and so is the object without
// a name.
bool HasData(const CDravikDoc& document)
{
    return !document.DataState.dataFileName.empty() || document.DataState.dataFile != nullptr;
}

// The runs a data box keeps for the design (its displayed ones until a
// record was merged).
OCArray<text_data_record>& SelectFieldStoredRuns(CFormDataBox& box) { return box.runs; }

}  // namespace

// Runs the field dialog, remembers the chosen name and looks for its row. A match is either typed
// into an open in-place editor or starts placing a data box; the dialog's system variable setting
// is kept for the next time.
void CMainFrame::OnSelectField()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document)
        return;
    const OCArray<dataTable>& rows = document->DataState.fields.rows.Rows();
    CFieldList dialog;
    dialog.document = document;
    dialog.mainFrame = this;
    dialog.chosenName = m_Workspace.m_CurrentFieldName;
    // The size test must come first, since rows[0] does not exist in an empty list. Only the first
    // row is checked for the system variable flag.
    dialog.showSystemVariables = rows.GetSize() == 0 || (rows[0].flags & kRowSystemVariable) || m_Workspace.m_ShowAllFields;
    const int result = dialog.DoModal();
    // Saved before the result is looked at, so the setting survives a cancelled dialog.
    m_Workspace.m_ShowAllFields = dialog.showSystemVariables != 0;
    auto* design = dynamic_cast<CDravikView*>(view);
    // On cancel or an empty choice the remembered name stays as it was, and a view still in the
    // data field tool goes back to selecting.
    if (result != IDOK || dialog.chosenName.empty()) {
        if (design && design->toolMode == ViewTools::kToolDataField)
            design->tools.ReturnToSelectTool();
        return;
    }
    m_Workspace.m_CurrentFieldName = dialog.chosenName.substr(0, kSelectFieldNameChars);
    const std::string narrow = NarrowFromWideForDocument(*document, m_Workspace.m_CurrentFieldName, kSelectFieldNameChars);
    // The first row with the name wins, as each path below returns. If no row matches, only the
    // remembered name has changed.
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (RowName(rows[i]) != narrow)
            continue;
        // An open editor takes the field as text, so no box placement starts and the row is not
        // highlighted here.
        if (design && design->editingInPlace && design->inPlaceText.inPlaceEditor.IsWindow()) {
            InsertFieldReferenceIntoEditor(*design, *document, i);
            return;
        }
        if (design) {
            design->tools.BeginDataBoxPlacement();
            design->SetFocus();
        }
        HighlightDataField(*document, &rows[i]);
        return;
    }
}

void CMainFrame::OnUpdateSelectField(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    const auto* design = dynamic_cast<const CDravikView*>(view);
    // No record Part names the document's field-placement block flag, so
    // only the imposition keeps fields off the page.
    cmdUI.Enable(document && HasData(*document) && !(design && design->multiUpPlacementMode));
    // This is the same tool mode that OnSelectField leaves when its dialog is cancelled.
    cmdUI.SetCheck(design && design->toolMode == ViewTools::kToolDataField);
}

// Rebuilds the ribbon's grid list and restores the selection by position. Frozen lists, or an open
// project whose document has no grids, leave the list and m_GridListBuilt untouched; the result is
// true either way.
bool CMainFrame::FillGridCombo(CDravikDoc& document)
{
    if (m_Workspace.m_FreezeLists || (m_Workspace.m_ProjectOpen && document.GridCount <= 0))
        return true;
    int previous = -1;
    GetRibbonComboTextAndIndex(ID_GRID_SELECTION, previous);
    CStringArray items;
    const int count = std::min<int>(document.GridCount, kMaxListedGrids);
    for (int i = 0; i < count; ++i)
        items.push_back(FormatGridDescription(document, i).substr(0, kGridTextChars));
    FillRibbonCombo(ID_GRID_SELECTION, items);
    // The old position may lie past the new end: with position 5 selected and only 3 grids left,
    // nothing is reselected.
    if (previous >= 0 && previous < count)
        SelectRibbonComboItem(ID_GRID_SELECTION, previous);
    m_GridListBuilt = true;
    return true;
}

void CMainFrame::OnSelectedFieldNames()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    // The kind test must pass before the cast below, because the cast itself checks nothing.
    if (!document || !design || !IsDataBoxKind(design->selectedKind) || !design->selectedObject)
        return;
    auto& box = *static_cast<CFormDataBox*>(design->selectedObject);
    const CString text = GetRibbonEditText(ID_DATA_SELECTED);
    // The text goes into the box's one stored run, whatever font draws it.
    OCArray<text_data_record>& stored = SelectFieldStoredRuns(box);
    // Boxes with no run or several runs are left alone. Unchanged text also stops here, so the
    // document is not marked modified for nothing.
    if (stored.GetSize() != 1 || stored[0].text == text)
        return;
    box.fieldReference = text;
    stored[0].text = text;
    // The two lengths must change together with the text: "Name" gives 4 and 5.
    stored[0].length = static_cast<uint16_t>(text.size());
    stored[0].lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    // The merge comes after the run and its lengths are updated, so that it works from the new
    // text.
    DocumentRecord record(*document, m_Workspace);
    MergeDataIntoDataBox(record.Fields(), record.Conditions(), document->WindowMerged(), box, false);
    document->SetModifiedFlag();
}

void CMainFrame::OnUpdateSelectedFieldNames(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    auto* design = dynamic_cast<CDravikView*>(view);
    bool one = false;
    // The pointers are tested before the group, and an object is considered only while the first
    // group is empty. Otherwise the command stays disabled.
    if (document && design && design->selectedObject && document->GroupMembers[0].IsEmpty()) {
        // The selected kind decides which class the object is cast to, so kind and object must
        // always describe the same selection.
        if (IsPlainTextKind(design->selectedKind))
            one = static_cast<const CFormText*>(design->selectedObject)->runs.GetSize() == 1;
        else if (IsDataBoxKind(design->selectedKind))
            one = SelectFieldStoredRuns(*static_cast<CFormDataBox*>(design->selectedObject)).GetSize() == 1;
    }
    cmdUI.Enable(one);
}
