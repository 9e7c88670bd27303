// Moving through a job: the forms of the current job set in their order,
// after which the pass starts again at the first form with the next data
// record, a pending job set or a repeated form.

#include <algorithm>

#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "platform/text/StringCompare.h"

namespace {

// The index of the header of job set `set` (0-based), or -1.
int FindJobSetHeader(const OCArray<JobTreeDataCommandLine>& tree, int set)
{
    // Starts at -1 so that the first header counts as set 0.
    int count = -1;
    for (int i = 0; i < tree.GetSize(); ++i)
        if (tree[i].IsHeader() && ++count == set)
            return i;
    return -1;
}

// The last form of the set whose first form is at `first` (before the next
// header or the additional-pages header).
int LastFormOfSet(const OCArray<JobTreeDataCommandLine>& tree, int first)
{
    int last = first;
    while (last + 1 < tree.GetSize() && !tree[last + 1].IsHeader() && !tree[last + 1].IsAdditionalPagesHeader())
        ++last;
    return last;
}

// Counts forms only, across all sets in front of `index`; headers and other entries are passed
// over.
int FormEntriesBefore(const OCArray<JobTreeDataCommandLine>& tree, int index)
{
    int count = 0;
    for (int i = 0; i < index && i < tree.GetSize(); ++i)
        if (tree[i].IsForm())
            ++count;
    return count;
}

}  // namespace

// Shared last step of the moves through the tree. It records the entry in `lastLoaded` before
// loading it; AdvanceToNextJobForm reads that record on its next call to learn which form was
// shown last.
void JobWindowState::LoadAndMarkEntry(CDravikDoc*& slot, int index, _form_record** loaded)
{
    const JobTreeDataCommandLine entry = tree[index];
    lastLoaded = {entry.position, entry.formNumber, entry.jobSetIndex, entry.marker};
    LoadJobFormIntoDocument(slot, &entry, nullptr, loaded, nullptr, false);
    if (tree[index].state != kJobTreeShownState)
        SetJobTreeEntryState(index, kJobTreeShownState, kJobTreeShownState);
    else
        rememberedEntry = index;
}

void JobWindowState::LoadFirstJobForm(CDravikDoc*& slot, _form_record** loaded)
{
    // Entry 0 is taken as the first set's header, so a form can stand at entry 1 at the earliest;
    // a header there means the first set is empty.
    if (tree.GetSize() < 2 || tree[1].IsHeader())
        return;
    nextFormCounter = 0;
    if (tree[1].IsForm()) {
        LoadAndMarkEntry(slot, 1, loaded);
        formPosition = 0;
    }
}

