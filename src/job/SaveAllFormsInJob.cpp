#include "job/SaveAllFormsInJob.h"

#include <algorithm>
#include <memory>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "core/NumberedMessages.h"
#include "core/ProjectFolders.h"
#include "files/FileCopy.h"
#include "files/SaveForms.h"
#include "job/JobNameLists.h"
#include "job/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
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
bool StepSaveProgress(RunProgress* progress, const CString& name, int written)
{
    if (!progress)
        return false;
    progress->ShowStatus(platform::FormatRuntime(platform::LoadString(15249), name));
    progress->SetPosition(written);
    if (!progress->Cancelled())
        return false;
    ShowOkBox(platform::LoadString(15253), CString(u"Torvanis"), platform::MessageIcon::Exclamation);
    return true;
}

// The document's own page and the parked copy of it that the other pages
// are loaded over.
struct ParkedDocument {
    Workspace* frame;
    OrvexDoc_struct* record = nullptr;
    CString path;
    CString ownName;

    ParkedDocument(Workspace* f, CDravikDoc& doc) : frame(f), path(doc.DocumentPath), ownName(FileNamePart(path))
    {
        if (frame && (record = frame->AllocateOrvexDoc()) != nullptr) {
            CopyDocumentToRecord(*record, doc, 0);
            record->DocumentPath = path;
        }
    }
    ~ParkedDocument()
    {
        if (frame && record)
            frame->ReleaseOrvexDoc(record);
    }
    ParkedDocument(const ParkedDocument&) = delete;
    ParkedDocument& operator=(const ParkedDocument&) = delete;
};

// The record that holds a page: the parked document for its own page, else
// the page's entry in the frame's table of open documents.
OrvexDoc_struct* PageRecord(ParkedDocument& parked, std::u16string_view page)
{
    if (platform::EqualsNoCase(FileNamePart(page), parked.ownName))
        return parked.record;
    if (!parked.frame)
        return nullptr;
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

// Writes the page `page` under `newName` (its file-name part; the
// extension follows the kind written, ".dtd" or ".fsl") into the forms
// folder, once per new name; true when the user cancelled.
bool SaveJobFormUnderNewName(CDravikDoc& doc, CDC* dc, CString& newName, std::u16string_view page,
                             ParkedDocument& parked, RunProgress* progress, CStringArray& visited, int& written)
{
    if (FindStringInArrayNoCase(visited, newName) >= 0)
        return false;
    visited.push_back(newName);
    const NameAndExtension parts = SplitFileExtension(newName);
    if (!IsPlainPageFileName(newName) || !IsPlainPageFileName(parts.name)) {
        ReportError(doc, kMsgBadPageName, newName);
        return false;
    }
    OrvexDoc_struct* record = nullptr;
    if (!LoadPage(doc, parked, page, record))
        return false;
    const CString designPath = doc.DocumentPath;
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
            ++written;
            // A page saved under its own name is no longer modified.
            if (!renamed && record)
                record->Modified = 0;
            cancelled = StepSaveProgress(progress, newName, written);
        }
    }
    doc.DocumentPath = designPath;
    return cancelled;
}

}  // namespace

bool IsPlainPageFileName(std::u16string_view name)
{
    if (name.empty() || FileNamePart(name).size() != name.size())
        return false;
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return c < 32 || c == u':'; }))
        return false;
    return std::any_of(name.begin(), name.end(), [](char16_t c) { return c != u'.' && c != u' '; });
}

int SaveAllFormsInJob(CDravikDoc& doc, CDC* dc, const PagePair& pair)
{
    Workspace* frame = GetWorkspace();
    const SavingAllScope saving(frame);
    ParkedDocument parked(frame, doc);
    CStringArray visited;
    int written = 0;
    const size_t count = std::min(pair.pages.size(), pair.savedAs.size());
    const int toSave = CountPagesToSave(pair, count);
    std::unique_ptr<RunProgress> progress;
    if (frame && toSave >= 2)
        progress = frame->Windows().OpenRunProgress(platform::LoadString(15310), toSave);
    for (size_t i = 0; i < count; ++i) {
        CString newName(FileNamePart(pair.savedAs[i]));
        if (SaveJobFormUnderNewName(doc, dc, newName, pair.pages[i], parked, progress.get(), visited, written))
            break;
    }
    if (progress)
        progress->SetPosition(100);
    if (parked.record) {
        doc.CopyFromRecord(*parked.record, true, 0);
        doc.DocumentPath = parked.path;
    }
    return written;
}
