// Placement mode of the design view: the whole press sheet shown in place of
// the page, its ups moved, added and turned by hand, and the commands that
// arm the crease and perforation tools on it.

#include <algorithm>

#include "model/MeasurementValues.h"
#include "data/RecordWalk.h"
#include "imposition/CustomPlacement.h"
#include "imposition/ui/CViewPaperCuts.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DesignPageSize.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CDC.h"
#include "platform/strings/StringTable.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Sheet and up sizes are kept in milli-dots, a thousandth of a dot, so 2550000 by 3300000 stands
// for 2550 by 3300 dots. The pair is the fallback when no page code is given.
constexpr int32_t kPlacementModeLetterWidth = 2550000;
constexpr int32_t kPlacementModeLetterHeight = 3300000;
constexpr uint32_t kPlacementModePaperUndefined = 15286;
constexpr uint32_t kPlacementModeToCustom = 15518;
constexpr uint32_t kPlacementModeNoRoom = 15519;
constexpr uint32_t kPlacementModeTip = 61285;
constexpr uint32_t kPlacementModeTipTitle = 24046;
constexpr uint32_t kPlacementModeInstructionsHidden = 1u << 0;  // option word 3
// Lives in the document's page setup flags, not in an option word; it mirrors bit 1 of the
// orientation, as kPortrait mirrors bit 0.
constexpr uint32_t kPlacementModeOrientationCopy = 1u << 30;
constexpr UINT kPlacementModeKeyEscape = 27;
constexpr UINT kPlacementModeKeyDelete = 46;
constexpr uint32_t kPlacementModeVoruVod = 5;

// The data record the view shows.
int PlacementModeShownRecord()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_RecordWalk.lastLoadedRecord : -1;
}

bool PlacementModeProjectOpen()
{
    const Workspace* workspace = GetWorkspace();
    return workspace && workspace->m_ProjectOpen;
}

// Saves the job's state ahead of an edit, so it has to run before the grid or the free positions
// are stored; afterwards it would save the edited job. Without an open job it does nothing.
void PlacementModeSnapshot(CDravikDoc& doc)
{
    Workspace* workspace = GetWorkspace();
    if (workspace && workspace->JobOpen)
        workspace->m_JobWindow.SaveJobTreeState(&doc, true, false);
}

// A value that is already resolved is taken as it stands; otherwise it is worked out against the
// document. Callers still have to handle a result of 0.
int32_t PlacementModeResolved(CDravikDoc& doc, const value_unit& v)
{
    return v.IsResolved() ? v.value : ResolveValueUnit(doc, v);
}

// Builds the working grid from the sheet geometry rather than from the job's own fields.
// PlacementModeStoreGrid is the way back.
PlacementGrid PlacementModeGridOf(const CVplJob& job, const ImpositionSheetGeometry& g)
{
    PlacementGrid grid;
    grid.sheetWidth = g.sheetWidth;
    grid.sheetHeight = g.sheetHeight;
    grid.upWidth = g.upWidth;
    grid.upHeight = g.upHeight;
    grid.marginLeft = g.marginLeft;
    grid.marginTop = g.marginTop;
    grid.marginRight = g.marginRight;
    grid.marginBottom = g.marginBottom;
    // The stored gap is converted with the up size and bleed before use, and
    // PlacementModeStoreGrid later writes the converted figure back into the job.
    grid.gapH = ImpositionGapOfStored(g.gapH, g.upWidth, g.bleed);
    grid.gapV = ImpositionGapOfStored(g.gapV, g.upHeight, g.bleed);
    // A job with 0 rows or columns counts as a grid of one, so the grid code gets at least a
    // single up.
    grid.rows = std::max<int32_t>(g.rows, 1);
    grid.columns = std::max<int32_t>(g.columns, 1);
    grid.numberedDown = g.numberedDown;
    grid.reversed = g.reversed;
    // The job keeps no start value of its own that a new row or column moves.
    (void)job;
    return grid;
}

