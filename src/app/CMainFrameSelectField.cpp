// The two Insert Field buttons' "Choose Field/Variable", and the ribbon's
// grid list.

#include <algorithm>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "core/TextConversion.h"
#include "data/ui/CFieldList.h"
#include "data/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "model/Grids.h"

namespace {

constexpr size_t kSelectFieldNameChars = 132;
constexpr int kMaxListedGrids = 160;
constexpr size_t kGridTextChars = 64;

bool HasData(const CDravikDoc& document)
{
    return !document.DataState.dataFileName.empty() || document.DataState.dataFile != nullptr;
}

}  // namespace

void CMainFrame::OnSelectField()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document)
        return;
    const OCArray<dataTable>& rows = document->DataState.fields.rows;
    CFieldList dialog;
    dialog.document = document;
    dialog.mainFrame = this;
    dialog.chosenName = m_Workspace.m_CurrentFieldName;
    dialog.showSystemVariables = rows.GetSize() == 0 || (rows[0].flags & kRowSystemVariable) || m_Workspace.m_ShowAllFields;
    const int result = dialog.DoModal();
    m_Workspace.m_ShowAllFields = dialog.showSystemVariables != 0;
    if (result != IDOK || dialog.chosenName.empty()) {
        // TODO(view): the data-box tool goes back to the selection tool.
        return;
    }
    m_Workspace.m_CurrentFieldName = dialog.chosenName.substr(0, kSelectFieldNameChars);
    const std::string narrow = NarrowFromWideForDocument(*document, m_Workspace.m_CurrentFieldName, kSelectFieldNameChars);
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (RowName(rows[i]) != narrow)
            continue;
        // TODO(view): with the in-place editor open the reference is typed
        // into it; otherwise the view begins placing a data box.
        HighlightDataField(*document, &rows[i]);
        return;
    }
}

void CMainFrame::OnUpdateSelectField(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    // TODO(view): disabled while field placement is blocked or the view
    // shows the imposition; marked while the data-box tool is on.
    cmdUI.Enable(document && HasData(*document));
}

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
    if (previous >= 0 && previous < count)
        SelectRibbonComboItem(ID_GRID_SELECTION, previous);
    m_GridListBuilt = true;
    return true;
}
