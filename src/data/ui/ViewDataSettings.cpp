// The design view's data and output settings commands: the data file and
// delimiter boxes, trimming and quoted fields, advancing data, simplex and
// duplex, the paper presets and the Page Size dialog, the margin and
// magenta displays, a data box made static text, and the data view and
// data properties. Data changes end in ReloadDataSettings.

#include <algorithm>
#include <memory>
#include <vector>

#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "core/FileNames.h"
#include "model/FormObjectBehaviour.h"
#include "model/MeasurementTexts.h"
#include "core/MessageBoxes.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "model/DataFileOpening.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/RecordWalk.h"
#include "data/DataImport.h"
#include "data/DataMessages.h"
#include "data/ui/DataOutputSettings.h"
#include "data/ui/DelimiterBox.h"
#include "data/ui/PaperSizeCommands.h"
#include "data/ui/SelectDataFile.h"
#include "dataui/CDataEditDelim.h"
#include "dataui/CDataEditNoData.h"
#include "imposition/ui/CMorePaperSizes.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/EditFinish.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr uint32_t kDataSettingsShowMargin = 0x400;  // option word 0
// Both written into the data file box and compared with what is typed there, so the two uses must
// share one text.
constexpr std::u16string_view kDataSettingsNoDataText = u"No-Data-Mode";

// Null outside job mode, even when the document has a job; callers then work on the form's own
// settings. The paper and duplex commands use doc->Job directly instead.
CVplJob* DataSettingsJob(CDravikDoc& doc, const Workspace& frame)
{
    return frame.m_DataState.jobMode ? doc.Job : nullptr;
}

// The document's job is open as the frame's job.
bool DataSettingsJobOpen(const CDravikDoc& doc, const Workspace& frame)
{
    // The first test matters: without it, a document with no job would match a frame with no
    // active job.
    return doc.Job && doc.Job == ActiveJob(frame);
}

// The argument is formatted into the loaded text only when it isn't empty; otherwise the text is
// shown as it stands.
bool DataSettingsYes(uint32_t id, const CString& argument = {})
{
    const CString text =
        argument.empty() ? platform::LoadString(id) : platform::FormatRuntime(platform::LoadString(id), argument);
    return AskYesNo(text, CString(u"Torvanis"), platform::MessageIcon::Question);
}

// The data file box's text and the data pane's title for the source in force.
void ShowDataSourceInBox(CMainFrame* main, const Workspace& frame, const CDravikDoc& doc)
{
    if (!main)
        return;
    const DataFileState& data = doc.DataState;
    // Only a no-data form with neither a file name nor a PDF name shows the fixed text; the data
    // pane's caption is then left as it was.
    if (data.noDataMode && data.dataFileName.empty() && data.pdfSourceName.empty()) {
        main->SetRibbonEditText(IDC_DATA_FILENAME, kDataSettingsNoDataText);
        return;
    }
    const CString name = frame.GetDataFileName(doc, false, SelectDataSource);
    main->SetRibbonEditText(IDC_DATA_FILENAME, name);
    main->SetDataPaneCaption(platform::LoadString(GroupsFieldNames(data) ? 25155 : 25425),
                             GroupsFieldNames(data) ? CMainFrame::DataPaneXml : CMainFrame::DataPaneDelimited);
}

// A job made from a finishing-equipment template that names its design
// files asks before its paper changes (15578).
bool FinishingTemplateAllowsPaperChange(const CVplJob& job)
{
    // A job without such design files passes with no question asked.
    if (FinishingTemplateForms(job).empty())
        return true;
    // The template's forms stay in the job's form list after Yes.
    return DataSettingsYes(15578);
}

// A relative name is taken to lie in the document's data folder, so "list.csv" becomes that folder
// joined with "list.csv"; empty and absolute names pass unchanged.
CString CompletedDataName(const CDravikDoc& doc, const CString& name)
{
    if (name.empty() || IsAbsolutePath(name))
        return name;
    return platform::JoinPath(GetDataFolder(doc, false), name);
}

}  // namespace

// --- Reloading after a change of the data settings

