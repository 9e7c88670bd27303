// "Insert data" and "Insert image data": the choice of a form's data
// source through the data-file dialog, and the PDF-pages and no-data ways.

#include "data/ui/SelectDataFile.h"
#include "data/ui/ImportedDataInJobForms.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "app/CMainFrameJobTabsData.h"
#include "app/FrameCommandIds.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/DataFileState.h"
#include "data/RecordWalk.h"
#include "data/DataImport.h"
#include "data/DataMessages.h"
#include "data/ImportedJobData.h"
#include "dataui/CDataNoData.h"
#include "dataui/DataImportWizard.h"
#include "model/ResourceFolderCopies.h"
#include "model/FileCopy.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "job/UpdateAllFormsInJob.h"
#include "media/ui/CImportDataDlg.h"
#include "media/ui/CImportDataImage.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/profile/ProfileStore.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ReloadDataRecordInView.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

// Chooses where a form's records come from: a data file read by the import wizard, the pages of a
// PDF, or a plain count of records without a file. SelectDataFile confirms the replacement, loops
// over the file dialog and passes the path to ImportDataSource, which branches on the kind of
// file; a choice without a file goes to AskNoDataRecords. The outcome is kept in the document's
// DataState and, where a job applies, copied into the job, after which ShowJobDataSource refreshes
// the job window. Once a source is taken, SelectDataFile resets the record position, rewinds and
// reloads.
constexpr std::u16string_view kSelectDataFileFitEntry = u"Image Import Fit2Page";
constexpr std::u16string_view kSelectDataFileCropEntry = u"Image Import Crop2Page";

void SelectDataFileWarn(uint32_t id, const CString& argument = {})
{
    const CString text = argument.empty() ? platform::LoadString(id) : platform::FormatRuntime(platform::LoadString(id), argument);
    ShowOkBox(text, CString(u"Torvanis"), platform::MessageIcon::Exclamation);
}

// Outside job mode the result is null even if the form belongs to a job, so callers then change
// the form alone.
CVplJob* SelectDataFileJob(CDravikDoc& doc, const Workspace& frame)
{
    return frame.m_DataState.jobMode ? doc.Job : nullptr;
}

// Turns a stored short name into a full path, so that it can be compared with the path a file
// dialog returns. Empty and absolute names come back unchanged.
CString SelectDataFileCompleted(const CString& name, const CString& dataFolder)
{
    if (name.empty() || IsAbsolutePath(name))
        return name;
    return platform::JoinPath(dataFolder, name);
}

// The current source, or none when there is nothing to replace.
CString SelectDataFileCurrentSource(const CDravikDoc& doc, const CVplJob* job)
{
    // A job with no file name, no record count and no image data has nothing to replace, even when
    // the form itself still names a file.
    if (job && job->dataFileName.empty() && job->noDataCount <= 0 && !job->imageData)
        return {};
    const DataFileState& data = doc.DataState;
    if (TakesPdfPagesAsRecords(data) && !data.pdfSourceName.empty())
        return data.pdfSourceName;
    // Both names can be set; when pages are not the records, the data file's name comes first.
    return !data.dataFileName.empty() ? data.dataFileName : data.pdfSourceName;
}

