// Whole forms copied between documents and stand-alone records: what is
// copied by value, what stays shared, and that either side lives on alone.

#include <gtest/gtest.h>

#include "model/DocumentCopies.h"
#include "model/FontLookup.h"
#include "model/LookupResourceName.h"
#include "model/ModelFixture.h"
#include "model/NameDictionary.h"
#include "model/graphic_name_record.h"

namespace {

// Holds a stand-alone record next to the fixture's document. Both are owned through pointers, so a
// test can destroy either side early with reset() and go on using the other.
class DocumentCopies : public ModelFixture {
protected:
    DocumentCopies()
    {
        Doc().PageSetup.pageWidth = At(2550000);
        Doc().PageSetup.pageHeight = At(3300000);
        record_ = std::make_unique<OrvexDoc_struct>();
    }

    CFormBox& AddBox(CDravikDoc& doc)
    {
        CFormBox* box = doc.AddNewBox(0);
        box->x = At(100000);
        box->y = At(100000);
        box->width = At(50000);
        box->height = At(50000);
        box->cornerMask = 15;
        return *box;
    }

    // Must not be called after record_.reset(), since it dereferences the pointer.
    OrvexDoc_struct& Record() { return *record_; }
    std::unique_ptr<OrvexDoc_struct> record_;
};

// The document has a box, so the empty list in the record comes from the flag and not from an
// empty source.
TEST_F(DocumentCopies, FlagTwoCopiesTheTablesButNoObjects)
{
    AddBox(Doc());
    Doc().Title = u"Invoice";
    Doc().Strings[5] = u"five";
    CopyDocumentToRecord(Record(), Doc(), kCopyNoObjects);
    EXPECT_TRUE(Record().ListOf<CFormBox>().IsEmpty());
    EXPECT_EQ(Record().Title, u"Invoice");
    EXPECT_EQ(Record().Strings[5], u"five");
    EXPECT_EQ(Record().PageSetup.pageWidth.value, 2550000);
}

TEST_F(DocumentCopies, ObjectsAreCopiedSoEachSideLivesAlone)
{
    CFormBox& box = AddBox(Doc());
    CopyDocumentToRecord(Record(), Doc(), 0);
    ASSERT_EQ(Record().ListOf<CFormBox>().GetCount(), 1);
    CFormBox* copy = Record().ListOf<CFormBox>().GetHead();
    EXPECT_NE(copy, &box);
    copy->borderWidth = 9;
    EXPECT_NE(box.borderWidth, 9) << "an edit of the copy leaves the document alone";
    // From here on the reference box is dangling as well, so just the record may be read.
    document_.reset();
    EXPECT_EQ(Record().ListOf<CFormBox>().GetHead()->borderWidth, 9) << "the record outlives the document";
}

TEST_F(DocumentCopies, DictionaryBucketsAreNewWhileTheirEntriesAreShared)
{
    Dictionary_record* entry =
        AddDictionaryName(Doc(), u"Helvetica", kDictFont, 0, false, false, false, false, 0, nullptr);
    ASSERT_NE(entry, nullptr);
    const int bucket = HashDictionaryName(u"Helvetica");
    // Copies twice into the same record, so the second copy meets buckets that the first one made.
    CopyDocumentToRecord(Record(), Doc(), kCopyDictionaryNeverFilled);
    CopyDocumentToRecord(Record(), Doc(), 0);  // the first copy's buckets are freed
    const size_t b = static_cast<size_t>(bucket);
    ASSERT_NE(Record().DictionaryBuckets[b], nullptr);
    EXPECT_NE(Record().DictionaryBuckets[b], Doc().DictionaryBuckets[b]);
    // The bucket is a different object, but the entry in it is the very same pointer. It must
    // therefore be kept alive by both sides, which the read after document_.reset() checks.
    EXPECT_EQ(DictionaryRecordAt(Record(), bucket, 0), entry);
    document_.reset();
    EXPECT_EQ(DictionaryRecordAt(Record(), bucket, 0)->Name(), u"Helvetica");
}

TEST_F(DocumentCopies, AFormCopiedInKeepsTheNamesOfTheDocumentsOwnFontsAndGraphics)
{
    auto font = std::make_unique<font_record>();
    // The plain pointer is taken before the unique_ptr is moved into the document. It is needed
    // for the dictionary entry and for the comparison at the end.
    font_record* fontRecord = font.get();
    Dictionary_record* fontName =
        AddDictionaryName(Doc(), u"Helvetica", kDictFont, 0, false, false, false, false, 0, fontRecord);
    font->variants[VariantPortrait].nameRecord = fontName;
    Doc().Fonts.instantiated.push_back(std::move(font));
    auto graphic = std::make_unique<graphic_name_record>();
    Dictionary_record* graphicName =
        AddDictionaryName(Doc(), u"LOGO1", kDictGraphic, 0, false, false, false, false, 0, graphic.get());
    graphic->entry = graphicName;
    Doc().ResourceNames.graphics.push_back(std::move(graphic));

    // A record of the same resource set made elsewhere: its entries are its own.
    AddDictionaryName(Record(), u"Helvetica", kDictFont, 0, false, false, false, false, 0, nullptr);
    AddDictionaryName(Record(), u"Courier", kDictFont, 0, false, false, false, false, 0, nullptr);
    Doc().CopyFromRecord(Record(), true, 0);
    // Freeing the record first means that whatever the lookups find below cannot depend on memory
    // of the record.
    record_.reset();

    for (const Dictionary_record* own : {fontName, graphicName}) {
        uint32_t kind = own->Kind();
        int bucket = 0;
        // The lookup fills in bucket, and the index is a position inside that bucket, so both are
        // needed to fetch the entry.
        const int index = FindDictionaryName(Doc(), own->Name(), kind, false, false, 0, 0, bucket);
        ASSERT_GE(index, 0) << "the document's own name stays in its dictionary";
        // Helvetica exists on both sides. Comparing pointers tells the document's own entry from
        // the record's entry of the same name.
        EXPECT_EQ(DictionaryRecordAt(Doc(), bucket, index), own) << "and leads to the document's own record";
    }
    EXPECT_EQ(static_cast<font_record*>(fontName->resource), fontRecord);
    uint32_t kind = kDictFont;
    int bucket = 0;
    EXPECT_GE(FindDictionaryName(Doc(), u"Courier", kind, false, false, 0, 0, bucket), 0)
        << "the record's other names come with it";
}

// A document whose slot 1 holds a printer template of a named family and
// slot 2 a record instantiated from another name: a save stores the
// family's name and the other name.
class FontsOfACopy : public DocumentCopies {
protected:
    FontsOfACopy()
    {
        auto family = std::make_shared<font_family_table>();
        family->name = u"Helvetica";
        Doc().Fonts.families.push_back(family);
        font_record* templ = AddFont(Doc().Fonts.definitions, u"HV12BP", kFontPrinterTemplate);
        // The template holds a plain pointer to the family, which the document's list owns. A copy
        // that took the template without keeping the family alive would be left with a dangling
        // pointer once the document is gone.
        templ->family = family.get();
        AddFont(Doc().Fonts.instantiated, u"TIMES", kFontInstantiated);
        // Font numbers start at 1, so slots 1 and 2 are filled and fontCount is 2.
        Doc().FontTable.fontSlots[1] = templ;
        Doc().FontTable.fontSlots[2] = Doc().Fonts.instantiated.front().get();
        Doc().FontTable.fontCount = 2;
    }

