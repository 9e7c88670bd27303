#include "model/DocumentCopies.h"

#include <memory>
#include <new>

#include "workspace/Workspace.h"
#include "model/SharedFontRecords.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "model/FormObjectBehaviour.h"
#include "model/GeometryObjects.h"
#include "model/delimited_record.h"
#include "model/NameDictionary.h"
#include "model/OwnNameEntries.h"

namespace {

struct CopySteps {
    bool takeData = true;
    bool noObjects = false;
    bool designOnly = false;  // the copied data boxes show their design
};

CopySteps StepsOf(bool takeData, unsigned flags)
{
    return {takeData, (flags & kCopyNoObjects) != 0, (flags & kCopyDesignOnly) != 0};
}

// The target's buckets are its own: freed first, then rebuilt from the
// source's with the same (shared) entries. Buckets not reached when memory
// runs out stay empty.
void CopyDictionary(OrvexDoc_struct& target, const OrvexDoc_struct& source)
{
    FreeNameDictionary(target);
    for (int b = kDictionaryBuckets - 1; b >= 0; --b) {
        const DictionaryBucket* from = source.DictionaryBuckets[static_cast<size_t>(b)];
        if (from == nullptr)
            continue;
        try {
            target.DictionaryBuckets[static_cast<size_t>(b)] = std::make_unique<DictionaryBucket>(*from).release();
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"Hash Table-CopyDocument");
            return;
        }
    }
}

// The plain region by value, without the source's bucket pointers: a copy
// that fails part-way never holds a bucket the source owns.
void CopyPlainRegion(OrvexDoc_struct& target, const OrvexDoc_struct& source)
{
    auto block = std::make_unique<OrvexDocPlainRegion>(static_cast<const OrvexDocPlainRegion&>(source));
    block->DictionaryBuckets.fill(nullptr);
    FreeNameDictionary(target);
    static_cast<OrvexDocPlainRegion&>(target) = *block;
}

void CopyMembers(OrvexDoc_struct& target, const OrvexDoc_struct& source, const CopySteps& steps)
{
    // Without the data-file state the first two strings and string arrays
    // (the data file's names) stay the target's.
    const size_t first = steps.takeData ? 0 : 2;
    for (size_t i = first; i < std::size(target.Strings); ++i)
        target.Strings[i] = source.Strings[i];
    for (size_t i = first; i < std::size(target.StringArrays); ++i)
        target.StringArrays[i] = source.StringArrays[i];
    if (steps.takeData) {
        target.RecordOffsets = source.RecordOffsets;
        target.RecordFlags = source.RecordFlags;
    }
    for (size_t i = 0; i < std::size(target.HeaderArrays); ++i)
        target.HeaderArrays[i] = source.HeaderArrays[i];
    for (size_t i = 0; i < std::size(target.HeaderStrings); ++i)
        target.HeaderStrings[i] = source.HeaderStrings[i];
    std::copy(std::begin(source.RunOptions), std::end(source.RunOptions), std::begin(target.RunOptions));
    target.RunOption5 = source.RunOption5;
    std::copy(std::begin(source.FrameSize), std::end(source.FrameSize), std::begin(target.FrameSize));
    std::copy(std::begin(source.EmptyRect), std::end(source.EmptyRect), std::begin(target.EmptyRect));
    // The last two lists are the design file's own.
    for (size_t i = 0; i < 4; ++i)
        target.ResourceLists[i] = source.ResourceLists[i];
    target.DataSettings = source.DataSettings;
    std::copy(std::begin(source.ViewWords), std::end(source.ViewWords), std::begin(target.ViewWords));
    target.Title = source.Title;
    target.EditorValues = source.EditorValues;
    target.EditorState = source.EditorState;  // its objects are shared
    for (size_t i = 0; i < std::size(target.ChangingFields); ++i)
        target.ChangingFields[i] = source.ChangingFields[i];
    target.VarConditionTrees = source.VarConditionTrees;
    target.TemplateBackgroundName = source.TemplateBackgroundName;
    target.OmrCharsPerInch = source.OmrCharsPerInch;
    target.OmrLinesPerInch = source.OmrLinesPerInch;
    std::copy(std::begin(source.OmrCellGrids), std::end(source.OmrCellGrids), std::begin(target.OmrCellGrids));
    std::copy(std::begin(source.OmrOrigins), std::end(source.OmrOrigins), std::begin(target.OmrOrigins));
    std::copy(std::begin(source.OmrOriginUsed), std::end(source.OmrOriginUsed), std::begin(target.OmrOriginUsed));
    target.OmrOriginOverride = source.OmrOriginOverride;
    target.HasOmrOriginOverride = source.HasOmrOriginOverride;
    target.PageWidthDots = source.PageWidthDots;
    target.PageHeightDots = source.PageHeightDots;
}

