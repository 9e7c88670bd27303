/*
 * Runs one change over the forms of a job by loading them in turn into the job window's single
 * document, calling a callback on it and copying the result back into the matching open record.
 * ChangeAllFormsInJob owns that loop, its progress display and its cancel handling; the page,
 * paper and data updates differ mainly in the callback they pass. Both work lists are built before
 * the first load, sharing one list of visited names so that no name is handled twice.
 * ApplyPageRecordToJobForms uses the loop when the window has a document and otherwise changes
 * open documents and records directly.
 */
#include "job/UpdateAllFormsInJob.h"

#include <functional>
#include <memory>
#include <utility>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "data/FieldRenaming.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "job/JobWindowPlaceGuard.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/archive/CFileException.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "workspace/RunProgress.h"
#include "workspace/Workspace.h"

namespace {

constexpr platform::StringRow kUpdateAllFormsRows[] = {
    {15310, u"Updating page"},
};

const platform::StringTableRows kUpdateAllFormsStrings(kUpdateAllFormsRows);

// Bit 31, 0x80000000, the one bit of the flag word that TakePaperSize leaves to the form.
constexpr uint32_t kKeptFormFlag = 1u << 31;

using JobFormChange = std::function<void(CDravikDoc&, bool additionalPage)>;

// One form to handle: its tree entry and whether it is a page the
// conditions name.
struct JobFormVisit {
    int entry;
    bool additionalPage;
};

// The data path of the data update, noted before the forms are shown: none
// for a "NO DATA:" name, else the project's data file when one is given,
// else the document's data file.
CString UpdateAllFormsDataPath(const Workspace* frame, const CDravikDoc& doc)
{
    const CString& name = doc.DataSettings.dataFileName;
    // The prefix is eight characters long, so the size test must come first to keep shorter names
    // away from the comparison.
    if (name.size() >= 8 && platform::EqualsNoCase(std::u16string_view(name).substr(0, 8), u"NO DATA:"))
        return {};
    if (frame && !frame->ProjectDataFileName.empty())
        return frame->ProjectDataFileName;
    return name;
}

// After the data update the document without an open data file opens it
// (found in its data folders); a missing file is reported and leaves none.
void UpdateAllFormsOpenData(CDravikDoc& doc, const CString& dataPath)
{
    // The path only decides whether to open and names the file in the message; OpenDataFile gets
    // no path and works from the document's own settings.
    if (dataPath.empty() || doc.DataState.dataFile)
        return;
    const OpenDataFileResult opened = doc.OpenDataFile(false, false);
    if (opened.missing)
        ShowFileExceptionMessage(&doc, CFileException(CFileException::fileNotFound, -1, dataPath), dataPath);
}

bool InVisitList(const CStringArray& visited, std::u16string_view name)
{
    for (const CString& seen : visited)
        if (platform::EqualsNoCase(seen, name))
            return true;
    return false;
}

// The entries to handle, in tree order: every job's forms and the pages
// after an additional-pages header, each name once (`visited` gets them).
std::vector<JobFormVisit> CollectJobFormVisits(JobWindowState& window, CStringArray& visited)
{
    std::vector<JobFormVisit> visits;
    bool additional = false;
    for (int i = 0; i < window.tree.GetSize(); ++i) {
        const JobTreeDataCommandLine& entry = window.tree[i];
        if (entry.IsHeader()) {
            additional = false;
            continue;
        }
        if (entry.IsAdditionalPagesHeader()) {
            additional = true;
            continue;
        }
        // Entries in other states are passed over without entering `visited`, so the same name can
        // still be picked up later in the tree or from the job's documents.
        const int32_t state = entry.state;
        if (state != 0 && state != kJobTreeFormState && state != kJobTreeShownState
            && state != kJobTreeConditionalState)
            continue;
        const _form_record* record = GetJobFormRecord(*window.job, entry.position, entry.jobSetIndex);
        if (!record || record->name.empty() || InVisitList(visited, record->name))
            continue;
        visited.push_back(record->name);
        visits.push_back({i, additional});
    }
    return visits;
}

// The job's documents (DOCUMENTS) that no tree entry names, each once.
CStringArray CollectJobDocumentsOutsideTree(const CVplJob& job, CStringArray& visited)
{
    CStringArray outside;
    for (const CString& name : job.options.lists.documents) {
        if (name.empty() || InVisitList(visited, name))
            continue;
        visited.push_back(name);
        outside.push_back(name);
    }
    return outside;
}

// The shown document into the record it was loaded from.
void StoreFormInItsRecord(Workspace& frame, CDravikDoc& doc)
{
    // Tries the resolved display name first and the bare file name second. With no match the
    // change stays in the document alone.
    OrvexDoc_struct* record = frame.FindOpenRecordByPath(frame.ResolveFormFileNameForDisplay(doc.DocumentPath), nullptr);
    if (!record)
        record = frame.FindOpenRecordByPath(FileNamePart(doc.DocumentPath), nullptr);
    if (!record)
        return;
    CopyDocumentToRecord(*record, doc, 0);
    // Assigned after the copy, so the record ends with the document's path whatever the copy put
    // there.
    record->DocumentPath = doc.DocumentPath;
    record->Modified = 1;
}

// Puts the job window's place and flags back on every way out.
class AllFormsScope {
public:
    // The initialiser list builds the place guard before the body runs, so the guard sees the
    // window while `quiet` still has the caller's value.
    explicit AllFormsScope(JobWindowState& window) : window_(window), place_(window)
    {
        window_.allForms = true;
        window_.quiet = true;
    }
    ~AllFormsScope() { window_.allForms = false; }
    AllFormsScope(const AllFormsScope&) = delete;
    AllFormsScope& operator=(const AllFormsScope&) = delete;

private:
    JobWindowState& window_;
    const JobWindowPlaceGuard place_;
};

// Returns how many forms went through `change`, or 0 when the window lacks a job or document or
// there is no workspace. The callback sees the form already loaded and need not mark or store it.
int ChangeAllFormsInJob(JobWindowState& window, bool activateAdditionalPages, const JobFormChange& change)
{
    Workspace* frame = window.frame ? window.frame : GetWorkspace();
    if (!window.job || !window.document || !frame)
        return 0;
    // Declared before the progress display, so on return the display is destroyed first and the
    // window's state is put back last.
    const AllFormsScope scope(window);
    CStringArray visited;
    const std::vector<JobFormVisit> visits = CollectJobFormVisits(window, visited);
    const CStringArray outside = CollectJobDocumentsOutsideTree(*window.job, visited);
    const size_t total = visits.size() + outside.size();
    std::unique_ptr<RunProgress> progress;
    const CString caption = platform::LoadString(15310);
    if (total >= 2)
        progress = frame->Windows().OpenRunProgress(caption, static_cast<int>(total));
    int changed = 0;
    // False when the user cancelled.
    const auto handle = [&](const CString& name, bool additionalPage) {
        if (progress) {
            progress->ShowStatus(caption + u": " + name);
            progress->SetPosition(changed + 1);
            // Cancel is tested after the form is loaded but before it is changed. Cancelling at
            // the third of five forms returns 2: the first two keep their change and the third is
            // untouched.
            if (progress->Cancelled()) {
                ShowOkBox(platform::LoadString(15253), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
                return false;
            }
        }
        // Read again for each form, because the load is handed `window.document` and the loops
        // below allow for it being null afterwards.
        CDravikDoc& doc = *window.document;
        change(doc, additionalPage);
        doc.SetModifiedFlag(true);
        doc.JobChanged = 1;
        StoreFormInItsRecord(*frame, doc);
        ++changed;
        return true;
    };
    bool cancelled = false;
    for (const JobFormVisit& visit : visits) {
        // A copy, so the name used below does not depend on the tree staying unchanged during the
        // load.
        const JobTreeDataCommandLine entry = window.tree[visit.entry];
        _form_record* loaded = nullptr;
        // Ordinary entries are always activated, additional pages only when the caller asks for
        // it, as the paper-size update does.
        const bool activate = !visit.additionalPage || activateAdditionalPages;
        const bool shown =
            window.LoadJobFormIntoDocument(window.document, &entry, nullptr, &loaded, nullptr, activate);
        // Without this skip the callback would run on whatever form the document holds at that
        // moment.
        if (visit.additionalPage && !shown)
            continue;
        if (!window.document)
            break;
        if (!handle(loaded ? loaded->name : entry.Name(), visit.additionalPage)) {
            cancelled = true;
            break;
        }
    }
    // A document of the job outside its tree is loaded by a record of its
    // own; the job's forms stay as they are.
    for (size_t i = 0; !cancelled && i < outside.size(); ++i) {
        _form_record record;
        record.name = outside[i];
        record.secondName = u"<None>";
        // A document that cannot be loaded is left out of the count and the loop goes on to the
        // next.
        if (!window.LoadJobFormIntoDocument(window.document, nullptr, &record, nullptr, nullptr, true)
            || !window.document)
            continue;
        cancelled = !handle(record.name, false);
    }
    // Forms that were skipped never advance the position, so it is moved to the end here.
    if (progress)
        progress->SetPosition(static_cast<int>(total));
    return changed;
}

}  // namespace

void TakePaperSize(MultiUpSettings_record& form, const MultiUpSettings_record& page)
{
    form.margins[0] = page.margins[0];
    form.margins[1] = page.margins[1];
    form.pageWidthDots = page.pageWidthDots;
    form.pageHeightDots = page.pageHeightDots;
    form.virtualWidth = page.virtualWidth;
    form.virtualHeight = page.virtualHeight;
    form.pageWidth = page.pageWidth;
    form.pageHeight = page.pageHeight;
    form.options |= page.options & MultiUpSettings_record::kMarginHundredths;
    // With page flags 0x00000005 and form flags 0x80000002 the result is 0x80000005: the low bits
    // come from the page, the top bit from the form.
    form.flags = (page.flags & ~kKeptFormFlag) | (form.flags & kKeptFormFlag);
}

// The swap does not look at the current orientation, so a second call swaps the sizes back. The
// callers depend on each form being visited once.
void TurnPageToOrientation(MultiUpSettings_record& form, int orientation)
{
    const auto code = static_cast<uint32_t>(orientation & 3);
    form.flags = (form.flags & ~MultiUpSettings_record::kPortrait) | (code & 1);
    form.SetOrientation(code);
    std::swap(form.pageWidth, form.pageHeight);
    std::swap(form.pageWidthDots, form.pageHeightDots);
    // The code is also kept in bits 22 and 23: code 2 gives 0x800000 there, code 3 gives 0xC00000.
    // Written last, so these bits match the code whatever SetOrientation did to the word.
    form.flags = (form.flags & ~(3u << 22)) | (code << 22);
}

int UpdateMUSChangesInAllFormsInJob(JobWindowState& window, const MultiUpSettings_record& page, int32_t noDataCount,
                                    int mode)
{
    const int changed = ChangeAllFormsInJob(window, false, [&](CDravikDoc& doc, bool) {
        // A mode such as 17 (0x10 | 1) matches neither branch; the loop still marks the form
        // changed and stores it.
        if (mode >= 0 && mode <= 3) {
            TurnPageToOrientation(doc.PageSetup, mode);
        } else if (mode == kJobFormsCopyPage) {
            // The count goes into the data settings, which the page assignment below does not
            // touch.
            if (doc.IsNoDataMode())
                doc.DataSettings.definition.noDataCount = noDataCount;
            doc.PageSetup = page;
        }
    });
    window.formsUpdated = true;
    return changed;
}

// Additional pages are activated here too, unlike in the page and data updates.
int UpdatePaperSizeInAllFormsInJob(JobWindowState& window, const MultiUpSettings_record& page)
{
    return ChangeAllFormsInJob(window, true, [&](CDravikDoc& doc, bool) { TakePaperSize(doc.PageSetup, page); });
}

int ApplyPageRecordToJobForms(JobWindowState& window, CDravikDoc& doc, const MultiUpSettings_record& page)
{
    if (!window.job || window.job != doc.Job)
        return 0;
    // A copy, because `page` may refer to the page setup of `doc`, which is overwritten as the
    // forms are loaded into the document.
    const MultiUpSettings_record changed = page;
    if (window.document) {
        // The job window's one document shows the forms in turn; it shows
        // its own form again afterwards.
        const CString path = doc.DocumentPath;
        const int forms = UpdatePaperSizeInAllFormsInJob(window, changed);
        // Reloading is needed only when the loop left another form in `doc`. The path was saved
        // beforehand because the loads change it.
        if (forms > 0 && !platform::EqualsNoCase(doc.DocumentPath, path)) {
            for (_form_record* record : JobFormList(*window.job)) {
                if (record && platform::EqualsNoCase(FileNamePart(record->name), FileNamePart(path))) {
                    CDravikDoc* slot = &doc;
                    window.LoadFormRecordIntoDocument(slot, record);
                    break;
                }
            }
        }
        return forms;
    }
    // Each form in a window of its own: no form is shown in another's
    // document; each open form and each record of the table takes the paper.
    Workspace* frame = window.frame ? window.frame : GetWorkspace();
    if (!frame)
        return 0;
    // Names are reduced to their file-name part before the duplicate test, so a form listed under
    // two folders is handled once.
    CStringArray names;
    for (const _form_record* record : JobFormList(*window.job))
        if (record && !record->name.empty() && !InVisitList(names, FileNamePart(record->name)))
            names.emplace_back(FileNamePart(record->name));
    for (const CString& name : window.job->options.lists.documents)
        if (!name.empty() && !InVisitList(names, FileNamePart(name)))
            names.emplace_back(FileNamePart(name));
    int forms = 0;
    for (const CString& name : names) {
        bool reached = false;
        int position = 0;
        while (CDravikDoc* open = frame->NextOpenDocument(position)) {
            // `doc` itself is passed over because the change was made on it; its record in the
            // table is still updated below.
            if (open == &doc || !platform::EqualsNoCase(FileNamePart(open->DocumentPath), name))
                continue;
            TakePaperSize(open->PageSetup, changed);
            open->SetModifiedFlag(true);
            open->JobChanged = 1;
            reached = true;
        }
        const CString shown = frame->ResolveFormFileNameForDisplay(name);
        if (OrvexDoc_struct* record = frame->FindOpenRecordByPath(shown, nullptr)) {
            TakePaperSize(record->PageSetup, changed);
            record->Modified = 1;
            reached = true;
        }
        // Counts names, not places: a form open in two windows that also has a record adds 1, and
        // one found nowhere adds 0.
        forms += reached ? 1 : 0;
    }
    return forms;
}

int UpdateDataInAllFormsInJob(JobWindowState& window, const CStringArray& oldNames, const CStringArray& newNames)
{
    if (!window.document || !window.job)
        return 0;
    // What every form takes: the definition of the document the change was
    // made in, before the forms are shown in it.
    DataDefinition shared = window.document->DataSettings.definition;
    // Must be read before the loop, since the callback overwrites or clears the data file name it
    // comes from.
    const CString dataPath = UpdateAllFormsDataPath(window.frame ? window.frame : GetWorkspace(), *window.document);
    const bool imageSource = window.job->imageData;
    const CString name(FileNamePart(window.dataFileName));
    const int changed = ChangeAllFormsInJob(window, false, [&](CDravikDoc& doc, bool additionalPage) {
        DocumentDataSettings& data = doc.DataSettings;
        if (!window.noData)
            doc.CloseDataFile();
        // One source name is set and the other cleared, so a form never keeps both.
        if (imageSource) {
            data.pdfSourceName = name;
            data.dataFileName.clear();
        } else {
            data.dataFileName = name;
            data.pdfSourceName.clear();
        }
        data.ApplyDataDefinition(shared, true, false);
        // References are renamed after the shared definition is in place, and only when there are
        // old names to replace.
        if (!additionalPage && !oldNames.empty())
            RenameFieldReferences(doc, oldNames, newNames);
    });
    // Done once after the loop, when the window's place is already restored, and not for each
    // form. The document can be null by then.
    if (window.document)
        UpdateAllFormsOpenData(*window.document, dataPath);
    window.formsUpdated = true;
    return changed;
}
