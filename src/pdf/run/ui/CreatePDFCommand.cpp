// The Create PDF command of a design view: the output file and the run's
// options asked for, a job prepared, the generator built and run.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/FileNameChecks.h"
#include "model/FolderCreation.h"
#include "data/CVplJob.h"
#include "data/FormRecordDataSettings.h"
#include "job/JobChangeMark.h"
#include "job/JobFormList.h"
#include "files/JobRunForms.h"
#include "model/CDravikDoc.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/CreatePDF.h"
#include "pdf/run/OutputFileLock.h"
#include "pdf/run/RunGenerator.h"
#include "pdf/run/ui/CSavePDFOptionDialog.h"
#include "platform/profile/ProfileStore.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CView.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"

namespace {

constexpr uint32_t kPdfFilesFilter = 15280;
constexpr uint32_t kCreatePdfTitle = 25440;
constexpr uint32_t kAllPagesEnd = 999999;
constexpr uint32_t kHiddenPlanesWarning = 15632;
constexpr std::u16string_view kBackgroundOnceEntry = u"Background Once";

// The folder of the last output, or the document's output folder (made
// when missing), with the job's or the document's name as a PDF.
CString ProposedOutputPath(Workspace& frame, const CDravikDoc& doc, const CVplJob* job)
{
    if (frame.LastPDFPath.empty()) {
        frame.LastPDFPath = GetOutputFolder(doc);
        CreateFolderPath(frame.LastPDFPath, false);
    }
    CString path = SplitPath(frame.LastPDFPath).folder;
    if (path.empty())
        path = frame.LastPDFPath;
    if (job && !job->name.empty()) {
        // The job's own name stays; only the proposed file name is cleaned.
        CString name = job->name;
        StripInvalidFileNameChars(name, false);
        if (!name.empty())
            return path + name + u".pdf";
    }
    const CString name(FileNamePart(doc.DocumentPath));
    if (name.empty())
        return path + u"*.pdf";
    const size_t dot = name.rfind(u'.');
    return path + (dot == CString::npos ? name : name.substr(0, dot)) + u".pdf";
}

void FillSaveDialog(CSavePDFOptionDialog& dialog, Workspace& frame, CDravikDoc& doc, CVplJob* job)
{
    dialog.Document = &doc;
    dialog.Job = job;
    if (frame.m_SettingsStore)
        dialog.BackgroundFirstPageOnly =
            frame.m_SettingsStore->GetProfileInt(g_SettingsSection, kBackgroundOnceEntry, 0) != 0;
    int count = 0;
    if (job) {
        dialog.NoData = IsNoDataJob(*job, count);
        dialog.NoDataRecordCount = dialog.NoData ? count : job->noDataCount;
        dialog.DataRepeat = job->DataRepeat();
        dialog.DataFileName = job->imageData ? job->imageSourceName : job->dataFileName;
        dialog.DataIsPDF = job->imageData;
        if (job->imageData)
            dialog.NoData = false;
    } else {
        dialog.NoData = doc.IsNoDataMode();
        dialog.DataFileName = doc.DataSettings.dataFileName;
    }
    dialog.StopIfErrorOccurs = frame.m_PdfOptions.optionB;
    dialog.ViewPDFAfterCreation = frame.m_PdfOptions.optionA;
    dialog.Suppress5th6thColor = frame.m_PdfOptions.optionD;
    dialog.SuppressTemplateInfo = frame.SuppressTemplateInfo;
    dialog.RecordRangeStart = frame.RecordRangeStart;
    dialog.RecordRangeEnd = frame.RecordRangeEnd;
    dialog.RangeCountsRecords = frame.PageRangeKind == 2;
    dialog.ViewerKnown = true;  // the desktop's opener stands in for a named viewer
}

// The job's forms without a data file of their own make the records the
// job now makes, as they do when the job is read again.
void ShareJobNoDataCount(Workspace& frame, CDravikDoc& doc, const CVplJob& job)
{
    const int32_t count = job.noDataCount;
    const auto share = [&](OrvexDoc_struct& form) {
        if (form.Job == &job && form.DataSettings.dataFileName.empty())
            form.DataSettings.definition.noDataCount = count;
    };
    share(doc);
    if (doc.Job == &job && doc.DataSettings.dataFileName.empty())
        doc.NoDataRecordCount = count;
    for (int i = 0; i < frame.OpenRecords().GetSize(); ++i)
        if (OrvexDoc_struct* record = frame.OpenRecords()[i].record)
            share(*record);
}

// What the dialog decided; returns the records a run without data makes
// when the job names no count of its own (0 otherwise). That default is the
// run's alone: the job keeps the count its file holds.
int32_t TakeSaveDialog(const CSavePDFOptionDialog& dialog, Workspace& frame, CDravikDoc& doc, CVplJob* job)
{
    frame.PdfFilterIndex = dialog.GetFilterIndex();
    if (frame.m_SettingsStore)
        frame.m_SettingsStore->WriteProfileInt(g_SettingsSection, kBackgroundOnceEntry,
                                               dialog.BackgroundFirstPageOnly ? 1 : 0);
    const bool all = dialog.RecordRangeStart == 1 && dialog.RecordRangeEnd == kAllPagesEnd;
    frame.PageRangeKind = all ? 0 : dialog.RangeCountsRecords ? 2 : 1;
    frame.RecordRangeStart = dialog.RecordRangeStart;
    frame.RecordRangeEnd = dialog.RecordRangeEnd;
    if (!job)
        return 0;
    int32_t runDefault = 0;
    // A repeat of 0 and of 1 print alike: the job keeps its own of the two.
    const int32_t repeat = std::clamp<int32_t>(dialog.DataRepeat, 1, INT16_MAX);
    if (repeat != std::max<int32_t>(job->DataRepeat(), 1))
        job->SetDataRepeat(static_cast<int16_t>(repeat));
    const int32_t noDataRecords = job->multiUp ? std::max(1, job->columns * job->rows) : 10;
    if (job->imageData && !dialog.NoData && dialog.DataFileName.empty()) {
        // PDF pages as data with no file named yet: the job stays such a
        // job, and only this run goes without data.
        if (job->noDataCount < 1)
            runDefault = noDataRecords;
    } else if (dialog.NoData || dialog.DataFileName.empty()) {
        if (dialog.NoDataRecordCount >= 1) {
            job->noDataCount = dialog.NoDataRecordCount;
            ShareJobNoDataCount(frame, doc, *job);
        } else {
            runDefault = noDataRecords;
        }
        job->dataFileName.clear();
        job->imageSourceName.clear();
        job->imageData = false;
    } else if (const auto extension = FindFileExtension(dialog.DataFileName);
               extension && platform::CompareNoCase(extension->extension, u"pdf") == 0) {
        job->imageSourceName = dialog.DataFileName;
        job->imageData = true;
        job->dataFileName.clear();
    } else {
        job->dataFileName = dialog.DataFileName;
        job->imageData = false;
        job->imageSourceName.clear();
    }
    job->backgroundFirstPageOnly = dialog.BackgroundFirstPageOnly;
    return runDefault;
}

// The dialog and its options write into the job as the user answers them,
// and Cancel takes none of it back: what reaches the job's file is to be
// saved with it.
bool JobFileDiffers(const CVplJob* job, const std::string& before)
{
    return job && job->JobFileBytes() != before;
}

void MarkRunJobChanged(CDravikDoc& doc, CVplJob& job)
{
    MarkJobChanged(doc);
    job.changed = true;
}

// "Form, Data, Background" as far as hidden, at most 127 characters.
CString HiddenPlaneNames(int planes)
{
    CString names;
    const std::pair<int, const char16_t*> kinds[] = {
        {kPlaneStatic, u"Form"}, {kPlaneData, u"Data"}, {kPlaneBackground, u"Background"}};
    for (const auto& [bit, name] : kinds)
        if ((planes & bit) == 0)
            names += (names.empty() ? u"" : u", ") + CString(name);
    return names.substr(0, 127);
}

// The planes hidden in the view leave their objects out of the PDF too.
void WarnOfHiddenPlanes(CView& view)
{
    const auto* design = dynamic_cast<CDravikView*>(&view);
    if (!design)
        return;
    const CString hidden = HiddenPlaneNames(design->viewPlanes);
    if (!hidden.empty())
        ShowOkBox(platform::FormatRuntime(platform::LoadString(kHiddenPlanesWarning), hidden), CString(),
                  platform::MessageIcon::Exclamation);
}

// The chosen name without '?', and with ".pdf" unless it already ends in a
// PDF extension ("PDF" only after a trailing full stop).
CString FinishOutputName(CString name)
{
    std::erase(name, u'?');
    const size_t dot = name.rfind(u'.');
    const size_t slash = name.find_last_of(u"/\\");
    const bool hasDot = dot != CString::npos && (slash == CString::npos || dot > slash);
    if (hasDot && platform::CompareNoCase(std::u16string_view(name).substr(dot + 1), u"pdf") == 0)
        return name;
    return name + (hasDot && dot + 1 == name.size() ? u"PDF" : u".pdf");
}

}  // namespace