// An empty record is left without allocating: out of memory, a copy
// into it still starts.
void FreeObjects(OrvexDoc_struct& doc)
{
    if (doc.ObjectLists.IsEmpty())
        return;
    for (const auto& kind : doc.ObjectLists.Lists())
        kind.list.DetachAllObjects();
}

std::vector<uint64_t> DataBoxKeysInOrder(const OrvexDoc_struct& doc)
{
    std::vector<uint64_t> keys;
    for (const CFormDataBox* box : doc.ListOf<CFormDataBox>().Objects())
        keys.push_back(box->mergeKey.Value());
    return keys;
}

// The last boxes of the target are the copies of the boxes `sources`
// names, in order.
void ShowAsSources(OrvexDoc_struct& target, const MergedRecord& shown, const std::vector<uint64_t>& sources)
{
    const std::vector<CFormDataBox*> copies = target.ListOf<CFormDataBox>().Objects();
    if (shown.IsEmpty() || copies.size() < sources.size())
        return;
    const size_t first = copies.size() - sources.size();
    for (size_t i = 0; i < sources.size(); ++i)
        target.WindowMerged().ShowAsFor(*copies[first + i], shown, sources[i]);
}

// The copied data boxes show what their sources show.
void CopyMergedRecord(OrvexDoc_struct& target, const OrvexDoc_struct& source)
{
    if (!source.WindowMerged().IsEmpty())
        ShowAsSources(target, source.WindowMerged(), DataBoxKeysInOrder(source));
}

// Each list after the one before; when memory runs out the lists not
// reached stay empty.
void CopyObjects(OrvexDoc_struct& target, const OrvexDoc_struct& source, const CopySteps& steps)
{
    try {
        const auto sources = source.ObjectLists.Lists();
        for (const auto& kind : sources)
            for (const CObject* object : kind.list.AnyObjects())
                kind.behaviour.AppendCopyTo(target, *object);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Copying objects");
    }
    if (steps.designOnly)
        return;
    try {
        CopyMergedRecord(target, source);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Copying objects");
    }
}

// The steps every copy shares. The undo history and the group lists stay
// with the side whose objects they name.
void CopyForm(OrvexDoc_struct& target, const OrvexDoc_struct& source, const CopySteps& steps)
{
    // The target keeps its own font and graphic records, and with them the
    // entries of its old dictionary that they name.
    const std::vector<KeptNameEntry> ownNames = KeepOwnNameEntries(target);
    try {
        CopyPlainRegion(target, source);
        // The definition in force, now the source's, points into this list.
        try {
            target.PdeRecords = source.PdeRecords;
        } catch (const std::bad_alloc&) {
            target.PageDefinition = nullptr;
            throw;
        }
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CopyDocument");
    }
    CopyDictionary(target, source);
    try {
        RestoreOwnNameEntries(target, ownNames);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Hash Table-CopyDocument");
    }
    // The copied slots and names point at the source's font records; the
    // target shares them, so that it can outlive the source.
    BorrowFontRecords(target, source);
    if (steps.takeData)
        static_cast<OrvexDocDataFileRegion&>(target) = static_cast<const OrvexDocDataFileRegion&>(source);
    try {
        CopyMembers(target, source, steps);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CopyDocument");
    }
    for (auto& members : target.GroupMembers)
        members.RemoveAll();
    if (!steps.noObjects)
        CopyObjects(target, source, steps);
    FreeDataBoxTextArrays(target);
    CopyDataBoxTextArrays(target.DataBoxTexts, source.DataBoxTexts);
    CopyDelimitedRecords(target.DelimitedRecords, source.DelimitedRecords);
    try {
        for (size_t i = 0; i < std::size(target.RuleImageLists); ++i)
            target.RuleImageLists[i] = source.RuleImageLists[i];
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"CopyDocument");
    }
}

