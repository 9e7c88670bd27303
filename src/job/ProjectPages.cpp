/*
 * Walks the job window's tree and gathers, in a ProjectPageVisit, the form records other than the
 * page in hand. One entry point asks the user whether to go on, the other goes on without a
 * question. Both share the visit's asked flag, so the tree is walked at most once per visit and
 * whichever runs first fills the lists. Without a job neither sets the flag, so a later call can
 * still do the listing.
 */
#include "job/ProjectPages.h"

#include <algorithm>

#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/StringHelpers.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "data/JobWindowState.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"

namespace {

constexpr platform::StringRow kProjectPagesRows[] = {
    {15467, u"Continue inspecting other pages in project?"},
};

const platform::StringTableRows kProjectPagesStrings(kProjectPagesRows);

bool ProjectPageState(int32_t state)
{
    return state == kJobTreeHeaderState || state == kJobTreeFormState || state == kJobTreeShownState ||
           state == kJobTreeConditionalState;
}

// The page in hand is recognised by file name alone, ignoring case and folder; if several entries
// match it, the last one stays in ownEntry.
void TakeProjectPage(ProjectPageVisit& visit, std::u16string_view pagePath, const JobTreeDataCommandLine& entry,
                     _form_record* record)
{
    if (platform::EqualsNoCase(FileNamePart(record->name), FileNamePart(pagePath))) {
        visit.ownEntry = entry;
        return;
    }
    if (std::find(visit.pages.begin(), visit.pages.end(), record) != visit.pages.end())
        return;
    // The pointer test above catches a record reached through several tree entries; this one
    // catches separate records with the same name. Whole names are compared here, so equal file
    // names under different folders both stay.
    const bool sameName = std::any_of(visit.pages.begin(), visit.pages.end(), [&](const _form_record* page) {
        return platform::EqualsNoCase(page->name, record->name);
    });
    if (sameName)
        return;
    // Pushed as a pair, so the same index in both lists means the same page.
    visit.pages.push_back(record);
    visit.entries.push_back(entry);
}

// The job tree's pages other than `pagePath`, each once.
void ListOtherProjectPages(JobWindowState& window, std::u16string_view pagePath, ProjectPageVisit& visit)
{
    const OCArray<JobTreeDataCommandLine>& tree = window.tree;
    // A tree that does not begin with a header yields nothing. For header, a, b, header, c the
    // first pass visits entries 1 and 2 and leaves i at 3, the second visits entry 4 and ends at
    // 5.
    int i = 0;
    // Each job's entries follow its header.
    while (i < tree.GetSize() && tree[i].IsHeader()) {
        const int first = ++i;
        while (i < tree.GetSize() && !tree[i].IsHeader())
            ++i;
        for (int e = first; e < i; ++e) {
            const JobTreeDataCommandLine& entry = tree[e];
            if (entry.IsAdditionalPagesHeader() || !ProjectPageState(entry.state))
                continue;
            _form_record* record = GetJobFormRecord(*window.job, entry.position, entry.jobSetIndex);
            if (record && !record->name.empty() && !IsNoneText(record->name, false))
                TakeProjectPage(visit, pagePath, entry, record);
        }
    }
}

}  // namespace

bool CollectOtherProjectPages(Workspace& frame, std::u16string_view pagePath, ProjectPageVisit& visit)
{
    JobWindowState& window = frame.m_JobWindow;
    if (!window.job || visit.asked)
        return visit.continueProject;
    // Set before the listing, so neither an empty list nor a No leads to a second question.
    visit.asked = true;
    ListOtherProjectPages(window, pagePath, visit);
    if (visit.pages.empty())
        return visit.continueProject;
    if (AskYesNo(platform::LoadString(15467), CString(u"Torvanis"), platform::MessageIcon::Question))
        visit.continueProject = true;
    return visit.continueProject;
}

bool NextJobFormForSearch(Workspace& frame, std::u16string_view pagePath, ProjectPageVisit& visit)
{
    JobWindowState& window = frame.m_JobWindow;
    if (!window.job)
        return false;
    if (!visit.asked) {
        visit.asked = true;
        visit.continueProject = true;
        ListOtherProjectPages(window, pagePath, visit);
    }
    // Nothing here removes entries: the answer stays true until the caller takes them out.
    return !visit.entries.empty();
}