// Finds the entry after the form now shown. False means a next form was found or there is none to
// step to (`entryIndex` is then -1); true means the pass has reached the end of its set. With
// `wrap` the entry where the next pass starts is chosen as well, and `newRecord` is set; it is not
// cleared here, so the caller's value survives a plain step.
bool JobWindowState::FindNextJobForm(int& setStart, int& entryIndex, bool& newRecord, bool& group, bool wrap)
{
    setStart = 0;
    entryIndex = -1;
    group = false;
    if (job && JobHasJobSets(*job) && currentJobSetIndex >= 1
        && currentJobSetIndex < static_cast<int>(job->jobSets.size())) {
        setStart = FindJobSetHeader(tree, currentJobSetIndex);
        if (setStart < 0) {
            setStart = 0;
            return false;
        }
    }
    const int first = setStart + 1;
    if (first >= tree.GetSize() || tree[first].IsHeader() || !tree[first].IsForm())
        return false;
    // The counter of a later job set counts the forms of the sets before it;
    // `offset` is its value while the set's first form is shown.
    const int offset = setStart > 0 ? std::max(FormEntriesBefore(tree, first) - 1, 0) : 0;
    // `nextFormCounter` stands for the form now shown, and the next one lies one entry further.
    // With the tree header, A, B, header, C, D and the second set current, `first` is 4 and
    // `offset` is 2 - 1 = 1. A counter of 1 then means C at entry 4, so `entryIndex` becomes 5,
    // which is D.
    int current = first;
    if (nextFormCounter < 0)
        nextFormCounter = static_cast<int16_t>(offset);
    else
        current = std::min(first + std::max(nextFormCounter - offset, 0), LastFormOfSet(tree, first));
    entryIndex = current + 1;
    if (entryIndex < tree.GetSize() && !tree[entryIndex].IsHeader() && !tree[entryIndex].IsAdditionalPagesHeader())
        return false;
    group = entryIndex < tree.GetSize() && tree[entryIndex].IsAdditionalPagesHeader();
    if (!wrap)
        return true;
    entryIndex = first;
    // The name is taken out before the search, so it is used for one wrap only. The search sets
    // the counter for the form it found; it is lowered by one because AdvanceToNextJobForm raises
    // it again after loading.
    if (!pendingJobSetName.empty()) {
        const CString name = pendingJobSetName;
        pendingJobSetName.clear();
        // A name that matches no job set leaves the job where it stands.
        if (FindJobByNameInTree(name, entryIndex) || entryIndex >= 0)
            --nextFormCounter;
        newRecord = true;
        return true;
    }
    // With `first` 1, `offset` 0 and a target of 2, entry 3 is chosen and the counter set to 1,
    // which the caller raises to 2. A `repeatCount` of 3 restarts three passes here, the third of
    // which drops the target; a count of 0 or 1 restarts one.
    if (repeatTarget >= 0) {
        // The pass starts again at the target, so the form there is shown next.
        const int target = std::min(first + repeatTarget, LastFormOfSet(tree, first));
        entryIndex = target;
        nextFormCounter = static_cast<int16_t>(offset + (target - first) - 1);
        formPosition = static_cast<int16_t>(repeatTarget);
        if (repeatCount > 0 && --repeatCount > 0) {
            newRecord = true;
            return true;
        }
        repeatTarget = -1;
        newRecord = true;
        return true;
    }
    recordAdvanced = false;
    // One below the value for the set's first form, since the caller adds one after loading it.
    nextFormCounter = static_cast<int16_t>(offset - 1);
    newRecord = true;
    return true;
}

// Loads the next form and returns whether to advance, which is either the job's per-page setting
// or the result of a wrap. FindNextJobForm can only turn the decision on, so a difference from
// `before` means that the wrap did it.
bool JobWindowState::AdvanceToNextJobForm(CDravikDoc*& slot, _form_record** loaded, uint8_t* advanceByte,
                                          bool callerFlag)
{
    if (!job)
        return false;
    bool advanceEveryPage = job->advanceEveryPage;
    bool decision = advanceEveryPage;
    size_t forms = JobFormList(*job).size();
    // A single form with conditions counts as two, so that the per-page setting stays in force for
    // it.
    if (forms < 2 && HasFormConditions(*job))
        forms = 2;
    if (forms < 2) {
        decision = job->stackSetting != 0 && job->sheet.multiUp.last != 0 ? !callerFlag : false;
        advanceEveryPage = false;
    }
    const bool before = decision;
    int setStart = 0;
    int entryIndex = -1;
    bool group = false;
    const bool wrapped = FindNextJobForm(setStart, entryIndex, decision, group, true);
    lastStepWrapped = wrapped;
    // When the set ends at its additional pages, the last form has conditions and a stack setting
    // is present, the advance is handed over through `advanceByte` and false is returned. This
    // must run before LoadAndMarkEntry below, which overwrites `lastLoaded`.
    if (wrapped && group && decision != before && !advanceEveryPage) {
        const _form_record* last = GetJobFormRecord(*job, lastLoaded.position, lastLoaded.jobSetIndex);
        if (last && !last->jobConditions.empty() && job->stackSetting != 0) {
            if (advanceByte)
                *advanceByte = decision ? 1 : 0;
            decision = false;
        }
    }
    if (entryIndex >= 0 && entryIndex < tree.GetSize() && !tree[entryIndex].IsHeader()
        && !tree[entryIndex].IsAdditionalPagesHeader()) {
        LoadAndMarkEntry(slot, entryIndex, loaded);
        ++nextFormCounter;
        ++formPosition;
    }
    return decision;
}

