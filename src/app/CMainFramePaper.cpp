// The ribbon's page-size and orientation commands: the active form's page
// record changes, its objects are kept when they still fit, and the view
// follows.

#include <algorithm>
#include <cstdlib>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "app/PaperCommandTables.h"
#include "app/SyncJobFormPageSizes.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/PaperSizes.h"
#include "job/ImportTemplateStructure.h"
#include "imposition/ui/CMorePaperSizes.h"
#include "data/CVplJob.h"
#include "job/JobPaperOrientation.h"
#include "data/JobWindowState.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/AllObjectsBounds.h"
#include "model/CFormText.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "model/PageSetup.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/RotatePageObjects.h"
#include "workspace/Preferences.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Changes the page size or orientation of the active document, and the paper orientation of its
// job, from ribbon commands. A size command is looked up in the paper tables and goes through a
// confirming setter to SetPageSize, which writes the record, checks that the objects fit and
// passes the page on to the job's forms. Orientation changes go through SetPageOrientation or
// SetPaperOrientation instead. The Confirm methods ask before an undo snapshot is taken, and the
// snapshot comes before the page record is written. The update handlers set check marks from the
// same tables and values.
constexpr int32_t kPaperChangeThreshold = 99;   // internal units
constexpr int32_t kMetricMatchTolerance = 5000; // internal units
constexpr uint32_t kInverseBit = 1u << 30;       // copy of the orientation's bit 1
constexpr uint32_t kPaperOrientationFirst = 33092;
constexpr uint32_t kPaperOrientationPaperFirst = 33131;

bool AskPaperQuestion(const CString& text)
{
    // Yes alone counts as consent; every other answer returns false, and the callers then give up
    // the change.
    return AskWithButtons(text, CString(), platform::MessageIcon::Question, platform::ButtonsOfStyle(MB_YESNO),
                          IDNO) == IDYES;
}

// The page as it was, for Undo.
void TakePaperUndoSnapshot(CView* view, CDravikDoc& document)
{
    if (auto* design = dynamic_cast<CDravikView*>(view))
        design->undo.SaveUndoSnapshot(document, true, true, false);
}

bool IsQuarterTurned(const CDravikDoc& document)
{
    // The turn is read from the flag, not from Orientation(). Code that sets a new orientation has
    // to set this bit too, or the sides come out in the wrong order.
    return (document.PageSetup.flags & MultiUpSettings_record::kPortrait) != 0;
}

// Long side as the height when the page is turned a quarter, else as the width.
PageDots OrderedByQuarterTurn(const CDravikDoc& document, int32_t a, int32_t b)
{
    // The order of a and b does not matter. For 8500 and 11000 a turned page gets 8500 x 11000 and
    // an unturned one 11000 x 8500.
    const int32_t longer = std::max(a, b);
    const int32_t shorter = std::min(a, b);
    return IsQuarterTurned(document) ? PageDots{shorter, longer} : PageDots{longer, shorter};
}

// The union of the page's object rectangles (dots), or nothing without objects.
std::optional<RECT> PageObjectBounds(const CDravikDoc& document)
{
    RECT bounds{};
    GetAllObjectsBounds(document, bounds);
    // A rectangle of four zeros is taken to mean that the page has no objects, so callers test the
    // optional instead of the numbers.
    if (bounds.left == 0 && bounds.top == 0 && bounds.right == 0 && bounds.bottom == 0)
        return std::nullopt;
    return bounds;
}

CString PaperCodeSizeText(CDravikDoc& document, int code, uint32_t unit)
{
    // The custom code is answered with a word and never reaches the size table. Table sizes read
    // short side first, whichever way the page is turned.
    if (code == kPaperCustom)
        return u"Custom";
    const PaperSides sides = PaperSizeFromIndex(code);
    return platform::FormatRuntime(u"%sx%s", FormatMeasurementInUnit(document, sides.shortSide, unit),
                                   FormatMeasurementInUnit(document, sides.longSide, unit));
}

constexpr const char16_t* kFinishingTemplateQuestion =
    u"Changing this paper parameter prevents usage on the finishing equipment template was specified for; continue?";

