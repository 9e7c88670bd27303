#include "files/SaveAllFormsInJob.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "model/FileCopy.h"
#include "files/ParkedDocument.h"
#include "files/SaveForms.h"
#include "core/StringHelpers.h"
#include "data/DocumentRecord.h"
#include "data/CVplJob.h"
#include "job/JobFormLookups.h"
#include "job/JobNameLists.h"
#include "data/JobTreeDataCommandLine.h"
#include "job/JobWindowPlaceGuard.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "workspace/RunProgress.h"

namespace {

constexpr int kMsgBadPageName = 17612;

constexpr platform::StringRow kSaveAllFormsRows[] = {
    {15249, u"Creating new page '%s'"},
};

const platform::StringTableRows kSaveAllFormsStrings(kSaveAllFormsRows);

// The job window's saving-all flag while the pages are written; the forms
// count as saved afterwards.
class SavingAllScope {
public:
    explicit SavingAllScope(Workspace* frame) : window_(frame ? &frame->m_JobWindow : nullptr)
    {
        if (window_)
            window_->savingAll = true;
    }
    ~SavingAllScope()
    {
        if (window_) {
            window_->savingAll = false;
            window_->formsUpdated = false;
        }
    }
    SavingAllScope(const SavingAllScope&) = delete;
    SavingAllScope& operator=(const SavingAllScope&) = delete;

private:
    JobWindowState* window_;
};

// The pages the pair writes: each new name once.
int CountPagesToSave(const PagePair& pair, size_t count)
{
    CStringArray names;
    for (size_t i = 0; i < count; ++i) {
        const CString name(FileNamePart(pair.savedAs[i]));
        if (FindStringInArrayNoCase(names, name) < 0)
            names.push_back(name);
    }
    return static_cast<int>(names.size());
}

// "Creating new page" for the page written; true when the user cancelled.
bool StepSaveProgress(RunProgress* progress, const CString& name, size_t written)
{
    if (!progress)
        return false;
    progress->ShowStatus(platform::FormatRuntime(platform::LoadString(15249), name));
    progress->SetPosition(static_cast<int>(written));
    if (!progress->Cancelled())
        return false;
    ShowOkBox(platform::LoadString(15253), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
    return true;
}

// The record that holds a page: the parked document for its own page, else
// the page's entry in the frame's table of open documents.
OrvexDoc_struct* PageRecord(ParkedDocument& parked, std::u16string_view page)
{
    if (platform::EqualsNoCase(FileNamePart(page), parked.ownName))
        return parked.record;
    if (!parked.frame)
        return nullptr;
    if (OrvexDoc_struct* open = parked.OpenFormCopy(page))
        return open;
    return parked.frame->FindOpenRecordByPath(parked.frame->ResolveFormFileNameForDisplay(page), nullptr);
}

// Brings the page into the document; false when it is neither open nor on disk.
bool LoadPage(CDravikDoc& doc, ParkedDocument& parked, std::u16string_view page, OrvexDoc_struct*& record)
{
    record = PageRecord(parked, page);
    if (record) {
        doc.CopyFromRecord(*record, true, 0);
        doc.DocumentPath = record->DocumentPath.empty() ? CString(page) : record->DocumentPath;
        return true;
    }
    return false;
}

// A file of another name is not replaced unasked.
bool MayWrite(std::u16string_view target, bool renamed)
{
    if (!renamed || !platform::IsExistingFile(target))
        return true;
    return AskOverwrite(target) != IDNO;
}

// Writes the document, showing the page `page`, under `newName` (its
// file-name part; the extension follows the kind written, ".dtd" or
// ".fsl") into the forms folder; a name that is not a plain file name is
// refused, and another page's file is replaced only when the user agrees.
// True when the user cancelled.
bool WriteFormUnderNewName(CDravikDoc& doc, CDC* dc, CString& newName, std::u16string_view page,
                           OrvexDoc_struct* record, RunProgress* progress, PagePair& written)
{
    const NameAndExtension parts = SplitFileExtension(newName);
    const CString designPath = doc.DocumentPath;
    const CString resourceSet = platform::FieldText(doc.ResourceSetName);
    // Form-source pages keep their kind and are not written as design files.
    const bool design = HasExtension3(newName, u"DTD");
    const CString folder = GetFormsFolder(doc, false);
    newName = parts.name + (design ? u".dtd" : u".fsl");
    doc.DocumentPath = folder.empty() ? newName : platform::JoinPath(folder, newName);
    const bool renamed = !platform::EqualsNoCase(FileNamePart(page), newName);
    bool cancelled = false;
    if (MayWrite(doc.DocumentPath, renamed)) {
        doc.SecondFileName.clear();
        if (SaveFormFile(dc, doc, nullptr, design ? 7 : 0, parts.name, renamed, 0)) {
            written.pages.push_back(CString(page));
            written.savedAs.push_back(newName);
            // A page saved under its own name is no longer modified.
            if (!renamed && record)
                record->Modified = 0;
            cancelled = StepSaveProgress(progress, newName, written.pages.size());
        }
    }
    doc.DocumentPath = designPath;
    platform::CopyToField(doc.ResourceSetName, resourceSet);
    return cancelled;
}

// A page of the pair from the table of open documents (each form in a
// window of its own), written once per new name.
bool SavePageOfPair(CDravikDoc& doc, CDC* dc, CString& newName, std::u16string_view page, ParkedDocument& parked,
                    RunProgress* progress, CStringArray& visited, PagePair& written)
{
    if (FindStringInArrayNoCase(visited, newName) >= 0)
        return false;
    visited.push_back(newName);
    if (!IsPlainPageFileName(newName) || !IsPlainPageFileName(SplitFileExtension(newName).name)) {
        ReportError(doc, kMsgBadPageName, newName);
        return false;
    }
    OrvexDoc_struct* record = nullptr;
    if (!LoadPage(doc, parked, page, record))
        return false;
    return WriteFormUnderNewName(doc, dc, newName, page, record, progress, written);
}

// The new name of a page: the second list's name at the page's place in
// the first; none when the pair does not name the page.
std::optional<CString> SaveAllFormsNewName(const PagePair& pair, std::u16string_view current)
{
    if (FileNamePart(current).empty())
        return std::nullopt;
    const size_t count = std::min(pair.pages.size(), pair.savedAs.size());
    for (size_t i = 0; i < count; ++i)
        if (platform::EqualsNoCase(FileNamePart(pair.pages[i]), FileNamePart(current)))
            return CString(FileNamePart(pair.savedAs[i]));
    return std::nullopt;
}

// One form of the job window to write: its tree entry (none for a document
// of the job outside the tree), its current and its new name.
struct SaveAllFormsVisit {
    int entry = -1;
    CString current;
    CString newName;
};

bool SaveAllFormsEntryCounts(const JobTreeDataCommandLine& entry)
{
    const auto counts = [](int32_t state) { return state == kJobTreeFormState || state == kJobTreeShownState; };
    return counts(entry.state) || counts(entry.selectedState);
}

// The forms the pair names, in tree order (every job of the tree, the
// pages after an additional-pages header included), then the job's
// documents that no entry names; each name once.
std::vector<SaveAllFormsVisit> CollectFormsToSave(const JobWindowState& window, const PagePair& pair)
{
    std::vector<SaveAllFormsVisit> visits;
    CStringArray visited;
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
        if (!SaveAllFormsEntryCounts(entry))
            continue;
        const _form_record* record = GetJobFormRecord(*window.job, entry.position, entry.jobSetIndex);
        if (!record || record->name.empty() || FindStringInArrayNoCase(visited, record->name) >= 0)
            continue;
        if (!additional && (IsBlankPageName(record->name) || IsNoneText(record->name, false)))
            continue;
        const std::optional<CString> newName = SaveAllFormsNewName(pair, record->name);
        if (!newName)
            continue;
        visited.push_back(record->name);
        visits.push_back({i, record->name, *newName});
    }
    for (const CString& name : window.job->options.lists.documents) {
        if (name.empty() || FindStringInArrayNoCase(visited, name) >= 0)
            continue;
        visited.push_back(name);
        if (const std::optional<CString> newName = SaveAllFormsNewName(pair, name))
            visits.push_back({-1, name, *newName});
    }
    return visits;
}

}  // namespace