// Goes to the first form of the set whose position is at least the one asked for, or to the last
// form in the run if none is. Returns the position plus one, so that 0 can stand for failure.
int JobWindowState::GoToFormOfJob(CDravikDoc*& slot, int position, int jobSetNumber)
{
    if (tree.IsEmpty())
        return 0;
    const int header = FindJobSetHeader(tree, jobSetNumber);
    if (header < 0 || header + 1 >= tree.GetSize())
        return 0;
    int index = header + 1;
    while (tree[index].position < position && index + 1 < tree.GetSize() && tree[index + 1].IsForm())
        ++index;
    if (!tree[index].IsForm())
        return 0;
    LoadAndMarkEntry(slot, index, nullptr);
    nextFormCounter = static_cast<int16_t>(position);
    formPosition = static_cast<int16_t>(position + 1);
    return position + 1;
}

// Looks up the shown form by its number and job set and loads it again without moving the counters
// itself. If no entry matches, nothing is loaded.
void JobWindowState::ReloadCurrentJobForm(CDravikDoc*& slot)
{
    bool pages = false;
    for (int i = 1; i < tree.GetSize(); ++i) {
        const JobTreeDataCommandLine& entry = tree[i];
        if (entry.IsAdditionalPagesHeader()) {
            pages = true;
            continue;
        }
        if (entry.IsHeader()) {
            pages = false;
            continue;
        }
        // An additional page keeps its number in its position.
        const int number = pages ? entry.position : entry.formNumber;
        if (number == nextFormCounter && entry.jobSetIndex == currentJobSetIndex) {
            LoadAndMarkEntry(slot, i, nullptr);
            return;
        }
    }
}

// Makes the first form of the first set with this name current, and returns its record. Without a
// job the record is null although an entry was found, so `entryIndex` tells success: it is -1 for
// no match in a tree with entries. With two sets of two forms each, finding the second gives
// `firstEntryIndex` 2, `nextFormCounter` 1 and `formEntryCount` 4.
_form_record* JobWindowState::FindJobByNameInTree(std::u16string_view name, int& entryIndex)
{
    entryIndex = tree.IsEmpty() ? 0 : -1;
    if (tree.GetSize() < 2)
        return nullptr;
    _form_record* found = nullptr;
    bool matching = platform::EqualsNoCase(tree[0].Name(), name);
    bool done = false;
    int passed = 0;
    for (int i = 1; i < tree.GetSize(); ++i) {
        JobTreeDataCommandLine& entry = tree[i];
        if (entry.IsHeader()) {
            // -1 marks the count as still open. It is filled at the first header after the match,
            // or after the loop for the last set, and includes the forms of earlier sets.
            if (done && formEntryCount == -1)
                formEntryCount = static_cast<int16_t>(passed);
            matching = !done && platform::EqualsNoCase(entry.Name(), name);
            continue;
        }
        if (!entry.IsForm())
            continue;
        if (matching && !done) {
            done = true;
            matching = false;
            found = job ? GetJobFormRecord(*job, entry.position, entry.jobSetIndex) : nullptr;
            currentJobSetName = CString(name);
            currentJobSetIndex = entry.jobSetIndex;
            formPosition = entry.position;
            firstEntryIndex = static_cast<int16_t>(passed);
            nextFormCounter = static_cast<int16_t>(passed - 1);
            formEntryCount = -1;
            if (entry.state != kJobTreeShownState) {
                ClearShownJobTreeEntries();
                entry.state = entry.selectedState = kJobTreeShownState;
            }
            entryIndex = i;
        } else if (entry.state == kJobTreeShownState) {
            entry.state = entry.selectedState = JobTreeEntryStateFor(entry, kJobTreeFormState);
        }
        ++passed;
    }
    if (done && formEntryCount == -1)
        formEntryCount = static_cast<int16_t>(passed);
    return found;
}

// Returns how many forms lie before the set that holds the shown form, not the index of that form.
// If the fourth form is shown in two sets of two, the result is 2; with no form shown it is 0.
int JobWindowState::FindFirstFormEntryOfJobTree() const
{
    int count = 0;
    int setStart = 0;
    for (int i = 0; i < tree.GetSize(); ++i) {
        if (tree[i].IsHeader()) {
            setStart = count;
            continue;
        }
        if (!tree[i].IsForm())
            continue;
        if (tree[i].state == kJobTreeShownState)
            return setStart;
        ++count;
    }
    return 0;
}
