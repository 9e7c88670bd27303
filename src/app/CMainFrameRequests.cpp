// What the engine asks of the windows, carried out by the main frame.

#include "app/ArchiveCommands.h"
#include "app/CFileOpenDlg.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/StatusPaneTexts.h"
#include "platform/ui/Messages.h"
#include "data/ui/ScanProgressDialog.h"
#include "data/ui/WalkProgressDialog.h"
#include "platform/gdi/CDC.h"
#include "pdf/run/ui/OutputFileDialog.h"
#include "pdf/run/ui/RunProgressDialog.h"
#include "view/CDravikView.h"

namespace {

// Carries out the engine's requests on the ribbon, the dialogs, the views and the status bar. List
// requests are translated from a RibbonList value to a command id and passed to the frame's combo
// routines. Progress windows are returned as owned interface objects, and file-name questions
// return an empty optional on cancel. Requests about a view act only on a CDravikView, so another
// kind of view is left alone.
constexpr UINT kImageListCombo = 33327;
constexpr UINT kSelectionPositionPane = 501;
constexpr UINT kSelectionSizePane = 502;

// DataFile leaves the switch for the final return, which also serves a value that no case names.
UINT RibbonListId(RibbonList list)
{
    switch (list) {
    case RibbonList::Images:
        return kImageListCombo;
    case RibbonList::FrontForm:
        return ID_FRONT_BACKGROUND_FORM;
    case RibbonList::BackForm:
        return ID_BACK_BACKGROUND_FORM;
    case RibbonList::DataFile:
        break;
    }
    return IDC_DATA_FILENAME;
}

}  // namespace

void CMainFrame::FillRibbonList(RibbonList list, const CStringArray& items)
{
    FillRibbonCombo(RibbonListId(list), items);
}

CString CMainFrame::GetRibbonListText(RibbonList list)
{
    return GetRibbonComboText(RibbonListId(list));
}

void CMainFrame::SelectRibbonListText(RibbonList list, std::u16string_view text)
{
    // Case is ignored in the match, and a text not yet in the list is appended by
    // SelectRibbonComboText before it is selected.
    SelectRibbonComboText(RibbonListId(list), text, true);
}

int CMainFrame::NoteTabCount()
{
    // The count is remembered in the frame as well as returned.
    m_TabsSeen = GetMdiTabCount();
    return m_TabsSeen;
}

std::unique_ptr<WalkProgress> CMainFrame::OpenWalkProgress(const WalkProgressRequest& request)
{
    // The caller owns the returned object and ends its life; the frame keeps no pointer to it.
    return std::make_unique<DialogWalkProgress>(request);
}

std::unique_ptr<DataScanProgress> CMainFrame::OpenScanProgress()
{
    return std::make_unique<DialogScanProgress>();
}

std::unique_ptr<RunProgress> CMainFrame::OpenRunProgress(const CString& title, int range)
{
    return std::make_unique<DialogRunProgress>(title, range);
}

std::optional<CString> CMainFrame::AskOutputFileName(const CString& proposal)
{
    // The free function works on the path in place, so it gets a copy and the proposal stays
    // unchanged. The :: is needed because the member of the same name hides it.
    CString path = proposal;
    if (!::AskOutputFileName(path, this))
        return std::nullopt;
    return path;
}

std::optional<SaveAsChoice> CMainFrame::AskSaveAsFileName(const CString& proposed, const CString& filter,
                                                          std::u16string_view title)
{
    CFileSaveAsDlg dialog(proposed, filter, this);
    dialog.SetFilterIndex(1);
    dialog.SetTitle(CString(title));
    if (dialog.DoModal() != IDOK)
        return std::nullopt;
    // The names and the archive choice are read from the dialog object only after OK.
    return SaveAsChoice{dialog.GetPathName(), dialog.GetFileExt(), dialog.GetFileTitle(),
                        dialog.m_ArchiveResources != 0};
}

void CMainFrame::SaveToArchive(const CString& extraFile)
{
    ::SaveToArchive(*this, extraFile);
}

void CMainFrame::InvalidateObjectRect(CView& view, CDC& dc, const RECT* rect)
{
    if (auto* design = dynamic_cast<CDravikView*>(&view))
        design->InvalidateObjectRect(dc, rect);
}

void CMainFrame::InvalidatePageArea(CView& view, const RECT& area, int marginPixels)
{
    auto* design = dynamic_cast<CDravikView*>(&view);
    // One null test then covers both a view of another kind and a design view without a document.
    const CDravikDoc* doc = design ? design->GetDravikDoc() : nullptr;
    if (!doc)
        return;
    CDC dc;
    // The device context needs the view's mapping before LPtoDP can turn design units into pixels;
    // the rotation comes earlier still, while the area is in design units.
    design->OnPrepareDC(dc);
    RECT shown = area;
    design->rotation.DesignRectToDisplayOrdered(*doc, shown);
    CRect pixels(shown);
    pixels.NormalizeRect();
    dc.LPtoDP(&pixels);
    // The mapping can turn an edge pair round, so the rectangle is put in order again; inflating a
    // reversed one would shrink it.
    pixels.NormalizeRect();
    // Added after the conversion, the margin is the same number of pixels at any zoom.
    pixels.InflateRect(marginPixels, marginPixels);
    design->InvalidateRect(&pixels, true);
}

bool CMainFrame::ShowsFieldNames(const CView& view) const
{
    const auto* design = dynamic_cast<const CDravikView*>(&view);
    return design && design->fieldNamesShown;
}

void CMainFrame::ShowSelectionStatus(const std::optional<SelectionStatus>& status)
{
    StatusPane* position = m_StatusBar.FindPane(kSelectionPositionPane);
    StatusPane* size = m_StatusBar.FindPane(kSelectionSizePane);
    // Either pane may be missing. No status empties the text, a ready-made text is taken as it is,
    // and otherwise the text is built from the numbers.
    if (position)
        position->text = !status ? CString()
                         : !status->positionText.empty() ? status->positionText
                                                          : SelectionPositionText(status->x, status->y);
    if (size)
        size->text = !status ? CString()
                     : !status->sizeText.empty() ? status->sizeText
                                                 : SelectionSizeText(status->width, status->height);
    SetStatusPaneText(0, status ? status->kindText : CString());
}
