// The workspace's pool of document records, its table of open documents
// and its list of open documents.

#include <algorithm>
#include <memory>
#include <new>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/StringHelpers.h"
#include "workspace/OrvexDocument.h"
#include "files/ProjectCommands.h"
#include "job/JobNameLists.h"
#include "model/CDravikDoc.h"
#include "model/DocumentCopies.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "model/NameDictionary.h"

namespace {

// The first of the record's five header texts is its header name.
const CString& HeaderName(const OrvexDoc_struct& record)
{
    return record.HeaderStrings[0];
}

}  // namespace

// Compares header names without regard to case, except that an output copy equals only itself,
// even when another record has the same name. Null equals only null.
bool IsSameDocument(const OrvexDoc_struct* a, const OrvexDoc_struct* b)
{
    if (!a || !b)
        return a == b;
    if ((a->DocumentFlags & kDocOutputCopy) || (b->DocumentFlags & kDocOutputCopy))
        return a == b;
    return platform::EqualsNoCase(HeaderName(*a), HeaderName(*b));
}

// Hands out a raw pointer to a record that m_AllOrvexDocs keeps owning, so callers give it back
// with ReleaseOrvexDoc and must not delete it. It comes from the end of the pool, or is newly made
// when the pool is empty; null means memory ran out, which has then been reported.
OrvexDoc_struct* Workspace::AllocateOrvexDoc()
{
    if (!m_OrvexDocPool.empty()) {
        OrvexDoc_struct* record = m_OrvexDocPool.back();
        m_OrvexDocPool.pop_back();
        // A reused record starts clean, so nothing of the form it held before
        // reaches a caller that fills it only in part.
        std::destroy_at(record);
        try {
            // Building the new record in the same storage keeps its address, so the owning entry
            // in m_AllOrvexDocs stays valid.
            std::construct_at(record);
        } catch (const std::bad_alloc&) {
            // The storage holds no record now: it leaves the list that owns it.
            const auto owner = std::find_if(m_AllOrvexDocs.begin(), m_AllOrvexDocs.end(),
                                            [record](const auto& owned) { return owned.get() == record; });
            // The destructor has already run, so the owner lets go of the pointer without
            // deleting, and the raw storage is then freed by hand. Erasing the entry without the
            // release would destroy the record a second time.
            if (owner != m_AllOrvexDocs.end()) {
                (void)owner->release();
                m_AllOrvexDocs.erase(owner);
            }
            ::operator delete(static_cast<void*>(record));
            ReportOutOfMemory(u"AllocateOrvexDoc");
            return nullptr;
        }
        return record;
    }
    try {
        auto record = std::make_unique<OrvexDoc_struct>();
        OrvexDoc_struct* raw = record.get();
        ++m_ConstructedRecords;
        m_AllOrvexDocs.push_back(std::move(record));
        return raw;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"AllocateOrvexDoc");
        return nullptr;
    }
}

// Puts a record back in the pool without destroying it. A record already pooled is not added
// again, since AllocateOrvexDoc would then hand the same one to two callers.
void Workspace::ReleaseOrvexDoc(OrvexDoc_struct* record)
{
    if (!record)
        return;
    FreeNameDictionary(*record);
    if (FindPooledOrvexDoc(record) >= 0)
        return;
    FreeDataBoxTextArrays(*record);
    m_OrvexDocPool.push_back(record);
}

int Workspace::FindPooledOrvexDoc(const OrvexDoc_struct* record) const
{
    if (!record)
        return -1;
    for (int i = static_cast<int>(m_OrvexDocPool.size()) - 1; i >= 0; --i) {
        if (m_OrvexDocPool[static_cast<size_t>(i)] == record)
            return i;
    }
    return -1;
}

bool Workspace::IsOrvexDocOpen(const OrvexDoc_struct* record) const
{
    if (!record)
        return false;
    for (int i = 0; i < m_OpenRecords.GetSize(); ++i) {
        if (m_OpenRecords[i].record == record)
            return true;
    }
    return false;
}