namespace {

// The command's steps; `ask` shows the save dialog, else the proposed file
// and the saved options stand as if confirmed (a batch without a person).
int RunCreatePDFCommand(CView& view, const RunPageComposer& composer, bool ask)
{
    Workspace* frame = GetWorkspace();
    auto* doc = dynamic_cast<CDravikDoc*>(view.GetDocument());
    if (!frame || !doc)
        return 0;
    if (ask)
        WarnOfHiddenPlanes(view);
    CVplJob* job = frame->m_VplJob;
    const CString proposed = ProposedOutputPath(*frame, *doc, job);
    CSavePDFOptionDialog dialog(proposed, platform::LoadString(kPdfFilesFilter));
    dialog.SetFilterIndex(frame->PdfFilterIndex);
    dialog.SetTitle(platform::LoadString(kCreatePdfTitle));
    CheckFolderOfPathExists(frame->LastPDFPath);
    const std::string jobFileBefore = job ? job->JobFileBytes() : std::string();
    FillSaveDialog(dialog, *frame, *doc, job);
    const bool chosen = !ask || dialog.DoModal() == IDOK;
    const int32_t noDataDefault = chosen ? TakeSaveDialog(dialog, *frame, *doc, job) : 0;
    frame->m_PdfOptions.optionA = dialog.ViewPDFAfterCreation;
    frame->m_PdfOptions.optionB = dialog.StopIfErrorOccurs;
    frame->m_PdfOptions.optionD = dialog.Suppress5th6thColor;
    if (frame->SuppressTemplateInfo != dialog.SuppressTemplateInfo) {
        frame->SuppressTemplateInfo = dialog.SuppressTemplateInfo;
        if (job)
            job->options.pdfSuppressName = dialog.SuppressTemplateInfo;
        doc->SetModifiedFlag(true);
    }
    const bool jobChanged = JobFileDiffers(job, jobFileBefore);
    if (!chosen) {
        if (jobChanged)
            MarkRunJobChanged(*doc, *job);
        return 0;
    }
    const CString outputName = FinishOutputName(ask ? dialog.GetPathName() : proposed);
    frame->LastPDFPath = outputName;
    // Marked after the run: the run takes the job as it stands in memory,
    // and a mark before it would put the job among the files it first offers
    // to save.
    RunPDFGenerator(*frame, &view, *doc, outputName, composer, noDataDefault);
    if (jobChanged && frame->m_VplJob == job)
        MarkRunJobChanged(*doc, *job);
    return 0;
}

}  // namespace

