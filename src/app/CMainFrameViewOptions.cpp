// The check marks of the view options the ribbon shows: what the view draws
// is switched by the view's own commands; the frame shows the preference.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "imposition/ui/CViewPaperCuts.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"

namespace {

constexpr uint32_t kViewOptionsShowMargin = 1u << 10;  // word 0

struct ViewOptionRow {
    UINT id;
    int word;
    uint32_t bit;
};

// "Show 5th Color Margenta", "Show Ruler", "Show Grid", "Show Zero Lines", "Show Margin".
constexpr ViewOptionRow kViewOptionRows[] = {
    {ID_SHOW_MAGENTA, 2, Preferences_record::kShowFifthColourMagenta},
    {ID_SHOW_RULERS, 0, Preferences_record::kShowRuler},
    {ID_SHOW_GRID, 0, Preferences_record::kShowGrid},
    {ID_SHOW_INVISIBLE_LINES, 0, Preferences_record::kShowZeroLines},
    {ID_SHOW_MARGINS, 0, kViewOptionsShowMargin},
};

}  // namespace

void CMainFrame::OnUpdateViewOption(CCmdUI& cmdUI)
{
    const ViewOptionRow* row = nullptr;
    for (const ViewOptionRow& candidate : kViewOptionRows)
        if (candidate.id == cmdUI.m_nID)
            row = &candidate;
    if (!row)
        return;
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    const auto* design = dynamic_cast<const CDravikView*>(view);
    const bool placing = design && design->multiUpPlacementMode;
    bool enabled = !placing;
    if (row->id == ID_SHOW_GRID)
        enabled = design && !placing && document && document->GridCellWidth >= 1 && document->GridCellHeight >= 1;
    else if (row->id == ID_SHOW_MARGINS)
        enabled = true;
    cmdUI.Enable(enabled);
    bool marked = (m_Workspace.m_Preferences.OptionWords[row->word] & row->bit) != 0;
    // The in-place editor shows a ruler of its own.
    if (row->id == ID_SHOW_RULERS && design && design->editingInPlace && design->inPlaceText.inPlaceEditor.IsWindow())
        marked = design->inPlaceText.inPlaceEditor.Control().IsCommandChecked(platform::kRichCommandRuler);
    cmdUI.SetCheck(marked ? 1 : 0);
}

void CMainFrame::OnUpdateShowPaperCuts(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    const CVplJob* job = document ? document->Job : nullptr;
    // The multiple-up layout alone enables it: the job keeps no cut offsets.
    cmdUI.Enable(job && job->multiUp && job->rows > 0 && job->columns > 0);
}

void CMainFrame::OnViewPaperCuts()
{
    DeferredTimerPause pause(this);
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    const CVplJob* job = document ? document->Job : nullptr;
    // Only the cutters whose templates describe their cuts; any other job is
    // told why nothing is listed rather than left without an answer.
    const int32_t cutter = job ? document->GetCutterType(job) : 0;
    if (cutter != 5 && cutter != 9 && cutter != 10) {
        platform::ShowMessageBox(job ? u"Paper cuts are listed for a job laid out on a card cutter's template; "
                                       u"this job's template has no cut lists."
                                     : u"Paper cuts are listed for an open job; open the job first.",
                                 u"", MB_OK | MB_ICONINFORMATION);
        return;
    }
    RunViewPaperCuts(*document, *job);
}