// The job's template forms (front or back background) of a finishing
// cutter: the VoruVod and kinds 7 to 10.
bool JobNamesCutterTemplateForms(const CVplJob& job)
{
    // Both conditions are needed: a cutter kind without a front or back name has nothing to lose,
    // so no question is put to the user.
    const uint32_t kind = job.sheet.templ.number;
    const bool cutter = kind == 5 || (kind >= 7 && kind <= 10);
    const CString* names = job.sheet.multiUp.names;
    return cutter && (!names[0].empty() || !names[1].empty());
}

void SwapPageValues(CDravikDoc& document)
{
    // The sides are held twice, in the page record and in the document, each as measures and as
    // dots. All four pairs swap together so that no reader sees one copy turned and another not.
    MultiUpSettings_record& page = document.PageSetup;
    std::swap(page.pageWidthDots, page.pageHeightDots);
    std::swap(page.pageWidth, page.pageHeight);
    std::swap(document.PageWidth, document.PageHeight);
    std::swap(document.PageWidthDots, document.PageHeightDots);
}

}  // namespace

int CMainFrame::GetCurrentPaperCode(const CDravikDoc& document)
{
    return GetPaperSizeCode(document.PageSetup, false);
}

bool CMainFrame::ConfirmVoruVodPageChange(CDravikDoc& document)
{
    // A project made from a numbered cutter template: its page is the
    // template's virtual paper, so a change is asked about first.
    if (!document.Job || GetTemplateType(&document) != kTemplateVoruVod || document.GetTemplateNumber(document.Job) < 1)
        return true;
    return AskPaperQuestion(u"Did you intend to change virtual paper size of VoruVod template created project?");
}

bool CMainFrame::ConfirmPaperCodeChange(CDravikDoc& document, int oldCode, int newCode)
{
    // The template question comes first, and a No there spares the user the size question. A
    // project made from a numbered template can therefore get two questions in a row.
    if (!ConfirmVoruVodPageChange(document))
        return false;
    // Both sides of the usual text would read Custom, which tells the user nothing, so the
    // question is asked without sizes.
    if (oldCode == kPaperCustom && newCode == kPaperCustom)
        return AskPaperQuestion(u"Change page size?");
    const uint32_t unit = static_cast<uint32_t>(m_Workspace.m_Preferences.FormUnit());
    return AskPaperQuestion(platform::Format(u"Change page size from %s to %s?",
                                             PaperCodeSizeText(document, oldCode, unit),
                                             PaperCodeSizeText(document, newCode, unit)));
}

bool CMainFrame::ConfirmPageSizeChange(CDravikDoc& document, int32_t width, int32_t height)
{
    if (!ConfirmVoruVodPageChange(document))
        return false;
    const int code = GetCurrentPaperCode(document);
    PageDots current{};
    // A custom page has no table entry, so its size is taken from the document itself.
    if (code == kPaperCustom) {
        current = OrderedByQuarterTurn(document, document.PageWidth, document.PageHeight);
    } else {
        const PaperSides sides = PaperSizeFromIndex(code);
        current = {sides.shortSide, sides.longSide};
    }
    // The same two sides in either order are the same size: 8500 x 11000 against 11000 x 8500
    // returns false without a size question, and the caller leaves the page as it is.
    const bool same = (current.width == width && current.height == height)
        || (current.width == height && current.height == width);
    if (same)
        return false;
    const uint32_t unit = static_cast<uint32_t>(m_Workspace.m_Preferences.FormUnit());
    const auto text = [&](int32_t w, int32_t h) {
        return platform::FormatRuntime(u"%sx%s", FormatMeasurementInUnit(document, w, unit),
                                       FormatMeasurementInUnit(document, h, unit));
    };
    return AskPaperQuestion(platform::Format(u"Change page size from %s to %s?", text(current.width, current.height),
                                             text(width, height)));
}