bool ViewDataSettings::ReloadDataSettings(CDravikDoc& doc)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return false;
    DataFileState& data = doc.DataState;
    // The two window flags are saved here and restored at the end, after a failed open too. In
    // between both are lowered if the line window is shown for fields placed by column, or the
    // delimited window for other fields.
    const bool delimitedShown = view_.delimitedDataWindowShown;
    const bool lineShown = view_.lineDataWindowShown;
    if ((PlacesFieldsByColumn(data) && lineShown) || (!PlacesFieldsByColumn(data) && delimitedShown)) {
        view_.delimitedDataWindowShown = false;
        view_.lineDataWindowShown = false;
    }
    // The quoted-fields and advance commands hand over only the job for their change, so the job's
    // and the form's definitions are brought together before the file is opened.
    if (CVplJob* job = DataSettingsJob(doc, *frame))
        CopyJobDataSettings(job->dataDefinition, doc.DataSettings.definition, false);

    // No-data mode counts as opened without touching a file; otherwise only result 1 is a success.
    bool opened = data.noDataMode != 0;
    OpenDataFileResult result;
    {
        // The pause has a block of its own, so it ends before the record is loaded or a failure is
        // reported.
        DeferredTimerPause pause(GetMainFrame());
        if (!data.noDataMode) {
            result = doc.OpenDataFile(false, true);
            opened = result.result == 1;
        }
    }
    if (opened) {
        doc.LoadCurrentDataRecord(false, true);
        data.endOfDataReached = false;
        // Record indexes start at 0, so neither -1 nor -2 is a record, and as they differ the
        // current record can't pass for the one last loaded. This must precede the rewind.
        frame->m_DataRun.currentRecord = -1;
        frame->m_RecordWalk.lastLoadedRecord = -2;
        doc.JobChanged = 1;
        // The old value is put back rather than false, so a reload that runs inside a rewind
        // leaves the outer rewind's flag standing.
        const bool wasRewinding = rewindingData;
        rewindingData = true;
        view_.recordDisplay.OnDataRewind();
        rewindingData = wasRewinding;
    } else {
        // Reported before RemoveDataFile, because the message takes its name from the data state.
        ReportDataOpenFailure(*frame, data, result, FileNamePart(data.dataFileName));
        doc.RemoveDataFile();
    }
    view_.delimitedDataWindowShown = delimitedShown;
    view_.lineDataWindowShown = lineShown;
    frame->Windows().UpdateRecordIndicators(&doc, &view_);
    return opened;
}

// Returns whether the source was removed. After No the form and the job keep their source, and
// only the box is written again.
bool ViewDataSettings::ConfirmRemoveDataFile(CDravikDoc& doc, const CString& name)
{
    Workspace* frame = GetWorkspace();
    if (!frame)
        return false;
    const bool removed = DataSettingsYes(15574, name);
    if (removed) {
        DataFileState& data = doc.DataState;
        // In job mode the source is recorded in the job, the job window and the form. All three
        // are cleared together, or the job would go on naming a source its form has dropped.
        if (CVplJob* job = DataSettingsJob(doc, *frame)) {
            job->dataFileName.clear();
            job->imageData = false;
            job->imageSourceName.clear();
            job->noDataCount = 0;
            job->changed = true;
            frame->m_JobWindow.dataFileName.clear();
        }
        view_.delimitedDataWindowShown = false;
        view_.lineDataWindowShown = false;
        // The file is closed while the state still describes it; the names and the count are
        // cleared afterwards.
        if (data.dataFile)
            doc.CloseDataFile();
        SetPdfAsData(data, 0);
        data.dataFileName.clear();
        data.pdfSourceName.clear();
        data.noDataCount = 0;
        doc.SetModifiedFlag(true);
    }
    // Also needed after No: the user may have emptied the box, and the name still in force has to
    // come back.
    ShowDataSourceInBox(GetMainFrame(), *frame, doc);
    return removed;
}

// --- The data file and delimiter boxes

void ViewDataSettings::OnDataFileBox()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    CMainFrame* main = GetMainFrame();
    if (!doc || !frame || !main)
        return;
    DataFileState& data = doc->DataState;
    const CString typed = main->GetRibbonEditText(IDC_DATA_FILENAME);
    const CString current = frame->GetDataFileName(*doc, false, SelectDataSource);
    // Handled before the comparisons below: in no-data mode the current name can be empty too, and
    // an emptied box would then count as unchanged instead of as a removal.
    if (data.noDataMode && typed.empty()) {
        ConfirmRemoveDataFile(*doc, CString(kDataSettingsNoDataText));
        return;
    }
    // Texts that mean no change: string 25912, the current name in any case, the same file name
    // without its folder, and the no-data text while no source is named. With "C:\data\list.csv"
    // in force, typing "LIST.CSV" therefore imports nothing.
    if (typed == platform::LoadString(25912) || platform::EqualsNoCase(typed, current) ||
        (!current.empty() && platform::EqualsNoCase(FileNamePart(typed), FileNamePart(current))) ||
        (typed == kDataSettingsNoDataText && current.empty()))
        return;
    // Reached only with a current source, since an empty entry over an empty name has already
    // returned as equal.
    if (typed.empty()) {
        ConfirmRemoveDataFile(*doc, current);
        return;
    }
    // A first source is taken without a question; only replacing one is asked about, and No writes
    // the old name back over the typed text.
    if (!current.empty()) {
        CString question;
        ConfirmReplaceDataText(false, current, question);
        if (!AskYesNo(question, CString(u"Torvanis"), platform::MessageIcon::Question)) {
            ShowDataSourceInBox(main, *frame, *doc);
            return;
        }
    }
    // The second argument is true only when the source being replaced has its fields placed by
    // column.
    if (ImportDataSource(CompletedDataName(*doc, typed), !current.empty() && PlacesFieldsByColumn(data))) {
        // An import that leaves no named source asks for the records to make.
        if (data.dataFileName.empty() && data.pdfSourceName.empty())
            AskNoDataRecords(*doc, *frame, view_, false);
        // The position is reset before the rewind, with the same two values ReloadDataSettings
        // uses.
        frame->m_DataRun.currentRecord = -1;
        frame->m_RecordWalk.lastLoadedRecord = -2;
        view_.recordDisplay.OnDataRewind();
    }
    // Done whether or not the import succeeded, so the box shows the source in force and not
    // merely what was typed.
    ShowDataSourceInBox(main, *frame, *doc);
    frame->Windows().ShowDataFileInRibbon(DataSettingsJob(*doc, *frame), *doc);
}