// Writes back margins, gaps and counts only; sheet size, up size and numbering direction are
// inputs that a placement edit leaves alone. The document's modified flag is left to the caller.
void PlacementModeStoreGrid(CVplJob& job, const PlacementGrid& grid)
{
    JobMultiUpSettings& m = job.sheet.multiUp;
    // The order of measures is fixed: left, top, right, bottom, then horizontal and vertical gap.
    // PlacementModeCutLinesAllowed reads the first four as margins.
    m.measures[0] = grid.marginLeft;
    m.measures[1] = grid.marginTop;
    m.measures[2] = grid.marginRight;
    m.measures[3] = grid.marginBottom;
    m.measures[4] = grid.gapH;
    m.measures[5] = grid.gapV;
    m.rows = static_cast<int16_t>(grid.rows);
    m.columns = static_cast<int16_t>(grid.columns);
    // The counts are held twice, in the sheet settings and in the job itself, and both must agree.
    job.rows = m.rows;
    job.columns = m.columns;
    job.changed = true;
}

// The three lists run in parallel: entry i of x, y and rotations belongs to up i, and
// selectedPlacementItem uses that same index.
FreePositions PlacementModeFreeOf(const CVplJob& job)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    FreePositions p;
    p.x = m.positions[0];
    p.y = m.positions[1];
    p.rotations = m.orientations;
    return p;
}

// Stores all three lists together so that they keep equal meaning per index. It marks the job as
// changed, but the document's modified flag is set by the commands.
void PlacementModeStoreFree(CVplJob& job, const FreePositions& p)
{
    JobMultiUpSettings& m = job.sheet.multiUp;
    m.positions[0] = p.x;
    m.positions[1] = p.y;
    m.orientations = p.rotations;
    job.changed = true;
}

}  // namespace

// Turns the job's grid into free positions and turns, in the order its ups
// are numbered.
void ConvertMultiUpToCustom(CVplJob& job, const ImpositionSheetGeometry& geometry, uint32_t rotation)
{
    JobMultiUpSettings& m = job.sheet.multiUp;
    // Only differing options mean reversed; with both set or both clear the grid is in normal
    // order.
    const bool reversed = m.options[0] != m.options[1];
    // A job that already has its position list, with no placement flag and no reversal, is left
    // untouched, so hand-made positions are not overwritten by a second call.
    if (m.positionList && !m.placement[0] && !reversed)
        return;
    PlacementGrid grid = PlacementModeGridOf(job, geometry);
    // The positions are computed while the grid still has its real row and column counts, before
    // those are reset below.
    const FreePositions positions = ConvertGridToFreePositions(grid, rotation);
    PlacementModeStoreFree(job, positions);
    m.positionList = true;
    job.customPlacement = true;
    job.multiUp = true;
    m.placement[0] = false;
    // Clearing these, along with the placement flag, makes the early test at the top succeed the
    // next time this job is passed in.
    m.options[0] = m.options[1] = false;
    // The ups now come from the position list, so the grid shrinks to one by one; a job of 2 rows
    // and 3 columns ends with both counts at 1.
    m.rows = m.columns = 1;
    job.rows = job.columns = 1;
}

void ViewPlacementSheet::ShowCreasePerforationTip()
{
    // Without a workspace the tip is still shown, but there is nowhere to remember the check box,
    // so it will appear again.
    Workspace* workspace = GetWorkspace();
    if (workspace && (workspace->m_Preferences.OptionWords[3] & kPlacementModeInstructionsHidden))
        return;
    platform::MessageBoxRequest request;
    request.text = platform::LoadString(kPlacementModeTip);
    request.caption = platform::LoadString(kPlacementModeTipTitle);
    request.icon = platform::MessageIcon::Information;
    request.buttons = platform::ButtonsOfStyle(MB_OK);
    request.checkBoxText = u"Don't show this again";
    if (platform::ShowMessageBox(request).checked && workspace)
        workspace->m_Preferences.OptionWords[3] |= kPlacementModeInstructionsHidden;
}