bool SaveJobFormUnderNewName(JobWindowState& window, CDravikDoc*& slot, CDC* dc, CString& newName,
                             std::u16string_view current, const JobTreeDataCommandLine* entry, RunProgress* progress,
                             CStringArray& visited, PagePair& written)
{
    if (FindStringInArrayNoCase(visited, newName) >= 0)
        return false;
    // The form is shown by its current name: a renamed form has no file
    // under its new name yet.
    _form_record record;
    record.name = current;
    record.secondName = u"<None>";
    const bool wasQuiet = window.quiet;
    window.quiet = true;
    OrvexDoc_struct* documentRecord = nullptr;
    const bool additional = entry && entry->IsAdditionalPage();
    const bool shown = entry ? window.LoadJobFormIntoDocument(slot, entry, nullptr, nullptr, &documentRecord, !additional)
                             : window.LoadJobFormIntoDocument(slot, nullptr, &record, nullptr, &documentRecord, true);
    window.quiet = wasQuiet;
    visited.push_back(newName);
    if (!shown || !slot)
        return false;
    if (!IsPlainPageFileName(newName) || !IsPlainPageFileName(SplitFileExtension(newName).name)) {
        ReportError(*slot, kMsgBadPageName, newName);
        return false;
    }
    return WriteFormUnderNewName(*slot, dc, newName, current, documentRecord, progress, written);
}


bool IsPlainPageFileName(std::u16string_view name)
{
    if (name.empty() || FileNamePart(name).size() != name.size())
        return false;
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 32 || c == u':'; }))
        return false;
    return std::any_of(name.begin(), name.end(), [](char16_t c) { return c != u'.' && c != u' '; });
}