    // Makes a portrait font and enters its name in the dictionary with a pointer back to the
    // record. The list then shares ownership, so the returned pointer stays good as long as the
    // record is held there.
    font_record* AddFont(FontRecordList& list, std::u16string_view name, uint32_t flags)
    {
        auto record = std::make_shared<font_record>();
        record->flags = flags | kFontPortrait;
        record->variants[VariantPortrait].nameRecord =
            AddDictionaryName(Doc(), name, kDictFont, 1, false, false, false, false, 0, record.get());
        list.push_back(record);
        return record.get();
    }

    // Collects the name of each font number from 1 to fontCount as a save would ask for it. It
    // takes the base record type, so the same helper serves a parked record and a document.
    static std::vector<CString> StoredNames(OrvexDoc_struct& doc)
    {
        std::vector<CString> names;
        for (int number = 1; number <= doc.FontTable.fontCount; ++number) {
            FontNameOfNumber named;
            GetFontNameByIndex(doc, number, named, false, true);
            names.push_back(named.name);
        }
        return names;
    }
};

TEST_F(FontsOfACopy, AreStoredAfterTheDocumentTheyCameFromIsGone)
{
    // The first name is that of the family and not HV12BP. The second is the landscape name, which
    // is added only after the copy, so finding it proves that the copy refers to the same font
    // record.
    const std::vector<CString> expected = {u"Helvetica", u"TIMESL"};
    CopyDocumentToRecord(Record(), Doc(), 0);
    // The window gives the shared record a landscape form after the copy.
    font_record& times = *Doc().Fonts.instantiated.front();
    times.variants[VariantLandscape].nameRecord =
        AddDictionaryName(Doc(), u"TIMESL", kDictFont, 0, false, false, false, false, 0, &times);
    times.flags |= kFontLandscape;
    document_.reset();
    EXPECT_EQ(StoredNames(Record()), expected) << "a record parked from a window that closed";

    // Passed on: a document made from the record outlives both.
    auto window = std::make_unique<CDravikDoc>();
    window->CopyFromRecord(Record(), true, 0);
    // The window now has to stand on its own: both the first document and the record it was copied
    // from are gone.
    record_.reset();
    EXPECT_EQ(StoredNames(*window), expected);
    ResourceNameOrientation orientation;
    EXPECT_NE(LookupResourceName(*window, u"TIMES", orientation, 0, false), nullptr)
        << "its names still lead to live records";

    // A record the window made from the borrowed template carries its name,
    // which still leads to the template after another form is copied in.
    auto made = std::make_shared<font_record>(*window->FontTable.fontSlots[1]);
    // The new record starts as a copy of the template, name included, and is turned into an
    // instantiated font by swapping the two flags. Two records now go by one name, and the lookup
    // below must lead to the template.
    made->flags = (made->flags & ~kFontPrinterTemplate) | kFontInstantiated;
    window->Fonts.instantiated.push_back(made);
    CDravikDoc other;
    // The form copied in is empty, so the template is found afterwards only if the window keeps
    // the fonts its own records depend on.
    window->CopyFromRecord(other, true, 0);
    const font_record* templ = LookupResourceName(*window, u"HV12BP", orientation, 0, false);
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->family->name, u"Helvetica");
}