// Only arms the tool. In placement mode the flag belongs to this class; on the normal page the
// view's mouse tracking holds it.
void ViewPlacementSheet::OnAddCrease()
{
    if (view_.multiUpPlacementMode)
        placementCreaseArmed = true;
    else
        view_.mouseTracking.creasePlacing = true;
    // Cleared in both cases, so a crease and a perforation are not armed on the sheet together.
    placementPerforationArmed = false;
    ShowCreasePerforationTip();
}

void ViewPlacementSheet::OnAddPerforation()
{
    if (view_.multiUpPlacementMode)
        placementPerforationArmed = true;
    else
        view_.mouseTracking.perforationPlacing = true;
    placementCreaseArmed = false;
    ShowCreasePerforationTip();
}

namespace {

// A VoruVod job with a template number and a grid or margins to put lines in.
bool PlacementModeCutLinesAllowed(const CVplJob* job)
{
    // The null test here is what lets the update handlers dereference the job after their &&
    // operator.
    if (!job || job->sheet.templ.number != kPlacementModeVoruVod || job->sheet.templ.minor == 0)
        return false;
    const JobMultiUpSettings& m = job->sheet.multiUp;
    // One row by one column is grid enough if multi-up is on. With it off, a single margin above 0
    // suffices; the gaps in measures[4] and [5] do not count.
    const bool grid = job->multiUp && m.rows > 0 && m.columns > 0;
    return grid || m.measures[0] > 0 || m.measures[1] > 0 || m.measures[2] > 0 || m.measures[3] > 0;
}

// The update handlers for the cut line commands ask the frame for its job, so they need no
// document, unlike the commands that go through PlacementJob.
const CVplJob* PlacementModeFrameJob()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? workspace->m_JobWindow.job : nullptr;
}

}  // namespace

void ViewPlacementSheet::OnUpdateAddCrease(CCmdUI& cmdUI)
{
    const CVplJob* job = PlacementModeFrameJob();
    // The command goes grey once the list holds kImpositionMaxCreases entries. List 0 holds the
    // creases, list 1 the perforations.
    cmdUI.Enable(PlacementModeCutLinesAllowed(job) &&
                 static_cast<int>(job->options.cutterLists[0].size()) < kImpositionMaxCreases);
}

void ViewPlacementSheet::OnUpdateAddPerforation(CCmdUI& cmdUI)
{
    const CVplJob* job = PlacementModeFrameJob();
    cmdUI.Enable(PlacementModeCutLinesAllowed(job) &&
                 static_cast<int>(job->options.cutterLists[1].size()) < kImpositionMaxPerforations);
}

void ViewPlacementSheet::OnMultiUpEditor()
{
    view_.jobCommands.OnMultiUpSettings();
}

void ViewPlacementSheet::OnViewPaperCuts()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    if (CVplJob* job = PlacementJob(*doc))
        RunViewPaperCuts(*doc, *job);
}

void ViewPlacementSheet::OnUpdateToggleMultiUpPlacement(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    const CVplJob* job = doc ? PlacementJob(*doc) : nullptr;
    const bool defined = job && (job->pageSetup.flags & MultiUpSettings_record::kPageCodeGiven) != 0;
    // Needs an open project, a job with a page code, and either multi-up or flex mode. Editing in
    // place blocks the command until it ends.
    cmdUI.Enable(PlacementModeProjectOpen() && defined && (job->multiUp || job->flexMode) && !view_.editingInPlace);
    cmdUI.SetCheck(view_.multiUpPlacementMode ? 1 : 0);
}

void ViewPlacementSheet::OnToggleMultiUpPlacement()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    // Leaving is tested first and does not ask for an open project, so the mode can be ended even
    // when the project has closed in the meantime.
    if (view_.multiUpPlacementMode)
        LeavePlacementMode(*doc);
    else if (PlacementModeProjectOpen())
        EnterPlacementMode(*doc);
}

