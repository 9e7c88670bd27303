/*
 * Carries out the job window's commands by changing the window state, its document and the job
 * together. Saving settles the name first, so that window and job agree on it whatever the answer.
 * Taking data away clears the document, then the job, then passes the change on to the job's
 * forms. Opening a form lends the window another document for the length of one call.
 */
#include "files/JobWindowCommands.h"

#include <optional>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/DataFileRegistry.h"
#include "data/FileNameChecks.h"
#include "model/dataTable.h"
#include "model/FormFileNames.h"
#include "files/JobOpening.h"
#include "files/AddNewForm.h"
#include "data/CVplJob.h"
#include "job/JobEditingUtilities.h"
#include "data/JobWindowState.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/CDravikDoc.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"
#include "data/JobDataFormat.h"

namespace {

constexpr platform::StringRow kJobWindowCommandRows[] = {
    {15195, u"Changes made to job '%s.HVJ'.  Save?"},
};

const platform::StringTableRows kJobWindowCommandStrings(kJobWindowCommandRows);

Workspace* JobCommandFrame(const JobWindowState& window)
{
    return window.frame ? window.frame : GetWorkspace();
}

bool AskSaveChangedJob(const CString& name)
{
    return AskWithButtons(platform::FormatRuntime(platform::LoadString(15195), name), CString(u"Torvanis"),
                          platform::MessageIcon::Question, platform::ButtonsOfStyle(MB_YESNO), IDNO)
        == IDYES;
}

}  // namespace

void PromptSaveChangedJob(JobWindowState& window)
{
    CVplJob* job = window.job;
    if (!job)
        return;
    // An unnamed job, or one whose prompt is switched off, is not asked about or written here, but
    // still loses its changed mark below.
    if (window.jobChanged && !window.noSavePrompt && !job->name.empty()) {
        window.jobChanged = false;
        StripInvalidFileNameChars(window.jobName, false);
        if (AskSaveChangedJob(window.jobName)) {
            job->name = window.jobName;
            if (window.document)
                job->WriteJobFile(window.document, JobFilePath(*window.document, job->name));
        } else {
            // With the old name back in the window, the assignment below leaves the job's name as
            // it was.
            window.jobName = job->name;
        }
    }
    window.jobChanged = false;
    job->name = window.jobName;
    if (window.document)
        AssignFormFileToDocument(JobCommandFrame(window), *window.document, job->name + u".hvj");
}

void RemoveDataFromJob(JobWindowState& window, CDravikDoc* doc)
{
    if (!doc)
        doc = window.document;
    if (!doc)
        return;
    DataDefinition& definition = doc->DataSettings.definition;
    // Runs from the end, since removing a field moves the later ones down and a forward loop would
    // skip some.
    for (int i = definition.fields.GetSize() - 1; i >= 0; --i)
        if (definition.fields[i].isDataField)
            definition.fields.RemoveAt(i);
    doc->DataSettings.dataFileName.clear();
    doc->SecondFileName.clear();
    doc->DataSettings.pdfSourceName.clear();
    SetPdfAsData(definition, false);
    ClearDataFileFormat(definition);
    definition.noDataCount = 0;
    doc->NoDataRecordCount = 0;
    CVplJob* job = window.job;
    if (!job)
        return;
    doc->JobChanged = 1;
    job->dataFileName.clear();
    job->imageData = false;
    job->imageNoAdvance = false;
    job->imageSourceName.clear();
    SetJobLineData(*job, false);
    ClearDataFileFormat(job->dataDefinition);
    // Without data a multiple-up job makes one record a copy.
    const int32_t copies = job->multiUp ? job->rows * job->columns : 0;
    // With 2 rows and 3 columns the count is 6, without multiple-up 0. The job, both data
    // definitions and the document hold this number and must stay in step.
    job->noDataCount = copies;
    job->dataDefinition.noDataCount = copies;
    definition.noDataCount = copies;
    doc->NoDataRecordCount = copies;
    JobMultiUpSettings& multiUp = job->sheet.multiUp;
    multiUp.numberUp = 1;
    multiUp.gang = 0;
    multiUp.options[1] = false;
    job->sheet.data.reverse = 0;
    job->changed = true;
    window.dataFileName.clear();
    // Only the window's own document passes the change on to the job's forms.
    if (doc == window.document)
        UpdateDataInAllFormsInJob(window, {}, {});
}

bool IsJobDesignFileName(std::u16string_view name, CString& extension)
{
    // `extension` is filled in even when the answer is false; OpenFormInJobWindow reads it to spot
    // a name without one.
    extension = SplitFileExtension(name, kUpperExtension).extension;
    return extension == u"DTD" || extension == u"FSL";
}

bool OpenFormInJobWindow(JobWindowState& window, CDravikDoc& doc)
{
    const CString pending = window.currentFormFileName;
    CString extension;
    int32_t pages = 0;
    std::optional<LocatedFile> located;
    // The first test also sets `extension` for the second branch. "Label" is looked up as
    // "Label.dtd"; "list.csv", unless it counts as an image or page document, is not looked up and
    // becomes the document's data file name.
    if (IsJobDesignFileName(pending, extension) || IsImageOrPageDocument(doc, pending, pages))
        located = LocateFormFile(doc, pending);
    else if (extension.empty())
        located = LocateFormFile(doc, pending + u".dtd");
    CString dataFileName;
    if (located && !located->Missing()) {
        const CVplJob* job = doc.Job;
        int count = 0;
        // True as well when there is no job, so `job` is not null where its data file name is read
        // below.
        const bool ownData = !doc.DataSettings.dataFileName.empty() || !job
            || (job->dataFileName.empty() && !IsNoDataJob(*job, count) && !job->imageData);
        const Workspace* frame = JobCommandFrame(window);
        if (!ownData)
            dataFileName = job->dataFileName;
        else
            dataFileName = frame ? frame->GetDataFileName(doc, false, SelectDataSource) : doc.DataSettings.dataFileName;
    } else {
        doc.DataSettings.dataFileName = pending;
    }
    CDravikDoc* const shown = window.document;
    CVplJob* const shownJob = window.job;
    // AddNewForm is given the window, not a document, so `doc` stands in for this call. Document
    // and job are both put back afterwards, or the window would stay on the added form.
    window.document = &doc;
    AddNewForm(window, dataFileName);
    window.document = shown;
    window.job = shownJob;
    return true;
}

bool CanOpenMultiUpSettings(const CDravikDoc* doc)
{
    return doc && doc->Job;
}
