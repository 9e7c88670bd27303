/*
 * Checks how the workspace hands out form records and keeps track of those in use. A record is
 * allocated, registered under one or more file names, and goes back to the pool when its last
 * entry is removed; the next allocation then takes it from there. The table of open records
 * connects the two halves: each entry holds a name, a key and a pointer that may be shared, so a
 * release has to look at the other entries first. The later tests cover the list of open documents
 * and the records made from them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "workspace/Workspace.h"
#include "workspace/OrvexDocument.h"
#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"

namespace {

// Makes the member workspace the current one before a test runs, since documents enter themselves
// in a workspace as they are constructed.
class RecordPool : public ::testing::Test {
protected:
    RecordPool() { SetWorkspace(&frame_); }
    CString NameAt(int index) const { return platform::FieldText(frame_.OpenRecords()[index].name); }

    Workspace frame_;
};

// Two counts are compared: all records that exist and those ever constructed. Reuse shows as the
// same pointer with the constructed count still at 1; a second record is made only once the pool
// is empty.
TEST_F(RecordPool, ReleasedRecordIsReusedWithoutConstructingAnother)
{
    OrvexDoc_struct* first = frame_.AllocateOrvexDoc();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(frame_.AllRecordCount(), 1u);
    frame_.ReleaseOrvexDoc(first);
    EXPECT_EQ(frame_.FindPooledOrvexDoc(first), 0);
    EXPECT_EQ(frame_.AllocateOrvexDoc(), first);
    EXPECT_EQ(frame_.ConstructedRecordCount(), 1u);
    EXPECT_EQ(frame_.PooledRecordCount(), 0u);

    OrvexDoc_struct* second = frame_.AllocateOrvexDoc();
    EXPECT_NE(second, first);
    EXPECT_EQ(frame_.AllRecordCount(), 2u);
}

// Reuse restores defaults, which are not all zero: RunOptions[1] goes from 7 back to 1, while
// FieldTable[0] goes back to 0. A new field in the record needs the same treatment, or it would
// carry over into the next form.
TEST_F(RecordPool, AReusedRecordKeepsNothingOfItsFormerForm)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    record->DocumentPath = u"old.dtd";
    record->Strings[3] = u"old text";
    record->RunOptions[1] = 7;
    record->FieldTable[0] = 9;
    record->ListOf<CFormLine>().AddTail(std::make_unique<CFormLine>());
    frame_.ReleaseOrvexDoc(record);

    ASSERT_EQ(frame_.AllocateOrvexDoc(), record);
    EXPECT_TRUE(record->DocumentPath.empty());
    EXPECT_TRUE(record->Strings[3].empty());
    EXPECT_EQ(record->RunOptions[1], 1);
    EXPECT_EQ(record->FieldTable[0], 0);
    EXPECT_EQ(record->ListOf<CFormLine>().GetCount(), 0);
    EXPECT_EQ(frame_.ConstructedRecordCount(), 1u);
}

// If the record were pooled twice, two later allocations would return the same pointer and two
// forms would write into one record. Null is ignored on release and gives -1 on lookup.
TEST_F(RecordPool, ReleasingTwicePoolsOnce)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    frame_.ReleaseOrvexDoc(record);
    frame_.ReleaseOrvexDoc(record);
    frame_.ReleaseOrvexDoc(nullptr);
    EXPECT_EQ(frame_.PooledRecordCount(), 1u);
    EXPECT_EQ(frame_.FindPooledOrvexDoc(nullptr), -1);
    EXPECT_EQ(frame_.AllocateOrvexDoc(), record);
    EXPECT_NE(frame_.AllocateOrvexDoc(), record);
}

// The pool owns records in use as well as spare ones, so destroying it also has to empty the table
// of open records. Releasing all entries afterwards then finds nothing to touch, and the pool can
// be filled again.
TEST_F(RecordPool, DestroyingThePoolDestroysPooledAndUsedRecordsOnce)
{
    OrvexDoc_struct* used = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* spare = frame_.AllocateOrvexDoc();
    frame_.ReleaseOrvexDoc(spare);
    frame_.RegisterRecordPath(used, u"card.dtd");
    frame_.DestroyOrvexDocPool();
    EXPECT_EQ(frame_.AllRecordCount(), 0u);
    EXPECT_EQ(frame_.PooledRecordCount(), 0u);
    // No entry is left naming a destroyed record.
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 0);
    frame_.ReleaseAllOpenRecords();
    EXPECT_NE(frame_.AllocateOrvexDoc(), nullptr);
}

// Only the file name counts, with folder and case ignored, so the second path gives index 0 again
// and the first spelling is kept. The record carries its entry's key, and a null record is refused
// with -1.
TEST_F(RecordPool, SameRecordAndNameRegisterOnce)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    const int index = frame_.RegisterRecordPath(record, u"/forms/Card.dtd");
    EXPECT_EQ(index, 0);
    EXPECT_EQ(frame_.RegisterRecordPath(record, u"other/CARD.DTD"), index);
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 1);
    EXPECT_EQ(NameAt(0), u"Card.dtd");
    EXPECT_EQ(record->FormKey, frame_.OpenRecords()[0].key);
    EXPECT_EQ(frame_.RegisterRecordPath(nullptr, u"x.dtd"), -1);
}

// The .frm extension is replaced on registration, so such a form has to be looked up as .fsl.
TEST_F(RecordPool, CompiledFormNamesRegisterUnderTheFslExtension)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(record, u"/out/LABEL.frm");
    EXPECT_EQ(NameAt(0), u"LABEL.FSL");
    int index = -1;
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"label.fsl", &index), record);
    EXPECT_EQ(index, 0);
}

// Removing front.dtd must leave the record alone, because back.dtd still points to it. Pooling it
// at that moment would let another form take over a record in use.
TEST_F(RecordPool, RecordSharedByTwoEntriesReturnsToThePoolWithItsLastEntry)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(record, u"front.dtd");
    frame_.RegisterRecordPath(record, u"back.dtd");
    ASSERT_EQ(frame_.OpenRecords().GetSize(), 2);
    EXPECT_TRUE(frame_.IsOrvexDocOpen(record));

    EXPECT_EQ(frame_.RemoveOpenRecord(u"/any/front.dtd", -1), 0);
    EXPECT_EQ(frame_.FindPooledOrvexDoc(record), -1);
    EXPECT_TRUE(frame_.IsOrvexDocOpen(record));
    frame_.RemoveOpenRecord(u"back.dtd", -1);
    EXPECT_EQ(frame_.FindPooledOrvexDoc(record), 0);
    EXPECT_FALSE(frame_.IsOrvexDocOpen(record));
}

// A key taken from the number of entries would fail here: a gets 0 and b gets 1, then a is
// removed, one entry is left, and c would get 1 as well.
TEST_F(RecordPool, KeysStayUniqueAfterRemovals)
{
    OrvexDoc_struct* a = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* b = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* c = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(a, u"a.dtd");
    frame_.RegisterRecordPath(b, u"same.dtd");
    frame_.RemoveOpenRecord(u"a.dtd", -1);
    frame_.RegisterRecordPath(c, u"same.dtd");
    ASSERT_EQ(frame_.OpenRecords().GetSize(), 2);
    EXPECT_NE(b->FormKey, c->FormKey);
    // Each record is found by its own key, and the oldest entry gives its key.
    EXPECT_EQ(frame_.OpenRecords()[frame_.FindOpenRecordIndex(u"same.dtd", b->FormKey)].record, b);
    EXPECT_EQ(frame_.OpenRecords()[frame_.FindOpenRecordIndex(u"same.dtd", c->FormKey)].record, c);
    // The two lookups run in opposite directions for a name entered twice: the key search returns
    // the oldest entry, b, while the index search with key -1 returns the newest, c at index 1.
    EXPECT_EQ(frame_.FindOpenRecordKey(u"SAME.dtd"), b->FormKey);
    EXPECT_EQ(frame_.FindOpenRecordIndex(u"same.dtd", -1), 1);  // newest first
    EXPECT_EQ(frame_.FindOpenRecordKey(u"none.dtd"), -1);
}

// Any blank page name stands for the <None> entry, so removing BlankPage_3.dtd takes out a record
// registered under <None>.
TEST_F(RecordPool, BlankPagesAndNoneAreRemovedUnderTheNoneName)
{
    OrvexDoc_struct* record = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(record, u"<None>");
    frame_.RemoveOpenRecord(u"/x/BlankPage_3.dtd", -1);
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 0);
    EXPECT_EQ(frame_.FindPooledOrvexDoc(record), 0);
}

// Three entries name two records, so the pool must end with 2 and not 3.
TEST_F(RecordPool, ReleasingAllEntriesPoolsEachRecordOnce)
{
    OrvexDoc_struct* shared = frame_.AllocateOrvexDoc();
    OrvexDoc_struct* other = frame_.AllocateOrvexDoc();
    frame_.RegisterRecordPath(shared, u"a.dtd");
    frame_.RegisterRecordPath(shared, u"b.dtd");
    frame_.RegisterRecordPath(other, u"c.dtd");
    frame_.ReleaseAllOpenRecords();
    EXPECT_EQ(frame_.OpenRecords().GetSize(), 0);
    EXPECT_EQ(frame_.PooledRecordCount(), 2u);
}

// The folder is removed, and .dtd is added only when the name lacks it, whatever its case.
TEST_F(RecordPool, DesignFileNamingOptionAddsTheExtension)
{
    frame_.m_AddDtdToFormNames = true;
    EXPECT_EQ(frame_.ResolveFormFileNameForDisplay(u"/f/Card"), u"Card.dtd");
    EXPECT_EQ(frame_.ResolveFormFileNameForDisplay(u"/f/Card.DTD"), u"Card.DTD");
}

// The position is the caller's cursor: it starts at 0, moves on with each call, and null ends the
// walk. Adding a listed document or removing an unlisted one changes nothing, which allows
// explicit calls on top of the entry made at construction.
TEST_F(RecordPool, EnumeratorGivesTheDefaultDocumentOnceWhenNoFormIsOpen)
{
    frame_.m_DefaultDoc = std::make_unique<CDravikDoc>();
    int position = 0;
    EXPECT_EQ(frame_.NextOpenDocument(position), frame_.m_DefaultDoc.get());
    EXPECT_EQ(frame_.NextOpenDocument(position), nullptr);

    CDravikDoc first, second;
    frame_.AddOpenDocument(&first);
    frame_.AddOpenDocument(&second);
    frame_.AddOpenDocument(&first);  // once only
    std::vector<CDravikDoc*> seen;
    position = 0;
    while (CDravikDoc* doc = frame_.NextOpenDocument(position))
        seen.push_back(doc);
    // Every document is listed from its construction, the default one first.
    CDravikDoc* const shared = frame_.m_DefaultDoc.get();
    EXPECT_EQ(seen, (std::vector<CDravikDoc*>{shared, &first, &second}));
    frame_.RemoveOpenDocument(&first);
    frame_.RemoveOpenDocument(&first);
    frame_.RemoveOpenDocument(shared);
    position = 0;
    EXPECT_EQ(frame_.NextOpenDocument(position), &second);
}

// Names are compared without regard to case, and one output copy is enough to make two documents
// differ. A document is still the same as itself, even when it carries that flag.
TEST_F(RecordPool, DocumentsAreTheSameByHeaderNameUnlessOneIsAnOutputCopy)
{
    auto a = std::make_unique<OrvexDoc_struct>();
    auto b = std::make_unique<OrvexDoc_struct>();
    a->HeaderStrings[0] = u"Business Card";
    b->HeaderStrings[0] = u"BUSINESS card";
    EXPECT_TRUE(IsSameDocument(a.get(), b.get()));
    b->DocumentFlags |= kDocOutputCopy;
    EXPECT_FALSE(IsSameDocument(a.get(), b.get()));
    EXPECT_TRUE(IsSameDocument(b.get(), b.get()));
}

// The .hvj extension is recognised in any case and allocates nothing, while a form gets a record
// and takes over its entry's key.
TEST_F(RecordPool, JobSetupFilesGetNoRecord)
{
    CDravikDoc document;
    document.DocumentPath = u"/jobs/Job0001.HVJ";
    CDravikDoc* pointer = &document;
    frame_.AddDocumentRecord(pointer);
    EXPECT_EQ(frame_.AllRecordCount(), 0u);
    document.DocumentPath = u"/forms/card.dtd";
    frame_.AddDocumentRecord(pointer);
    ASSERT_EQ(frame_.OpenRecords().GetSize(), 1);
    EXPECT_EQ(document.FormKey, frame_.OpenRecords()[0].key);
}

// A record entered for an open form holds that form: a later save of the
// record must not write an empty page over it.
TEST_F(RecordPool, EnteredRecordsHoldTheDocumentsForm)
{
    // Both ways of entering a document are tried, one in each pass. Releasing the records at the
    // end returns them to the pool while the workspace lives on, so the counts of 1 in the second
    // pass also show that nothing is left over from the first.
    for (const bool first : {true, false}) {
        CDravikDoc document;
        document.DocumentPath = first ? u"/forms/first.dtd" : u"/forms/second.dtd";
        document.AddNewLine(0);
        document.AddNewBox(0);
        CDravikDoc* pointer = &document;
        if (first)
            frame_.AddDocumentRecord(pointer);
        else
            frame_.RegisterFormDocument(pointer, document.DocumentPath);
        OrvexDoc_struct* record = frame_.FindOpenRecordByPath(first ? u"first.dtd" : u"second.dtd", nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->ListOf<CFormLine>().GetCount(), 1);
        EXPECT_EQ(record->ListOf<CFormBox>().GetCount(), 1);
        EXPECT_EQ(record->DocumentPath, document.DocumentPath);
        frame_.ReleaseAllOpenRecords();
    }
}

}  // namespace