void ViewPlacementSheet::CancelPlacementTracking()
{
    // Conditional text, conditional image and barcode placing are broken off and the select tool
    // comes back; any other tool stays chosen.
    if (view_.toolMode == ViewTools::kToolConditionalText || view_.toolMode == ViewTools::kToolConditionalImage ||
        view_.mouseTracking.barcodePlacing) {
        view_.mouseTracking.barcodePlacing = false;
        view_.tools.ReturnToSelectTool();
    }
    view_.mouseTracking.dragPending = false;
    view_.mouseTracking.mouseCaptured = false;
    placementUpMoving = false;
    // Comes last so that the cursor is worked out from the tool and flags as they are now.
    view_.cursors.UpdateCursor();
}

// Takes width and height in milli-dots and in either order, since the orientation alone decides
// which side is the longer one. It serves both the sheet on entering and the page on leaving.
void ViewPlacementSheet::SetPageOrientationAndSize(CDravikDoc& doc, int32_t width, int32_t height, uint32_t orientation)
{
    uint32_t& flags = doc.PageSetup.flags;
    doc.PageSetup.SetOrientation(orientation);
    // Both flag bits are cleared before being set from the orientation, so nothing remains of the
    // previous one. Orientation 3 sets both, orientation 2 only the copy bit.
    flags = (flags & ~(MultiUpSettings_record::kPortrait | kPlacementModeOrientationCopy)) |
            ((orientation & 1) ? MultiUpSettings_record::kPortrait : 0u) |
            ((orientation & 2) ? kPlacementModeOrientationCopy : 0u);
    const int32_t longer = MilliDotsToDots(std::max(width, height));
    const int32_t shorter = MilliDotsToDots(std::min(width, height));
    // Odd orientations stand upright: 2550000 by 3300000 gives 2550 by 3300 dots for orientation 1
    // or 3, and 3300 by 2550 for 0 or 2.
    doc.DesignPageSize = (orientation & 1) ? SIZE{shorter, longer} : SIZE{longer, shorter};
    view_.zoomScroll.SetScrollSizesFromPage(doc);
}

// The size of one up is the document's own page. The page code flags choose the source: none given
// takes the fallback size, a set one the exact measures, otherwise the size in dots.
void ViewPlacementSheet::SetUpSizeFromDocument(CDravikDoc& doc)
{
    const MultiUpSettings_record& r = doc.PageSetup;
    // Milli-dots, despite the name, converted from the record's whole dots so that they can stand
    // in for the exact measures below.
    const int32_t dotsWidth = Length::FromDots(r.pageWidthDots).MilliDots();
    const int32_t dotsHeight = Length::FromDots(r.pageHeightDots).MilliDots();
    if ((r.flags & MultiUpSettings_record::kPageCodeGiven) == 0) {
        placementUpWidth = kPlacementModeLetterWidth;
        placementUpHeight = kPlacementModeLetterHeight;
    } else if (r.flags & MultiUpSettings_record::kPageCodeSet) {
        const int32_t w = PlacementModeResolved(doc, r.pageWidth);
        const int32_t h = PlacementModeResolved(doc, r.pageHeight);
        // Each side falls back on its own, so a width that resolves to 0 does not discard a good
        // height.
        placementUpWidth = w > 0 ? w : dotsWidth;
        placementUpHeight = h > 0 ? h : dotsHeight;
    } else {
        placementUpWidth = dotsWidth;
        placementUpHeight = dotsHeight;
    }
}

