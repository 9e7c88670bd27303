/*
 * Exercises CopyDocumentRecord between two document records. The fixture fills the source with one
 * dictionary name, some plain fields and one form box, and each test copies and then compares
 * pointers, counts and flags. Differing pointers show that the copy has its own object, equal ones
 * that both records share it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/CoreFixture.h"
#include "model/CFormBox.h"
#include "pdf/run/DocumentWorkingCopy.h"
#include "model/NameDictionary.h"

namespace {

class WorkingCopy : public CoreFixture {
protected:
    WorkingCopy()
    {
        AddDictionaryName(doc(), u"Courier", kDictFont, 0, false, false, false, false, 0, nullptr);
        doc().ResourceSetName[0] = u'R';
        // Nonzero, so a count that is kept (4) can be told from one that is not carried over (0).
        doc().ErrorCount = 4;
        doc().Title = u"Cards";
        doc().ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    }
    // Held by pointer so that a test can destroy the copy while the source is still alive to be
    // checked.
    std::unique_ptr<OrvexDoc_struct> copy_ = std::make_unique<OrvexDoc_struct>();
};

TEST_F(WorkingCopy, CopyingARecordOntoItselfChangesNothing)
{
    // A copy that emptied its target before reading the source would lose the box and the bucket
    // here.
    CopyDocumentRecord(doc(), doc());
    EXPECT_EQ(doc().ErrorCount, 4);
    EXPECT_EQ(doc().ListOf<CFormBox>().GetCount(), 1);
    EXPECT_NE(doc().DictionaryBuckets[static_cast<size_t>(HashDictionaryName(u"Courier"))], nullptr);
}

TEST_F(WorkingCopy, TheCopyOwnsItsBucketsAndObjectsAndSharesTheEntries)
{
    // The target starts with two boxes: appending the source's one would give 3, replacing gives
    // the 1 expected below.
    copy_->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    copy_->ListOf<CFormBox>().AddTail(std::make_unique<CFormBox>());
    CopyDocumentRecord(*copy_, doc());
    const size_t slot = static_cast<size_t>(HashDictionaryName(u"Courier"));
    ASSERT_NE(copy_->DictionaryBuckets[slot], nullptr);
    EXPECT_NE(copy_->DictionaryBuckets[slot], doc().DictionaryBuckets[slot]);
    // The buckets differ but point to the same entry, so destroying the copy must not take the
    // entry with it.
    EXPECT_EQ(copy_->DictionaryBuckets[slot]->records[0], doc().DictionaryBuckets[slot]->records[0]);
    EXPECT_EQ(copy_->ResourceSetName[0], u'R');
    EXPECT_EQ(copy_->Title, u"Cards");
    EXPECT_EQ(copy_->ErrorCount, 0) << "the source's run state stays behind";
    ASSERT_EQ(copy_->ListOf<CFormBox>().GetCount(), 1);
    EXPECT_NE(copy_->ListOf<CFormBox>().GetHead(), doc().ListOf<CFormBox>().GetHead());
    // Releasing the copy leaves the source whole.
    copy_.reset();
    EXPECT_EQ(doc().DictionaryBuckets[slot]->records.size(), 1u);
    EXPECT_EQ(doc().ListOf<CFormBox>().GetCount(), 1);
}

TEST_F(WorkingCopy, ADataFileAnOpenDocumentReadsIsNotTheCopysToClose)
{
    int holder = 0;
    OrvexDoc_struct* open = frame_.AllocateOrvexDoc();
    ASSERT_NE(open, nullptr);
    // Only the address is compared.
    open->DataFile = &holder;
    CopyDocumentRecord(*copy_, *open);
    EXPECT_EQ(copy_->DataFile, &holder);
    EXPECT_EQ(copy_->Borrowed, 0) << "no open document uses it";

    // Registering the path is the sole change between the two copies, so it alone turns Borrowed
    // from 0 to 1.
    frame_.RegisterRecordPath(open, u"Card.dtd");
    CopyDocumentRecord(*copy_, *open);
    EXPECT_EQ(copy_->Borrowed, 1);
}

TEST_F(WorkingCopy, DataBoxTextsAreClonedEntryByEntry)
{
    text_data_record run;
    run.text = u"Dear";
    DataBoxTextEntry withRuns;
    withRuns.runs.Add(run);
    withRuns.columns.emplace().flags = 0xFF;
    doc().DataBoxTexts.push_back(withRuns);
    doc().DataBoxTexts.emplace_back();  // a data box without runs
    // A leftover entry that the copy must replace: 2 entries afterwards, not 3.
    copy_->DataBoxTexts.emplace_back();
    CopyDocumentRecord(*copy_, doc());
    ASSERT_EQ(copy_->DataBoxTexts.size(), 2u);
    EXPECT_EQ(copy_->DataBoxTexts[0].runs.GetSize(), 1);
    ASSERT_TRUE(copy_->DataBoxTexts[0].columns);
    EXPECT_NE(copy_->DataBoxTexts[0].columns.get(), doc().DataBoxTexts[0].columns.get());
    EXPECT_TRUE(copy_->DataBoxTexts[1].runs.IsEmpty());
    // Absent columns must stay absent, not become a default-made set.
    EXPECT_FALSE(copy_->DataBoxTexts[1].columns);
}

}  // namespace