void ViewDataSettings::OnUpdateDataFileBox(CCmdUI& cmdUI) { cmdUI.Enable(view_.GetDravikDoc() && !view_.editingInPlace); }

void ViewDataSettings::OnFieldDelimiter()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    CMainFrame* main = GetMainFrame();
    if (!doc || !frame || !main)
        return;
    CString shows;
    // `shows` is written back into the box even when nothing changed; only a real change costs a
    // reload.
    const bool changed = ChangeFieldDelimiter(*doc, DataSettingsJob(*doc, *frame), main->GetRibbonComboText(IDC_DATA_DELIMITER), shows);
    main->SetRibbonEditText(IDC_DATA_DELIMITER, shows);
    if (changed)
        ReloadDataSettings(*doc);
}

// Shared by the delimiter box and the trim command. Only the trim command carries a check mark,
// and it is cleared while no delimited data is in use.
void ViewDataSettings::OnUpdateDelimitedDataCommand(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    const bool inUse = doc && frame && DelimitedDataInUse(*doc, DataSettingsJob(*doc, *frame));
    cmdUI.Enable(inUse);
    if (cmdUI.m_nID == ID_DATA_TRIM_FIELDS)
        cmdUI.SetCheck(inUse && TrimFieldsOn(*doc, DataSettingsJob(*doc, *frame)) ? 1 : 0);
}

void ViewDataSettings::OnTrimFieldSpaces()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    ToggleTrimFields(*doc, DataSettingsJob(*doc, *frame));
    ReloadDataSettings(*doc);
}

// This setting is switched on the job alone, so outside job mode the command does nothing.
void ViewDataSettings::OnQuotedFields()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    CVplJob* job = doc && frame ? DataSettingsJob(*doc, *frame) : nullptr;
    if (!job)
        return;
    // Saved before the switch, so the undo state holds the old setting.
    frame->m_JobWindow.SaveJobTreeState(doc, true, false);
    ToggleQuotedFields(*job);
    doc->JobChanged = 1;
    ReloadDataSettings(*doc);
}

void ViewDataSettings::OnUpdateQuotedFields(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    const CVplJob* job = doc && frame ? DataSettingsJob(*doc, *frame) : nullptr;
    // A named source is enough to enable the command, while the check mark also needs job mode and
    // a text qualifier other than 0.
    cmdUI.Enable(doc && frame && !frame->GetDataFileName(*doc, false, SelectDataSource).empty());
    cmdUI.SetCheck(job && job->dataDefinition.textQualifier != 0 ? 1 : 0);
}

// --- Advance and duplex

void ViewDataSettings::OnAdvanceData()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    CVplJob* job = doc && frame ? DataSettingsJob(*doc, *frame) : nullptr;
    if (!job)
        return;
    ToggleAdvanceData(*job);
    doc->JobChanged = 1;
    ReloadDataSettings(*doc);
}

void ViewDataSettings::OnUpdateAdvanceData(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    const CVplJob* job = doc && frame ? DataSettingsJob(*doc, *frame) : nullptr;
    // Outside job mode the job is null, which leaves the command disabled and unchecked.
    cmdUI.Enable(job && AdvanceDataEnabled(*job, doc->DataState.noDataMode != 0));
    cmdUI.SetCheck(job && job->advanceEveryPage ? 1 : 0);
}

// Works on the document's job without asking for job mode. Going to simplex also requires that
// this job is the frame's open one, and each choice already in force returns before an undo state
// is saved.
void ViewDataSettings::OnDuplexChoice(UINT id)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    CVplJob* job = doc ? doc->Job : nullptr;
    if (!job || !frame)
        return;
    if (id == ID_OUTPUT_SIMPLEX) {
        if (!DataSettingsJobOpen(*doc, *frame) || !job->IsDuplex())
            return;
        frame->m_JobWindow.SaveJobTreeState(doc, true, false);
        if (CMainFrame* main = GetMainFrame())
            main->ClearRibbonEditText(ID_BACK_BACKGROUND_FORM);
        // The rewind runs while the job is still duplex; MakeJobSimplex changes it afterwards.
        view_.recordDisplay.OnDataRewind();
        MakeJobSimplex(*job);
        doc->JobChanged = 1;
        return;
    }
    // The command range sends only simplex, duplex and tumble here, so whatever isn't tumble at
    // this point is plain duplex.
    const int32_t duplex = id == ID_OUTPUT_TUMBLE ? kJobTumbleDuplex : kJobDuplex;
    if (job->duplex == duplex)
        return;
    frame->m_JobWindow.SaveJobTreeState(doc, true, false);
    SetJobDuplexMode(*job, duplex);
    doc->JobChanged = 1;
    doc->RefreshPageForRecord();
}