// Puts aside what the mode will change, then swaps the document's page for the press sheet.
// LeavePlacementMode undoes these steps, so anything newly changed here needs its counterpart
// there.
void ViewPlacementSheet::EnterPlacementMode(CDravikDoc& doc)
{
    // Has to be read before the rotation is reset to 0, or leaving could not restore it.
    placementSavedRotation = view_.designRotation;
    if (view_.designRotation != 0)
        view_.rotation.SetDesignRotation(0);
    CancelPlacementTracking();
    {
        // The braces give the client DC back as soon as the selection is dropped, before the
        // layout of the view changes.
        const std::unique_ptr<CDC> dc = view_.OpenClientDC();
        view_.mouseTracking.DeselectObject(*dc, view_.selectedObject);
    }
    // The sheet needs the room: rulers and data window go while the mode lasts.
    const Workspace* workspace = GetWorkspace();
    // OnShowRulers works as a toggle, so this records whether the mode itself hid the rulers.
    // Leaving toggles them again only in that case, and rulers that were off stay off.
    placementHidRulers = workspace && (workspace->m_Preferences.OptionWords[0] & Preferences_record::kShowRuler);
    if (placementHidRulers)
        view_.selectionFormat.OnShowRulers();
    placementHidDataWindow = view_.delimitedDataWindowShown || view_.lineDataWindowShown;
    if (placementHidDataWindow)
        view_.recordDisplay.OnViewDataWindow();
    ResetImpositionSelection();
    // Compared on leaving, to find out whether another record was loaded meanwhile.
    placementSavedRecord = PlacementModeShownRecord();
    CVplJob* job = PlacementJob(doc);
    // Width 0 marks a sheet that is not yet measured. LeavePlacementMode puts it back to 0, so the
    // next entry reads the job afresh.
    if (placementSheetWidth == 0) {
        if (job && (job->pageSetup.flags & MultiUpSettings_record::kPageCodeGiven)) {
            const int32_t w = PlacementModeResolved(doc, job->pageSetup.pageWidth);
            const int32_t h = PlacementModeResolved(doc, job->pageSetup.pageHeight);
            placementSheetWidth = w != 0 ? w : Length::FromDots(job->pageSetup.pageWidthDots).MilliDots();
            placementSheetHeight = h != 0 ? h : Length::FromDots(job->pageSetup.pageHeightDots).MilliDots();
        } else {
            placementSheetWidth = kPlacementModeLetterWidth;
            placementSheetHeight = kPlacementModeLetterHeight;
        }
        // The shown page size and its orientation must be taken before SetPageOrientationAndSize
        // overwrites them with those of the sheet; they are what leaving puts back.
        const SIZE shown = DisplayedPageSize(doc);
        placementDisplayedWidth = Length::FromDots(shown.cx).MilliDots();
        placementDisplayedHeight = Length::FromDots(shown.cy).MilliDots();
        placementPageOrientation = doc.PageSetup.Orientation();
        // A fixed orientation in the job wins. Otherwise the shape decides, with a square sheet
        // counting as upright: 2550000 wide and 3300000 high gives 1.
        if (job && (job->pageSetup.flags & MultiUpSettings_record::kOrientationFixed))
            placementSheetOrientation = job->pageSetup.Orientation();
        else
            placementSheetOrientation = placementSheetHeight >= placementSheetWidth ? 1 : 0;
        SetUpSizeFromDocument(doc);
    }
    // Kept in dots exactly as it was, because rebuilding it from the displayed size and
    // orientation need not give the same page.
    placementSavedPageSize = doc.DesignPageSize;
    view_.multiUpPlacementMode = true;
    SetPageOrientationAndSize(doc, placementSheetWidth, placementSheetHeight, placementSheetOrientation);
    view_.zoomScroll.ZoomToFit();
}