// Frees the text arrays while the records still exist, then drops the plain pointers in the pool
// and the open table, and destroys the records last, newest first.
void Workspace::DestroyOrvexDocPool()
{
    // The list of all records owns every record, pooled or in use, once.
    for (auto it = m_AllOrvexDocs.rbegin(); it != m_AllOrvexDocs.rend(); ++it)
        FreeDataBoxTextArrays(**it);
    m_OrvexDocPool.clear();
    // Entries would name destroyed records; they go with them.
    m_OpenRecords.RemoveAll();
    while (!m_AllOrvexDocs.empty())
        m_AllOrvexDocs.pop_back();
}

// Searches from the end, so among entries of the same name the last one wins. The index is set on
// a miss too, to -1, so a caller can test it alone.
OrvexDoc_struct* Workspace::FindOpenRecordByPath(std::u16string_view name, int* index) const
{
    for (int i = m_OpenRecords.GetSize() - 1; i >= 0; --i) {
        if (platform::EqualsNoCase(platform::FieldText(m_OpenRecords[i].name), name)) {
            if (index)
                *index = i;
            return m_OpenRecords[i].record;
        }
    }
    if (index)
        *index = -1;
    return nullptr;
}

// A negative key matches every entry of that name; otherwise name and key must both fit, which
// tells apart entries that share a name.
int Workspace::FindOpenRecordIndex(std::u16string_view name, int key) const
{
    for (int i = m_OpenRecords.GetSize() - 1; i >= 0; --i) {
        const OrvexDocument& entry = m_OpenRecords[i];
        if (platform::EqualsNoCase(platform::FieldText(entry.name), name) && (key < 0 || entry.key == key))
            return i;
    }
    return -1;
}

// Searches from the front, unlike the two lookups above: with keys 3 and 7 under one name, in that
// order, this gives 3 and they find the entry with 7.
int Workspace::FindOpenRecordKey(std::u16string_view name) const
{
    for (int i = 0; i < m_OpenRecords.GetSize(); ++i) {
        if (platform::EqualsNoCase(platform::FieldText(m_OpenRecords[i].name), name))
            return m_OpenRecords[i].key;
    }
    return -1;
}

CString Workspace::ResolveFormFileNameForDisplay(std::u16string_view path) const
{
    CString name(FileNamePart(path));
    // The extension is added, not exchanged: with the switch on, "a.fsl" becomes "a.fsl.dtd".
    if (m_AddDtdToFormNames && !HasExtension3(name, u"DTD"))
        name += u".dtd";
    return name;
}

OrvexDoc_struct* Workspace::RenameOpenRecord(std::u16string_view name, std::u16string_view path)
{
    int index = -1;
    OrvexDoc_struct* record = FindOpenRecordByPath(ResolveFormFileNameForDisplay(name), &index);
    if (index < 0)
        return nullptr;
    platform::CopyToField(m_OpenRecords[index].name, ResolveFormFileNameForDisplay(path));
    if (record)
        record->DocumentPath = CString(path);
    return record;
}

// Enters a record in the open table and returns its index. An entry that already holds this record
// under the name is reused, and so is one of that name with the record's own key; otherwise a new
// entry is added, even beside another of the same name. The new key is also stored in the record,
// where callers pick it up for the document.
int Workspace::RegisterRecordPath(OrvexDoc_struct* record, std::u16string_view name)
{
    if (!record)
        return -1;
    CString copy(name.substr(0, std::min<size_t>(name.size(), 260)));
    if (HasExtension3(copy, u"FRM"))
        ForceFileExtension(copy, u".FSL", nullptr, 0);
    const CString registered = ResolveFormFileNameForDisplay(copy);

    int index = -1;
    if (FindOpenRecordByPath(registered, &index) == record && index >= 0)
        return index;
    if (index >= 0) {
        const int own = FindOpenRecordIndex(registered, record->FormKey);
        if (own >= 0)
            return own;
    }

    // Keys count up for the frame's whole life, so that an entry added after
    // a removal never shares a key with an older one.
    OrvexDocument entry;
    platform::CopyToField(entry.name, registered);
    entry.key = m_NextRecordKey++;
    entry.record = record;
    record->FormKey = entry.key;
    return m_OpenRecords.Add(entry);
}

