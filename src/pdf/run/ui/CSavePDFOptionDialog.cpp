/*
 * Extends the system's save dialog with two check boxes and a button that opens CPDFOptions.
 * OnOptions copies this dialog's settings and the job's ordering into the options dialog, and
 * takes them back only after OK. Settings of the run land in this dialog's members, while
 * ordering, corners and stack setting are written into the job by TakeJobOrdering, which marks the
 * document as modified when one of them changes. JobOrderingOf must be read before the job is
 * edited, as the way back relies on the state the dialog was opened with.
 */
#include "pdf/run/ui/CSavePDFOptionDialog.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/NumberTexts.h"
#include "model/ResourceFolderCopies.h"
#include "job/BackSideConditions.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "pdf/run/ui/CPDFOptions.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using S = CSavePDFOptionDialog;

// Together with a start of 1 this stands for "all records", so a specific range typed as 1 to
// 999999 shows as All the next time.
constexpr uint32_t kAllRecordsEnd = 999999;
constexpr int kSaveDialogDataKind = 4;

platform::DialogTemplate SavePdfOptionControls()
{
    return {S::kExtraTemplate, u"", {0, 0, 300, 24}, {
        {ControlKind::CheckBox, S::kViewPdf, u"View PDF when finished", {7, 4, 110, 16}},
        {ControlKind::CheckBox, S::kBackgroundOnce, u"Background 1st page only", {114, 4, 210, 16}},
        {ControlKind::PushButton, S::kOptions, u"Options...", {230, 3, 290, 17}},
        {ControlKind::Static, S::kCutStackLabel, u"Cut stack size:", {7, 20, 60, 30}},
        {ControlKind::ComboBox, S::kCutStackList, u"", {64, 18, 110, 30}, platform::ctl::DropList},
    }};
}

// Parses as OptionsNumber does, so the range stored here has the numbers the options dialog
// compared: leading digits only, 0 if there are none, and at most nine digits.
int SaveDialogNumber(const CString& text)
{
    int value = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9' || value > 99999999)
            break;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

// The first argument, false, makes this a save dialog. It adds "pdf" to a name typed without
// extension and asks before replacing a file.
CSavePDFOptionDialog::CSavePDFOptionDialog(const CString& fileName, const CString& filter, CWnd* parent)
    : CFileDialog(false, u"pdf", fileName, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, filter, parent,
                  SavePdfOptionControls())
{
}

const MessageMap& CSavePDFOptionDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<S>(CFileDialog::ClassMessageMap())
                                      .Control(kViewPdf, BN_CLICKED, &S::OnViewPdf)
                                      .Control(kBackgroundOnce, BN_CLICKED, &S::OnBackgroundOnce)
                                      .Control(kOptions, BN_CLICKED, &S::OnOptions);
    return map;
}

bool CSavePDFOptionDialog::OnInitDialog()
{
    const bool result = CFileDialog::OnInitDialog();
    if (CWnd* view = GetDlgItem(kViewPdf))
        view->EnableWindow(ViewerKnown);
    // The tick shows the stored choice even when the box is disabled for want of a known viewer.
    CheckDlgButton(kViewPdf, ViewPDFAfterCreation ? 1 : 0);
    const bool imposed = Job && Job->multiUp;
    if (CWnd* background = GetDlgItem(kBackgroundOnce))
        background->ShowWindow(imposed ? SW_SHOW : SW_HIDE);
    CheckDlgButton(kBackgroundOnce, BackgroundFirstPageOnly ? 1 : 0);
    // The label and list of the cut stack size are part of the template but are hidden for every
    // job.
    for (UINT id : {kCutStackLabel, kCutStackList})
        if (CWnd* hidden = GetDlgItem(id))
            hidden->ShowWindow(SW_HIDE);
    Initialised = true;
    return result;
}

void CSavePDFOptionDialog::OnViewPdf() { ViewPDFAfterCreation = IsDlgButtonChecked(kViewPdf) != 0; }

