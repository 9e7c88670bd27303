// The page-margin presets of the ribbon.

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/PageMarginPresets.h"
#include "model/MeasurementTexts.h"
#include "imposition/ui/CMarginSettings.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

// Turns a ribbon command into page margins for the active document and keeps the ribbon's check
// mark in step. The command id becomes an index into kMarginCommands, -1 when it is not there, and
// that index either yields a preset or leads to the custom dialog. Both ways save the undo
// snapshot before they write margins, then mark the document modified and redraw.
int MarginCommandIndex(UINT id)
{
    for (size_t i = 0; i < std::size(kMarginCommands); ++i)
        if (kMarginCommands[i] == id)
            return static_cast<int>(i);
    return -1;
}

void MarginsUndoSnapshot(CView* view, CDravikDoc& document)
{
    // A null view, or one that is not a CDravikView, fails the cast, so the margins then change
    // without an undo step.
    if (auto* design = dynamic_cast<CDravikView*>(view))
        design->undo.SaveUndoSnapshot(document, true, true, false);
}

void MarginsRedraw(CView* view)
{
    if (view)
        view->InvalidateRect(nullptr);
}

}  // namespace

void CMainFrame::OnMarginPreset(UINT id)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    const std::optional<PageMargins> preset = MarginPreset(MarginCommandIndex(id));
    if (!document)
        return;
    // An index without preset margins ends here; index 5 among them opens the dialog, which does
    // its own snapshot, modified mark and redraw.
    if (!preset) {
        if (MarginCommandIndex(id) == 5)
            EditCustomMargins(*document);
        return;
    }
    // Choosing the margins already in force must not add an undo step or mark the document
    // modified.
    if (HasPageMargins(*document, *preset))
        return;
    MarginsUndoSnapshot(view, *document);
    if (SetPageMargins(*document, *preset)) {
        document->SetModifiedFlag(true);
        MarginsRedraw(view);
    }
}

bool CMainFrame::EditCustomMargins(CDravikDoc& document)
{
    DeferredTimerPause pause(this);
    const uint32_t unit = m_Workspace.m_Preferences.FormUnit();
    const PageMargins stored = DocumentMargins(document);
    // Both stored forms are brought to the one internal scale the texts use: 25 hundredths give 25
    // * 10 = 250, and a whole 1 gives 1000, the same as 100 hundredths.
    const int32_t scale = stored.hundredths ? 10 : 1000;
    const int32_t internal[4] = {stored.left * scale, stored.top * scale, stored.right * scale, stored.bottom * scale};
    CVplJob* job = document.Job;
    const bool withBleed = job && job->options.bleed != 0;

    CMarginSettings dialog(this);
    dialog.Left = FormatMeasurement(document, internal[0], unit, 0, false, false);
    dialog.Top = FormatMeasurement(document, internal[1], unit, 1, false, false);
    dialog.Right = FormatMeasurement(document, internal[2], unit, 0, false, false);
    dialog.Bottom = FormatMeasurement(document, internal[3], unit, 1, false, false);
    if (withBleed)
        dialog.Bleed = FormatMeasurement(document, job->options.bleed, unit, 0, false, false);
    if (dialog.DoModal() != IDOK)
        return false;

    const int32_t left = ParseMeasurement(document, dialog.Left, unit, 0, 0);
    const int32_t top = ParseMeasurement(document, dialog.Top, unit, 0, 1);
    const int32_t right = ParseMeasurement(document, dialog.Right, unit, 0, 0);
    const int32_t bottom = ParseMeasurement(document, dialog.Bottom, unit, 0, 1);
    const int32_t bleed = withBleed ? ParseMeasurement(document, dialog.Bleed, unit, 2, 0) : 0;
    // The parsed values are compared with the internal ones shown, so OK on unchanged values
    // leaves the document alone.
    const bool marginsChanged =
        left != internal[0] || top != internal[1] || right != internal[2] || bottom != internal[3];
    const bool bleedChanged = withBleed && bleed != job->options.bleed;
    if (!marginsChanged && !bleedChanged)
        return false;
    // The undo snapshot and the redraw need a view of this document. When another document is
    // active, the view just fetched is replaced by this document's first one.
    CView* view = nullptr;
    if (GetActiveDocAndView(&view) != &document)
        view = document.GetFirstView();
    MarginsUndoSnapshot(view, document);
    StorePageMargins(document, MarginsFromInternal(left, top, right, bottom));
    if (withBleed)
        job->options.bleed = bleed;
    document.SetModifiedFlag(true);
    MarginsRedraw(view);
    return true;
}

void CMainFrame::OnUpdateMarginPreset(CCmdUI& cmdUI)
{
    cmdUI.Enable(true);
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    cmdUI.SetCheck(document && CheckedMarginPreset(*document) == MarginCommandIndex(cmdUI.m_nID) ? 1 : 0);
}
