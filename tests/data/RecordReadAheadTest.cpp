// A run's records read ahead of its walk on a thread of their own: the walk
// gets each record as its own read gives it, in order from the reader, and
// reads itself what the reader did not foresee or what its read has to say.

#include <chrono>
#include <fstream>

#include "data/DataFixture.h"
#include "data/IndexToEndOfData.h"
#include "data/RecordReadAhead.h"

namespace {

using ReadAheadValues = std::vector<std::string>;

std::string ReadAheadUtf16Le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

class RecordReadAheadTest : public DataFixture {
protected:
    // `count` records, each read before any reader starts.
    void OpenRecords(int count, const std::string& records, bool utf16 = false)
    {
        const std::string text = "A,B\n" + records;
        ASSERT_EQ(Open("d.csv", utf16 ? ReadAheadUtf16Le(text) : text).result, 1);
        IndexToEndOfData(frameData_, doc_);
        ASSERT_EQ(doc_.recordStarts.size(), static_cast<size_t>(count));
        frameData_.outputRunActive = true;
        for (int n = 0; n < count; ++n)
            expected_.push_back(Record(n));
        frame_.RunErrorLog().clear();
    }
    void StartReader(int first)
    {
        doc_.readAhead = RecordReadAhead::Start(frameData_, doc_, first, static_cast<int>(doc_.recordStarts.size()));
        ASSERT_NE(doc_.readAhead, nullptr);
    }
    void TearDown() override
    {
        doc_.readAhead.reset();
        frameData_.outputRunActive = false;
    }
    // Reads `records` in turn, each compared with its own read.
    void ExpectRecords(std::initializer_list<std::pair<int, int>> ranges)
    {
        for (const auto& [from, to] : ranges)
            for (int n = from; n <= to; ++n)
                ASSERT_EQ(Record(n), expected_[static_cast<size_t>(n)]) << "record " << n;
    }

    std::vector<ReadAheadValues> expected_;
};

TEST_F(RecordReadAheadTest, HandsTheWalkItsRecordsInOrderAndReadsAJumpItself)
{
    OpenRecords(1000, NumberedRecords(1000, 41));
    StartReader(0);
    const RecordReadAhead& reader = *doc_.readAhead;

    ExpectRecords({{0, 299}});
    EXPECT_EQ(reader.Taken(), 300u);
    EXPECT_EQ(reader.Restarts(), 0u);
    // Back: read by the walk, the reader goes on after it.
    ExpectRecords({{10, 20}});
    EXPECT_EQ(reader.Taken(), 310u);
    EXPECT_EQ(reader.Restarts(), 1u);
    // A few records on: passed over in what was read.
    ExpectRecords({{25, 30}});
    EXPECT_EQ(reader.Taken(), 316u);
    EXPECT_EQ(reader.Restarts(), 1u);
    // Far on, and to the end.
    ExpectRecords({{900, 999}});
    EXPECT_EQ(reader.Taken(), 415u);
    EXPECT_EQ(reader.Restarts(), 2u);
    EXPECT_TRUE(frame_.RunErrorLog().empty());
}

// The reader fills batches in the room of those the walk has taken: a
// record shorter or longer than the one the room held before keeps none
// of it.
TEST_F(RecordReadAheadTest, ReadsOnInTheRoomOfTheBatchesTaken)
{
    std::string records;
    for (int n = 0; n < 3000; ++n)
        records += std::to_string(n) + "," + std::string(static_cast<size_t>(n * 37 % 61), 'x') + "\n";
    OpenRecords(3000, records);
    StartReader(0);
    ExpectRecords({{0, 2999}});
    EXPECT_EQ(doc_.readAhead->Taken(), 3000u);
    EXPECT_EQ(doc_.readAhead->Restarts(), 0u);
}

// A Unicode file is read through its working copy, by the walk and the
// reader alike.
// A run of fewer records than the reader hands over at a time starts no
// reader: the walk reads them itself.
TEST_F(RecordReadAheadTest, AFewRecordsAreLeftToTheWalk)
{
    OpenRecords(40, NumberedRecords(40, 41));
    for (const int first : {0, 9, 39})
        EXPECT_EQ(RecordReadAhead::Start(frameData_, doc_, first, 40) != nullptr, first == 0) << first;
    EXPECT_EQ(RecordReadAhead::Start(frameData_, doc_, 0, 31), nullptr);
    ExpectRecords({{0, 39}});
}

TEST_F(RecordReadAheadTest, ReadsAUnicodeFileAsTheWalkDoes)
{
    OpenRecords(300, NumberedRecords(300, 41), true);
    StartReader(0);
    ExpectRecords({{0, 299}});
    EXPECT_EQ(doc_.readAhead->Taken(), 300u);
}

TEST_F(RecordReadAheadTest, LeavesARecordWhoseReadSaysSomethingToTheWalk)
{
    std::string records = NumberedRecords(400, 41);
    records[41 * 200 + 8] = '\0';  // in record 200's second field
    OpenRecords(400, records);
    StartReader(0);

    ExpectRecords({{0, 399}});
    EXPECT_EQ(doc_.readAhead->Taken(), 399u);
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]).find("NUL character"), std::string::npos);
}

TEST_F(RecordReadAheadTest, AFileChangedSinceItsIndexIsReadByTheWalkAndNamed)
{
    OpenRecords(300, NumberedRecords(300, 41));
    const std::filesystem::path file = folder_ / "d.csv";
    {
        std::fstream rewritten(file, std::ios::binary | std::ios::in | std::ios::out);
        rewritten.seekp(4);
        rewritten << "#####";
    }
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    doc_.block.Reset(0);  // nothing of the file held
    StartReader(0);

    EXPECT_TRUE(Record(0).empty());
    EXPECT_EQ(doc_.readAhead->Taken(), 0u);
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]).find("was changed while it was read (at record 1)"),
              std::string::npos);
}

// Cells of a stack ten sheets deep: each record fifty on from the last.
TEST_F(RecordReadAheadTest, AnOrderOfJumpsLeavesTheReadingToTheWalk)
{
    OpenRecords(500, NumberedRecords(500, 41));
    StartReader(0);
    for (int sheet = 0; sheet < 50; ++sheet)
        for (int cell = 0; cell < 10; ++cell)
            ASSERT_EQ(Record(sheet + cell * 50), expected_[static_cast<size_t>(sheet + cell * 50)]);
    EXPECT_LE(doc_.readAhead->Restarts(), 4u);
}

}  // namespace