void CSavePDFOptionDialog::OnBackgroundOnce()
{
    BackgroundFirstPageOnly = IsDlgButtonChecked(kBackgroundOnce) != 0;
}

void CSavePDFOptionDialog::OnOK()
{
    // Both boxes are read once more before the base class closes the dialog, so the members match
    // what was on screen.
    ViewPDFAfterCreation = IsDlgButtonChecked(kViewPdf) != 0;
    BackgroundFirstPageOnly = IsDlgButtonChecked(kBackgroundOnce) != 0;
    CFileDialog::OnOK();
}

void CSavePDFOptionDialog::OnOptions()
{
    CPDFOptions options(this);
    options.Document = Document;
    options.DataFileName = DataFileName;
    options.DataIsPDF = DataIsPDF;
    // Taken once, before anything is edited, and handed to TakeJobOrdering after OK; computing it
    // again there would mix old and new settings.
    const JobOrdering ordering = Job ? JobOrderingOf(*Job) : JobOrdering{};
    if (Job) {
        options.Imposed = Job->multiUp;
        options.UseUnicodeFonts = Job->options.unicodeOutput ? 1 : 0;
        options.Duplex = ordering.duplex;
        // With a setting of 0, backSideOrdering only mirrors the ordering switch and says nothing
        // about conditions, hence the first test.
        options.BackConditions = Job->stackSetting != 0 && ordering.backSideOrdering;
        options.ImpositionMethod = ImpositionMethodOfStack(
            Job->stackSetting, ordering.manyForms && ordering.duplex && !Job->sheet.multiUp.placement[1]);
        // Zero and negative settings hold no size, so the dialog starts from 1: a job on -1 opens
        // as Line with a size of 1 ready for Stack.
        options.StackSize = Job->stackSetting > 0 ? Job->stackSetting : 1;
        const bool vertical = Job->sheet.multiUp.placement[0];
        if (!vertical && Job->customPlacement) {
            // Only the dialog's copy is switched off, which disables the method fields and blanks
            // the preview; Job->multiUp stays as it is.
            options.Imposed = false;
        } else {
            options.Direction = vertical ? 1 : 0;
            if (options.Imposed) {
                options.StartingCorner =
                    StartingCornerOfSwitches(Job->sheet.multiUp.options[0], Job->sheet.multiUp.options[1], vertical);
                options.Columns = Job->columns;
                options.Rows = Job->rows;
            }
        }
    }
    options.NoData = NoData ? 1 : 0;
    options.NoDataRecordCount = platform::Format(u"%d", static_cast<int>(NoDataRecordCount));
    options.DataRepeat = DataRepeat;
    options.Suppress5th6thColor = Suppress5th6thColor ? 1 : 0;
    options.SuppressTemplateInfo = SuppressTemplateInfo ? 1 : 0;
    options.AbortOnMissingResources = AbortOnMissingResources ? 1 : 0;
    options.StopIfErrorOccurs = StopIfErrorOccurs ? 1 : 0;
    options.RangeKind = RangeCountsRecords ? 1 : 0;
    // The default range leaves the dialog on All with its own preset texts.
    if (RecordRangeStart != 1 || RecordRangeEnd != kAllRecordsEnd) {
        options.RangeSpecific = 1;
        options.RangeFrom = platform::Format(u"%u", RecordRangeStart);
        options.RangeTo = platform::Format(u"%u", RecordRangeEnd);
    }
    // Cancel drops the local dialog object, so neither the job nor the members here are changed.
    if (options.DoModal() != IDOK)
        return;
    NoData = options.NoData != 0;
    // Only the values of the chosen mode are taken. The data file name survives a run without
    // data, and the record count survives a run with a file.
    if (NoData) {
        NoDataRecordCount = TextToInt(options.NoDataRecordCount);
    } else {
        // A file picked with the browse button arrives with its full path, as the options dialog
        // leaves the copying to this step. If the copy fails, the full path is kept.
        DataFileName = options.DataFileName;
        // A file chosen by its full path is taken into the project's data folder.
        if (platform::PathIsAbsolute(DataFileName) && Document &&
            CopyFileToResourceFolder(Document, DataFileName, DataFileName, kSaveDialogDataKind, nullptr, false))
            DataFileName = CString(FileNamePart(DataFileName));
    }
    if (Job)
        TakeJobOrdering(options, ordering);
    DataRepeat = options.DataRepeat;
    if (Job)
        Job->options.unicodeOutput = options.UseUnicodeFonts != 0;
    UseExistingDataSettings = options.UseExistingDataSettings;
    Suppress5th6thColor = options.Suppress5th6thColor != 0;
    SuppressTemplateInfo = options.SuppressTemplateInfo != 0;
    AbortOnMissingResources = options.AbortOnMissingResources != 0;
    StopIfErrorOccurs = options.StopIfErrorOccurs != 0;
    RangeCountsRecords = options.RangeKind == 1;
    if (options.RangeSpecific == 0) {
        RecordRangeStart = 1;
        RecordRangeEnd = kAllRecordsEnd;
    } else {
        // A start or end of 0 is raised to 1, which also keeps the conversion to unsigned within
        // range.
        RecordRangeStart = static_cast<uint32_t>(std::max(1, SaveDialogNumber(options.RangeFrom)));
        RecordRangeEnd = static_cast<uint32_t>(std::max(1, SaveDialogNumber(options.RangeTo)));
    }
}