bool CMainFrame::SetPageSize(int32_t width, int32_t height, bool explicitSize, bool snapshot)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view)
        return false;
    // Callers that have already changed the record pass false here, because a snapshot taken now
    // would hold their new values as the old page.
    if (snapshot)
        TakePaperUndoSnapshot(view, *document);
    // The size's explicit mark has no bit of its own in the page record (the
    // paper-code bit readers rely on stays as the codes leave it).
    (void)explicitSize;
    MultiUpSettings_record& page = document->PageSetup;
    const int32_t oldWidth = document->PageWidth;
    const int32_t oldHeight = document->PageHeight;
    const int32_t oldWidthDots = document->PageWidthDots;
    const int32_t oldHeightDots = document->PageHeightDots;
    // The old record, the four document values and the object bounds are all read before the first
    // write. The restore below depends on these copies.
    const MultiUpSettings_record saved = page;
    const std::optional<RECT> objects = PageObjectBounds(*document);

    // The new number is stored in the unit the field already had, so a change of size does not
    // change the record's unit.
    page.pageWidth = value_unit::Resolved(width, page.pageWidth.Unit());
    page.pageHeight = value_unit::Resolved(height, page.pageHeight.Unit());
    document->PageWidth = width;
    document->PageHeight = height;
    // The dots are ordered by the page's turn, not by the order of the arguments, so the
    // orientation flag must be right before this call.
    const PageDots dots = OrderedByQuarterTurn(*document, MilliDotsToDots(width), MilliDotsToDots(height));
    page.pageWidthDots = static_cast<uint16_t>(dots.width);
    page.pageHeightDots = static_cast<uint16_t>(dots.height);
    document->PageWidthDots = dots.width;
    document->PageHeightDots = dots.height;

    // A side must move by more than 99 to count: a difference of 99 asks nothing, one of 100 may.
    // This keeps small rounding differences from raising the question.
    const bool changed = std::abs(width - oldWidth) > kPaperChangeThreshold
        || std::abs(height - oldHeight) > kPaperChangeThreshold;
    const bool shrank = width < oldWidth || height < oldHeight;
    // Bounds and page are both in dots here. Just the right and bottom edges are tested, since
    // those are the ones a smaller page can cut off.
    const bool outside = objects && (objects->right > dots.width || objects->bottom > dots.height);
    // The question stands last in the condition, so it appears just when the page changed, got
    // smaller on a side and leaves objects outside. On No, the record and the document values go
    // back to what they were on entry, before the job's forms or the view have seen the new size.
    if (changed && shrank && outside && !AskPaperQuestion(u"Form elements cannot fit into new paper size; Continue?")) {
        page = saved;
        document->PageWidth = oldWidth;
        document->PageHeight = oldHeight;
        document->PageWidthDots = oldWidthDots;
        document->PageHeightDots = oldHeightDots;
        return false;
    }
    // When the code update reports false, the page becomes custom. The code and the custom flag
    // are set first, then the page setup is computed and the page fitted to the paper.
    if (!UpdatePaperSizeCodes(*document, false)) {
        SetPaperSizeCode(page, false, kPaperCustom);
        page.flags |= MultiUpSettings_record::kCustomPage;
        int32_t paperWidth = 0;
        int32_t paperHeight = 0;
        ComputePageSetup(*document, paperWidth, paperHeight);
        FitPageToPaper(*document, paperHeight, ResolveValueUnit(*document, page.virtualHeight), paperWidth,
                       ResolveValueUnit(*document, page.virtualWidth));
    }
    // The record goes to the job's forms once the size is accepted and its codes are settled;
    // earlier, the forms could receive a size that is then taken back.
    ApplyPageRecordToJobForms(m_Workspace.m_JobWindow, *document, page);
    RefreshViewAfterPageChange(view, *document);
    document->SetModifiedFlag(true);
    return true;
}