void ViewDataSettings::OnUpdateDuplexChoice(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    const CVplJob* job = doc ? doc->Job : nullptr;
    const bool jobOpen = doc && frame && DataSettingsJobOpen(*doc, *frame);
    // Handled first because the cases below dereference the job.
    if (!job) {
        cmdUI.Enable(false);
        return;
    }
    switch (cmdUI.m_nID) {
    case ID_OUTPUT_SIMPLEX:
        cmdUI.Enable(jobOpen);
        cmdUI.SetCheck(SimplexChecked(*job) ? 1 : 0);
        break;
    case ID_OUTPUT_DUPLEX:
        cmdUI.Enable(DuplexEnabled(*job, jobOpen));
        cmdUI.SetCheck(job->duplex == kJobDuplex ? 1 : 0);
        break;
    case ID_OUTPUT_TUMBLE:
        cmdUI.Enable(TumbleEnabled(*job));
        cmdUI.SetCheck(job->duplex == kJobTumbleDuplex ? 1 : 0);
        break;
    // Takes the duplex menu itself, which is registered with this handler but has no check mark.
    default:
        cmdUI.Enable(jobOpen && !view_.editingInPlace);
        break;
    }
}

// --- Paper

void ViewDataSettings::AfterPaperChange(CDravikDoc& doc, CVplJob* job)
{
    Workspace* frame = GetWorkspace();
    if (job) {
        // With a job the change belongs to the job, so it is marked changed and not the form. The
        // forms follow the page's size only without multi-up, because a multi-up job has a paper
        // record apart from its pages.
        job->changed = true;
        doc.JobChanged = 1;
        if (frame && !job->multiUp)
            UpdatePaperSizeInAllFormsInJob(frame->m_JobWindow, doc.PageSetup);
        if (CMainFrame* main = GetMainFrame())
            main->RefreshViewAfterPageChange(&view_, doc);
    } else {
        // Without a job the form's own page setup was changed, so the form is what needs saving.
        doc.SetModifiedFlag(true);
        view_.InvalidateRect(nullptr, true);
    }
}

void ViewDataSettings::OnPaperPreset(UINT id)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    const std::optional<int> code = PaperPresetCode(id);
    if (!doc || !frame || !code)
        return;
    CVplJob* job = doc->Job;
    MultiUpSettings_record& record = PaperRecord(*doc, job);
    // SetPaperSizeByCode tells only after writing whether anything changed, so the undo state
    // can't be saved beforehand without risking an empty step. The old record is kept here,
    // swapped in while the job tree is saved, and then swapped out again.
    MultiUpSettings_record before = record;
    // The template question is put only when the preset would really alter the size; choosing the
    // present size again asks nothing.
    if (job && PaperSizeByCodeChanges(record, *code) && !FinishingTemplateAllowsPaperChange(*job))
        return;
    if (!SetPaperSizeByCode(*doc, record, *code))
        return;
    if (job) {
        // The snapshot keeps the size before the change.
        std::swap(record, before);
        frame->m_JobWindow.SaveJobTreeState(doc, true, false);
        std::swap(record, before);
    }
    AfterPaperChange(*doc, job);
}

void ViewDataSettings::OnUpdatePaperPreset(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    const std::optional<int> code = PaperPresetCode(cmdUI.m_nID);
    if (!doc || !code) {
        cmdUI.Enable(false);
        return;
    }
    // The mark follows the record's code and not the last command, so a size set through the
    // dialog also checks its preset.
    cmdUI.SetCheck(GetCurrentPaperSizeCode(PaperRecord(*doc, doc->Job)) == *code ? 1 : 0);
}

bool SetA5PaperSize(CDravikDoc& doc, JobWindowState& jobWindow)
{
    CVplJob* job = doc.Job;
    if (!job)
        return false;
    MultiUpSettings_record& record = PaperRecord(doc, job);
    // The A5 test stands first, so that a job already on A5 isn't asked about its template.
    if (IsA5Paper(record) || !FinishingTemplateAllowsPaperChange(*job))
        return false;
    // The size is known to differ by now, so the undo state can be saved before the write, without
    // the swap OnPaperPreset needs.
    jobWindow.SaveJobTreeState(&doc, true, false);
    // The two constants work out at 300,000 units to the inch: 148 / 25.4 x 300,000 is
    // 1,748,031.5, rounded up to 1748032, and 210 mm gives 2480315.
    return SetCustomPaperSize(doc, record, kA5LongSide, kA5ShortSide);
}

void ViewDataSettings::OnA5PaperSize()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    // SetA5PaperSize returns false without a job, so AfterPaperChange takes its job branch here.
    if (doc && frame && SetA5PaperSize(*doc, frame->m_JobWindow))
        AfterPaperChange(*doc, doc->Job);
}

void ViewDataSettings::OnUpdateA5PaperSize(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // Unlike the command, the mark works without a job too, from the page's own record.
    cmdUI.SetCheck(doc && IsA5Paper(PaperRecord(*doc, doc->Job)) ? 1 : 0);
}

