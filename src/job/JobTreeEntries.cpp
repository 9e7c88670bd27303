// Finding the entries of the job window's tree, marking the shown one and
// going to a form by its position.

#include "core/FileNames.h"
#include "job/FormFileExtension.h"
#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "platform/text/StringCompare.h"

namespace {

// The index of the header of block `block` (0-based), or -1.
int FindJobTreeBlockHeader(const OCArray<JobTreeDataCommandLine>& tree, int block)
{
    // Starts at -1 so that the first header counts as block 0. The heading of the additional pages
    // is not a header in this sense and does not start a block.
    int count = -1;
    for (int i = 0; i < tree.GetSize(); ++i)
        if (tree[i].IsHeader() && ++count == block)
            return i;
    return -1;
}

// The last index of the block whose first form is at `first`.
int JobTreeBlockEnd(const OCArray<JobTreeDataCommandLine>& tree, int first)
{
    // Returns `first` unchanged even when that entry is itself the next header, as in a set
    // without entries; callers therefore test the result with IsHeader().
    int last = first;
    while (last + 1 < tree.GetSize() && !tree[last + 1].IsHeader())
        ++last;
    return last;
}

CString JobTreeFormFileName(std::u16string_view name)
{
    CString design;
    if (!MakeFormFileName(name, design))
        design = CString(name);
    return CString(FileNamePart(design));
}

}  // namespace

int JobWindowState::FindJobTreeEntry(int position, int jobSetIndex) const
{
    // Both numbers are narrowed to the 16 bits the entries store, so that they compare equal. The
    // first match wins.
    for (int i = 0; i < tree.GetSize(); ++i)
        if (tree[i].position == static_cast<int16_t>(position) && tree[i].jobSetIndex == static_cast<int16_t>(jobSetIndex))
            return i;
    return -1;
}

int JobWindowState::GetCurrentJobTreeIndex() const
{
    return FindJobTreeEntry(formPosition < 1 ? 0 : formPosition, currentJobSetIndex);
}

int JobWindowState::FindJobHeaderBefore(int index) const
{
    // The loop stops before index 0, which is returned untested: the tree is built with a header
    // there. From index 0 the result is -1.
    int i = index - 1;
    for (; i >= 1; --i)
        if (tree[i].position == kJobTreeHeaderPosition)
            return i;
    return i;
}

int JobWindowState::FindFormInJobTree(std::u16string_view fileName, int jobNumber, int16_t& position) const
{
    // Stays -1 when nothing matches and also when the match is an additional page, so a caller can
    // tell a page from a form by a valid index with position -1.
    position = -1;
    const int header = FindJobTreeBlockHeader(tree, jobNumber);
    if (header < 0)
        return -1;
    const CString wanted(FileNamePart(fileName));
    bool pastPages = false;
    for (int i = header + 1; i < tree.GetSize() && !tree[i].IsHeader(); ++i) {
        if (tree[i].IsAdditionalPagesHeader()) {
            pastPages = true;
            continue;
        }
        if (!platform::EqualsNoCase(JobTreeFormFileName(tree[i].Name()), wanted))
            continue;
        if (!pastPages)
            position = tree[i].position;
        return i;
    }
    return -1;
}

void JobWindowState::GetSelectedJobTreeForm(int16_t& position, int16_t& jobSetIndex) const
{
    const int current = GetCurrentJobTreeIndex();
    // Set first as the fallback: the last loaded form stands whenever the search below gives up.
    // Values under 1 become 0.
    position = lastLoaded.position < 1 ? 0 : lastLoaded.position;
    jobSetIndex = lastLoaded.jobSetIndex < 1 ? 0 : lastLoaded.jobSetIndex;
    if (!windowOpen || current < 0)
        return;
    int candidate = current;
    const int header = FindJobHeaderBefore(current);
    if (header >= 0) {
        const int before = FindJobHeaderBefore(header);
        int i = (before >= 0 ? before : header) + 1;
        while (i < tree.GetSize() && tree[i].state != kJobTreeShownState && !tree[i].IsHeader())
            ++i;
        if (i < tree.GetSize())
            candidate = i;
    }
    // A header names no form, so the walk goes back from it; once it runs off the front of the
    // tree, the fallback is kept.
    while (tree[candidate].IsHeader()) {
        candidate = FindJobHeaderBefore(candidate);
        if (candidate < 0 || candidate >= tree.GetSize())
            return;
    }
    position = tree[candidate].position;
    jobSetIndex = tree[candidate].jobSetIndex;
}