bool CMainFrame::SetStandardPaperSize(int code)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view)
        return false;
    const int current = GetCurrentPaperCode(*document);
    // The code already in force ends the command without a question, so choosing the current paper
    // again changes nothing.
    if (code == current || !ConfirmPaperCodeChange(*document, current, code))
        return false;
    // A code without a size in dots stops here, before the snapshot and before the record gets the
    // new code.
    const std::optional<PaperDots> size = PaperSizeDots(code);
    if (!size)
        return false;
    // The snapshot must come before the code and the flag change, so that Undo brings those back
    // too. SetPageSize is then told not to take a second one.
    TakePaperUndoSnapshot(view, *document);
    SetPaperSizeCode(document->PageSetup, false, code);
    document->PageSetup.flags &= ~MultiUpSettings_record::kCustomPage;
    document->MarkTemplateModified(document->Job);
    // The table gives the sides as short and long; they are put in the page's order and turned
    // from dots into the milli-dots SetPageSize takes.
    const PageDots ordered = OrderedByQuarterTurn(*document, size->shortSide, size->longSide);
    return SetPageSize(Length::FromDots(ordered.width).MilliDots(), Length::FromDots(ordered.height).MilliDots(), false,
                       false);
}

bool CMainFrame::SetCustomPageSize(int32_t width, int32_t height)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view)
        return false;
    const int current = GetCurrentPaperCode(*document);
    // A custom page is compared by its size, not its code: two custom sizes
    // (A5, then A6) differ though both are custom.
    const auto near = [](int32_t a, int32_t b) { return std::abs(a - b) <= kMetricMatchTolerance; };
    // Each side may differ by up to 5000, and the sides may be exchanged. Against a wanted 100000,
    // a page side of 104000 is the same and one of 106000 is not.
    const bool sameSize = (near(document->PageWidth, width) && near(document->PageHeight, height))
        || (near(document->PageWidth, height) && near(document->PageHeight, width));
    // A standard page close to the wanted size still goes on to the question, because its code
    // would change to custom.
    if ((current == kPaperCustom && sameSize) || !ConfirmPaperCodeChange(*document, current, kPaperCustom))
        return false;
    // As with a standard size, code and flag change before SetPageSize runs, so the snapshot is
    // taken here and switched off there.
    TakePaperUndoSnapshot(view, *document);
    SetPaperSizeCode(document->PageSetup, false, kPaperCustom);
    document->PageSetup.flags |= MultiUpSettings_record::kCustomPage;
    document->MarkTemplateModified(document->Job);
    const PageDots ordered = OrderedByQuarterTurn(*document, width, height);
    return SetPageSize(ordered.width, ordered.height, false, false);
}

bool CMainFrame::SetProductPageSize(int32_t width, int32_t height)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    // The confirmation also returns false for the size the page already has, so the same product
    // size chosen twice does nothing more.
    if (!document || !view || !ConfirmPageSizeChange(*document, width, height))
        return false;
    document->MarkTemplateModified(document->Job);
    const PageDots ordered = OrderedByQuarterTurn(*document, width, height);
    // No size code or custom flag is set here, so the snapshot is left to SetPageSize, and
    // UpdatePaperSizeCodes there deals with the code.
    return SetPageSize(ordered.width, ordered.height, true, true);
}