// The pages of a PDF become the records: the Import Data PDF Image dialog
// decides the adjustment, the turn and the job's page switches.
bool SelectDataFileImportPdf(CDravikDoc& doc, Workspace& frame, CDravikView& view, const CString& path)
{
    DataFileState& data = doc.DataState;
    CVplJob* job = SelectDataFileJob(doc, frame);
    platform::ProfileStore* store = frame.m_SettingsStore;
    CImportDataImage dialog(&doc, &view);
    dialog.filePath = path;
    dialog.pageWidthDots = doc.PageSetup.pageWidthDots;
    dialog.pageHeightDots = doc.PageSetup.pageHeightDots;
    if (store) {
        const bool fit = store->GetProfileInt(g_SettingsSection, kSelectDataFileFitEntry, 0) != 0;
        const bool crop = store->GetProfileInt(g_SettingsSection, kSelectDataFileCropEntry, 0) != 0;
        // The codes are 2 for fit, 1 for crop and 0 for neither. If both stored entries are
        // nonzero, fit wins.
        dialog.adjust = fit ? 2 : (crop ? 1 : 0);
    }
    dialog.enableFrontOnly = job != nullptr;
    if (dialog.DoModal() != IDOK)
        return false;
    const bool fit = dialog.adjust == 2;
    const bool crop = dialog.adjust == 1;
    if (store) {
        // Both entries are written each time, so choosing one adjustment clears the other for the
        // next dialog.
        store->WriteProfileInt(g_SettingsSection, kSelectDataFileFitEntry, fit ? 1 : 0);
        store->WriteProfileInt(g_SettingsSection, kSelectDataFileCropEntry, crop ? 1 : 0);
    }

    // The old source is closed only after OK, so cancelling the dialog leaves the form as it was.
    if (data.dataFile)
        CloseDataFile(frame.m_DataState, data);
    data.dataFileName.clear();
    const CString name = CopyFileToDataFolder(&doc, path, CopyAskOverwrite);
    // An empty name from the copy means there is no copy to refer to, and the chosen path itself
    // becomes the source.
    data.pdfSourceName = name.empty() ? path : name;
    // A page count of zero leaves the earlier record count in place.
    if (dialog.pageCount > 0)
        data.recordCount = dialog.pageCount;
    // Without crop, or when no crop rectangle results, this stays all zero and replaces any
    // rectangle the job held before.
    RECT cropRect{};
    if (crop) {
        if (const std::optional<CropRectangle> c =
                PdfPageCrop(dialog.imageWidth, dialog.imageHeight, doc.PageSetup.pageWidthDots, doc.PageSetup.pageHeightDots))
            cropRect = {c->left, c->top, c->right, c->bottom};
    }
    SetPdfAsData(data, 1);
    ClearDataFileFormat(data);
    data.noDataCount = 0;
    doc.SetModifiedFlag(true);
    if (job) {
        job->imageSourceName = data.pdfSourceName;
        job->imageData = true;
        job->imageFitToPage = fit;
        job->imageCropRect = cropRect;
        SetJobLineData(*job, false);
        job->noDataCount = 0;
        // Any nonzero rotation code becomes two quarter turns, that is 180 degrees.
        job->imageQuarterTurns = dialog.rotationCode != 0 ? 2 : 0;
        if (dialog.eliminateRepeat)
            job->sheet.multiUp.numberUp = 0;
        // This has to precede the choice below, which tests backSideCycle: a job of one row and
        // one column always arrives there with 0, so its advanceEveryPage is decided afresh. A
        // larger job with a positive cycle keeps its setting unless front only is chosen.
        if (job->rows <= 1 && job->columns <= 1)
            job->backSideCycle = 0;
        if (dialog.frontOnly) {
            job->imageNoAdvance = true;
            job->advanceEveryPage = false;
        } else if (job->backSideCycle <= 0) {
            job->advanceEveryPage = job->pageCycle > 1 || job->HasFormNames();
        }
    }
    return true;
}

void SelectDataFileRemember(Workspace& frame, const CImportDataDlg& dialog, bool pdfMode)
{
    frame.m_DataFilterIndex = dialog.GetFilterIndex();
    const CString extension = dialog.GetFileExt();
    // Index 1 or lower resets both patterns. A higher one changes only the pattern of the current
    // mode: a picked csv file outside PDF mode makes the next data file dialog start with *.csv,
    // and the PDF pattern stays.
    if (dialog.GetFilterIndex() <= 1) {
        frame.m_DataFilePattern = u"*.*";
        frame.m_PdfDataPattern = u"*.pdf";
    } else {
        (pdfMode ? frame.m_PdfDataPattern : frame.m_DataFilePattern) = CString(u"*.") + extension;
    }
}

}  // namespace

