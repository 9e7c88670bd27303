/*
 * Readies a job for an output run and loads its forms into a document. The preparing step works on
 * the job alone: it compares the additional pages with the form list, counts, and appends the new
 * ones to the first job set. Loading turns a form name into a path through an ordered list of
 * places, reads the first file found, then may compare the document's data with the job's. The
 * last function goes the other way and fills a job from a document.
 */
#include "files/JobRunForms.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/ConfinedFileNames.h"
#include "files/DesignFileIo.h"
#include "data/CVplJob.h"
#include "files/JobDataCheck.h"
#include "job/JobConditionPages.h"
#include "job/JobFormLookups.h"
#include "job/JobNameLists.h"
#include "job/JobSettingsTransfer.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "data/JobDataFormat.h"

namespace {

const CString kRunFormsCaption = u"Torvanis";
constexpr size_t kMaxFormFileAttempts = 5;

bool IsFormsFolderName(std::u16string_view folder)
{
    // At least one character must stand before "/forms/", so the bare name is turned down.
    // "C:\Jobs\Forms\" matches, as slash style and case do not count.
    if (folder.size() < 8)
        return false;
    CString tail(folder.substr(folder.size() - 7));
    std::replace(tail.begin(), tail.end(), u'\\', u'/');
    return platform::EqualsNoCase(tail, u"/forms/");
}

// "VoruVod...Template..." is the old name of a "VUV" cutter template.
void UpdateCutterTemplateName(CString& name)
{
    if (name.size() >= 7 && name.compare(0, 7, u"VoruVod") == 0 && name.find(u"Template") != CString::npos)
        name = u"VUV" + name.substr(7);
}

// The places a form's design file may also be found, in the order tried.
std::vector<CString> FormFileAttempts(const CString& folder, const CString& otherFolder, const CString& name)
{
    // The name in `folder` itself is not listed because LoadJobForm tries it first. "VUV12.DTD"
    // gives five places: the other folder's "VUV12.DTD", "VUV12.fsl" in both folders, then
    // "VoruVod12.fsl" in both.
    std::vector<CString> attempts{otherFolder + name};
    const NameAndExtension parts = SplitFileExtension(name);
    const bool dtd = HasExtension3(name, u"DTD");
    if (dtd || HasExtension3(name, u"FSL")) {
        const CString twin = parts.name + (dtd ? u".fsl" : u".dtd");
        attempts.push_back(folder + twin);
        attempts.push_back(otherFolder + twin);
    }
    const std::u16string_view fileName = FileNamePart(parts.name);
    if (dtd && fileName.size() >= 3 && platform::EqualsNoCase(fileName.substr(0, 3), u"VUV")) {
        const CString cutter = u"VoruVod" + CString(fileName.substr(3)) + u".fsl";
        attempts.push_back(folder + cutter);
        attempts.push_back(otherFolder + cutter);
    }
    // The branches above add at most 1 + 2 + 2 places, just the limit; a further place at the end
    // would be cut off unless the limit grows too.
    if (attempts.size() > kMaxFormFileAttempts)
        attempts.resize(kMaxFormFileAttempts);
    return attempts;
}

// The lookup ignores case, so callers must go on with the path given back, not the one asked for.
// A folder of that name does not count.
std::optional<CString> ExistingJobFormFile(const CString& path)
{
    if (auto found = platform::FindExistingPathNoCase(path); found && platform::IsExistingFile(*found))
        return found;
    return std::nullopt;
}

bool FormListHasName(CVplJob& job, std::u16string_view name)
{
    for (const _form_record* form : JobFormList(job))
        if (platform::EqualsNoCase(form->name, name))
            return true;
    return false;
}

// Shown once: a form reads another data file than its job.
void ReportOtherDataFile(const CVplJob& job, const CDravikDoc& doc, std::u16string_view name, Workspace& frame)
{
    JobWindowState& window = frame.m_JobWindow;
    CString docData = doc.DataSettings.dataFileName;
    std::erase_if(docData, [](char16_t c) { return c == u'\t' || c == u','; });
    if (docData.empty() || window.dataMismatchShown || frame.OutputRunActive
        || platform::EqualsNoCase(docData, job.dataFileName))
        return;
    if (!frame.ProjectDataFileName.empty() && platform::EqualsNoCase(frame.ProjectDataFileName, docData))
        return;
    if (job.dataFileName.empty() && job.noDataCount <= 0)
        return;
    const CString text = platform::FormatRuntime(platform::LoadString(18060), job.dataFileName, docData, name);
    ShowOkBox(text, kRunFormsCaption, platform::MessageIcon::Information);
    window.dataMismatchShown = true;
}

// The job's additional pages; a job read without its window (no tree has
// listed them) gets the pages its conditions name, a back side among them.
std::vector<_form_record> JobRunFormsAdditionalPages(CVplJob& job)
{
    if (!job.additionalPages.empty() || JobHasJobSets(job))
        return job.additionalPages;
    std::vector<_form_record> pages;
    // Numbering goes on after the job's forms: with 3 forms the pages found get 3, 4 and so on.
    // The job itself is not changed here.
    int number = static_cast<int>(JobFormList(job).size());
    for (const CString& name : JobConditionPageNames(job, 0)) {
        _form_record page;
        page.name = CString(FileNamePart(name));
        page.secondName = u"<None>";
        page.formNumber = static_cast<int16_t>(number++);
        page.jobSetIndex = 0;
        pages.push_back(std::move(page));
    }
    return pages;
}

}  // namespace

