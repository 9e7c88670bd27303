/*
 * Checks how forms share data files through the registry in the frame data, which lists open and
 * closed file objects separately. The tests open a file, close it through its form or through a
 * second state holding the same pointer, and then look at the lists and at what can still be read.
 * The last ones settle which name counts as the data source and show that job mode reads the job's
 * file instead of the form's.
 */
#include "data/DataFileRegistry.h"
#include "data/DataFixture.h"
#include "platform/archive/CFile.h"
#include "model/DataFileFormat.h"

namespace {

using Values = std::vector<std::string>;

class DataFileSharingTest : public DataFixture {};

TEST_F(DataFileSharingTest, UnforcedOpeningOfTheOpenFileChangesNothing)
{
    ASSERT_EQ(Open("a.csv", "Name\r\nAnn\r\nBob\r\n").result, 1);
    const std::shared_ptr<CFile> first = doc_.dataFile;
    Write("a.csv", "Name\r\nCid\r\n");  // not read again without force
    // The last argument is the force flag. Without it the index keeps its two entries for Ann and
    // Bob, although the file on disk now has one record.
    EXPECT_EQ(OpenDataFile(frameData_, doc_, true, false).result, 1);
    EXPECT_EQ(doc_.dataFile, first);
    EXPECT_EQ(doc_.recordStarts.size(), 2u) << "the index was not made again";
    // A pending reload makes even an unforced opening read the file again, which leaves the single
    // record Cid.
    frameData_.reloadPending = true;
    EXPECT_EQ(OpenDataFile(frameData_, doc_, true, false).result, 1);
    EXPECT_EQ(doc_.recordStarts.size(), 1u);
    EXPECT_EQ(Record(0), (Values{"Cid"}));
}

TEST_F(DataFileSharingTest, RegistryKeepsIdentitiesApart)
{
    ASSERT_EQ(Open("a.csv", "Name\r\nAnn\r\n").result, 1);
    // Holding on to the object keeps its address from being reused, so the file opened later is
    // sure to be a different one.
    const std::shared_ptr<CFile> file = doc_.dataFile;
    ASSERT_EQ(frameData_.openDataFiles.size(), 1u);
    EXPECT_EQ(frameData_.currentDataFile, file);
    EXPECT_FALSE(DataFileNeedsReopen(frameData_, file));
    CloseDataFile(frameData_, doc_);
    EXPECT_TRUE(frameData_.openDataFiles.empty());
    ASSERT_EQ(frameData_.closedDataFiles.size(), 1u);
    EXPECT_TRUE(DataFileNeedsReopen(frameData_, file));
    // No file at all does not count as one to reopen.
    EXPECT_FALSE(DataFileNeedsReopen(frameData_, nullptr));
    // A new file object never counts as the closed one.
    ASSERT_EQ(OpenDataFile(frameData_, doc_, true, true).result, 1);
    EXPECT_FALSE(DataFileNeedsReopen(frameData_, doc_.dataFile));
    EXPECT_EQ(frameData_.openDataFiles.size(), 1u);
}

TEST_F(DataFileSharingTest, AFileClosedByAnotherFormIsReopenedToRead)
{
    ASSERT_EQ(Open("a.csv", "Name\r\nAnn\r\nBob\r\n").result, 1);
    // Not opened but given the pointer and the index, which makes it a second form on the same
    // file object.
    DataFileState other;
    other.dataFileName = doc_.dataFileName;
    other.dataFile = doc_.dataFile;  // shared with the other form
    other.recordStarts = doc_.recordStarts;
    CloseDataFile(frameData_, other);
    ASSERT_TRUE(DataFileNeedsReopen(frameData_, doc_.dataFile));
    // Reading is enough to bring the file back: the form does not have to open it again first.
    EXPECT_EQ(Record(1), (Values{"Bob"}));
    EXPECT_FALSE(DataFileNeedsReopen(frameData_, doc_.dataFile));
}

TEST_F(DataFileSharingTest, ClosingAFileClosedElsewhereOnlyForgetsIt)
{
    ASSERT_EQ(Open("a.csv", "Name\r\nAnn\r\n").result, 1);
    DataFileState other;
    other.dataFile = doc_.dataFile;
    CloseDataFile(frameData_, doc_);
    ASSERT_EQ(frameData_.closedDataFiles.size(), 1u);
    // The file is already listed as closed. This call only drops the pointer; a second entry would
    // count the same object twice.
    CloseDataFile(frameData_, other);
    EXPECT_EQ(other.dataFile, nullptr);
    EXPECT_EQ(frameData_.closedDataFiles.size(), 1u);
    EXPECT_TRUE(frameData_.openDataFiles.empty());
}

TEST_F(DataFileSharingTest, MissingFileKeepsTheOpenOne)
{
    ASSERT_EQ(Open("a.csv", "Name\r\nAnn\r\n").result, 1);
    doc_.dataFileName = u"gone.csv";
    // A failed opening gives up nothing: the form already names gone.csv, but the old file and its
    // index stay in place and Ann can still be read.
    const OpenDataFileResult result = OpenDataFile(frameData_, doc_, true, true);
    EXPECT_TRUE(result.missing);
    EXPECT_EQ(result.result, 0);
    EXPECT_EQ(doc_.recordStarts.size(), 1u);
    EXPECT_EQ(Record(0), (Values{"Ann"}));
}

TEST_F(DataFileSharingTest, NameOfTheDataSourceInForce)
{
    doc_.dataFileName = u"/d/form.csv";
    doc_.pdfSourceName = u"/d/pages.pdf";
    struct Case {
        bool jobMode;
        const char16_t* jobData;
        const char16_t* jobPdf;
        bool pdfAsData;
        int selector;
        bool nameOnly;
        std::u16string_view expected;
    };
    // In job mode a job PDF goes before job data when SelectDataSource is asked for. A job name
    // starting with "No Data:", in capitals or not, gives an empty name. SelectDataFile can still
    // return the form's own file, and a job without a PDF falls back to the form's PDF. nameOnly
    // cuts the folder, so /d/pages.pdf becomes pages.pdf.
    const Case cases[] = {
        {false, u"", u"", false, SelectDataSource, false, u"/d/form.csv"},
        {false, u"", u"", true, SelectDataSource, false, u"/d/pages.pdf"},
        {false, u"", u"", false, SelectPdfSource, true, u"pages.pdf"},
        {true, u"/j/job.csv", u"", false, SelectDataSource, true, u"job.csv"},
        {true, u"No Data:5", u"", false, SelectDataSource, false, u""},
        {true, u"no data:", u"", false, SelectDataFile, false, u""},
        {true, u"/j/job.csv", u"/j/job.pdf", false, SelectDataSource, false, u"/j/job.pdf"},
        {true, u"/j/job.csv", u"/j/job.pdf", false, SelectDataFile, false, u"/d/form.csv"},
        {true, u"/j/job.csv", u"", false, SelectPdfSource, false, u"/d/pages.pdf"},
    };
    for (const Case& c : cases) {
        // The cases share one form and one frame, so each input is set again even when empty or
        // false; otherwise a job name would carry over into the next case.
        frameData_.jobMode = c.jobMode;
        frameData_.jobDataFileName = c.jobData;
        frameData_.jobPdfSourceName = c.jobPdf;
        SetPdfAsData(doc_, c.pdfAsData);
        EXPECT_EQ(GetDataFileName(frameData_, doc_, c.nameOnly, c.selector), c.expected)
            << platform::Utf16ToUtf8(c.jobData) << " " << c.selector;
    }
}

TEST_F(DataFileSharingTest, JobModeReadsTheJobsDataFile)
{
    // Both files hold one record under the same heading, so the value alone tells which was read.
    Write("job.csv", "Name\r\nJob\r\n");
    frameData_.jobMode = true;
    frameData_.jobDataFileName = u"job.csv";
    ASSERT_EQ(Open("form.csv", "Name\r\nForm\r\n").result, 1);
    EXPECT_EQ(Record(0), (Values{"Job"}));
}

}  // namespace