void ViewPlacementSheet::LeavePlacementMode(CDravikDoc& doc)
{
    // This call restores the orientation flags; the size it computes is replaced right afterwards
    // by the saved one.
    SetPageOrientationAndSize(doc, placementDisplayedWidth, placementDisplayedHeight, placementPageOrientation);
    // A page that took its size from its record does so again.
    doc.DesignPageSize = placementSavedPageSize;
    view_.multiUpPlacementMode = false;
    placementCreaseArmed = placementPerforationArmed = false;
    // Runs after the saved size is back, and only if a data file is in use and the shown record
    // changed during the mode.
    if (!doc.DataState.dataFileName.empty() && PlacementModeShownRecord() != placementSavedRecord)
        doc.RefreshPageForRecord();
    placementTemplateForm.reset();
    placementTemplateFormPath.clear();
    placementUps.clear();
    ResetImpositionSelection();
    if (placementHidRulers)
        view_.selectionFormat.OnShowRulers();
    if (placementHidDataWindow)
        view_.recordDisplay.OnViewDataWindow();
    placementHidRulers = placementHidDataWindow = false;
    // Marks the sheet as unmeasured for EnterPlacementMode.
    placementSheetWidth = placementSheetHeight = 0;
    if (placementSavedRotation != 0)
        view_.rotation.SetDesignRotation(placementSavedRotation);
    // The scroll sizes set at the start of this method were based on a page size, and perhaps a
    // rotation, that has changed since, so they are computed again before fitting.
    view_.zoomScroll.SetScrollSizesFromPage(doc);
    view_.zoomScroll.ZoomToFit();
}

// Reads the sheet and up sizes again from the job and document. True means the caller may go on,
// even if nothing was refreshed; false means the user was told that the paper is undefined and the
// mode was switched off.
bool ViewPlacementSheet::RefreshPlacementSheet(CDravikDoc& doc)
{
    Workspace* workspace = GetWorkspace();
    const CVplJob* frameJob = workspace ? workspace->m_JobWindow.job : nullptr;
    // A frame job that already lists turns for its ups keeps the sizes in use.
    if (!frameJob || !frameJob->sheet.multiUp.orientations.empty())
        return true;
    const CVplJob* job = PlacementJob(doc);
    if (!job || (job->pageSetup.flags & MultiUpSettings_record::kPageCodeGiven) == 0) {
        platform::ShowMessageBox(platform::LoadString(kPlacementModePaperUndefined), CString(), MB_OK);
        view_.multiUpPlacementMode = false;
        return false;
    }
    // The sheet as exactly as the job keeps it, as the output run takes it.
    const int32_t w = PlacementModeResolved(doc, job->pageSetup.pageWidth);
    const int32_t h = PlacementModeResolved(doc, job->pageSetup.pageHeight);
    placementSheetWidth = w > 0 ? w : Length::FromDots(job->pageSetup.pageWidthDots).MilliDots();
    placementSheetHeight = h > 0 ? h : Length::FromDots(job->pageSetup.pageHeightDots).MilliDots();
    // The sheet's current orientation is passed on, so a turn made with OnRotateMultiUpPage
    // survives the refresh.
    SetPageOrientationAndSize(doc, placementSheetWidth, placementSheetHeight, placementSheetOrientation);
    SetUpSizeFromDocument(doc);
    return true;
}

void ViewPlacementSheet::FitPlacementSheet(CDravikDoc& doc)
{
    // The rotation goes first because the scroll sizes and the fit follow from the view as it then
    // stands.
    if (view_.designRotation != 0)
        view_.rotation.SetDesignRotation(0);
    view_.zoomScroll.SetScrollSizesFromPage(doc);
    view_.zoomScroll.ZoomToFit();
}