// A record whose data file another record of the frame's table already uses
// must not close it; only a job's forms share data files.
void MarkBorrowedDataFile(OrvexDoc_struct& record, const OrvexDoc_struct& document)
{
    const Workspace* frame = GetWorkspace();
    if (record.DataFile == nullptr || record.Borrowed || frame == nullptr || !frame->JobOpen)
        return;
    const OCArray<OrvexDocument>& table = frame->OpenRecords();
    for (int i = table.GetSize() - 1; i >= 0; --i) {
        const OrvexDoc_struct* other = table[i].record;
        if (other != nullptr && other != &record && other != &document && other->DataFile == record.DataFile) {
            record.Borrowed = 1;
            return;
        }
    }
}

void FreeRecordGeometry(OrvexDoc_struct& record)
{
    record.Geometry.FreeLineAndOverlapTables();
    record.Geometry.FreeBoxTable();
    record.Geometry.FreeCircleTable();
}

}  // namespace

void CopyDocumentToRecord(OrvexDoc_struct& record, CDravikDoc& document, unsigned flags)
{
    // The resource chains (the font record lists) stay the document's; the
    // record only shares the records its slots and names point at,
    // whatever the flag asks.
    FreeObjects(record);
    CopyForm(record, document, StepsOf(true, flags));
    FreeRecordGeometry(record);
    MarkBorrowedDataFile(record, document);
    record.Modified = document.IsModified() ? 1 : 0;
}

void CopyRecordToRecord(OrvexDoc_struct& record, const OrvexDoc_struct& source, unsigned flags)
{
    FreeObjects(record);
    CopyForm(record, source, StepsOf(true, flags));
    FreeRecordGeometry(record);
    record.Modified = source.Modified;
}

void CDravikDoc::CopyFromDocument(CDravikDoc& source)
{
    CopyIntoDocument(source, true, 0);
    SetModifiedFlag(source.IsModified());
}

void CDravikDoc::CopyFromRecord(OrvexDoc_struct& record, bool takeData, unsigned flags)
{
    CopyIntoDocument(record, takeData, flags);
    SetModifiedFlag(record.Modified != 0);
}

void CDravikDoc::CopyIntoDocument(OrvexDoc_struct& source, bool takeData, unsigned flags)
{
    // The objects are replaced: a view must not keep one of the old ones
    // selected (a save or a PDF run passes pages through the document).
    if (Workspace* workspace = GetWorkspace(); workspace && GetFirstView())
        workspace->Windows().JobFormLoaded(this);
    DeleteAllObjects(true);
    CopyForm(*this, source, StepsOf(takeData, flags));
    for (CFormOMR* field : ListOf<CFormOMR>().Objects())
        BindOmrAttachments(*field);
    RebuildGeometryTables(*this);
}

ShownInOrder TakeShownInOrder(const OrvexDoc_struct& doc) { return {doc.WindowMerged(), DataBoxKeysInOrder(doc)}; }

void ShowInOrder(OrvexDoc_struct& doc, const ShownInOrder& parked) { ShowAsSources(doc, parked.shown, parked.boxes); }

void CopyDataBoxTextArrays(DataBoxTextTable& target, const DataBoxTextTable& source)
{
    // After an entry that could not be made, none of the later ones are.
    for (const DataBoxTextEntry& entry : source)
        if (CloneDataBoxTextArray(target, entry.runs, entry.columns.get(), entry.underline.get()) < 0)
            return;
}

void FreeDataBoxTextArrays(OrvexDoc_struct& doc) { doc.DataBoxTexts.clear(); }

void ClearRuleImageLists(OrvexDoc_struct& doc)
{
    for (CStringArray& list : doc.RuleImageLists)
        list.clear();
}

void FreeDelimitedRecords(std::vector<delimited_record>& records) { records.clear(); }

void CopyDelimitedRecords(std::vector<delimited_record>& target, const std::vector<delimited_record>& source)
{
    FreeDelimitedRecords(target);
    for (const delimited_record& record : source) {
        try {
            target.push_back(record);
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory(u"Copying DelimitedRecords");
            return;
        }
    }
}
