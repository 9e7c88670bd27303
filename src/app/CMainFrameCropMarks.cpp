// The crop-mark commands of the frame that act on the document's job.

#include <algorithm>

#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CropMarkChoice.h"
#include "model/MeasurementTexts.h"
#include "units/value_unit.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "job/JobChangeMark.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ui/CCropMarks.h"
#include "units/Length.h"

namespace {

// Null covers both no document and a document without a job. The update handlers below test for it
// and disable their command.
CVplJob* JobOfActiveDocument(CMainFrame& frame)
{
    CView* view = nullptr;
    CDravikDoc* document = frame.GetActiveDocAndView(&view);
    return document ? document->Job : nullptr;
}

void CropMarksRedraw(CView* view)
{
    // There may be a document without a view, when the frame's default record stands in for a
    // form; then there is nothing to repaint.
    if (view)
        view->InvalidateRect(nullptr);
}

// The smaller of the job's first pair of multiple-up counts, or of the
// second pair when the first gives 0.
int CropMarksUpCount(const CVplJob& job)
{
    // With 2 rows and 3 columns the result is 2. With 0 rows and 3 columns the first pair gives 0,
    // so custom counts of 4 and 2 decide and give 2. OnUpdateEditCropMarks needs at least 1.
    const int first = std::min(job.rows, job.columns);
    return first != 0 ? first : std::min(job.customUps[0], job.customUps[1]);
}

}  // namespace

// Loads the job's marks into the dialog and, after OK, writes the choice back, marks the job
// changed if something differs, and stores the choice as default if asked. On any other answer it
// returns before writing to the job.
void CMainFrame::OnEditCropMarks()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    CVplJob* job = document ? document->Job : nullptr;
    if (!job)
        return;
    JobCropMarks& marks = job->options.cropMarks;
    // Lengths are shown in the form unit, at most millimetres.
    const uint32_t unit = std::min<uint32_t>(m_Workspace.m_Preferences.FormUnit(), 2);
    const uint32_t shownUnit = unit | kUnitMillimetreFlag;

    CCropMarks dialog(this);
    dialog.m_document = document;
    dialog.m_defaults = &m_Workspace.m_CropMarks;
    dialog.m_unit = unit;
    dialog.m_secondSideDefined = job->IsDuplex();
    if (marks.on) {
        dialog.m_horizontal = marks.horizontal;
        dialog.m_vertical = marks.vertical;
        // The dialog's page kind is the reverse of the stored value: first = 0 shows as 1. The
        // line that computes virtualPage turns it back, so both must change together.
        dialog.m_pageKind = marks.first == 0 ? 1 : 0;
    } else {
        // With the marks off, the line counts start at 0 and the page kind comes from the
        // workspace defaults. Length, offset, thickness and colour below are still read from the
        // job.
        dialog.m_horizontal = 0;
        dialog.m_vertical = 0;
        dialog.m_pageKind = m_Workspace.m_CropMarks.physical ? 1 : 0;
    }
    dialog.m_format = marks.mode != 0 ? 1 : 0;
    dialog.m_backSide = marks.third ? 1 : 0;
    dialog.m_hideTopMarks = marks.hideTopMarks ? 1 : 0;
    dialog.m_markLength = FormatMeasurement(*document, Length::FromDots(marks.length).MilliDots(), shownUnit, 0, false, false);
    dialog.m_edgeOffset = FormatMeasurement(*document, CropMarkEdgeOffsetShown(marks.edgeOffset), shownUnit, 0, false, false);
    dialog.m_thickness = CropMarkThicknessIndex(marks.thickness);
    dialog.m_colour = marks.colour;
    const bool wasOn = marks.on;
    if (dialog.DoModal() != IDOK)
        return;

    const int32_t length = ParseMeasurement(*document, dialog.m_markLength, shownUnit, 0, 0);
    const int32_t offset = ParseMeasurement(*document, dialog.m_edgeOffset, shownUnit, 0, 0);
    m_Workspace.m_JobWindow.SaveJobTreeState(document, true, false);

    // The choice is built in a copy, so that ApplyCropMarkChoice can compare it with the marks the
    // job still holds.
    JobCropMarks chosen = marks;
    chosen.horizontal = static_cast<uint16_t>(dialog.m_horizontal);
    chosen.vertical = static_cast<uint16_t>(dialog.m_vertical);
    // Clamped before the cast because the field has 16 bits: 70000 dots would otherwise wrap to
    // 4464, and -1 would become 65535.
    chosen.length = static_cast<uint16_t>(std::clamp(Length::FromMilliDots(length).Dots(), 0, 0xFFFF));
    chosen.edgeOffset = CropMarkEdgeOffsetStored(offset);
    chosen.thickness = CropMarkThicknessCode(dialog.m_thickness);
    chosen.colour = dialog.m_colour;
    const int32_t virtualPage = dialog.m_pageKind == 1 ? 0 : 1;
    const int32_t custom = dialog.m_format;
    // Compared before the four placement fields are overwritten below; afterwards the old and new
    // values would be equal and the change would go unnoticed.
    const bool placementChanged = virtualPage != marks.first || custom != marks.mode ||
                                  (dialog.m_backSide != 0) != marks.third || (dialog.m_hideTopMarks != 0) != marks.hideTopMarks;
    const CropMarkOutcome outcome = ApplyCropMarkChoice(marks, chosen);
    // The message is left out when the marks were off and the dialog leaves them off, as a missing
    // count then matters to nobody.
    if (outcome.oneCountMissing && (wasOn || dialog.m_off == 0))
        platform::ShowMessageBox(u"Horizontal or Vertical lines must be defined to enable Crop-Marks", u"", MB_OK);
    marks.first = virtualPage;
    marks.mode = custom;
    marks.third = dialog.m_backSide != 0;
    marks.hideTopMarks = dialog.m_hideTopMarks != 0;
    if (outcome.changed || placementChanged) {
        MarkJobChanged(*document);
        CropMarksRedraw(view);
    }
    if (dialog.m_setAsDefault) {
        // The placement travels separately because the copy in chosen still holds the job's
        // earlier placement values.
        const CropMarkPlacement placement{dialog.m_pageKind == 1, custom != 0, marks.third, marks.hideTopMarks};
        if (App())
            StoreCropMarkDefaults(chosen, placement, m_Workspace.m_CropMarks, App()->Profile());
    }
}