// Makes the form run on a number of records without any file. Returns false on cancel, before
// anything has been changed.
bool AskNoDataRecords(CDravikDoc& doc, Workspace& frame, CDravikView& view, bool showCancel)
{
    DataFileState& data = doc.DataState;
    CVplJob* job = SelectDataFileJob(doc, frame);
    CDataNoData dialog(&view);
    dialog.m_showCancel = showCancel;
    // The workspace's last count is offered first, then the job's, then 1.
    dialog.m_recordsToCreate = frame.m_NoDataRecords > 0 ? frame.m_NoDataRecords
                               : job && job->noDataCount > 0 ? job->noDataCount
                                                            : 1;
    if (dialog.DoModal() != IDOK)
        return false;
    if (data.dataFile)
        CloseDataFile(frame.m_DataState, data);
    SetPdfAsData(data, 0);
    data.pdfSourceName.clear();
    view.lineDataWindowShown = false;
    view.delimitedDataWindowShown = false;
    // The form, the workspace and the job all take the value returned here, not the number typed,
    // so the three agree.
    data.noDataCount = NoDataRecordCount(dialog.m_recordsToCreate);
    frame.m_NoDataRecords = data.noDataCount;
    data.dataFileName.clear();
    data.recordCount = data.noDataCount;
    data.noDataMode = 1;  // the form has data without a file
    // The names are cleared and the count and mode set before this call, so it finds the state
    // without a file complete.
    doc.OpenDataFile(false, true);
    if (job) {
        job->imageData = false;
        job->imageSourceName.clear();
        job->noDataCount = data.noDataCount;
        job->dataFileName.clear();
        job->changed = true;
        doc.JobChanged = 1;
        ShowJobDataSource(frame, doc, data.noDataCount);
    }
    doc.SetModifiedFlag(true);
    return true;
}

// Does nothing outside job mode. A positive count or dropData empties the name shown; otherwise
// the name is the image source or the data file, depending on imageData.
void ShowJobDataSource(Workspace& frame, CDravikDoc& doc, int32_t noDataCount, bool dropData)
{
    JobWindowState& window = frame.m_JobWindow;
    CVplJob* job = SelectDataFileJob(doc, frame);
    if (!job)
        return;
    const bool noData = noDataCount > 0 || dropData;
    window.noData = noData;
    window.dataFileName = noData ? CString() : job->imageData ? job->imageSourceName : job->dataFileName;
    // The forms take the definition of the job window's document (its
    // no-data count with it) and the data file shown, none without data.
    if (window.document == &doc && window.job)
        UpdateDataInAllFormsInJob(window, {}, {});
    // The text with the count is put in only after the forms are updated, because they take their
    // file name from this same field and must not receive a display text as a name.
    if (noDataCount > 0)
        window.dataFileName = platform::FormatRuntime(platform::LoadString(25544), static_cast<unsigned>(noDataCount));
}

// Returns true only when the text asks about removing a named source. Remove mode without a
// current name gets the same text as a first choice, and false.
bool ConfirmReplaceDataText(bool removeMode, const CString& currentName, CString& text)
{
    if (removeMode && !currentName.empty()) {
        text = platform::FormatRuntime(platform::LoadString(15574), currentName);
        return true;
    }
    text = currentName.empty() ? platform::LoadString(18149) : platform::FormatRuntime(platform::LoadString(18001), currentName);
    return false;
}

void AppendCurrentSourceToTitle(CString& title, const CString& currentName)
{
    if (!currentName.empty())
        title += u" - Currently '" + currentName + u"'";
}

// The flag lasts just for this call and makes SelectDataFile clear unicodeData once a file has
// been picked.
void ViewDataSettings::OnImportDataFile()
{
    importingData = true;
    SelectDataFile();
    importingData = false;
}