int CreatePDF(CView& view, const RunPageComposer& composer)
{
    return RunCreatePDFCommand(view, composer, true);
}

int CreatePDFWithSavedSettings(CView& view, const RunPageComposer& composer)
{
    return RunCreatePDFCommand(view, composer, false);
}

void RunPDFGenerator(Workspace& frame, CView* view, CDravikDoc& doc, const CString& outputName,
                     const RunPageComposer& composer, int32_t noDataDefault)
{
    const platform::FileLockAttempt outputLock = LockOutputFile(outputName);
    if (outputLock.heldElsewhere)
        return;
    std::unique_ptr<CPDFGenerator> generator = CreateRunGenerator(frame, doc);
    if (!generator)
        return;
    if (composer)
        generator->composePage = [&generator, &composer](OCArray<s_FormArrayElements>& order, int formIndex) {
            return composer(*generator, order, formIndex);
        };
    const int32_t savedRecord = frame.m_DataRun.currentRecord;
    frame.CreatingPDF = true;
    // A job made from the document serves this run alone.
    std::unique_ptr<CVplJob> ownJob;
    CVplJob* job = frame.m_VplJob;
    const int16_t runPosition = job ? job->runPosition : int16_t{1};
    if (!job) {
        ownJob = std::make_unique<CVplJob>();
        InitJobFromDocument(*ownJob, doc);
        const CString name(FileNamePart(doc.DocumentPath));
        const size_t dot = name.rfind(u'.');
        ownJob->name = dot == CString::npos ? name : name.substr(0, dot);
        ownJob->dataFileName = doc.DataSettings.dataFileName;
        if (ownJob->dataFileName.empty() && ownJob->noDataCount == 0)
            ownJob->noDataCount = 1;
        ownJob->resourceSetName = platform::FieldText(doc.ResourceSetName);
        _form_record* form = AddFormRecord(*ownJob, doc.DocumentPath, u"<None>", 0,
                                           static_cast<int16_t>(doc.PageSetup.Orientation()));
        if (form) {
            FillFormRecordFromDocument(doc, *form);
            form->data.dataFileName = doc.DataSettings.dataFileName;
        }
        job = ownJob.get();
    }
    auto* design = dynamic_cast<CDravikView*>(view);
    if (design)
        generator->viewPlanes = static_cast<uint32_t>(design->viewPlanes & (kPlaneStatic | kPlaneData | kPlaneBackground));
    generator->noDataDefault = noDataDefault;
    generator->CreatePDFDocument(outputName, frame, *job, doc, view);
    job->runPosition = runPosition;
    // The background plane shown for the run stays shown.
    if (design && generator->viewPlanes && (*generator->viewPlanes & kPlaneBackground) != 0)
        design->viewPlanes |= kPlaneBackground;
    frame.CreatingPDF = false;
    frame.m_DataRun.currentRecord = savedRecord;
    // After a run the view, the data pane and the record boxes all go to
    // the first record together.
    if (design && !frame.BatchCreation)
        design->recordDisplay.OnDataRewind();
}