void CMainFrame::OnUpdateEditCropMarks(CCmdUI& cmdUI)
{
    const CVplJob* job = JobOfActiveDocument(*this);
    cmdUI.Enable(GetMdiTabCount() > 0 && m_Workspace.m_ProjectOpen && job &&
                 CropMarksUpCount(*job) >= 1);
}

void CMainFrame::OnRemoveCropMarks()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    CVplJob* job = document ? document->Job : nullptr;
    // Checked before asking, so the question appears only when there are marks to remove.
    if (!job || !job->options.cropMarks.on)
        return;
    if (platform::ShowMessageBox(u"Reset parameters to defaults?", u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    JobCropMarks& marks = job->options.cropMarks;
    // The counts, length, offset, thickness and colour are not touched here.
    marks.on = false;
    marks.third = true;
    marks.hideTopMarks = true;
    MarkJobChanged(*document);
    CropMarksRedraw(view);
}

void CMainFrame::OnUpdateRemoveCropMarks(CCmdUI& cmdUI)
{
    const CVplJob* job = JobOfActiveDocument(*this);
    cmdUI.Enable(job && job->options.cropMarks.on);
}

void CMainFrame::OnUpdateCropMarksOn(CCmdUI& cmdUI)
{
    const CVplJob* job = JobOfActiveDocument(*this);
    cmdUI.Enable(job != nullptr);
    // The test groups as (job && on) ? 1 : 0, so a missing job gives no check and is not
    // dereferenced.
    cmdUI.SetCheck(job && job->options.cropMarks.on ? 1 : 0);
}