// With the second flag set, the dialog starts on PDF files, hides the choice without data and
// remembers its pattern separately.
void ViewDataSettings::OnImportPdfAsData()
{
    importingData = true;
    importingPdfData = true;
    SelectDataFile();
    importingPdfData = false;
    importingData = false;
}

// Returns true once a source is in place and the view reloaded; false when the user declines or
// cancels, or the file is refused.
bool ViewDataSettings::SelectDataFile()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return false;
    DataFileState& data = doc->DataState;
    const CString dataFolder =
        !frame->m_DataState.dataFolder.empty() ? frame->m_DataState.dataFolder : GetDataFolder(*doc, false);
    CVplJob* job = SelectDataFileJob(*doc, *frame);

    const CString current = SelectDataFileCurrentSource(*doc, job);
    if (!current.empty()) {
        if (!AskDataQuestion(18001, current))
            return false;
    }
    // Read before the import, which can change the settings this answer depends on.
    const bool fromDefinition = !current.empty() && PlacesFieldsByColumn(data);
    DeferredTimerPause pause(GetMainFrame());
    dataSourceChosen = false;

    const bool pdfMode = importingPdfData;
    CString title = platform::LoadString(pdfMode ? 25921 : 25067);
    if (!pdfMode && dataSourceOptional)
        title += u" - Optional";
    else
        AppendCurrentSourceToTitle(title, current);

    bool chosen = false;
    while (!chosen) {
        // The dialog is built anew on each turn, so a pattern and filter remembered from an import
        // that failed are already used on the next one.
        CImportDataDlg dialog(u"", pdfMode ? CString(u"*.pdf") : frame->m_DataFilePattern,
                              platform::LoadString(pdfMode ? 15280 : 15552), &view_);
        dialog.SetTitle(title);
        dialog.SetInitialFolder(dataFolder);
        if (frame->m_DataFilterIndex > 0)
            dialog.SetFilterIndex(frame->m_DataFilterIndex);
        dialog.hideNoData = pdfMode;
        const bool picked = dialog.DoModal() == IDOK;
        // A plain cancel ends the command unless a source is optional; in that case it leads to
        // the question about records without a file.
        if (!picked && !dialog.noDataChosen && !dataSourceOptional)
            return false;
        if (!picked) {
            // Cancelling that question leaves chosen false, and the file dialog opens again.
            chosen = AskNoDataRecords(*doc, *frame, view_, true);
            continue;
        }
        const CString path = dialog.GetPathName();
        // The PDF already in use cannot be picked again. The stored name is completed with the
        // data folder first, and case and separator style are ignored, so a stored a.pdf matches
        // the full path of that file in the folder.
        if (!data.pdfSourceName.empty() &&
            platform::EqualsNoCase(platform::NormalizeSeparators(SelectDataFileCompleted(data.pdfSourceName, dataFolder)),
                                   platform::NormalizeSeparators(path))) {
            SelectDataFileWarn(15718, path);
            return false;
        }
        if (importingData)
            frame->m_DataState.unicodeData = false;
        // A refused file ends the command instead of reopening the dialog, and does so before its
        // extension is remembered.
        if (ClassifyImportFile(path) == ImportSourceKind::Refused)
            return false;
        SelectDataFileRemember(*frame, dialog, pdfMode);
        chosen = ImportDataSource(path, fromDefinition);
    }

    dataSourceChosen = true;
    // Both values are negative and they differ, so the current record cannot pass for the one last
    // loaded.
    frame->m_DataRun.currentRecord = -1;
    frame->m_RecordWalk.lastLoadedRecord = -2;
    const SIZE extent = doc->DesignPageSize;
    // The earlier value is put back rather than false, so a rewind already under way keeps its
    // flag.
    const bool wasRewinding = rewindingData;
    rewindingData = true;
    view_.recordDisplay.OnDataRewind();
    rewindingData = wasRewinding;
    // The rewind turns a rotated design upright and back; the page keeps
    // the extent it had.
    if (view_.designRotation != 0 && (doc->DesignPageSize.cx != extent.cx || doc->DesignPageSize.cy != extent.cy))
        RestorePageExtent(*doc, extent);
    if (CMainFrame* main = GetMainFrame())
        ReloadDataRecordInView(view_, *doc, *main, true);
    frame->Windows().ShowDataFileInRibbon(job, *doc);
    doc->LoadCurrentDataRecord(true, false);
    doc->RefreshDataDisplay();
    return true;
}