int Workspace::RemoveOpenRecord(std::u16string_view path, int key)
{
    CString name(FileNamePart(path));
    if (IsBlankPageName(name) || IsNoneText(name, false))
        name = u"<None>";
    const int index = FindOpenRecordIndex(name, key);
    if (index < 0)
        return 0;
    OrvexDoc_struct* record = m_OpenRecords[index].record;
    m_OpenRecords.RemoveAt(index);
    // The entry is removed first, so this asks whether another entry still names the record; only
    // after the last one is gone does it return to the pool.
    if (!IsOrvexDocOpen(record))
        ReleaseOrvexDoc(record);
    return 0;
}

void Workspace::ReleaseAllOpenRecords()
{
    for (int i = m_OpenRecords.GetSize() - 1; i >= 0; --i) {
        OrvexDoc_struct* record = m_OpenRecords[i].record;
        // A record named by two entries is already pooled when the second is reached.
        if (record && FindPooledOrvexDoc(record) < 0)
            ReleaseOrvexDoc(record);
    }
    m_OpenRecords.RemoveAll();
}

void Workspace::AddDocumentRecord(CDravikDoc*& document)
{
    if (!document || HasExtension3(document->DocumentPath, u"HVJ"))
        return;
    OrvexDoc_struct* record = AllocateOrvexDoc();
    if (!record)
        return;
    record->Modified = 0;
    CopyDocumentToRecord(*record, *document, kCopyKeepResourceChains | kCopyDictionaryNeverFilled);
    record->DocumentPath = document->DocumentPath;
    if (RegisterRecordPath(record, FileNamePart(document->DocumentPath)) < 0) {
        ReleaseOrvexDoc(record);
        return;
    }
    document->FormKey = record->FormKey;
    // No further form is loaded with it: the view keeps the template it was
    // made from only while New Job runs, so no link names one here.
}

void Workspace::RegisterFormDocument(CDravikDoc* document, std::u16string_view path)
{
    if (document && AllocateVplJob(this, document->Job))
        return;
    const CString name = ResolveFormFileNameForDisplay(path);
    int index = -1;
    if (document && FindOpenRecordByPath(name, &index) && index >= 0) {
        // A form the job already holds a record of keeps its marks there.
        document->FormKey = m_OpenRecords[index].key;
    } else if (document) {
        if (OrvexDoc_struct* record = AllocateOrvexDoc()) {
            record->Modified = m_PendingModified;
            if (RegisterRecordPath(record, name) < 0) {
                ReleaseOrvexDoc(record);
            } else {
                document->FormKey = record->FormKey;
                CopyDocumentToRecord(*record, *document, kCopyKeepResourceChains);
                record->DocumentPath = document->DocumentPath;
                // Set again so that the pending mark stands whatever the copy wrote.
                record->Modified = m_PendingModified;
            }
        }
    }
    // The mark serves one registration and is cleared even when no record could be made.
    m_PendingModified = 0;
}

void Workspace::AddOpenDocument(CDravikDoc* document)
{
    if (std::find(m_OpenDocuments.rbegin(), m_OpenDocuments.rend(), document) == m_OpenDocuments.rend())
        m_OpenDocuments.push_back(document);
}

void Workspace::RemoveOpenDocument(const CDravikDoc* document)
{
    const auto found = std::find(m_OpenDocuments.rbegin(), m_OpenDocuments.rend(), document);
    // The base of a reverse iterator is the element after its own: for a match at index 1,
    // found.base() is index 2, and stepping once more gives index 1, the one to erase.
    if (found != m_OpenDocuments.rend())
        m_OpenDocuments.erase(std::next(found).base());
}

// Start with position at 0 and call until null. An empty list yields the default document once, as
// position then becomes 1 and the next call finds it past the end. With two documents, positions 0
// and 1 give them and 2 gives null.
CDravikDoc* Workspace::NextOpenDocument(int& position) const
{
    if (m_OpenDocuments.empty() && position == 0) {
        position = 1;
        return m_DefaultDoc.get();
    }
    if (position < 0 || static_cast<size_t>(position) >= m_OpenDocuments.size()) {
        ++position;
        return nullptr;
    }
    return m_OpenDocuments[static_cast<size_t>(position++)];
}