// Refines the plain state only. A form with conditions gets the conditional state; other states,
// and calls without a job, pass through.
int32_t JobWindowState::JobTreeEntryStateFor(const JobTreeDataCommandLine& entry, int32_t state) const
{
    if (state != kJobTreeFormState || !job)
        return state;
    const _form_record* record = GetJobFormRecord(*job, entry.position, entry.jobSetIndex);
    return record && !record->jobConditions.empty() ? kJobTreeConditionalState : state;
}

// Moves the shown mark to `index`. rememberedEntry is the entry that holds the mark and
// savedStates what it goes back to; 0 means none, which works because entry 0 is a header. Going
// from entry 1 to 3: the walk finds 1 shown, returns it to its plain or conditional state and
// saves that, then 3 takes the new states and is remembered.
void JobWindowState::SetJobTreeEntryState(int index, int32_t state, int32_t selectedState)
{
    const auto giveBackRemembered = [this](int except) {
        if (rememberedEntry != 0 && rememberedEntry != except && rememberedEntry < tree.GetSize()) {
            JobTreeDataCommandLine& remembered = tree[rememberedEntry];
            remembered.state = JobTreeEntryStateFor(remembered, savedStates[0]);
            remembered.selectedState = JobTreeEntryStateFor(remembered, savedStates[1]);
            rememberedEntry = 0;
        }
    };
    const auto isShown = [](const JobTreeDataCommandLine& entry) {
        return entry.state == kJobTreeShownState || entry.selectedState == kJobTreeShownState;
    };
    int i = 0;
    // Each round handles one block and must begin on its header: first the forms, then the
    // additional pages if the block has a heading for them.
    while (i < tree.GetSize() && tree[i].IsHeader()) {
        ++i;
        for (; i < tree.GetSize() && !tree[i].IsHeader() && !tree[i].IsAdditionalPagesHeader(); ++i) {
            if (!isShown(tree[i]))
                continue;
            giveBackRemembered(i);
            const int32_t unshown = JobTreeEntryStateFor(tree[i], kJobTreeFormState);
            tree[i].state = tree[i].selectedState = unshown;
            savedStates[0] = savedStates[1] = unshown;
        }
        if (i < tree.GetSize() && tree[i].IsAdditionalPagesHeader()) {
            for (++i; i < tree.GetSize() && !tree[i].IsHeader(); ++i) {
                if (tree[i].state != kJobTreeShownState)
                    continue;
                giveBackRemembered(i);
                // A page goes back to the plain state without a look at conditions; its position
                // is a running number, not a place in the set's form list.
                tree[i].state = tree[i].selectedState = kJobTreeFormState;
                savedStates[0] = savedStates[1] = kJobTreeFormState;
            }
        }
    }
    if (rememberedEntry != 0 && rememberedEntry < tree.GetSize()) {
        tree[rememberedEntry].state = savedStates[0];
        tree[rememberedEntry].selectedState = savedStates[1];
    }
    // An entry that is already the remembered one takes no new states here and keeps those just
    // given back.
    if (index >= 0 && index < tree.GetSize() && (rememberedEntry == 0 || rememberedEntry != index)) {
        rememberedEntry = index;
        tree[index].state = state;
        tree[index].selectedState = selectedState;
    }
    savedStates[0] = savedStates[1] = kJobTreeFormState;
}

void JobWindowState::ClearShownJobTreeEntries()
{
    for (JobTreeDataCommandLine& entry : tree) {
        if (entry.state == kJobTreeShownState)
            entry.state = kJobTreeFormState;
        if (entry.selectedState == kJobTreeShownState)
            entry.selectedState = kJobTreeFormState;
    }
}