bool CMainFrame::SetPageOrientation(uint32_t code)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view)
        return false;
    MultiUpSettings_record& page = document->PageSetup;
    // Bit 0 of an orientation code is the quarter turn and bit 1 the inverse. Going from 0 to 2
    // keeps the sides as they are, while 0 to 1 or 3 exchanges them.
    const uint32_t old = page.Orientation();
    // A quarter turn of a job's form leaves its cutter's template forms behind.
    if (document->Job && ((code ^ old) & 1) && JobNamesCutterTemplateForms(*document->Job)
        && !AskPaperQuestion(kFinishingTemplateQuestion))
        return false;
    if (code == old)
        return false;
    TakePaperUndoSnapshot(view, *document);
    // Adding 4 keeps the step count right when the code goes down: from 3 to 0 is (0 - 3 + 4) % 4
    // = 1, and from 1 to 0 is 3. The unsigned wrap in between cancels out.
    const uint32_t turns = (code - old + 4) % 4;
    const bool hasObjects = PageObjectBounds(*document).has_value();
    // An odd number of turns exchanges width and height; a half turn leaves them. The sheet sides
    // are exchanged here just for a page without objects.
    if (turns % 2 == 1) {
        SwapPageValues(*document);
        if (!hasObjects)
            std::swap(page.sheetWidth, page.sheetHeight);
    }
    // Chosen by the user: a page definition read later keeps it.
    page.SetOrientation(code);
    // The flags repeat both bits of the code, and OrderedByQuarterTurn reads the flag. They must
    // be written before the refresh below, which orders the page's dots by it.
    page.flags = (page.flags & ~(MultiUpSettings_record::kPortrait | kInverseBit))
        | ((code & 1) ? MultiUpSettings_record::kPortrait : 0u) | ((code & 2) ? kInverseBit : 0u)
        | MultiUpSettings_record::kOrientationFixed;
    document->MarkTemplateModified(document->Job);
    // Whether there are objects was noted before the sides were exchanged. They are turned by the
    // same number of steps as the page, through a design view.
    if (hasObjects) {
        if (auto* dravik = dynamic_cast<CDravikView*>(view))
            RotatePageObjects(*dravik, *document, static_cast<int>(turns));
    }
    view->InvalidateRect(nullptr, true);
    RefreshViewAfterPageChange(view, *document);
    SyncJobFormPageSizes(*document);
    document->SetModifiedFlag(true);
    return true;
}

void CMainFrame::RefreshViewAfterPageChange(CView* view, CDravikDoc& document)
{
    // The document's dots are worked out again from its measures and the current turn, even when
    // there is no view to refresh.
    const PageDots dots = OrderedByQuarterTurn(document, MilliDotsToDots(document.PageWidth),
                                               MilliDotsToDots(document.PageHeight));
    document.PageWidthDots = dots.width;
    document.PageHeightDots = dots.height;
    if (view) {
        view->InvalidateRect(nullptr, true);
        if (auto* design = dynamic_cast<CDravikView*>(view)) {
            // The page's shape may have changed, so the zoom goes back to fitting the window. The
            // scroll sizes are taken from the page before the steps are updated.
            design->zoomScroll.zoomMode = ZoomMode::FitToWindow;
            design->zoomScroll.SetScrollSizesFromPage(document);
            design->zoomScroll.UpdateScrollSteps();
        }
    }
}

bool CMainFrame::SetPaperOrientation(uint32_t code)
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !document->Job)
        return false;
    CVplJob& job = *document->Job;
    // A job without a paper orientation gives an empty optional, which equals no code, so a first
    // choice always goes on, even one that matches the page.
    if (JobPaperOrientation(job) == (code & 3))
        return false;
    // The job's own page setup stands in where no paper orientation is set, so the test for an
    // aspect change has something to compare with.
    const uint32_t current = JobPaperOrientation(job).value_or(job.pageSetup.Orientation());
    // Turning the paper's aspect: the VoruVod and Triumph templates turn with
    // it; any other cutter's template forms are given up once the user agrees.
    const bool templateForms = ((code ^ current) & 1) && JobNamesCutterTemplateForms(job);
    const uint32_t kind = job.sheet.templ.number;
    // Kinds 5 and 9 turn without a question and keep their form names. Kind 7, 8 or 10 asks, and a
    // Yes clears both names below.
    const bool templateTurns = templateForms && (kind == 5 || kind == 9);
    if (templateForms && !templateTurns && !AskPaperQuestion(kFinishingTemplateQuestion))
        return false;
    JobWindowState& window = m_Workspace.m_JobWindow;
    // The tree state is saved before the names and the orientation change, and just when the job
    // window holds this very job.
    if (window.job == &job)
        window.SaveJobTreeState(document, true, false);
    if (templateForms && !templateTurns) {
        job.sheet.multiUp.names[0].clear();
        job.sheet.multiUp.names[1].clear();
    }
    // A cutter template that turns with the paper is left as it was: the job
    // keeps no template sheet values, turned mark or offsets to turn with it.
    SetJobPaperOrientation(job, code);
    document->JobChanged = 1;
    document->SetModifiedFlag(true);
    return true;
}

// --- Commands and update handlers

