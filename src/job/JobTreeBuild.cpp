// Building the job window's tree from a job: a header, the forms of each
// job set, then the pages the conditions and the banner name.

#include <new>

#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "job/JobConditionPages.h"
#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "model/DocumentServices.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"

namespace {

// Opens the block of one job set. The marker position is what FindJobHeaderBefore looks for when
// it walks back from a form.
JobTreeDataCommandLine MakeJobTreeHeader(int16_t jobSetIndex, std::u16string_view name)
{
    JobTreeDataCommandLine header;
    header.position = kJobTreeHeaderPosition;
    header.formNumber = 0;
    header.jobSetIndex = jobSetIndex;
    header.marker = -1;
    header.SetName(name);
    return header;
}

}  // namespace

void JobWindowState::StartJobTree(std::u16string_view name)
{
    tree.RemoveAll();
    tree.Add(MakeJobTreeHeader(0, name));
}

void JobWindowState::AddFormToJobTree(_form_record& record, int position, int jobSetIndex, int32_t state)
{
    // A record left out here uses up no form number, but its place in the list is still counted by
    // the caller: if the second of three forms is skipped, the positions are 0 and 2 while the
    // form numbers stay consecutive.
    if (record.skip || record.additionalPage)
        return;
    JobTreeDataCommandLine entry;
    entry.position = static_cast<int16_t>(position);
    entry.formNumber = static_cast<int16_t>(formCounter++);
    entry.jobSetIndex = static_cast<int16_t>(jobSetIndex);
    entry.marker = 0;
    // Only the plain state gives way to the conditional one; the form marked as shown stays so
    // even if it has conditions.
    if (state == kJobTreeFormState && !record.jobConditions.empty())
        state = kJobTreeConditionalState;
    entry.state = state;
    entry.selectedState = state;
    entry.SetName(record.name);
    record.jobSetIndex = entry.jobSetIndex;
    // A number the record already has is kept, so it may differ from the one in its tree entry.
    if (record.formNumber < 0)
        record.formNumber = entry.formNumber;
    if (!IsNoneText(record.secondName, false) && FindDocumentRecordByFileName(record.secondName) == -2)
        AddFormBackgroundImage(document, record);
    tree.Add(entry);
}

// Used for a job without job sets: everything goes under one header with index 0, and the first
// form starts as the shown one.
void JobWindowState::BuildJobTree(CVplJob& buildJob)
{
    StartJobTree(buildJob.name);
    const std::vector<_form_record*> forms = JobFormList(buildJob);
    for (size_t i = 0; i < forms.size(); ++i)
        AddFormToJobTree(*forms[i], static_cast<int>(i), 0, i == 0 ? kJobTreeShownState : kJobTreeFormState);
    // Counts the forms of the list, including those AddFormToJobTree leaves out of the tree.
    formEntryCount = static_cast<int16_t>(forms.size());
    CollectAdditionalJobPages(buildJob, 0, 2);
}

// Each set gets its header, its forms and then its additional pages, in that order, because the
// lookups take a block to run up to the next header. Only the first form of the first set starts
// as shown.
void JobWindowState::BuildJobTreeForJobSets(CVplJob& buildJob)
{
    if (!buildJob.jobSets.empty())
        currentJobSetName = buildJob.jobSets.front().name;
    tree.RemoveAll();
    const bool conditions = HasFormConditions(buildJob);
    for (size_t set = 0; set < buildJob.jobSets.size(); ++set) {
        const int setIndex = static_cast<int>(set);
        tree.Add(MakeJobTreeHeader(static_cast<int16_t>(setIndex), buildJob.jobSets[set].name));
        const std::vector<_form_record*> forms = CollectJobFormsInOrder(buildJob, setIndex);
        for (size_t i = 0; i < forms.size(); ++i)
            AddFormToJobTree(*forms[i], static_cast<int>(i), setIndex,
                             set == 0 && i == 0 ? kJobTreeShownState : kJobTreeFormState);
        // The count is that of the first set, whose name was made current above.
        if (set == 0)
            formEntryCount = static_cast<int16_t>(forms.size());
        CollectAdditionalJobPages(buildJob, setIndex, conditions ? 1 : 0);
    }
}

void JobWindowState::BuildJobTreeForJob(CVplJob& buildJob)
{
    // Below 1, so MarkCurrentJobTreeEntry falls back to the first entry of the current set.
    nextFormCounter = -1;
    // The pages are listed again with the tree; records of an earlier build
    // would otherwise pile up and enter a run twice.
    buildJob.additionalPages.clear();
    if (buildJob.dataFileName.empty())
        noData = true;
    if (JobHasJobSets(buildJob))
        BuildJobTreeForJobSets(buildJob);
    else
        BuildJobTree(buildJob);
}

void JobWindowState::CollectAdditionalJobPages(CVplJob& buildJob, int jobSetIndex, int)
{
    // Every set's records are held by the job, so the exact lookup the mode
    // asks for finds nothing the first one missed.
    CStringArray added;
    // Shared by both loops, as is the list of added names: the pages header appears once, and a
    // banner file that a condition already named is not listed again.
    bool headerWritten = false;
    for (const CString& name : JobConditionPageNames(buildJob, jobSetIndex))
        AddAdditionalPageRecord(buildJob, jobSetIndex, added, name, headerWritten, false);
    // A negative count switches the banner off, whatever its lines hold.
    if (buildJob.sheet.banner.count >= 0)
        for (const CString& line : buildJob.sheet.banner.lines)
            if (!line.empty())
                AddAdditionalPageRecord(buildJob, jobSetIndex, added, FileNamePart(line), headerWritten, true);
}

// Adds one page both to the tree and to the job's additionalPages. Returns false for a name
// already taken, compared without regard to case, and when memory runs out.
bool JobWindowState::AddAdditionalPageRecord(CVplJob& buildJob, int jobSetIndex, CStringArray& added,
                                             std::u16string_view name, bool& headerWritten, bool additional)
{
    for (const CString& done : added)
        if (platform::EqualsNoCase(done, name))
            return false;
    // Written with the first page only, so a set without additional pages shows no empty heading.
    if (!headerWritten) {
        JobTreeDataCommandLine header;
        header.position = 0;
        header.formNumber = -1;
        header.SetName(platform::LoadString(25597));
        tree.Add(header);
        headerWritten = true;
    }
    JobTreeDataCommandLine entry;
    // The counter is read here and advanced only when the page record is made, so both carry the
    // same number: with the counter at 5, the entry's position and the page's formNumber are both
    // 5. The entry's own formNumber of -1 is how GoToJobForm tells a page from a form.
    entry.position = static_cast<int16_t>(formCounter);
    entry.formNumber = -1;
    entry.jobSetIndex = static_cast<int16_t>(jobSetIndex);
    entry.marker = -1;
    entry.state = kJobTreeFormState;
    entry.selectedState = kJobTreeFormState;
    entry.SetName(name);
    tree.Add(entry);
    try {
        _form_record page;
        page.name = CString(FileNamePart(name));
        page.secondName = u"<None>";
        page.formNumber = static_cast<int16_t>(formCounter++);
        page.jobSetIndex = static_cast<int16_t>(jobSetIndex);
        // True only for banner pages; AddFormToJobTree passes over records with this flag.
        page.additionalPage = additional;
        buildJob.additionalPages.push_back(std::move(page));
        added.push_back(CString(name));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemoryId(27508);
        return false;
    }
    return true;
}