TEST_F(DocumentCopies, ASecondRecordOfTheSameDataFileBorrowsIt)
{
    int dataFile = 0;
    // The address of a local variable stands for an open data file; the test compares just the
    // pointer.
    Doc().DataFile = &dataFile;
    CDravikDoc other;
    other.DataFile = &dataFile;
    OrvexDoc_struct* first = frame_.AllocateOrvexDoc();  // the frame owns its records
    ASSERT_NE(first, nullptr);
    CopyDocumentToRecord(*first, Doc(), 0);
    EXPECT_EQ(first->Borrowed, 0);
    frame_.RegisterRecordPath(first, u"FIRST.dtd");
    OrvexDoc_struct* second = frame_.AllocateOrvexDoc();
    CopyDocumentToRecord(*second, other, 0);
    EXPECT_EQ(second->Borrowed, 0) << "outside a job every record closes its own file";
    // The same copy is repeated with a job open. The data file is the same in both rounds, so the
    // job is what turns the second record into a borrower.
    frame_.JobOpen = true;
    CopyDocumentToRecord(*second, other, 0);
    EXPECT_EQ(second->DataFile, &dataFile);
    EXPECT_EQ(second->Borrowed, 1);
}

TEST_F(DocumentCopies, RecordBackIntoADocumentRebuildsItsGeometry)
{
    AddBox(Doc());
    Doc().SetModifiedFlag(true);
    CopyDocumentToRecord(Record(), Doc(), 0);
    EXPECT_EQ(Record().Modified, 1);
    EXPECT_TRUE(Record().Geometry.RoundedBoxes().empty()) << "a record has no geometry tables";

    CDravikDoc target;
    target.PageSetup = Doc().PageSetup;
    // The target starts with two boxes of its own. One box and one geometry entry afterwards show
    // that the old contents were replaced and that the geometry was built anew from the copied
    // list.
    AddBox(target);
    AddBox(target);
    target.CopyFromRecord(Record(), true, 0);
    EXPECT_EQ(target.ListOf<CFormBox>().GetCount(), 1);
    EXPECT_EQ(target.Geometry.RoundedBoxes().size(), 1u);
    EXPECT_TRUE(target.IsModified());
}