void ViewDataSettings::OnPaperSizeDialog()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    CVplJob* job = doc->Job;
    // A multi-up job with no page width yet starts from the form's page setup, so that the dialog
    // doesn't open on a zero size. This comes before the texts are made from the record.
    if (job && job->multiUp && job->pageSetup.pageWidth.value == 0)
        job->pageSetup = doc->PageSetup;
    MultiUpSettings_record& record = PaperRecord(*doc, job);
    // Unit numbers above 2 are treated as 2. Unit 1 is millimetres and takes the extra flag, both
    // when the texts are made and when they are read back, so the two directions agree.
    const uint32_t unit = std::min<uint32_t>(frame->m_Preferences.FormUnit(), 2);
    const uint32_t textUnit = unit == 1 ? (1 | kUnitMillimetreFlag) : unit;
    CMorePaperSizes dialog(*doc, &view_);
    dialog.PaperSizeMode = true;
    dialog.Unit = unit;
    dialog.WidthText = FormatMeasurement(*doc, record.pageWidth.value, textUnit, 0, false, false);
    dialog.HeightText = FormatMeasurement(*doc, record.pageHeight.value, textUnit, 1, false, false);
    dialog.Orientation = static_cast<int>(record.Orientation());
    // The dialog opens on the entered size, with the record's present sides as its texts, whatever
    // code the record has.
    dialog.SizeChoice = CMorePaperSizes::kCustomSize;
    if (dialog.DoModal() != IDOK)
        return;
    bool changed = false;
    // The orientation is written before the size, because SetPaperSizeByCode decides which side is
    // the width from the record's orientation. Bit 0 is copied into kPortrait: 1 or 3 sets the
    // flag, 0 or 2 clears it.
    if (static_cast<uint32_t>(dialog.Orientation) != record.Orientation()) {
        record.SetOrientation(static_cast<uint32_t>(dialog.Orientation));
        if (dialog.Orientation & 1)
            record.flags |= MultiUpSettings_record::kPortrait;
        else
            record.flags &= ~MultiUpSettings_record::kPortrait;
        changed = true;
    }
    // The choice is tried as a standard code, then as an envelope, and last as the entered size:
    // item 5 ends here, item 20 in the envelope branch, and item 27 reads the two texts.
    if (const std::optional<int> code = PageSizeListCode(dialog.SizeChoice)) {
        changed |= SetPaperSizeByCode(*doc, record, *code);
    } else if (const std::optional<PaperSides> envelope = EnvelopeSize(dialog.SizeChoice)) {
        changed |= SetCustomPaperSize(*doc, record, envelope->longSide, envelope->shortSide);
    } else {
        // A side that is zero or negative leaves the size alone, though a changed orientation
        // still counts. The typed order isn't kept: 100 wide by 200 high is passed on as long side
        // 200 and short side 100.
        const int32_t width = ParseMeasurement(*doc, dialog.WidthText, textUnit, 0, 0);
        const int32_t height = ParseMeasurement(*doc, dialog.HeightText, textUnit, 0, 1);
        if (width > 0 && height > 0)
            changed |= SetCustomPaperSize(*doc, record, std::max(width, height), std::min(width, height));
    }
    // Called once for both changes, so the forms and the view are brought up to date a single
    // time.
    if (changed)
        AfterPaperChange(*doc, job);
}

void ViewDataSettings::OnUpdatePaperSizeDialog(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.SetCheck(doc && IsAdditionalPaperCode(GetCurrentPaperSizeCode(PaperRecord(*doc, doc->Job))) ? 1 : 0);
}

void ViewDataSettings::OnUpdatePaperSizeMenu(CCmdUI& cmdUI)
{
    const CDravikDoc* doc = view_.GetDravikDoc();
    cmdUI.Enable(doc && doc->Job && doc->Job->multiUp);
}

// --- Displays

void ViewDataSettings::OnShowMarginsToggle()
{
    if (Workspace* frame = GetWorkspace()) {
        // The exclusive-or turns only this bit and keeps the other options in the word. The
        // display is a preference of the program, so the document isn't marked as modified.
        frame->m_Preferences.OptionWords[0] ^= kDataSettingsShowMargin;
        view_.InvalidateRect(nullptr, true);
    }
}

void ViewDataSettings::OnUpdateShowMarginsToggle(CCmdUI& cmdUI)
{
    const Workspace* frame = GetWorkspace();
    cmdUI.SetCheck(frame && (frame->m_Preferences.OptionWords[0] & kDataSettingsShowMargin) ? 1 : 0);
}

void ViewDataSettings::OnShowMagentaToggle()
{
    if (Workspace* frame = GetWorkspace()) {
        frame->m_Preferences.OptionWords[2] ^= Preferences_record::kShowFifthColourMagenta;
        view_.InvalidateRect(nullptr, true);
    }
}

void ViewDataSettings::OnUpdateShowMagentaToggle(CCmdUI& cmdUI)
{
    const Workspace* frame = GetWorkspace();
    cmdUI.SetCheck(frame && frame->m_Preferences.ShowFifthColourMagenta() ? 1 : 0);
}

// --- A data box made static text

