#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "model/DesignRuns.h"
#include "model/ShownRuns.h"
#include "model/TextRecordDefaults.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CMemFile.h"

namespace {

// The walk through a form's own document and main frame: what lasts
// between commands lives there, not in the engine made for each command.
class DocumentRecordTest : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME.");
        box->runs.Add(run);
        box_ = doc_.DataBoxes.AddTail(std::move(box));
    }
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    std::string Shown() const { return box_->runs.GetSize() ? platform::Utf16ToUtf8(box_->runs[0].text) : ""; }

    CDravikDoc doc_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(DocumentRecordTest, CommandsKeepTheirPlaceInTheFrame)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    EXPECT_EQ(Shown(), "Dear Ann");
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_EQ(Shown(), "Dear Bob");
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 1);
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Back());
    EXPECT_EQ(Shown(), "Dear Ann");
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0);
    EXPECT_EQ(platform::Utf16ToUtf8(DocumentRecord(doc_, frame_).Fields().GetFieldValueByName(u"CITY")), "Oslo");
}

}  // namespace

namespace {

TEST_F(DocumentRecordTest, WrappingBoxesAreLaidOutAfterTheMerge)
{
    box_->columnWidthOn = 1;
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_GT(box_->runs.GetSize(), 0);
    EXPECT_TRUE(box_->runs[box_->runs.GetSize() - 1].flags & text_data_record::kHardLineEnd);
    box_->columnWidthOn = 0;
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_FALSE(box_->runs[0].flags & text_data_record::kHardLineEnd);
}

}  // namespace

namespace {

std::string Joined(const OCArray<text_data_record>& runs)
{
    CString text;
    for (const text_data_record& run : runs)
        text += run.text;
    return platform::Utf16ToUtf8(text);
}

// A record shown never becomes the design: the next record, and a file
// written meanwhile (a recovery copy takes the form as it stands), are made
// from the field references as typed.
TEST_F(DocumentRecordTest, TheDesignKeepsItsReferencesWhicheverRecordIsShown)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Bob");
    EXPECT_EQ(Joined(DesignRuns(*box_)), "Dear $$NAME.");

    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        box_->ArchiveDataBoxRecord(store, &doc_);
        store.Close();
    }
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Bob") << "storing leaves the record shown";
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Back());
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Ann");
    EXPECT_EQ(Joined(DesignRuns(*box_)), "Dear $$NAME.");

    const std::vector<uint8_t> bytes(file.Bytes().begin(), file.Bytes().end());
    CMemFile stored(bytes);
    doc_.LoadedVersions[VersionText] = static_cast<int>(CFormText::kSchema);
    doc_.LoadedVersions[VersionDataBox] = static_cast<int>(CFormDataBox::kSchema);
    CArchive load(&stored, CArchive::load);
    CFormDataBox loaded;
    loaded.ArchiveDataBoxRecord(load, &doc_);
    EXPECT_EQ(Joined(loaded.runs), "Dear $$NAME.");
}

}  // namespace