// The second argument false leaves out the data: the file pointer and Strings[0], which holds the
// data file's name, stay as they were, while Strings[3] is still taken over.
TEST_F(DocumentCopies, WithoutTheDataTheDocumentKeepsItsDataFileState)
{
    int mine = 0;
    int theirs = 0;
    Record().DataFile = &theirs;
    Record().Strings[0] = u"theirs.csv";
    Record().Strings[3] = u"three";
    Doc().DataFile = &mine;
    Doc().Strings[0] = u"mine.csv";
    Doc().CopyFromRecord(Record(), false, 0);
    EXPECT_EQ(Doc().DataFile, &mine);
    EXPECT_EQ(Doc().Strings[0], u"mine.csv");
    EXPECT_EQ(Doc().Strings[3], u"three");
}

TEST_F(DocumentCopies, DataBoxTextsAndDelimitedRecordsAreDeepCopies)
{
    // The first entry has neither runs nor columns, so the copy also has to cope with an entry
    // that has nothing to clone.
    DataBoxTextEntry empty;
    DataBoxTextEntry full;
    text_data_record run;
    run.text = u"Hello";
    full.runs.Add(run);
    full.columns.emplace().columnCount = 2;
    Doc().DataBoxTexts.push_back(empty);
    Doc().DataBoxTexts.push_back(full);
    delimited_record delimited;
    delimited.values = {u"a", u"b"};
    Doc().DelimitedRecords.push_back(delimited);

    CDravikDoc copy;
    copy.CopyFromDocument(Doc());
    ASSERT_EQ(copy.DataBoxTexts.size(), 2u);
    EXPECT_TRUE(copy.DataBoxTexts[0].runs.IsEmpty());
    EXPECT_NE(copy.DataBoxTexts[1].columns.get(), Doc().DataBoxTexts[1].columns.get());
    EXPECT_EQ(copy.DataBoxTexts[1].columns->columnCount, 2);
    // The source lists are emptied before the copies are read, so text shared with them would
    // show.
    Doc().DataBoxTexts.clear();
    Doc().DelimitedRecords.clear();
    EXPECT_EQ(copy.DataBoxTexts[1].runs[0].text, u"Hello");
    ASSERT_EQ(copy.DelimitedRecords.size(), 1u);
    EXPECT_EQ(copy.DelimitedRecords[0].values[1], u"b");
}