void ViewDataSettings::OnConvertDataBoxToStatic()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    // The kind is tested before the cast below, which relies on it.
    if (!doc || !IsDataBoxKind(view_.selectedKind) || !view_.selectedObject)
        return;
    auto& box = static_cast<CFormDataBox&>(*view_.selectedObject);
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    if (!dc)
        return;
    // Taken by value: the box is gone by the time the area to redraw is worked out.
    const RECT before = box.displayRect;
    // Yes turns the merged values into static text. No first puts the box back to its field names,
    // so that the conversion picks those up instead.
    const bool fieldNames = !DataSettingsYes(15582);
    if (fieldNames)
        doc->WindowMerged().ShowDesign(box);
    // The new text is selected in the box's place.
    if (!ConvertDataBoxToText(view_, *doc, *dc, &box))
        return;
    const CFormText& text = *static_cast<const CFormText*>(view_.selectedObject);
    // The in-place editor may still point at the box, so that pointer is cleared before
    // RemoveDataBox.
    if (view_.inPlaceText.editedObject == &box)
        view_.inPlaceText.editedObject = nullptr;
    doc->RemoveDataBox(&box);
    if (!fieldNames)
        return;
    // The names take another room than the values did: both areas, in the
    // window's pixels.
    const RECT& now = text.displayRect;
    // The smallest rectangle around both: with the box at 10 to 50 across and the text at 10 to
    // 80, it spans 10 to 80, so neither leaves remains on the screen.
    CRect area(std::min(before.left, now.left), std::min(before.top, now.top), std::max(before.right, now.right),
               std::max(before.bottom, now.bottom));
    // The area goes from design to display coordinates and then to pixels. Either step can swap
    // its edges, so it is put in order after each; the margin of 32 is added last and is therefore
    // in pixels.
    view_.rotation.DesignRectToDisplayOrdered(*doc, area);
    area.NormalizeRect();
    dc->LPtoDP(&area);
    area.NormalizeRect();
    area.InflateRect(32, 32);
    view_.InvalidateRect(&area, true);
}

// --- Data view and properties

void ViewDataSettings::OnViewData()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    const DataFileState& data = doc->DataState;
    // Only a named data file opens the properties. No source, no-data mode, PDF pages as records
    // and in-place editing all go to the data file view.
    if (frame->GetDataFileName(*doc, false, SelectDataSource).empty() || data.noDataMode || TakesPdfPagesAsRecords(data) ||
        view_.editingInPlace)
        OnViewDataFile();
    else
        OnDataProperties();
}

void ViewDataSettings::OnUpdateViewData(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    cmdUI.Enable(doc && frame && !frame->GetDataFileName(*doc, false, SelectDataSource).empty() && !view_.editingInPlace);
}

void ViewDataSettings::OnDataProperties()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return;
    DataFileState& data = doc->DataState;
    CVplJob* job = DataSettingsJob(*doc, *frame);
    const CString name = frame->GetDataFileName(*doc, false, SelectDataSource);
    if (name.empty() && !data.noDataMode)
        return;
    // Lasts to the end of the method, so it covers the dialogs and a reload as well.
    DeferredTimerPause pause(GetMainFrame());
    // ShowJobDataSource gives a job's empty records a text beginning "NO DATA:", so such a name
    // leads to the record count dialog even if the form's own flag isn't set.
    if (data.noDataMode || platform::StartsWithNoCase(name, u"NO DATA:")) {
        EditNoDataRecords(*doc, job);
        return;
    }
    CDataEditDelim dialog(&view_);
    FillDelimitedSettings(dialog, *doc);
    // The dialog is first filled from the form; in job mode the job's values then take precedence.
    if (job) {
        const DataDefinition& d = job->dataDefinition;
        // Codes 33 to 126 are shown as the character itself, others as a backslash and the number:
        // 44 gives ",", while 9 gives "\9" and a space gives "\32".
        dialog.m_delimiterText = d.delimiter > 32 && d.delimiter < 127
                                     ? CString(1, static_cast<char16_t>(d.delimiter))
                                     : platform::Format(u"\\%u", static_cast<unsigned>(d.delimiter));
        dialog.m_textQualifier = d.textQualifier;
        dialog.m_removeSpaces = d.stripSpaces;
        dialog.m_recordsPerGroup = d.recordsPerGroup;
        dialog.m_maxRecordLength = d.lineLength;
    }
    if (dialog.DoModal() != IDOK)
        return;
    // Removal is dealt with before the settings are stored, so other edits made in the dialog are
    // dropped with it. No at the question leaves everything unchanged.
    if (dialog.m_removeData) {
        if (!DataSettingsYes(18114))
            return;
        data.dataFileName.clear();
        data.pdfSourceName.clear();
        // The form and the job get the same record count, so they agree once the source is gone.
        data.noDataCount = 10;
        if (job) {
            job->dataFileName.clear();
            job->noDataCount = 10;
            job->changed = true;
            doc->JobChanged = 1;
            // The last argument drops the data, so the job's other forms lose their data links
            // too.
            ShowJobDataSource(*frame, *doc, 0, true);
        }
        if (CMainFrame* main = GetMainFrame()) {
            main->SetRibbonEditText(IDC_DATA_FILENAME, kDataSettingsNoDataText);
            main->ClearRibbonEditText(IDC_DATA_DELIMITER);
        }
        view_.delimitedDataWindowShown = false;
        doc->SetModifiedFlag(true);
        return;
    }
    // Kept because StoreDelimitedSettings overwrites these values; the comparison below decides
    // whether a reload is needed.
    const CString oldName = data.dataFileName;
    const uint8_t oldDelimiter = data.fieldDelimiter;
    const int16_t oldQualifier = data.textQualifier;
    const int32_t oldTrim = data.trimFields;
    const int16_t oldGroup = data.recordsPerGroup;
    const int32_t oldLength = data.recordLength;
    StoreDelimitedSettings(*doc, dialog);
    // A newly chosen relative name is stored without its folders, so "lists\a.csv" becomes
    // "a.csv"; an absolute path stays as StoreDelimitedSettings left it.
    if (!dialog.m_dataFileName.empty() && !IsAbsolutePath(dialog.m_dataFileName) && dialog.m_fileChanged)
        data.dataFileName = FileNamePart(dialog.m_dataFileName);
    const bool changed = dialog.m_fileChanged || !platform::EqualsNoCase(oldName, data.dataFileName) ||
                         oldDelimiter != data.fieldDelimiter || oldQualifier != data.textQualifier ||
                         oldTrim != data.trimFields || oldGroup != data.recordsPerGroup ||
                         oldLength != data.recordLength;
    // The job takes its values from the form's stored state, not from the dialog. Both sides are
    // then equal before ReloadDataSettings brings the definitions together.
    if (job && changed) {
        DataDefinition& d = job->dataDefinition;
        job->dataFileName = data.dataFileName;
        d.delimiter = data.fieldDelimiter;
        d.textQualifier = data.textQualifier;
        d.stripSpaces = data.trimFields;
        d.recordsPerGroup = data.recordsPerGroup;
        d.lineLength = data.recordLength;
        job->changed = true;
        doc->JobChanged = 1;
    }
    if (changed) {
        doc->SetModifiedFlag(true);
        ReloadDataSettings(*doc);
        ShowDataSourceInBox(GetMainFrame(), *frame, *doc);
        return;
    }
    // Nothing is reloaded without a change, but the position must still lie within the data: with
    // 10 records, position 12 becomes 9 and that record is loaded.
    const int count = doc->GetDataRecordCount();
    if (count > 0 && frame->m_DataRun.currentRecord >= count) {
        frame->m_DataRun.currentRecord = count - 1;
        doc->LoadCurrentDataRecord(false, true);
    }
}

