#include "files/LoadJobPageDesign.h"

#include <string>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/DocumentRecord.h"
#include "data/RecordWalk.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "data/FormRecordDataSettings.h"
#include "files/JobDataCheck.h"
#include "job/JobFormNames.h"
#include "job/JobSettingsTransfer.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr size_t kJobPageFormNameBytes = 24;

// The page in dots where it is still unset, and in internal units from the
// layout's paper.
void TakeJobPageSize(CDravikDoc& doc)
{
    MultiUpSettings_record& setup = doc.PageSetup;
    if (setup.pageWidthDots == 0)
        setup.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(setup.pageWidth.value));
    if (setup.pageHeightDots == 0)
        setup.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(setup.pageHeight.value));
    doc.PageWidth = setup.pageWidth.value;
    doc.PageHeight = setup.pageHeight.value;
}

void SetJobPageFormName(CDravikDoc& doc, std::string bytes)
{
    if (bytes.size() > kJobPageFormNameBytes)
        bytes.resize(kJobPageFormNameBytes);
    platform::CopyToField(doc.FormName, bytes);
}

// The document as a page of the layout without objects.
void MakeEmptyJobPage(CDravikDoc& doc, const MultiUpSettings_record& layout)
{
    (void)doc.DetachAllObjects();
    doc.DeleteErrorFile();
    doc.PageSetup = layout;
}

bool DataFileNamesDiffer(const CVplJob& job, const CDravikDoc& doc)
{
    return !platform::EqualsNoCase(FileNamePart(job.dataFileName), FileNamePart(doc.DataSettings.dataFileName));
}

// After a design file was read: the page size follows the view, a new
// page of a job with conditions but no data takes the job's data, a page
// whose data differs from the job's is checked, and a page met for the
// first time counts in the run.
void FollowUpJobPageRead(JobWindowState& window, Workspace* frame, CDravikDoc& doc, const _form_record& record,
                         const CString& path, bool created)
{
    CView* view = doc.GetFirstView();
    if (view)
        doc.SyncPageSizeDots(view, frame);
    if (!created || !doc.Job)
        return;
    CVplJob& job = *doc.Job;
    if (doc.IsNoDataMode() && !record.jobConditions.empty()) {
        TransferJobSettings(doc, job, false);
        if (doc.OpenDataFile(false, false).missing)
            doc.RemoveDataFile();
    }
    if (DataFileNamesDiffer(job, doc) && !window.quiet) {
        uint8_t failed = 0;
        CheckFormDataAgainstJob(job, doc, 0, path, failed);
    }
    if (view && frame)
        DocumentRecord(doc, *frame).Walk().RegisterFormInRun();
}

}  // namespace

bool LoadJobPageDesign(JobWindowState& window, CDravikDoc& doc, _form_record& record, CString& path, bool created,
                       bool outputRun, bool blank, const MultiUpSettings_record& layout)
{
    Workspace* frame = window.frame ? window.frame : GetWorkspace();
    if (doc.IsModified() && platform::EqualsNoCase(FileNamePart(path), FileNamePart(doc.DocumentPath)))
        return false;
    if (outputRun && !blank) {
        TakeJobPageSize(doc);
        return false;
    }
    bool read = false;
    if (blank) {
        doc.DocumentPath = record.name;
        MakeEmptyJobPage(doc, layout);
        TakeJobPageSize(doc);
        doc.PageWidth = Length::FromDots(doc.PageSetup.pageWidthDots).MilliDots();
        doc.PageHeight = Length::FromDots(doc.PageSetup.pageHeightDots).MilliDots();
        uint16_t ownCounter = 0;
        uint16_t& counter = frame ? frame->m_Preferences.FormCount : ownCounter;
        SetJobPageFormName(doc, NextUnusedJobFormNameNarrow(&doc, counter));
    } else {
        if (!platform::IsExistingFile(path)) {
            const CString inFormsFolder = GetFormsFolder(doc, false) + CString(FileNamePart(path));
            if (platform::IsExistingFile(inFormsFolder))
                path = inFormsFolder;
        }
        if (platform::IsExistingFile(path)) {
            // The reading is reported by the loader; the follow-up runs
            // either way. The file's objects replace what the page held.
            (void)doc.DetachAllObjects();
            LoadDesignFile(doc, path);
            doc.DocumentPath = path;
            doc.AddSystemVariables(true);
            FollowUpJobPageRead(window, frame, doc, record, path, created);
            read = true;
        } else {
            // Found nowhere: an empty page of the layout, not an error.
            MakeEmptyJobPage(doc, layout);
            doc.DocumentPath = path;
            SetJobPageFormName(doc, platform::Utf16ToAnsi(SplitFileExtension(FileNamePart(path)).name));
            doc.PageWidth = layout.pageWidth.value;
            doc.PageHeight = layout.pageHeight.value;
            FillFormRecordFromDocument(doc, record);
        }
    }
    doc.Fonts.currentFontNumber = 0;
    return read;
}