TEST_F(DocumentCopies, OmrAttachmentsBindToTheCopysOwnObjects)
{
    CFormOMR* field = Doc().AddNewOmrField(0);
    CFormBox& box = AddBox(Doc());
    // A field's first box is tagged with the field's ordinal plus 1, so an ordinal of 1 gives tag
    // 2.
    box.omrTag = static_cast<uint16_t>(field->ordinal + 1);
    Doc().BindOmrAttachments(*field);
    CDravikDoc copy;
    copy.CopyFromDocument(Doc());
    ASSERT_EQ(copy.ListOf<CFormOMR>().GetCount(), 1);
    const CFormOMR* copied = copy.ListOf<CFormOMR>().GetHead();
    // A slot without a box is null and accepted. Any other pointer must be in the copy's own list,
    // because one into the source would dangle when that document goes.
    for (const CFormBox* attached : copied->attachedBoxes)
        EXPECT_TRUE(attached == nullptr || copy.ListOf<CFormBox>().Contains(attached));
}

}  // namespace

#include "FailingAllocations.h"
#include "model/PdeRecords.h"
#include "model/PDE_record.h"

namespace {

// Every allocation of a copy in turn fails once: the copy reports it and
// returns, the document is untouched, and the partial record can be edited,
// copied back and freed on its own.
TEST_F(DocumentCopies, AMemoryFailureAtAnyStepLeavesBothSidesUsable)
{
    AddBox(Doc());
    Doc().AddNewText(0)->name = u"Hello";
    PDE_record card;
    card.name = "CARD";
    ASSERT_TRUE(AddPdeRecord(Doc(), card));
    // PageDefinition points at a record inside the document itself, so a copy has to find its own
    // counterpart and cannot just take the pointer.
    Doc().PageDefinition = FindPdeRecord(Doc(), "CARD");
    Doc().Title = u"Invoice";

    bool completed = false;
    long failedSteps = 0;
    // Round N lets allocation N fail. The loop ends with the first round in which nothing failed,
    // that is, when N exceeds the number of allocations a copy makes. The upper limit keeps a copy
    // that never completes from looping on.
    for (long step = 1; step < 20000 && !completed; ++step) {
        SCOPED_TRACE(step);
        // Made before the failure is armed, so that the record's own construction does not use up
        // a step.
        auto record = std::make_unique<OrvexDoc_struct>();
        {
            // The inner block ends the failure before the checks, which allocate memory
            // themselves. AllocationFailed() is asked while it is still in force.
            ScopedAllocationFailure failure(step);
            EXPECT_NO_THROW(CopyDocumentToRecord(*record, Doc(), 0));
            completed = !AllocationFailed();
        }
        failedSteps += completed ? 0 : 1;
        ASSERT_EQ(Doc().ListOf<CFormBox>().GetCount(), 1);
        ASSERT_EQ(Doc().ListOf<CFormText>().GetHead()->name, u"Hello");
        ASSERT_EQ(FindPdeRecord(Doc(), "CARD"), Doc().PageDefinition);

        record->Title = u"Changed";
        // A copy that failed early may have no boxes yet, so the list is tested before its head is
        // used.
        if (!record->ListOf<CFormBox>().IsEmpty())
            record->ListOf<CFormBox>().GetHead()->borderWidth = 7;
        auto back = std::make_unique<CDravikDoc>();
        back->CopyFromRecord(*record, true, 0);
        // The record goes before the document made from it is used, so a pointer still leading
        // into the partial record would be noticed.
        record.reset();
        // The page definition may not have been reached when the copy failed, so null is allowed
        // here. If it is set, it has to lead to a whole record.
        if (back->PageDefinition != nullptr) {
            EXPECT_EQ(back->PageDefinition->name, "CARD");
        }
        back->AddNewBox(0);
        back.reset();
        ASSERT_EQ(Doc().Title, u"Invoice");
    }
    // Confirms that the loop ended with a complete copy and not at its limit. The count below
    // confirms that failures were really provoked.
    EXPECT_TRUE(completed);
    EXPECT_GT(failedSteps, 10) << "the copy allocates at many steps";
}

}  // namespace
