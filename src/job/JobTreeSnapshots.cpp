// Snapshots of the job window's job for undo: a stack of at most sixteen,
// and the kept snapshot of the state the last restore replaced.

#include <new>

#include "core/FileNames.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "core/MilliDotsToDots.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr int32_t kSnapshotRingSize = 128;

std::vector<CDravikDoc*> OpenJobFormDocuments(const Workspace& frame)
{
    std::vector<CDravikDoc*> documents;
    int position = 0;
    while (CDravikDoc* doc = frame.NextOpenDocument(position))
        documents.push_back(doc);
    return documents;
}

// Every form document's page grows by the bleed's change on each side.
void ApplyBleedChange(const Workspace& frame, int32_t oldBleed, int32_t newBleed)
{
    const int32_t change = newBleed - oldBleed;
    const int32_t dots = MilliDotsToDots(change * 2);
    for (CDravikDoc* doc : OpenJobFormDocuments(frame)) {
        MultiUpSettings_record& setup = doc->PageSetup;
        setup.pageWidthDots = static_cast<uint16_t>(setup.pageWidthDots + dots);
        setup.pageHeightDots = static_cast<uint16_t>(setup.pageHeightDots + dots);
        if ((newBleed / 10) % 100 != 0)
            setup.options |= MultiUpSettings_record::kMarginHundredths;
        else
            setup.options &= static_cast<uint16_t>(~MultiUpSettings_record::kMarginHundredths);
        setup.virtualWidth.flags |= value_unit::kResolved;
        setup.virtualHeight.flags |= value_unit::kResolved;
        setup.virtualWidth.value = Length::FromDots(setup.pageWidthDots).MilliDots();
        setup.virtualHeight.value = Length::FromDots(setup.pageHeightDots).MilliDots();
        for (int16_t& margin : setup.margins)
            margin = static_cast<int16_t>(margin + change / 10);
    }
}

// A change that asks for the imposition to be laid out again.
bool MultiUpLayoutDiffers(const CVplJob& a, const CVplJob& b)
{
    const JobMultiUpSettings& x = a.sheet.multiUp;
    const JobMultiUpSettings& y = b.sheet.multiUp;
    if (x.positionList != y.positionList || x.positions[0].size() != y.positions[0].size()
        || a.rows != b.rows || a.columns != b.columns)
        return true;
    for (int i = 0; i < 6; ++i)
        if (x.measures[i] != y.measures[i])
            return true;
    return x.positionList
        && (x.positions[0] != y.positions[0] || x.positions[1] != y.positions[1] || x.orientations != y.orientations);
}

bool IsFormOfJob(const Workspace& frame, CVplJob& job, std::u16string_view registered)
{
    for (const JobSet& set : job.jobSets)
        for (const _form_record& form : set.forms)
            if (platform::EqualsNoCase(FileNamePart(form.name), registered)
                || platform::EqualsNoCase(frame.ResolveFormFileNameForDisplay(form.name), registered))
                return true;
    return false;
}

// Closes the entries of forms the restored job no longer has, unless a
// document still shows them.
void CloseFormsOutsideJob(Workspace& frame, CVplJob& job)
{
    const std::vector<CDravikDoc*> documents = OpenJobFormDocuments(frame);
    for (int i = frame.OpenRecords().GetSize() - 1; i >= 0; --i) {
        const OrvexDocument& entry = frame.OpenRecords()[i];
        const CString name = platform::FieldText(entry.name);
        if (name == u"<None>" || IsFormOfJob(frame, job, name))
            continue;
        bool shown = false;
        for (const CDravikDoc* doc : documents)
            shown = shown || platform::EqualsNoCase(frame.ResolveFormFileNameForDisplay(doc->DocumentPath), name);
        if (!shown)
            frame.RemoveOpenRecord(name, entry.key);
    }
}

// After a bleed change every form's page takes its new virtual size; the
// first form's size becomes the frame's page size.
void TakeRestoredPageSizes(Workspace& frame)
{
    bool first = true;
    for (CDravikDoc* form : OpenJobFormDocuments(frame)) {
        const MultiUpSettings_record& setup = form->PageSetup;
        if (setup.virtualWidth.value <= 0 || setup.virtualHeight.value <= 0)
            continue;
        if (first) {
            frame.m_PageWidth = setup.virtualWidth.value;
            frame.m_PageHeight = setup.virtualHeight.value;
            first = false;
        }
        form->PageWidth = setup.virtualWidth.value;
        form->PageHeight = setup.virtualHeight.value;
        form->PageWidthDots = MilliDotsToDots(form->PageWidth);
        form->PageHeightDots = MilliDotsToDots(form->PageHeight);
    }
}

}  // namespace

void JobWindowState::SaveJobTreeState(CDravikDoc* doc, bool push, bool kept)
{
    if (!job)
        return;
    std::unique_ptr<JobTreeData> made;
    JobTreeData* target = &keptSnapshot;
    try {
        if (!kept) {
            made = std::make_unique<JobTreeData>();
            target = made.get();
        }
        if (push && snapshots.size() >= kMaxSnapshots)
            snapshots.erase(snapshots.begin());
        // The form records are copied with the job; their form objects are
        // shared with the job's records, never owned twice.
        target->job = *job;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"SaveJobTreeState");
        return;
    }
    if (kept)
        hasKeptSnapshot = true;
    target->documentModified = doc && doc->IsModified() ? 1 : 0;
    if (push && made) {
        snapshots.push_back(std::move(made));
        snapshotMarks[static_cast<size_t>(ringIndex)] = 1;
        ringIndex = (ringIndex + 1) % kSnapshotRingSize;
    }
}

void JobWindowState::RestoreJobTreeState(CDravikDoc* doc, bool fromKept)
{
    if (snapshots.empty() || !job)
        return;
    JobTreeData source;
    if (fromKept) {
        source = keptSnapshot;
    } else {
        SaveJobTreeState(doc, false, true);
        source = *snapshots.back();
    }
    Workspace* workspace = Frame();
    const bool pageChanged = source.job.options.bleed != job->options.bleed;
    if (pageChanged && workspace)
        ApplyBleedChange(*workspace, job->options.bleed, source.job.options.bleed);
    const bool relayout = MultiUpLayoutDiffers(source.job, *job);

    // The job's own name, file and listed pages stay; all else goes back.
    CString name = job->name;
    CString filePath = job->filePath;
    std::vector<_form_record> additionalPages = std::move(job->additionalPages);
    *job = std::move(source.job);
    job->name = std::move(name);
    job->filePath = std::move(filePath);
    job->additionalPages = std::move(additionalPages);
    // A job step undone takes no unsaved edit of the form's away: the form
    // stays marked when it is marked now, and takes the mark it had.
    if (doc)
        doc->SetModifiedFlag(doc->IsModified() || source.documentModified != 0);

    if (workspace) {
        CloseFormsOutsideJob(*workspace, *job);
        if (pageChanged)
            TakeRestoredPageSizes(*workspace);
    }
    if (!fromKept)
        snapshots.pop_back();
    if (workspace)
        workspace->Windows().JobStateRestored(doc, relayout);
}

int JobWindowState::PopJobTreeState()
{
    if (!snapshots.empty())
        snapshots.pop_back();
    const int32_t old = ringIndex;
    if (ringIndex == 0) {
        ringIndex = kSnapshotRingSize - 1;
        return old;
    }
    return --ringIndex;
}