void CMainFrame::OnPageOrientation(UINT id)
{
    // The orientation commands have consecutive ids, so the difference is the code itself: 33092
    // gives 0 and 33095 gives 3. The update handler relies on the same order.
    SetPageOrientation(id - kPaperOrientationFirst);
}

void CMainFrame::OnUpdatePageOrientation(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    cmdUI.SetCheck(document && view && document->PageSetup.Orientation() == cmdUI.m_nID - kPaperOrientationFirst);
}

void CMainFrame::OnPaperOrientation(UINT id)
{
    SetPaperOrientation(id - kPaperOrientationPaperFirst);
}

void CMainFrame::OnUpdatePaperOrientation(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view) {
        cmdUI.SetCheck(0);
        return;
    }
    // Without a job, or with a job that has no paper orientation, the check mark follows the
    // page's orientation.
    const std::optional<uint32_t> paper = document->Job ? JobPaperOrientation(*document->Job) : std::nullopt;
    const uint32_t shown = paper ? *paper : document->PageSetup.Orientation();
    cmdUI.SetCheck(shown == cmdUI.m_nID - kPaperOrientationPaperFirst ? 1 : 0);
}

void CMainFrame::OnPaperSizeCommand(UINT id)
{
    // The table that holds the id decides the way taken: standard sizes are set by code, metric
    // ones as a custom page, product ones by their exact measures. The first match ends the
    // search.
    for (const StandardPaperCommand& command : StandardPaperCommands()) {
        if (command.id == id) {
            SetStandardPaperSize(command.code);
            return;
        }
    }
    for (const SizedPaperCommand& command : MetricPaperCommands()) {
        if (command.id == id) {
            SetCustomPageSize(command.width, command.height);
            return;
        }
    }
    for (const SizedPaperCommand& command : ProductPaperCommands()) {
        if (command.id == id) {
            SetProductPageSize(command.width, command.height);
            return;
        }
    }
    if (id == ID_PAPERSIZE_CUSTOM)
        OnCustomPaperSize();
}

bool CMainFrame::OnCustomPaperSize()
{
    CView* view = nullptr;
    CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document)
        return false;
    MultiUpSettings_record& page = document->PageSetup;
    // Units above 2 are shown as 2. Unit 1 gets the millimetre flag for the texts alone, while the
    // dialog receives the plain unit. Formatting and parsing must use the same textUnit, or the
    // numbers would be read back in another unit.
    const uint32_t unit = std::min<uint32_t>(m_Workspace.m_Preferences.FormUnit(), 2);
    const uint32_t textUnit = unit == 1 ? (1 | kUnitMillimetreFlag) : unit;
    CVplJob* job = document->Job;

    CMorePaperSizes dialog(*document, this);
    dialog.Unit = unit;
    dialog.WidthText = FormatMeasurement(*document, document->PageWidth, textUnit, 0, false, false);
    dialog.HeightText = FormatMeasurement(*document, document->PageHeight, textUnit, 1, false, false);
    dialog.Orientation = static_cast<int>(page.Orientation());
    if (job)
        dialog.BleedText = FormatMeasurement(*document, job->options.bleed, textUnit, 0, false, false);
    // The template question comes last, so it is put just after OK on a dialog in which something
    // was changed.
    if (dialog.DoModal() != IDOK || !dialog.Modified || !ConfirmVoruVodPageChange(*document))
        return false;

    const uint32_t code = static_cast<uint32_t>(dialog.Orientation) & 3;
    const bool quarterTurned = (page.flags & MultiUpSettings_record::kPortrait) != 0;
    bool snapshotTaken = false;
    uint32_t objectTurns = 0;
    // The block also runs for an unchanged code when the quarter-turn flag disagrees with it or
    // the orientation is not yet fixed. The turn count is then 0, and the flags are brought in
    // line without turning objects.
    if (code != page.Orientation() || quarterTurned != ((code & 1) != 0)
        || !(page.flags & MultiUpSettings_record::kOrientationFixed)) {
        TakePaperUndoSnapshot(view, *document);
        snapshotTaken = true;
        // The count needs the old orientation, so it is taken before SetOrientation replaces it.
        // The sides are not exchanged here, because the width and height come from the dialog's
        // texts.
        objectTurns = (code - page.Orientation() + 4) % 4;
        page.SetOrientation(code);
        page.flags = (page.flags & ~(MultiUpSettings_record::kPortrait | kInverseBit))
            | ((code & 1) ? MultiUpSettings_record::kPortrait : 0u) | ((code & 2) ? kInverseBit : 0u)
            | MultiUpSettings_record::kOrientationFixed;
        SyncJobFormPageSizes(*document);
    }
    int32_t width = ParseMeasurement(*document, dialog.WidthText, textUnit, 0, 0);
    int32_t height = ParseMeasurement(*document, dialog.HeightText, textUnit, 0, 1);
    // A cut size leaves out the bleed, which lies on both edges of each side: a width of 100000
    // with a bleed of 3000 makes a page of 106000.
    if (job && dialog.ShowCutSize) {
        width += 2 * job->options.bleed;
        height += 2 * job->options.bleed;
    }
    // If the orientation step has saved the old page, a second snapshot would hold the page half
    // changed, so one is taken here just when there is none yet.
    SetPageSize(width, height, true, !snapshotTaken);
    // The objects turn onto the page at its new size.
    if (objectTurns != 0 && PageObjectBounds(*document).has_value()) {
        if (auto* dravik = dynamic_cast<CDravikView*>(view))
            RotatePageObjects(*dravik, *document, static_cast<int>(objectTurns));
    }
    document->SetModifiedFlag(true);
    if (view)
        view->InvalidateRect(nullptr, true);
    return true;
}

