// Records read one after another come from the blocks of the file the
// reader already holds: every record reads as it does when each read goes
// to the file, in order, backwards and at random, over the blocks'
// boundaries.

#include <random>

#include "data/DataFixture.h"
#include "data/RecordIndex.h"

namespace {

using Values = std::vector<std::string>;

std::string RunRecordBlocksUtf16Le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

// Records of many lengths, some quoted over a line feed, with CR, LF and
// CR LF ends; one line's CR is the last byte of the first block, its LF the
// first of the next.
std::string RunRecordBlocksFile()
{
    std::string text = "Id,Name,Note\n";
    std::mt19937 random(11);
    std::uniform_int_distribution<int> length(0, 300);
    const char* const ends[] = {"\n", "\r\n", "\r"};
    for (int n = 0; text.size() < 3 * DelimitedBlock::kCapacity; ++n) {
        const std::string id = std::to_string(n);
        if (text.size() > DelimitedBlock::kCapacity - 400 && text.size() + 20 < DelimitedBlock::kCapacity) {
            const size_t fill = DelimitedBlock::kCapacity - text.size() - id.size() - 7;
            text += id + ",last," + std::string(fill, 'z') + "\r\n";
            continue;
        }
        const std::string note = std::string(static_cast<size_t>(length(random)), static_cast<char>('a' + n % 26));
        text += id + (n % 7 == 0 ? ",'two\nlines'," : ",name,") + note + ends[n % 3];
    }
    return text;
}

class RunRecordBlocksTest : public DataFixture {
protected:
    std::vector<Values> ReadAll(const std::vector<int>& order, bool fromFile)
    {
        std::vector<Values> read;
        for (const int record : order) {
            if (fromFile)
                doc_.block.Reset(0);
            const CStringArray values = ReadDataRecord(frameData_, doc_, record, RecordCaching::Bypass);
            Values& texts = read.emplace_back();
            for (const CString& value : values)
                texts.push_back(platform::Utf16ToUtf8(value));
        }
        return read;
    }
};

TEST_F(RunRecordBlocksTest, RecordsReadFromHeldBlocksAsFromTheFile)
{
    const std::string text = RunRecordBlocksFile();
    for (const bool utf16 : {false, true}) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = ',';
        doc_.textQualifier = 1;
        ASSERT_EQ(Open(utf16 ? "w.csv" : "b.csv", utf16 ? RunRecordBlocksUtf16Le(text) : text).result, 1);
        ASSERT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
        const int count = static_cast<int>(doc_.recordStarts.size());
        ASSERT_GT(count, 100);
        std::vector<int> order;
        for (int record = 0; record < count; ++record)
            order.push_back(record);
        for (int record = count - 1; record >= 0; --record)
            order.push_back(record);
        std::mt19937 random(5);
        std::uniform_int_distribution<int> pick(0, count - 1);
        for (int i = 0; i < 300; ++i)
            order.push_back(pick(random));

        const std::vector<Values> fromFile = ReadAll(order, true);
        EXPECT_EQ(fromFile[7], (Values{"7", "two lines", std::string(fromFile[7][2].size(), 'h')}));
        EXPECT_TRUE(ReadAll(order, false) == fromFile) << (utf16 ? "utf-16" : "bytes");
    }
}

}  // namespace