// The scroll sizes follow from the page extent and must be set again whenever it is put back.
void ViewDataSettings::RestorePageExtent(CDravikDoc& doc, SIZE extent)
{
    doc.DesignPageSize = extent;
    view_.zoomScroll.SetScrollSizesFromPage(doc);
}

// Puts the file at path into the form and its job. An empty path removes the source and counts as
// success; otherwise the result tells whether the import went through.
bool ViewDataSettings::ImportDataSource(const CString& path, bool fromDefinition)
{
    CDravikDoc* doc = view_.GetDravikDoc();
    Workspace* frame = GetWorkspace();
    if (!doc || !frame)
        return false;
    DataFileState& data = doc->DataState;
    // A form of a job reads the job's records: the file attached to the
    // form is the job's too, whether or not the job window is shown.
    CVplJob* job = doc->Job;
    if (FileNamePart(path).empty()) {
        // No file named: the form is left without a source.
        if (data.dataFile)
            CloseDataFile(frame->m_DataState, data);
        data.dataFileName.clear();
        // This test must come before SetPdfAsData below, which switches off the state it asks
        // about.
        if (TakesPdfPagesAsRecords(data) && job) {
            job->imageData = false;
            job->imageSourceName.clear();
            doc->JobChanged = 1;
        }
        data.pdfSourceName.clear();
        SetPdfAsData(data, 0);
        data.noDataCount = 0;
        doc->SetModifiedFlag(true);
        if (CMainFrame* main = GetMainFrame()) {
            main->SetRibbonEditText(IDC_DATA_FILENAME, u"No-Data-Mode");
            main->ClearRibbonEditText(IDC_DATA_DELIMITER);
        }
        return true;
    }
    const ImportSourceKind kind = ClassifyImportFile(path);
    if (kind == ImportSourceKind::Refused)
        return false;
    // Only the wizard is given this to fill; for PDF pages both lists stay empty.
    ImportRenamedFields renamed;
    const bool imported =
        kind == ImportSourceKind::PdfPages
            ? SelectDataFileImportPdf(*doc, *frame, view_, path)
            : RunDataImportWizard(*doc, *frame, path, fromDefinition, &renamed) == DataImportOutcome::Imported;
    if (imported && job) {
        doc->JobChanged = 1;
        if (kind == ImportSourceKind::PdfPages) {
            // The PDF import fills the job only in job mode, while job here is the form's own in
            // any mode, so the name is copied again.
            job->imageSourceName = data.pdfSourceName;
        } else {
            TakeImportedDataIntoJob(data.settings, *job);
        }
        ShowJobDataSource(*frame, *doc, 0);
        // A named job's other forms take the new data settings and names:
        // through the job window when it shows this job (never another
        // job's forms), and those open in windows of their own.
        if (!job->name.empty() && frame->m_JobWindow.job == job)
            if (CMainFrame* main = GetMainFrame())
                UpdateJobDataInAllForms(*main, renamed.previous, renamed.current);
        if (kind != ImportSourceKind::PdfPages)
            TakeImportedDataIntoOpenJobForms(*frame, *doc);
    }
    // The ribbon and record indicators are refreshed even when the import failed or was cancelled.
    frame->Windows().ShowDataFileInRibbon(job, *doc);
    frame->Windows().UpdateRecordIndicators(doc, &view_);
    return imported;
}
