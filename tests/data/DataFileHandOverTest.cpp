/*
 * Follows open file objects as they pass between forms using the same data. Opening a data file
 * hands its CFile to those of the job's records whose own file is closed or has the same name;
 * closing, propagating and removing update these records in the shared frame data. The tests
 * mostly compare pointers to see who holds which object, and read values where a form must be on
 * another file. During an output run the records are left alone, but a form naming the run's file
 * still takes its object.
 */
#include "data/DataFileRegistry.h"
#include "data/DataFileSharing.h"
#include "data/DataFixture.h"
#include "platform/archive/CFile.h"

namespace {

using Values = std::vector<std::string>;

class DataFileHandOverTest : public DataFixture {
protected:
    // Opens the file directly, not through the registry, so frameData_ knows nothing of the object
    // until a test puts it into a record or a form.
    std::shared_ptr<CFile> OpenFile(const std::string& name)
    {
        Write(name, "A\r\n1\r\n");
        auto file = std::make_shared<CFile>();
        EXPECT_TRUE(file->Open(platform::FromOsPath((folder_ / name).string()), CFile::modeRead | CFile::typeBinary));
        return file;
    }
};

TEST_F(DataFileHandOverTest, OpeningHandsTheFileToTheJobsFormsAndClosingTakesItBack)
{
    const std::shared_ptr<CFile> stale = OpenFile("D.CSV");
    stale->Close();  // needs reopening
    const std::shared_ptr<CFile> other = OpenFile("other.csv");
    // One record for each outcome: a closed file is replaced, a file of another name stays, and a
    // record without a file gets none.
    frameData_.recordDataFiles = {{u"/j/one.frm", stale}, {u"/j/two.frm", other}, {u"/j/three.frm", nullptr}};

    ASSERT_EQ(Open("d.csv", "Name\r\nAnn\r\n").result, 1);
    const std::shared_ptr<CFile> file = doc_.dataFile;
    EXPECT_EQ(frameData_.recordDataFiles[0].file, file);   // needed reopening
    EXPECT_EQ(frameData_.recordDataFiles[1].file, other);  // another data file
    EXPECT_EQ(frameData_.recordDataFiles[2].file, nullptr);

    // A record of the same file name (ignoring case) takes the new one.
    std::filesystem::create_directories(folder_ / "sub");
    // The folder does not count: sub/D.csv matches d.csv by the last part of the path.
    const std::shared_ptr<CFile> sameName = OpenFile("sub/D.csv");
    frameData_.recordDataFiles[1].file = sameName;
    ShareDataFile(frameData_, &doc_, file, nullptr);
    EXPECT_EQ(frameData_.recordDataFiles[1].file, file);

    CloseDataFile(frameData_, doc_);
    // The first two records held the file being closed and the third never had one, so all of them
    // end up empty.
    for (const RecordDataFile& record : frameData_.recordDataFiles)
        EXPECT_EQ(record.file, nullptr) << platform::Utf16ToUtf8(record.formPath);

    // Nothing changes hands during an output run.
    frameData_.recordDataFiles[0].file = other;
    frameData_.outputRunActive = true;
    // Without the run this same call empties the record, as the end of the test shows, so the flag
    // alone is what protects it here.
    ShareDataFile(frameData_, nullptr, nullptr, nullptr);
    EXPECT_EQ(frameData_.recordDataFiles[0].file, other);
    frameData_.outputRunActive = false;
    ShareDataFile(frameData_, nullptr, nullptr, nullptr);  // no old file: every record lets go
    EXPECT_EQ(frameData_.recordDataFiles[0].file, nullptr);
}

// During a run a form of the same data reads through the file the run
// reads; a form, or the run itself, that names another file reads that one.
TEST_F(DataFileHandOverTest, DuringARunOnlyAFormOfTheSameFileTakesTheRunsFile)
{
    // The run's form opens its file before the run is marked active, so there is an object for the
    // other forms to take.
    ASSERT_EQ(Open("d.csv", "Name\r\nAnn\r\n").result, 1);
    Write("e.csv", "Name\r\nEve\r\nUlf\r\n");
    frameData_.outputRunActive = true;

    DataFileState same;
    same.dataFileName = u"d.csv";
    ASSERT_EQ(OpenDataFile(frameData_, same, true, true).result, 1);
    // Only the name was given, so equal pointers show that the form joined the run's object
    // instead of getting its own.
    EXPECT_EQ(same.dataFile, doc_.dataFile);

    DataFileState other;
    other.dataFileName = u"e.csv";
    ASSERT_EQ(OpenDataFile(frameData_, other, true, true).result, 1);
    EXPECT_NE(other.dataFile, doc_.dataFile);
    EXPECT_EQ(other.recordCount, 2);
    // Bypassing the cache makes the value come from e.csv itself, where record 0 is Eve and record
    // 1 is Ulf.
    const CStringArray values = ReadDataRecord(frameData_, other, 1, RecordCaching::Bypass);
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0], u"Ulf");

    // The run's own form moved to another file reads that file.
    doc_.dataFileName = u"e.csv";
    // The form still holds the one-record d.csv at this point. A count of 2 shows that the name
    // decides, not the object held.
    ASSERT_EQ(OpenDataFile(frameData_, doc_, true, true).result, 1);
    EXPECT_EQ(doc_.recordCount, 2);
    EXPECT_EQ(Record(0), (Values{"Eve"}));
    frameData_.outputRunActive = false;
    CloseDataFile(frameData_, other);
    CloseDataFile(frameData_, same);
}

