#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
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
        box_ = doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
    }
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    std::string Shown() const
    {
        const OCArray<text_data_record>& shown = ShownRuns(doc_, *box_);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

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
    ASSERT_GT(ShownRuns(doc_, *box_).GetSize(), 0);
    EXPECT_TRUE(ShownRuns(doc_, *box_)[ShownRuns(doc_, *box_).GetSize() - 1].flags & text_data_record::kHardLineEnd);
    box_->columnWidthOn = 0;
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_FALSE(ShownRuns(doc_, *box_)[0].flags & text_data_record::kHardLineEnd);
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
    EXPECT_EQ(Joined(box_->runs), "Dear $$NAME.");

    CMemFile file;
    {
        CArchive store(&file, CArchive::store);
        box_->ArchiveDataBoxRecord(store, &doc_);
        store.Close();
    }
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Bob") << "storing leaves the record shown";
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Back());
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Ann");
    EXPECT_EQ(Joined(box_->runs), "Dear $$NAME.");

    const std::vector<uint8_t> bytes(file.Bytes().begin(), file.Bytes().end());
    CMemFile stored(bytes);
    doc_.LoadedVersions[VersionText] = static_cast<int>(CFormText::kSchema);
    doc_.LoadedVersions[VersionDataBox] = static_cast<int>(CFormDataBox::kSchema);
    CArchive load(&stored, CArchive::load);
    CFormDataBox loaded;
    loaded.ArchiveDataBoxRecord(load, &doc_);
    EXPECT_EQ(Joined(loaded.runs), "Dear $$NAME.");
}

// The merge writes what the boxes show beside them: a plain box and a
// formula box keep every run as designed, record after record.
TEST_F(DocumentRecordTest, AMergeLeavesTheBoxRunsAsDesigned)
{
    auto formula = std::make_unique<CFormDataBox>();
    formula->formulaBox = 1;
    text_data_record run;
    InitTextDataRecord(run, u"'Hello $' + '$NAME.'");
    formula->runs.Add(run);
    CFormDataBox* formulaBox = doc_.ListOf<CFormDataBox>().AddTail(std::move(formula));
    const OCArray<text_data_record> plainDesign = box_->runs;
    const OCArray<text_data_record> formulaDesign = formulaBox->runs;

    DocumentRecord(doc_, frame_).Walk().Rewind();
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Bob");
    EXPECT_EQ(Joined(ShownRuns(doc_, *formulaBox)), "Hello Bob");
    for (const auto& [box, design] : {std::pair{box_, &plainDesign}, std::pair{formulaBox, &formulaDesign}}) {
        ASSERT_EQ(box->runs.GetSize(), design->GetSize());
        for (int i = 0; i < design->GetSize(); ++i)
            EXPECT_TRUE(box->runs[i] == (*design)[i]) << Joined(*design);
    }
}

// A box made where a merged one lay finds none of the other's runs: it
// shows its own design.
TEST_F(DocumentRecordTest, ABoxMadeWhereAMergedOneLayShowsItsDesign)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_EQ(Joined(ShownRuns(doc_, *box_)), "Dear Ann");
    void* const place = box_;
    box_->~CFormDataBox();
    auto* again = new (place) CFormDataBox();
    text_data_record run;
    InitTextDataRecord(run, u"Hi $$CITY.");
    again->runs.Add(run);
    EXPECT_EQ(Joined(ShownRuns(doc_, *again)), "Hi $$CITY.");
}

// A walk that holds its own record (an output run's) merges into it: the
// record the window shows keeps what it showed.
TEST_F(DocumentRecordTest, AWalkOfItsOwnLeavesTheRecordTheWindowShows)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    ASSERT_EQ(Shown(), "Dear Bob");

    DocumentRecord run(doc_, frame_, RecordHolder::Walk);
    run.Walk().Rewind();
    EXPECT_EQ(Joined(ShownRuns(run.Merged(), *box_)), "Dear Ann");
    EXPECT_EQ(Shown(), "Dear Bob");
}

TEST_F(DocumentRecordTest, ABoxRemovedTakesItsMergedRunsWithIt)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_FALSE(doc_.WindowMerged().IsEmpty());
    doc_.RemoveDataBox(box_);
    box_ = nullptr;
    EXPECT_TRUE(doc_.WindowMerged().IsEmpty());
}

}  // namespace

namespace {

// The record the windows show outlasts each command's walk, and goes with
// its data file.
TEST_F(DocumentRecordTest, TheRecordShownLastsUntilItsDataFileCloses)
{
    DocumentRecord(doc_, frame_).Walk().Rewind();
    ASSERT_EQ(platform::Utf16ToUtf8(DocumentRecord(doc_, frame_).Fields().GetFieldValueByName(u"CITY")), "Oslo");
    doc_.CloseDataFile();
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Fields().Values().empty());
}

}  // namespace
