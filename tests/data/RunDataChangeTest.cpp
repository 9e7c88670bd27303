// A run takes records from the bytes its reader holds (the read-ahead block
// of delimited data, the run's window over line data) and asks whether the
// file is still as indexed when it reads the file again: a file cut short
// or written anew under the run is named once, and no record read from it
// after the change is merged.

#include <chrono>

#include "data/DataFixture.h"
#include "data/IndexToEndOfData.h"
#include "model/DataFileFormat.h"

namespace {

using Values = std::vector<std::string>;

enum class Source { Utf16Delimited, Lines, FixedLength };
enum class Change { CutShort, WrittenAnew };

struct ChangeCase {
    const char* name;
    Source source;
    Change change;
};

std::string RunChangeUtf16Le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

class RunDataChangeTest : public DataFixture, public ::testing::WithParamInterface<ChangeCase> {
protected:
    // A file longer than what the run's first read holds: `past`, the
    // record read after the change, lies beyond it.
    void OpenSource(Source source)
    {
        switch (source) {
        case Source::Utf16Delimited:  // read through its working copy
            doc_.fieldDelimiter = ',';
            ASSERT_EQ(Open("w.csv", RunChangeUtf16Le("A,B\n" + NumberedRecords(1000, 41))).result, 1);
            past = 600;
            break;
        case Source::Lines:
            SetLineData(doc_, true);
            doc_.linesPerRecord = 1;
            doc_.recordLength = 400;
            ASSERT_EQ(Open("l.txt", NumberedRecords(3000, 400, "\r\n")).result, 1);
            past = 2800;
            break;
        case Source::FixedLength:
            SetLineData(doc_, true);
            doc_.fixedLengthRecords = 1;
            doc_.recordLength = 400;
            doc_.linesPerRecord = 1;
            ASSERT_EQ(Open("f.txt", NumberedRecords(3000, 400, "")).result, 1);
            past = 2800;
            break;
        }
        IndexToEndOfData(frameData_, doc_);
        ASSERT_GT(doc_.recordStarts.size(), static_cast<size_t>(past + 1));
    }

    // The file object the reader reads: a Unicode file's working copy.
    std::filesystem::path ReadFile() const { return platform::ToOsPath(doc_.dataFile->GetFilePath()); }

    int past = 0;
};

TEST_P(RunDataChangeTest, TheRunNamesTheFileOnceAndMergesNoRecordReadAfterTheChange)
{
    const ChangeCase& c = GetParam();
    OpenSource(c.source);
    const Values first = Record(0);
    const Values second = Record(1);
    ASSERT_FALSE(second.empty());
    frameData_.outputRunActive = true;
    frame_.RunErrorLog().clear();
    EXPECT_EQ(Record(0), first);

    const uint64_t pastStart = doc_.recordStarts[static_cast<size_t>(past)];
    const std::filesystem::path file = ReadFile();
    if (c.change == Change::CutShort) {
        std::filesystem::resize_file(file, pastStart - 100);
    } else {
        std::fstream rewritten(file, std::ios::binary | std::ios::in | std::ios::out);
        rewritten.seekp(static_cast<std::streamoff>(pastStart) - 50);
        rewritten << std::string(100, '#');
        rewritten.close();
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    }
    // What the first read brought in was read from the file as indexed.
    EXPECT_EQ(Record(1), second);
    EXPECT_TRUE(frame_.RunErrorLog().empty());

    EXPECT_TRUE(Record(past).empty());
    EXPECT_TRUE(frameData_.runDataEnded);
    EXPECT_TRUE(Record(past + 1).empty());
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    const std::string number = std::to_string(past + 1);
    const std::string expected = c.change == Change::CutShort
                                     ? "ends before record " + number
                                     : "was changed while it was read (at record " + number + ")";
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]).find(expected), std::string::npos)
        << platform::Utf16ToUtf8(frame_.RunErrorLog()[0]);
    frameData_.outputRunActive = false;
}

INSTANTIATE_TEST_SUITE_P(Sources, RunDataChangeTest,
                         ::testing::Values(ChangeCase{"Utf16CutShort", Source::Utf16Delimited, Change::CutShort},
                                           ChangeCase{"Utf16WrittenAnew", Source::Utf16Delimited, Change::WrittenAnew},
                                           ChangeCase{"LinesCutShort", Source::Lines, Change::CutShort},
                                           ChangeCase{"LinesWrittenAnew", Source::Lines, Change::WrittenAnew},
                                           ChangeCase{"FixedLengthCutShort", Source::FixedLength, Change::CutShort},
                                           ChangeCase{"FixedLengthWrittenAnew", Source::FixedLength,
                                                      Change::WrittenAnew}),
                         [](const ::testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

class RunDelimitedChangeTest : public DataFixture {
protected:
    void WriteAnew(uint64_t at, const std::string& bytes)
    {
        const std::filesystem::path file = folder_ / "d.csv";
        std::fstream rewritten(file, std::ios::binary | std::ios::in | std::ios::out);
        rewritten.seekp(static_cast<std::streamoff>(at));
        rewritten << bytes;
        rewritten.close();
        std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    }
};

// A record that begins in the block the run holds and ends in the part of
// the file written anew is not merged half old, half new.
TEST_F(RunDelimitedChangeTest, ARecordOverTheHeldBlocksEndIsNotMergedFromTheChangedFile)
{
    ASSERT_EQ(Open("d.csv", "A,B\n" + NumberedRecords(600, 41)).result, 1);
    IndexToEndOfData(frameData_, doc_);
    frameData_.outputRunActive = true;
    frame_.RunErrorLog().clear();
    ASSERT_FALSE(Record(0).empty());
    int across = 0;
    while (doc_.recordStarts[static_cast<size_t>(across) + 1] <= doc_.block.start + doc_.block.count)
        ++across;
    ASSERT_LT(doc_.recordStarts[static_cast<size_t>(across)], doc_.block.start + doc_.block.count);

    WriteAnew(doc_.block.start + doc_.block.count, "#####");
    EXPECT_TRUE(Record(across).empty());
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0])
                  .find("was changed while it was read (at record " + std::to_string(across + 1) + ")"),
              std::string::npos);
    frameData_.outputRunActive = false;
}

// A block read before the run began, from the file changed since it was
// indexed, was not checked: the run reads the file again and names it.
TEST_F(RunDelimitedChangeTest, ABlockReadBeforeTheRunIsNotTakenAsIndexed)
{
    ASSERT_EQ(Open("d.csv", "A,B\n1,x\n2,y\n").result, 1);
    WriteAnew(4, "9,q");
    EXPECT_EQ(Record(0), (Values{"9", "q"}));  // outside a run the file is read as it is

    frameData_.outputRunActive = true;
    frame_.RunErrorLog().clear();
    EXPECT_TRUE(Record(0).empty());
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]).find("was changed while it was read (at record 1)"),
              std::string::npos);
    frameData_.outputRunActive = false;
}

}  // namespace