// Writes the dialog's method, direction and corner into the job. Job must not be null; the caller
// checks it. `ordering` is the state before the dialog opened.
void CSavePDFOptionDialog::TakeJobOrdering(const CPDFOptions& options, const JobOrdering& ordering)
{
    bool changed = false;
    // Assigns only on a real difference, so pressing OK without a change leaves the document
    // unmodified.
    const auto set = [&changed](auto& field, auto value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    // The stack setting is written first because the switch below depends on its new value. Going
    // from Line (-1) to Page without back side conditions gives 0, and a cleared switch is then
    // set, so JobOrderingOf still answers that the back side is not ordered.
    JobMultiUpSettings& multiUp = Job->sheet.multiUp;
    set(Job->stackSetting,
        StackSettingOfMethod(static_cast<CPDFOptions::Method>(options.ImpositionMethod), options.StackSize,
                             Job->stackSetting, ordering.backSideOrdering && ordering.manyForms && ordering.duplex));
    // The second ordering switch follows whether the back side is ordered.
    if (Job->stackSetting != 0 && ordering.backSideOrdering && multiUp.placement[1])
        set(multiUp.placement[1], false);
    else if (Job->stackSetting == 0 && !ordering.backSideOrdering && !multiUp.placement[1])
        set(multiUp.placement[1], true);
    if (Job->multiUp) {
        const bool vertical = options.Direction == 1;
        set(multiUp.placement[0], vertical);
        // Encoded with the new direction, as the same corner needs other switches when the
        // direction changes: Top Right is {true, false} horizontally and {true, true} vertically.
        const CornerSwitches corner =
            SwitchesOfStartingCorner(static_cast<CPDFOptions::Corner>(options.StartingCorner), vertical);
        set(multiUp.options[0], corner.first);
        set(multiUp.options[1], corner.second);
    }
    if (changed && Document)
        Document->SetModifiedFlag();
}

CSavePDFOptionDialog::JobOrdering CSavePDFOptionDialog::JobOrderingOf(const CVplJob& job)
{
    JobOrdering ordering;
    ordering.duplex = job.duplex == kJobDuplex || job.duplex == kJobTumbleDuplex;
    ordering.manyForms = job.runPosition > 1 || job.HasFormNames();
    // The source depends on the setting: at 0 the ordering switch answers, inverted; otherwise the
    // conditions of the first form record do. A job without records, or with a null first one,
    // counts as not ordering the back side.
    if (job.stackSetting == 0)
        ordering.backSideOrdering = !job.sheet.multiUp.placement[1];
    else
        ordering.backSideOrdering = !job.formRecords.empty() && job.formRecords.front() &&
                                    ConditionsReferToBackSide(job.formRecords.front()->jobConditions);
    return ordering;
}