// The No-Data parameters of a form without a data file: a data file
// chosen, the records removed, or their number changed.
void ViewDataSettings::EditNoDataRecords(CDravikDoc& doc, CVplJob* job)
{
    Workspace* workspace = GetWorkspace();
    if (!workspace)
        return;
    Workspace& frame = *workspace;
    CDataEditNoData dialog(&view_);
    FillNoDataSettings(dialog, doc);
    if (dialog.DoModal() != IDOK)
        return;
    DataFileState& data = doc.DataState;
    switch (StoreNoDataSettings(doc, dialog)) {
    // The import does its own updating, so nothing is written to the job here.
    case NoDataOutcome::ImportRequested:
        OnImportDataFile();
        return;
    case NoDataOutcome::Removed:
        // The job's name and count are cleared with the form's, and the job's forms then drop
        // their data links.
        data.pdfSourceName.clear();
        data.noDataCount = 0;
        if (job) {
            job->dataFileName.clear();
            job->noDataCount = 0;
            job->changed = true;
            doc.JobChanged = 1;
            ShowJobDataSource(frame, doc, 0, true);
        }
        ShowDataSourceInBox(GetMainFrame(), frame, doc);
        return;
    case NoDataOutcome::Stored:
        if (job) {
            // The job gets the new count before ShowJobDataSource passes it to the forms and
            // before the reload.
            job->noDataCount = data.noDataCount;
            job->changed = true;
            doc.JobChanged = 1;
            ShowJobDataSource(frame, doc, data.noDataCount);
        }
        ReloadDataSettings(doc);
        return;
    case NoDataOutcome::Unchanged:
        return;
    }
}

void ViewDataSettings::OnUpdateDataProperties(CCmdUI& cmdUI)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    cmdUI.Enable(doc && frame && !TakesPdfPagesAsRecords(doc->DataState) &&
                 !frame->GetDataFileName(*doc, false, SelectDataSource).empty() && !doc->DataState.noDataMode &&
                 !view_.editingInPlace);
}