namespace {

// The job window's document as it was before the walk: the forms pass
// through it, and its own page (a form that has no file among them) must
// come back with what the user drew and under its own name, not the last
// one written.
class ShownJobDocument {
public:
    ShownJobDocument(JobWindowState& window, Workspace& frame)
        : window_(window), frame_(frame), document_(window.document), parked_(&frame, *window.document),
          pathName_(window.document->GetPathName()), modified_(window.document->IsModified())
    {
    }
    ~ShownJobDocument() { PutBack(nullptr); }
    ShownJobDocument(const ShownJobDocument&) = delete;
    ShownJobDocument& operator=(const ShownJobDocument&) = delete;

    // `written`: the pages the walk wrote; the document's own page among
    // them is saved, so no longer changed.
    void PutBack(const PagePair* written)
    {
        window_.document = document_;
        if (!parked_.record || putBack_)
            return;
        putBack_ = true;
        document_->CopyFromRecord(*parked_.record, true, 0);
        document_->DocumentPath = parked_.path;
        document_->SetPathName(pathName_);
        bool ownWritten = false;
        if (written && !parked_.ownName.empty())
            for (const CString& page : written->pages)
                ownWritten = ownWritten || platform::EqualsNoCase(FileNamePart(page), parked_.ownName);
        document_->SetModifiedFlag(modified_ && !ownWritten);
        frame_.Windows().JobFormLoaded(document_);
    }

private:
    JobWindowState& window_;
    Workspace& frame_;
    CDravikDoc* document_;
    ParkedDocument parked_;
    CString pathName_;
    bool modified_;
    bool putBack_ = false;
};

// The job window's walk: each form the pair names, shown in turn in the
// job window's document, is written under its new name.
void SaveFormsOfJobTree(JobWindowState& window, Workspace& frame, CDC* dc, const PagePair& pair, PagePair& written)
{
    const JobWindowPlaceGuard place(window);
    ShownJobDocument shownBefore(window, frame);
    const std::vector<SaveAllFormsVisit> visits = CollectFormsToSave(window, pair);
    std::unique_ptr<RunProgress> progress;
    if (visits.size() >= 2)
        progress = frame.Windows().OpenRunProgress(platform::LoadString(15310), static_cast<int>(visits.size()));
    CStringArray visited;
    for (const SaveAllFormsVisit& visit : visits) {
        CString newName = visit.newName;
        const JobTreeDataCommandLine* entry = visit.entry >= 0 ? &window.tree[visit.entry] : nullptr;
        const JobTreeDataCommandLine kept = entry ? *entry : JobTreeDataCommandLine{};
        if (SaveJobFormUnderNewName(window, window.document, dc, newName, visit.current, entry ? &kept : nullptr,
                                    progress.get(), visited, written))
            break;
        if (FindStringInArrayNoCase(visited, visit.current) < 0)
            visited.push_back(visit.current);
        // The job's document list names the document by its new name.
        if (!entry) {
            for (CString& name : window.job->options.lists.documents)
                if (name == visit.current)
                    name = newName;
        }
    }
    if (progress)
        progress->SetPosition(100);
    shownBefore.PutBack(&written);
    if (CDravikDoc* shown = window.document; shown && shown->GetFirstView()) {
        DocumentRecord(*shown, frame).Walk().Rewind();
        frame.Windows().RepaintDocumentViews(*shown);
    }
}

}  // namespace

int SaveAllFormsInJob(CDravikDoc& doc, CDC* dc, const PagePair& pair, PagePair* writtenPages)
{
    PagePair ownList;
    PagePair& written = writtenPages ? *writtenPages : ownList;
    Workspace* frame = GetWorkspace();
    const SavingAllScope saving(frame);
    if (frame) {
        JobWindowState& window = frame->m_JobWindow;
        if (window.job && window.document == &doc && window.tree.GetSize() > 0) {
            SaveFormsOfJobTree(window, *frame, dc, pair, written);
            return static_cast<int>(written.pages.size());
        }
    }
    ParkedDocument parked(frame, doc);
    // The pages pass through the document: no view may keep a selected object meanwhile.
    if (frame)
        frame->Windows().JobFormLoaded(&doc);
    CStringArray visited;
    const size_t count = std::min(pair.pages.size(), pair.savedAs.size());
    const int toSave = CountPagesToSave(pair, count);
    std::unique_ptr<RunProgress> progress;
    if (frame && toSave >= 2)
        progress = frame->Windows().OpenRunProgress(platform::LoadString(15310), toSave);
    for (size_t i = 0; i < count; ++i) {
        CString newName(FileNamePart(pair.savedAs[i]));
        if (SavePageOfPair(doc, dc, newName, pair.pages[i], parked, progress.get(), visited, written))
            break;
    }
    if (progress)
        progress->SetPosition(100);
    if (parked.record) {
        doc.CopyFromRecord(*parked.record, true, 0);
        doc.DocumentPath = parked.path;
        // Its objects are new ones: shown afresh.
        if (frame)
            frame->Windows().JobFormLoaded(&doc);
    }
    return static_cast<int>(written.pages.size());
}