// The two counts start equal and then part. Take a job without job sets, with 3 forms, whose
// additional pages name one of those forms twice and one new page that is no banner: the repeated
// form lowers formCount once, to 2, and the new page raises pageCount to 4.
JobRunPages PrepareJobForRun(CVplJob& job, Workspace&)
{
    JobRunPages pages;
    const std::vector<_form_record*> formList = JobFormList(job);
    int setEntries = 0;
    if (JobHasJobSets(job))
        for (const JobSet& set : job.jobSets)
            setEntries += static_cast<int>(set.forms.size());
    pages.formCount = setEntries;
    pages.pageCount = setEntries;
    if (setEntries == 0)
        pages.formCount = pages.pageCount = static_cast<int>(formList.size());

    CStringArray counted;
    // New pages wait here until the loop ends, so FormListHasName keeps comparing with the job's
    // own forms and not with pages just added.
    std::vector<_form_record> added;
    for (const _form_record& page : JobRunFormsAdditionalPages(job)) {
        if (page.name.empty())
            continue;
        if (FormListHasName(job, page.name) && !page.additionalPage) {
            // Names already counted are remembered, so a second mention does not lower formCount
            // again; the lowering stops at 1.
            if (FindStringInArrayNoCase(counted, page.name) < 0) {
                if (pages.formCount > 1)
                    --pages.formCount;
                counted.push_back(page.name);
            }
            continue;
        }
        _form_record record = page;
        record.placement.backSideMode = 0;
        record.placement.orientation = static_cast<int16_t>(page.placement.backSideMode);
        added.push_back(std::move(record));
    }
    // A job with job sets finds these pages by name among its additional
    // pages; a job without them walks its form list.
    if (!JobHasJobSets(job) && !added.empty()) {
        if (job.jobSets.empty())
            job.jobSets.push_back(JobSet{job.name, {}});
        // Each record added counts a page; a banner page takes its count back.
        for (_form_record& record : added) {
            if (!record.additionalPage)
                ++pages.pageCount;
            job.jobSets[0].forms.push_back(std::move(record));
        }
    }
    if (pages.pageCount < 2 && job.HasFormNames())
        pages.pageCount = 2;
    if (job.multiUp) {
        job.rows = std::max<int16_t>(job.rows, 1);
        job.columns = std::max<int16_t>(job.columns, 1);
    }
    return pages;
}

int LoadJobForm(CVplJob& job, CDravikDoc& doc, int page, CString& name, bool global, bool& usable)
{
    // Both returns of 1 leave this false, so a caller may read it whatever the result is.
    usable = false;
    CString folder = GetFormsFolder(doc, false);
    if (global && IsFormsFolderName(folder)) {
        folder = GetFormsFolder(doc, true);
        UpdateCutterTemplateName(name);
    }
    const CString otherFolder = GetFormsFolder(doc, !global);

    CString path = folder + name;
    // A name that is no DTD and is not in the folder turns into one: "Label.fsl" becomes
    // "Label.DTD", and the ".fsl" is still tried in the other folder as the twin. The caller sees
    // the changed name.
    if (!HasExtension3(name, u"DTD") && !ExistingJobFormFile(path)) {
        name = SplitFileExtension(name).name + u".DTD";
        path = folder + name;
    }
    // A name from a job file never leads out of the forms folders.
    std::optional<CString> found;
    if (StaysInsideFolder(name)) {
        found = ExistingJobFormFile(path);
        for (const CString& attempt : FormFileAttempts(folder, otherFolder, name)) {
            if (found)
                break;
            found = ExistingJobFormFile(attempt);
        }
    }
    if (!found) {
        ShowOkBox(platform::FormatRuntime(platform::LoadString(61199), path), kRunFormsCaption,
                  platform::MessageIcon::Stop);
        name = CString(FileNamePart(path));
        return 1;
    }
    // The path found, not `name`, tells where the form came from: `name` is not updated when a
    // twin or the other folder supplied the file.
    doc.DocumentPath = *found;
    if (LoadDesignFile(doc, *found) == DesignLoadResult::Failed)
        return 1;
    Workspace* frame = GetWorkspace();
    uint8_t failed = 0;
    // The check is left out while an output run is active; `failed` then stays 0 and the form
    // counts as usable.
    if (!frame || !frame->OutputRunActive)
        CheckFormDataAgainstJob(job, doc, page, *found, failed);
    if (frame)
        ReportOtherDataFile(job, doc, name, *frame);
    usable = failed == 0;
    return 0;
}

void InitJobFromDocument(CVplJob& job, CDravikDoc& doc)
{
    // Defaults come first, since they would wipe out what the transfer brings in. The output and
    // multiple-up values are set after both, so they hold whatever the transfer left there.
    job.SetDefaultSettings();
    TransferJobSettings(doc, job, true);
    // As named: on this system a file name's case tells files apart.
    job.dataFileName = doc.DataSettings.dataFileName;
    job.imageSourceName = doc.DataSettings.pdfSourceName;
    job.noDataCount = job.dataDefinition.noDataCount;
    JobOutputOptions& output = job.options;
    output.splitMode = 0;
    output.pdfSuppressName = output.pdfNonSplit = false;
    output.jobActionMode = 0;
    output.cutterLists[0].clear();
    output.cutterLists[1].clear();
    // For line data the flag stays as the two calls at the top left it.
    if (!JobTakesLineData(job))
        job.advanceEveryPage = true;
    job.multiUp = false;
    job.rows = job.columns = 1;
    JobMultiUpSettings& multiUp = job.sheet.multiUp;
    multiUp.positionList = false;
    multiUp.last = 1;
    multiUp.numberUp = 1;
    multiUp.gang = 0;
    multiUp.rows = multiUp.columns = 1;
    for (std::vector<int32_t>& positions : multiUp.positions)
        positions.clear();
    multiUp.orientations.clear();
}