// The commands this part takes, added to the view's message map.
void ViewDataSettings::AddCommands(MessageMapOf<CDravikView>& map)
{
    // Each entry reaches its handler through the view's dataSettings member. The paper presets are
    // registered in three pieces, 11 ids from the first, the last 4 and one single id;
    // OnPaperPreset ignores an id for which PaperPresetCode has no code. A new preset outside
    // these pieces needs a command and an update entry of its own.
    map.Command(ID_IMPORT_DATA, &CDravikView::dataSettings, &ViewDataSettings::OnImportDataFile)
        .Command(ID_IMPORT_PDFDATA, &CDravikView::dataSettings, &ViewDataSettings::OnImportPdfAsData)
        .Command(IDC_DATA_EDITVARIABLES, &CDravikView::dataSettings, &ViewDataSettings::OnEditVariables)
        .Update(IDC_DATA_EDITVARIABLES, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateEditVariables)
        .Command(IDC_DATA_CREATEVARIABLE, &CDravikView::dataSettings, &ViewDataSettings::OnCreateVariable)
        .Update(IDC_DATA_CREATEVARIABLE, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateCreateVariable)
        .Command(ID_VIEW_DATA_FILE, &CDravikView::dataSettings, &ViewDataSettings::OnViewDataFile)
        .Update(ID_VIEW_DATA_FILE, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateViewDataFile)
        .Command(IDC_DATA_FILENAME, &CDravikView::dataSettings, &ViewDataSettings::OnDataFileBox)
        .Update(IDC_DATA_FILENAME, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDataFileBox)
        .Command(IDC_DATA_DELIMITER, &CDravikView::dataSettings, &ViewDataSettings::OnFieldDelimiter)
        .Update(IDC_DATA_DELIMITER, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDelimitedDataCommand)
        .Command(ID_DATA_TRIM_FIELDS, &CDravikView::dataSettings, &ViewDataSettings::OnTrimFieldSpaces)
        .Update(ID_DATA_TRIM_FIELDS, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDelimitedDataCommand)
        .Command(ID_DATA_QUOTED_FIELDS, &CDravikView::dataSettings, &ViewDataSettings::OnQuotedFields)
        .Update(ID_DATA_QUOTED_FIELDS, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateQuotedFields)
        .Command(ID_DATA_ADVANCE, &CDravikView::dataSettings, &ViewDataSettings::OnAdvanceData)
        .Update(ID_DATA_ADVANCE, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateAdvanceData)
        .CommandRange(ID_OUTPUT_SIMPLEX, ID_OUTPUT_TUMBLE, &CDravikView::dataSettings, &ViewDataSettings::OnDuplexChoice)
        .UpdateRange(ID_OUTPUT_SIMPLEX, ID_OUTPUT_TUMBLE, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDuplexChoice)
        .Update(ID_OUTPUT_DUPLEX_MENU, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDuplexChoice)
        .Update(ID_OUTPUT_PAPER_SIZE_MENU, &CDravikView::dataSettings, &ViewDataSettings::OnUpdatePaperSizeMenu)
        .CommandRange(ID_PAPER_PRESET_FIRST, ID_PAPER_PRESET_FIRST + 10, &CDravikView::dataSettings, &ViewDataSettings::OnPaperPreset)
        .UpdateRange(ID_PAPER_PRESET_FIRST, ID_PAPER_PRESET_FIRST + 10, &CDravikView::dataSettings, &ViewDataSettings::OnUpdatePaperPreset)
        .CommandRange(ID_PAPER_PRESET_LAST - 3, ID_PAPER_PRESET_LAST, &CDravikView::dataSettings, &ViewDataSettings::OnPaperPreset)
        .UpdateRange(ID_PAPER_PRESET_LAST - 3, ID_PAPER_PRESET_LAST, &CDravikView::dataSettings, &ViewDataSettings::OnUpdatePaperPreset)
        .CommandRange(ID_PAPER_PRESET_350X500, ID_PAPER_PRESET_350X500, &CDravikView::dataSettings, &ViewDataSettings::OnPaperPreset)
        .Update(ID_PAPER_PRESET_350X500, &CDravikView::dataSettings, &ViewDataSettings::OnUpdatePaperPreset)
        .Command(ID_PAPER_A5, &CDravikView::dataSettings, &ViewDataSettings::OnA5PaperSize)
        .Update(ID_PAPER_A5, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateA5PaperSize)
        .Command(ID_PAPER_MORE_SIZES, &CDravikView::dataSettings, &ViewDataSettings::OnPaperSizeDialog)
        .Update(ID_PAPER_MORE_SIZES, &CDravikView::dataSettings, &ViewDataSettings::OnUpdatePaperSizeDialog)
        .Command(ID_SHOW_MARGINS, &CDravikView::dataSettings, &ViewDataSettings::OnShowMarginsToggle)
        .Update(ID_SHOW_MARGINS, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateShowMarginsToggle)
        .Command(ID_SHOW_MAGENTA, &CDravikView::dataSettings, &ViewDataSettings::OnShowMagentaToggle)
        .Update(ID_SHOW_MAGENTA, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateShowMagentaToggle)
        .Command(ID_CONVERT_DATABOX_TO_STATIC, &CDravikView::dataSettings, &ViewDataSettings::OnConvertDataBoxToStatic)
        .Command(ID_VIEW_DATA, &CDravikView::dataSettings, &ViewDataSettings::OnViewData)
        .Update(ID_VIEW_DATA, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateViewData)
        .Command(ID_DATA_PROPERTIES, &CDravikView::dataSettings, &ViewDataSettings::OnDataProperties)
        .Update(ID_DATA_PROPERTIES, &CDravikView::dataSettings, &ViewDataSettings::OnUpdateDataProperties);
}