void CMainFrame::OnUpdatePaperSizeCommand(CCmdUI& cmdUI)
{
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view) {
        cmdUI.SetCheck(0);
        return;
    }
    const UINT id = cmdUI.m_nID;
    // Each kind of command has its own test: custom and product sizes compare dots, standard sizes
    // the paper code, and metric sizes the measures within the tolerance SetCustomPageSize uses.
    const PageDots dots{document->PageWidthDots, document->PageHeightDots};
    if (id == ID_PAPERSIZE_CUSTOM) {
        cmdUI.SetCheck(IsCustomPageDots(dots) ? 1 : 0);
        return;
    }
    for (const StandardPaperCommand& command : StandardPaperCommands()) {
        if (command.id == id) {
            cmdUI.SetCheck(GetCurrentPaperCode(*document) == command.code ? 1 : 0);
            return;
        }
    }
    for (const SizedPaperCommand& command : MetricPaperCommands()) {
        if (command.id == id) {
            const auto near = [](int32_t a, int32_t b) { return std::abs(a - b) <= kMetricMatchTolerance; };
            const bool match = (near(document->PageWidth, command.width) && near(document->PageHeight, command.height))
                || (near(document->PageWidth, command.height) && near(document->PageHeight, command.width));
            cmdUI.SetCheck(match ? 1 : 0);
            return;
        }
    }
    for (const SizedPaperCommand& command : ProductPaperCommands()) {
        if (command.id == id) {
            cmdUI.SetCheck(SizeMatchesEitherWay(dots.width, dots.height, command.widthDots, command.heightDots));
            return;
        }
    }
}

void CMainFrame::OnUpdatePaperGroup(CCmdUI& cmdUI)
{
    cmdUI.Enable(true);
    CView* view = nullptr;
    const CDravikDoc* document = GetActiveDocAndView(&view);
    if (!document || !view) {
        cmdUI.SetCheck(0);
        return;
    }
    // Every id other than the envelope group's is treated as the card group.
    const auto sizes = cmdUI.m_nID == ID_ENVELOPE_GROUP ? EnvelopePaperCommands() : CardPaperCommands();
    bool match = false;
    // One fitting size, in either direction, is enough to check the group; after a match the
    // remaining sizes are no longer compared.
    for (const SizedPaperCommand& size : sizes)
        match = match || SizeMatchesEitherWay(document->PageWidthDots, document->PageHeightDots, size.widthDots,
                                              size.heightDots);
    cmdUI.SetCheck(match ? 1 : 0);
}