void ViewPlacementSheet::FinishPlacementUpMove(CDravikDoc& doc)
{
    CVplJob* job = PlacementJob(doc);
    const size_t index = static_cast<size_t>(view_.selectedPlacementItem);
    // The item must be an up and must lie within the list last built; the cast above would turn a
    // negative item into a huge index, which the size test rejects.
    if (!job || !IsUpItem(view_.selectedPlacementItem) || index >= placementUps.size())
        return;
    PlacementModeSnapshot(doc);
    const ImpositionSheetGeometry g = ImpositionGeometryOf(doc);
    std::vector<UpExtent> extents;
    // The extents are in dots, like the move position, and follow the order of placementUps, so
    // the selected item indexes both. Each up's own rotation decides its width and height.
    for (const ImpositionPageLocations& up : placementUps) {
        const SIZE e = ImpositionUpExtent(g, up.rotation);
        extents.push_back({MilliDotsToDots(up.x), MilliDotsToDots(up.y), e.cx, e.cy});
    }
    // The dropped position is snapped before it is stored, so job and sheet both get the corrected
    // point.
    const DotPoint snapped = SnapUpToCorners({placementMovePosition.x, placementMovePosition.y}, extents,
                                             view_.selectedPlacementItem);
    bool moved;
    if (g.custom) {
        FreePositions positions = PlacementModeFreeOf(*job);
        moved = MoveFreeUp(positions, view_.selectedPlacementItem, snapped.x, snapped.y);
        if (moved)
            PlacementModeStoreFree(*job, positions);
    } else {
        PlacementGrid grid = PlacementModeGridOf(*job, g);
        // A grid up has no stored position of its own. The move reaches the job as new margins,
        // gaps or counts, and so may shift other ups too.
        moved = MoveGridUp(grid, view_.selectedPlacementItem, snapped.x, snapped.y);
        if (moved)
            PlacementModeStoreGrid(*job, grid);
    }
    if (moved) {
        // The list holds milli-dots while the snapped point is in dots: 300 dots are stored as
        // 300000.
        placementUps[index].x = Length::FromDots(snapped.x).MilliDots();
        placementUps[index].y = Length::FromDots(snapped.y).MilliDots();
        doc.SetModifiedFlag(true);
    }
    // Also repaints after a refused move, so the sheet is drawn again from its unchanged data.
    view_.InvalidateRect(nullptr, true);
}

void ViewPlacementSheet::OnUpdateAddMultiUpPage(CCmdUI& cmdUI)
{
    cmdUI.Enable(view_.multiUpPlacementMode);
}

// With free positions one page is added and selected; with a grid a whole column or row is added.
// Both save the job's state before storing.
void ViewPlacementSheet::OnAddMultiUpPage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    CVplJob* job = doc ? PlacementJob(*doc) : nullptr;
    if (!job || !PlacementModeProjectOpen())
        return;
    const ImpositionSheetGeometry g = ImpositionGeometryOf(*doc);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (g.custom) {
        PlacementModeSnapshot(*doc);
        // A failed refresh has already shown its message and ended the mode, so no page is added.
        if (!RefreshPlacementSheet(*doc))
            return;
        FreePositions positions = PlacementModeFreeOf(*job);
        AddFreePage(positions, placementPageOrientation);
        PlacementModeStoreFree(*job, positions);
        ClearImpositionSelection(*dc, *doc);
        // The new page lies on the last one and is selected.
        view_.selectedPlacementItem = static_cast<int16_t>(positions.x.size() - 1);
        // The job's positions go in unconverted because both lists are in milli-dots. Adding the
        // entry here keeps the new selection within range until the list is rebuilt.
        placementUps.push_back({positions.x.back(), positions.y.back(), placementSheetOrientation,
                                static_cast<uint32_t>(positions.rotations.back())});
        DrawSelectedUpMarker(*dc, *doc);
    } else {
        PlacementGrid grid = PlacementModeGridOf(*job, g);
        PlacementGrid before = grid;
        // Works on the local grid, so when there is no room the job and the selection remain as
        // they were.
        if (AddGridColumnOrRow(grid) == AddPageOutcome::NoRoom) {
            platform::ShowMessageBox(platform::LoadString(kPlacementModeNoRoom), CString(), MB_OK);
            return;
        }
        std::swap(before, grid);
        PlacementModeSnapshot(*doc);
        std::swap(before, grid);
        PlacementModeStoreGrid(*job, grid);
        // The job may have had multi-up off; with a second row or column it has to count as
        // multi-up.
        job->multiUp = true;
        ClearImpositionSelection(*dc, *doc);
    }
    doc->SetModifiedFlag(true);
    view_.InvalidateRect(nullptr, true);
}