TEST_F(DataFileHandOverTest, NewFileReachesTheFormsOwnRecordsAndTheSecondReference)
{
    doc_.formPath = u"/j/Card.frm";
    // Form paths match whatever their case, so the first record belongs to this form and the
    // second does not.
    frameData_.recordDataFiles = {{u"/J/card.FRM", nullptr}, {u"/j/other.frm", nullptr}};
    ASSERT_EQ(Open("d.csv", "Name\r\nAnn\r\n").result, 1);
    PropagateDataFile(frameData_, doc_, nullptr);
    EXPECT_EQ(frameData_.recordDataFiles[0].file, doc_.dataFile);
    EXPECT_EQ(frameData_.recordDataFiles[1].file, nullptr);

    const std::shared_ptr<CFile> old = OpenFile("old.csv");
    doc_.secondDataFile = old;
    frameData_.recordDataFiles[1].file = old;
    // The old file sits in two places, the form's second reference and another form's record.
    // Naming it as the old one gets both replaced, even though that record belongs to a different
    // form.
    PropagateDataFile(frameData_, doc_, old);
    EXPECT_EQ(doc_.secondDataFile, doc_.dataFile);
    EXPECT_EQ(frameData_.recordDataFiles[1].file, doc_.dataFile);
}

TEST_F(DataFileHandOverTest, RemovingTheDataFile)
{
    ASSERT_EQ(Open("d.csv", "Name\r\nAnn\r\n").result, 1);
    // This extra reference keeps the object alive after the form lets go, so its closed state can
    // still be asked.
    const std::shared_ptr<CFile> file = doc_.dataFile;
    RemoveDataFile(frameData_, doc_);
    EXPECT_TRUE(doc_.dataFileName.empty());
    EXPECT_EQ(doc_.dataFile, nullptr);
    EXPECT_TRUE(doc_.recordStarts.empty());
    EXPECT_FALSE(file->IsOpen());
    EXPECT_TRUE(DataFileNeedsReopen(frameData_, file));
    EXPECT_TRUE(Record(0).empty());
    EXPECT_EQ(OpenDataFile(frameData_, doc_, true, true).result, 0);  // no data file any more

    // A file closed by another form is only forgotten.
    ASSERT_EQ(Open("d.csv", "Name\r\nAnn\r\n").result, 1);
    const std::shared_ptr<CFile> shared = doc_.dataFile;
    DataFileState other;
    other.dataFile = shared;
    CloseDataFile(frameData_, other);
    // Counted after the other form closed the shared file. Removing it here must not raise the
    // number, or one object would be listed as closed twice.
    const size_t closed = frameData_.closedDataFiles.size();
    RemoveDataFile(frameData_, doc_);
    EXPECT_EQ(doc_.dataFile, nullptr);
    EXPECT_EQ(frameData_.closedDataFiles.size(), closed);
}

}  // namespace