void JobWindowState::MarkCurrentJobTreeEntry()
{
    const int header = FindJobTreeBlockHeader(tree, currentJobSetIndex);
    if (header < 0 || header + 1 >= tree.GetSize())
        return;
    const int first = header + 1;
    // Counters up to 1 mean the first entry; with the first entry at 1, a counter of 3 gives index
    // 3. Past the end, the last entry of the block is used.
    const int index = std::min(first + std::max(nextFormCounter - 1, 0), JobTreeBlockEnd(tree, first));
    if (!tree[index].IsHeader()) {
        if (tree[index].state == kJobTreeShownState)
            SetJobTreeEntryState(index, kJobTreeFormState, kJobTreeFormState);
        // Forgotten so that the next SetJobTreeEntryState has no earlier entry to give back.
        rememberedEntry = 0;
        savedStates[0] = savedStates[1] = kJobTreeFormState;
    }
}

void JobWindowState::SelectFirstJobEntry(CDravikDoc& doc)
{
    document = &doc;
    // Entry 0 is the header, so an unnamed job takes the name shown at the top of its tree.
    if (job != nullptr && job->name.empty() && !tree.IsEmpty())
        job->name = tree[0].Name();
    int first = 0;
    while (first < tree.GetSize() && !tree[first].IsForm())
        ++first;
    if (first < tree.GetSize() && tree[first].state != kJobTreeShownState)
        SetJobTreeEntryState(first, kJobTreeShownState, kJobTreeShownState);
}

void JobWindowState::GoToJobForm(_form_record** loaded, int16_t position, int entryIndex, int)
{
    // A negative position asks for an additional page by its tree index. This way leaves
    // formPosition, nextFormCounter and rememberedEntry as they were.
    if (position < 0 && entryIndex >= 0 && entryIndex < tree.GetSize()) {
        // A copy, so the state tested after the load is the one from before it.
        const JobTreeDataCommandLine entry = tree[entryIndex];
        // Lets only pages through: ordinary forms have a form number of their own, and the pages
        // heading has position 0.
        if (entry.position <= 0 || entry.formNumber != -1)
            return;
        lastLoaded = {entry.position, entry.formNumber, entry.jobSetIndex, entry.marker};
        LoadJobFormIntoDocument(document, &entry, nullptr, loaded, nullptr, false);
        if (entry.state != kJobTreeShownState) {
            ClearShownJobTreeEntries();
            tree[entryIndex].state = tree[entryIndex].selectedState = kJobTreeShownState;
        }
        return;
    }
    if (tree.IsEmpty())
        return;
    // Positions of later job sets are counted over the sets before them.
    int value = position;
    // With three entries in set 0 and set 1 current, position 4 becomes 5, loses one for each of
    // the three and ends as 2, the second entry of set 1. Additional pages and their heading are
    // counted as well.
    if (currentJobSetIndex > 0)
        ++value;
    int header = -1;
    for (int i = 0, block = -1; i < tree.GetSize(); ++i) {
        if (tree[i].IsHeader()) {
            if (++block == currentJobSetIndex) {
                header = i;
                break;
            }
        } else if (block >= 0) {
            --value;
        }
    }
    if (header < 0 || header + 1 >= tree.GetSize())
        return;
    const int first = header + 1;
    // Out-of-range values settle on the first or last entry of the block.
    const int index = std::min(first + std::max(value - 1, 0), JobTreeBlockEnd(tree, first));
    const JobTreeDataCommandLine entry = tree[index];
    if (entry.IsHeader())
        return;
    lastLoaded = {entry.position, entry.formNumber, entry.jobSetIndex, entry.marker};
    LoadJobFormIntoDocument(document, &entry, nullptr, loaded, nullptr, false);
    if (entry.state != kJobTreeShownState)
        SetJobTreeEntryState(index, kJobTreeShownState, kJobTreeShownState);
    formPosition = static_cast<int16_t>(value);
    nextFormCounter = static_cast<int16_t>(value - 1);
    // Set after SetJobTreeEntryState, which still needs the old index to restore that entry; it
    // also covers an entry that was already shown, where that call is skipped.
    rememberedEntry = index;
}