void ViewPlacementSheet::OnUpdateRotateMultiUpPage(CCmdUI& cmdUI)
{
    cmdUI.Enable(view_.multiUpPlacementMode && IsUpItem(view_.selectedPlacementItem));
}

// With an up selected, turns that up; with none, turns the whole sheet. Only free positions can
// hold a turn per up, so a grid has to be converted first.
void ViewPlacementSheet::OnRotateMultiUpPage()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc)
        return;
    if (!IsUpItem(view_.selectedPlacementItem)) {
        // Steps down and wraps round: 0, 3, 2, 1 and back to 0.
        placementSheetOrientation = placementSheetOrientation == 0 ? 3 : placementSheetOrientation - 1;
        view_.InvalidateRect(nullptr, true);
        return;
    }
    CVplJob* job = PlacementJob(*doc);
    if (!job || !PlacementModeProjectOpen())
        return;
    bool snapshotTaken = false;
    if (!ImpositionGeometryOf(*doc).custom) {
        // Conversion gives up the grid, so the user is asked, and any answer but yes leaves the
        // job untouched.
        if (platform::ShowMessageBox(platform::LoadString(kPlacementModeToCustom), CString(),
                                     MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        // Taken before the conversion so that the saved state still has the grid; the flag then
        // stops a second snapshot of the half-finished edit.
        PlacementModeSnapshot(*doc);
        snapshotTaken = true;
        ConvertMultiUpToCustom(*job, ImpositionGeometryOf(*doc), placementPageOrientation);
        // The geometry is asked again rather than assumed, since the rotation below works on free
        // positions only.
        if (!ImpositionGeometryOf(*doc).custom)
            return;
    }
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Clearing the selection would lose the index, so it is kept here and put back once the turn
    // is stored. It still names the same up after a conversion, which keeps the numbering order.
    const int16_t selected = view_.selectedPlacementItem;
    ClearImpositionSelection(*dc, *doc);
    if (!snapshotTaken)
        PlacementModeSnapshot(*doc);
    FreePositions positions = PlacementModeFreeOf(*job);
    if (!RotateFreeUp(positions, selected))
        return;
    PlacementModeStoreFree(*job, positions);
    view_.selectedPlacementItem = selected;
    // placementUps is a separate list and may be shorter than the job's, so it is updated only
    // where it has this entry.
    if (static_cast<size_t>(selected) < placementUps.size())
        placementUps[static_cast<size_t>(selected)].rotation =
            static_cast<uint32_t>(positions.rotations[static_cast<size_t>(selected)]);
    DrawSelectedUpMarker(*dc, *doc);
    doc->SetModifiedFlag(true);
    view_.InvalidateRect(nullptr, true);
}

bool ViewPlacementSheet::OnImpositionKeyDown(CDravikDoc& doc, UINT key)
{
    switch (key) {
    case kImpositionKeyLeft:
    case kImpositionKeyUp:
    case kImpositionKeyRight:
    case kImpositionKeyDown:
        // Arrow keys are consumed even with nothing selected, so they do not go on to the view.
        if (view_.selectedPlacementItem != kNoImpositionItem)
            NudgeImpositionSelection(doc, key);
        return true;
    case kPlacementModeKeyDelete:
        // Delete removes a crease or perforation only. A selected up stays, yet the key still
        // counts as handled.
        if (IsCutLineItem(view_.selectedPlacementItem))
            DeleteSelectedCutLine(doc);
        return true;
    case kPlacementModeKeyEscape:
        // With an up selected, Escape only drops the selection and a second press leaves the mode.
        // A selected cut line does not hold it back: the mode ends at once.
        if (!IsUpItem(view_.selectedPlacementItem)) {
            LeavePlacementMode(doc);
        } else {
            const std::unique_ptr<CDC> dc = view_.OpenClientDC();
            ClearImpositionSelection(*dc, doc);
        }
        return true;
    default:
        return false;
    }
}
