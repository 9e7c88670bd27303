#include <chrono>

#include "data/DataFixture.h"
#include "data/DataFileEncoding.h"
#include "data/DelimitedRecords.h"
#include "data/IndexToEndOfData.h"
#include "data/RecordIndex.h"
#include "platform/ui/Messages.h"

namespace {

using Values = std::vector<std::string>;

class DelimitedDataTest : public DataFixture {};

struct RecordCase {
    const char* name;
    std::string file;
    uint8_t delimiter;
    uint16_t qualifier;
    bool trim;
    std::vector<Values> records;
};

TEST_F(DelimitedDataTest, RecordsOfEveryShape)
{
    const RecordCase cases[] = {
        {"crlf", "ID,City\r\n1,Paris\r\n2,Rome\r\n", ',', 0, false, {{"1", "Paris"}, {"2", "Rome"}}},
        {"lf without final end", "ID,City\n1,Paris\n2,Rome", ',', 0, false, {{"1", "Paris"}, {"2", "Rome"}}},
        {"semicolon", "A;B\n;x\n", ';', 0, false, {{"", "x"}}},
        {"tab", "A\tB\nx\ty\n", '\t', 0, false, {{"x", "y"}}},
        {"qualified", "Name,City\n'Smith, John',Paris\n\"Lee, Ann\",Rome\n", ',', 1, false,
         {{"Smith, John", "Paris"}, {"Lee, Ann", "Rome"}}},
        {"doubled quote", "A,B\n'It''s',x\n", ',', 1, false, {{"It's", "x"}}},
        {"quote inside", "A,B\nab'c,d", ',', 1, false, {{"ab'c", "d"}}},
        {"trim on", "A,B\n a , b \n", ',', 0, true, {{"a", "b"}}},
        {"trim off", "A,B\n a , b \n", ',', 0, false, {{" a ", " b "}}},
        {"trailing delimiter", "A,B,C\n1,2,\n", ',', 0, false, {{"1", "2", ""}}},
        {"lf inside quotes", "A,B\n'x\ny',z\n", ',', 1, false, {{"x y", "z"}}},
        {"crlf inside quotes", "A,B\n'x\r\ny',z\n", ',', 1, false, {{"x"}, {"y'", "z"}}},
        {"empty fields", "A,B,C\n,,\n", ',', 0, false, {{"", "", ""}}},
    };
    for (const RecordCase& c : cases) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = c.delimiter;
        doc_.textQualifier = c.qualifier;
        doc_.trimFields = c.trim;
        ASSERT_EQ(Open("d.csv", c.file).result, 1) << c.name;
        ASSERT_EQ(doc_.recordStarts.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < c.records.size(); ++i)
            EXPECT_EQ(Record(static_cast<int>(i)), c.records[i]) << c.name << " record " << i;
        EXPECT_TRUE(Record(static_cast<int>(c.records.size())).empty()) << c.name;
    }
    EXPECT_EQ(ShownCount(), 0u);
}

// The line reader, the record index and the field splitter must cut the
// same records: a quote the index takes for an opening one merges every
// later line into one record.
TEST_F(DelimitedDataTest, QuotesCountOnlyWhereAFieldStartsInEveryReader)
{
    const RecordCase cases[] = {
        {"apostrophe in a name", "Name,City\nO'Brien,Dublin\nSmith,Cork\n", ',', 1, false,
         {{"O'Brien", "Dublin"}, {"Smith", "Cork"}}},
        {"inch mark", "A,B\n5\" disk,x\n6,y\n", ',', 1, false, {{"5\" disk", "x"}, {"6", "y"}}},
        {"three apostrophes", "A,B,C\nO'Brien,D'Arcy,O'Hara\n1,2,3\n", ',', 1, false,
         {{"O'Brien", "D'Arcy", "O'Hara"}, {"1", "2", "3"}}},
        {"other delimiter", "A;B\nO'Brien;x\n1;2\n", ';', 1, false, {{"O'Brien", "x"}, {"1", "2"}}},
        {"space before a quote", "A,B\n 'x,\ny', z\n", ',', 1, false, {{" 'x", ""}, {"y'", " z"}}},
        {"trimmed space before a quote", "A,B\n  'x,\ny', z\n1,2\n", ',', 1, true, {{"x, y", "z"}, {"1", "2"}}},
        {"doubled quotes", "A,B\n'It''s',x\n'a''\nb',y\n\"\"\"\",z\n", ',', 1, false,
         {{"It's", "x"}, {"a' b", "y"}, {"\"", "z"}}},
        {"quote closing at the line end", "A,B\nx,'y'\n1,2\n", ',', 1, false, {{"x", "y"}, {"1", "2"}}},
        {"text after a closing quote", "A,B\n'ab'c,d\n1,2\n", ',', 1, false, {{"ab'c,d 1,2 "}}},
        {"unclosed quote at the end", "A,B\n1,2\n'open,x\n", ',', 1, false, {{"1", "2"}, {"open,x "}}},
        {"unclosed quote without a line end", "A,B\n1,2\n\"open", ',', 1, false, {{"1", "2"}, {"open"}}},
        {"qualifier off", "A,B\n'x,\ny',z\n", ',', 0, false, {{"'x", ""}, {"y'", "z"}}},
    };
    for (const RecordCase& c : cases) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = c.delimiter;
        doc_.textQualifier = c.qualifier;
        doc_.trimFields = c.trim;
        ASSERT_EQ(Open("q.csv", c.file).result, 1) << c.name;

        // The index, and the splitter reading from each indexed start.
        ASSERT_EQ(doc_.recordStarts.size(), c.records.size()) << c.name;
        for (size_t i = 0; i < c.records.size(); ++i)
            EXPECT_EQ(Record(static_cast<int>(i)), c.records[i]) << c.name << " record " << i;

        // The line reader and the index's line reader cut the same lines.
        std::vector<std::u16string> lines;
        doc_.block.Reset(0);
        for (std::u16string line; ReadDelimitedLine(frameData_, doc_, line);)
            lines.push_back(line);
        std::vector<std::u16string> indexLines;
        IndexWindow window;
        const uint64_t length = doc_.dataFile->GetLength();
        for (std::u16string line; IndexReadLine(frameData_, doc_, window, length, line);)
            indexLines.push_back(line.substr(0, line.size() - (!line.empty() && line.back() == u'\n')));
        EXPECT_EQ(lines, indexLines) << c.name;

        // The splitter reading on from the title, without the index.
        std::vector<Values> records;
        doc_.block.Reset(0);
        std::u16string title;
        ASSERT_TRUE(ReadDelimitedLine(frameData_, doc_, title)) << c.name;
        CStringArray values;
        for (int n = 0; SplitDelimitedRecord(frameData_, doc_, n, values); ++n, values.clear()) {
            records.emplace_back();
            for (const CString& v : values)
                records.back().push_back(platform::Utf16ToUtf8(v));
        }
        EXPECT_EQ(records, c.records) << c.name;
    }
    EXPECT_EQ(ShownCount(), 0u);
}

// Records read one after another are split from the block of the file read
// for an earlier one while their line lies whole in it. A line that runs
// past the block, or whose CR ends it (its LF begins the next block), is
// read across the two; lines longer than a few hundred characters, values
// beyond ASCII and a UTF-16 file's units are split the same way.
TEST_F(DelimitedDataTest, RecordsAreSplitAlikeWhereverTheReadBlocksEnd)
{
    struct Shape {
        size_t width;  // of a record, its line end included
        std::string end;
        bool utf16;
    };
    // With 29-unit lines the CR of record 564 is the last unit of a block.
    const Shape shapes[] = {{29, "\r\n", false}, {29, "\r\n", true}, {30, "\r", false}, {41, "\n", false},
                            {700, "\r\n", false}};
    for (const Shape& shape : shapes) {
        const int count = static_cast<int>(17000 / shape.width) + 1;
        std::string text = "ID,Text" + shape.end;
        std::vector<Values> expected;
        for (int n = 0; n < count; ++n) {
            std::string number = std::to_string(100000 + n).substr(1);
            std::string value;
            for (size_t i = 0; value.size() + 8 + shape.end.size() < shape.width; ++i)
                value += i % 3 == 2 ? "caf\xE9" : "text";
            text += number + ", " + value + " " + shape.end;
            std::string utf8;
            for (const char c : value)
                utf8 += c == '\xE9' ? std::string("\xC3\xA9") : std::string(1, c);
            expected.push_back({number, utf8});
        }
        if (shape.utf16) {
            std::string units = "\xFF\xFE";
            for (const char c : text)
                units += std::string{c, '\0'};
            text = units;
        }
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = ',';
        doc_.trimFields = true;
        ASSERT_EQ(Open("blocks.csv", text).result, 1) << shape.width;
        IndexToEndOfData(frameData_, doc_);
        ASSERT_EQ(doc_.recordStarts.size(), expected.size()) << shape.width;
        for (int n = 0; n < count; ++n)
            ASSERT_EQ(Record(n), expected[static_cast<size_t>(n)]) << shape.width << shape.utf16 << " record " << n;
    }
    doc_.trimFields = false;
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(DelimitedDataTest, NavigatesBackAndForth)
{
    std::string file = "N\n";
    for (int i = 0; i < 2500; ++i)
        file += std::to_string(i) + "\n";
    ASSERT_EQ(Open("n.csv", file).result, 1);
    EXPECT_EQ(doc_.recordStarts.size(), 1000u);  // one interactive step
    EXPECT_FALSE(doc_.endOfDataReached);
    EXPECT_TRUE(IndexDataRecords(frameData_, doc_, false, false));
    EXPECT_EQ(doc_.recordStarts.size(), 2000u);
    EXPECT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
    EXPECT_EQ(doc_.recordStarts.size(), 2500u);
    EXPECT_TRUE(doc_.endOfDataReached);
    for (const int n : {2499, 0, 1500, 999, 1000, 1})
        EXPECT_EQ(Record(n), Values{std::to_string(n)}) << n;
    // The current values are cached per record.
    EXPECT_EQ(ReadDataRecord(frameData_, doc_, 7), CStringArray{u"7"});
    EXPECT_EQ(frameData_.lastReadRecord, 7);
}

TEST_F(DelimitedDataTest, TitleRecordsMakeTheFieldRows)
{
    doc_.fieldDelimiter = ',';
    ASSERT_EQ(Open("t.csv", "ID,,City\n1,2,3\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"ID", "<undefined_0>", "City"}));
    ASSERT_EQ(Open("t.csv", "ID,Name,\n1,2\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"ID", "Name"}));
    // System variables come after the fields.
    EXPECT_GT(doc_.fields.Count(), 50);
    EXPECT_EQ(doc_.fields.FindDataFieldIndexA("Name"), 1);
    // A quote opens a name only where the name starts.
    doc_.textQualifier = 1;
    ASSERT_EQ(Open("t.csv", "Owner's Name, 'City, Town'\nx,y\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"Owner's Name", "City, Town"}));
    doc_.textQualifier = 0;

    const OpenDataFileResult numeric = Open("t.csv", "1,2,3\n4,5,6\n");
    EXPECT_EQ(numeric.result, 0);
    EXPECT_TRUE(numeric.noTitleRecord);

    EXPECT_EQ(Open("t.csv", std::string(128, 'n') + ",B\n1,2\n").result, 0);
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_EQ(host_.shown.back().text, u"Field #1 has name longer than maximum length of 128; data file not accepted");

    EXPECT_EQ(Open("t.csv", "A,B\\C\n1,2\n").result, 0);
    EXPECT_TRUE(Shown(10060));
    EXPECT_NE(host_.shown.back().text.find(u"Invalid data file 't.csv'.\nCharacter '\\'"), CString::npos);
}

TEST_F(DelimitedDataTest, DuplicateNamesAreMadeUnique)
{
    doc_.fieldDelimiter = ',';
    ASSERT_EQ(Open("d.csv", "City,City\n1,2\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"City", "CityA"}));
    EXPECT_TRUE(Shown(18154));
    EXPECT_EQ(Record(0), (Values{"1", "2"}));

    host_.answers.push_back(IDCANCEL);  // keep the duplicate names
    doc_.reportedDuplicates.clear();
    doc_.acceptedDuplicates.clear();
    ASSERT_EQ(Open("d.csv", "Zip,Zip\n1,2\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"Zip", "Zip"}));
}

TEST_F(DelimitedDataTest, UserFieldNamesMeanTheFirstLineIsData)
{
    doc_.fieldDelimiter = ',';
    doc_.userFieldNames = {u"A", u"B"};
    ASSERT_EQ(Open("u.csv", "1,2\n3,4\n5,6\n").result, 1);
    EXPECT_EQ(doc_.recordStarts, (std::vector<uint64_t>{0, 4, 8}));
    EXPECT_EQ(Record(0), (Values{"1", "2"}));
    EXPECT_EQ(Record(2), (Values{"5", "6"}));
}

TEST_F(DelimitedDataTest, TooManyFieldsAreReportedOncePerOpenedFile)
{
    doc_.fieldDelimiter = ',';
    ASSERT_EQ(Open("m.csv", "A,B,C\n1,2,3,4,5\n1,2,3,4\n").result, 1);
    EXPECT_EQ(Record(0), (Values{"1", "2", "3"}));
    Record(1);
    ASSERT_EQ(ShownCount(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Data record 1 contains 2 more data fields than field names defined");
}

TEST_F(DelimitedDataTest, GroupsOfLinesMakeOneRecord)
{
    doc_.fieldDelimiter = ',';
    doc_.recordsPerGroup = 3;
    ASSERT_EQ(Open("g.csv", "A\nB\nC\n1\n2\n3\n4\n5\n6\n").result, 1);
    EXPECT_EQ(doc_.recordStarts, (std::vector<uint64_t>{6, 12}));
    EXPECT_EQ(Record(1), (Values{"4", "5", "6"}));
}

TEST_F(DelimitedDataTest, MarkerLinesOfPrintStreams)
{
    doc_.fieldDelimiter = ',';
    std::string prologue = "%!PS\n";
    for (int i = 2; i < 12; ++i)
        prologue += "% line " + std::to_string(i) + "\n";
    ASSERT_EQ(Open("p.txt", prologue + "STARTDBM\nA,B\n1,2\n3,4\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"A", "B"}));
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    EXPECT_EQ(Record(1), (Values{"3", "4"}));

    // %%EOF ends the data; a data line that merely holds a marker word does not.
    ASSERT_EQ(Open("e.csv", "A,B\nx,STARTDBM\n1,2 %%EOF\n3,4\n%%EOF\n5,6\n").result, 1);
    EXPECT_EQ(doc_.recordStarts.size(), 3u);
    EXPECT_EQ(Record(2), (Values{"3", "4"}));
    EXPECT_TRUE(doc_.endOfDataReached);
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    const char16_t* encoding;  // none: read in the code page, without a working copy
    Values record;
};

TEST_F(DelimitedDataTest, EncodingsReadThroughAWorkingCopy)
{
    const std::string le = std::string("\xFF\xFE", 2) + std::string("A\0,\0B\0\n\0\xE9\0,\0\x20\x20\n\0", 16);
    const std::string be = std::string("\xFE\xFF", 2) + std::string("\0A\0,\0B\0\n\0\xE9\0,\x20\x20\0\n", 16);
    const Values accented{"\xC3\xA9", "\xE2\x80\xA0"};
    const EncodingCase cases[] = {
        {"utf-16le", le, u"Unicode UTF-16LE", accented},
        {"utf-16be", be, u"Unicode UTF-16LE", accented},  // the working copy is little-endian
        {"utf-8", "\xEF\xBB\xBF" "A,B\n\xC3\xA9,\xE2\x80\xA0\n", u"Unicode UTF-8", accented},
        {"utf-8 without mark", "A,B\n\xC3\xA9,\xE2\x80\xA0\n", u"Unicode UTF-8", accented},
        {"ansi", "A,B\n\xE9,\x86\n", nullptr, accented},
        {"ansi that starts like utf-8", "A,B\n\xC3\xA9,\xE9\n", nullptr, {"\xC3\x83\xC2\xA9", "\xC3\xA9"}},
        {"ascii", "A,B\nx,y\n", nullptr, {"x", "y"}},
    };
    for (const EncodingCase& c : cases) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = ',';
        doc_.utf16Data = doc_.bigEndianData = false;
        ASSERT_EQ(Open("enc.csv", c.bytes).result, 1) << c.name;
        const bool unicode = c.encoding != nullptr;
        EXPECT_EQ(frameData_.unicodeData, unicode) << c.name;
        EXPECT_EQ(FieldNames(), (Values{"A", "B"})) << c.name;
        EXPECT_EQ(Record(0), c.record) << c.name;
        EXPECT_EQ(FilesInFolder(), unicode ? 2u : 1u) << c.name;
        if (unicode) {
            EXPECT_EQ(GetDataEncodingName(doc_), c.encoding) << c.name;
        }
    }
    CloseDataFile(frameData_, doc_);
    EXPECT_EQ(FilesInFolder(), 1u);  // the working copy goes with its file
}

// Where the data folder cannot take the working copy (or is not known) the
// copy goes to the temporary folder, never to the working folder.
TEST_F(DelimitedDataTest, AWorkingCopyTheDataFolderCannotTakeGoesToTheTemporaryFolder)
{
    const std::string le = std::string("\xFF\xFE", 2) + std::string("A\0,\0B\0\n\0\xE9\0,\0\x20\x20\n\0", 16);
    for (const char16_t* folder : {u"/nonexistent-torvanis-folder/", u""}) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = ',';
        Write("enc.csv", le);
        doc_.dataFileName = platform::FromOsPath((folder_ / "enc.csv").string());
        frameData_.dataFolder = folder;
        ASSERT_EQ(OpenDataFile(frameData_, doc_, true, true).result, 1);
        EXPECT_EQ(Record(0), (Values{"\xC3\xA9", "\xE2\x80\xA0"}));
        const std::filesystem::path copy = platform::ToOsPath(frameData_.workingCopyName);
        EXPECT_EQ(copy.parent_path(), std::filesystem::temp_directory_path()) << copy;
    }
    CloseDataFile(frameData_, doc_);
}

TEST_F(DelimitedDataTest, MissingAndEmptyFiles)
{
    doc_.dataFileName = u"absent.csv";
    const OpenDataFileResult missing = OpenDataFile(frameData_, doc_, true, true);
    EXPECT_TRUE(missing.missing);
    EXPECT_EQ(missing.result, 0);
    EXPECT_EQ(Open("empty.csv", "").result, 0);
    EXPECT_TRUE(Shown(18034));
}

}  // namespace

namespace {

// Records an output run reads that the file no longer holds (cut short
// under the run) end the run's reading with one note naming the file, and
// a NUL inside a field is left out and named. The file is longer than the
// reader's read-ahead block: the record asked for after the cut is read
// from the file again.
TEST_F(DelimitedDataTest, ARunNamesDataCutShortUnderItAndFieldsHoldingNul)
{
    const std::string text = std::string("A,B\n1,x\nA\0da,y\n", 15) + NumberedRecords(600, 41);
    ASSERT_EQ(Open("cut.csv", text).result, 1);
    IndexToEndOfData(frameData_, doc_);
    ASSERT_EQ(doc_.recordStarts.size(), 602u);
    ASSERT_GT(doc_.recordStarts[500], 2 * DelimitedBlock::kCapacity);
    frameData_.outputRunActive = true;
    frame_.RunErrorLog().clear();
    EXPECT_EQ(Record(1), (Values{"Ada", "y"}));
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]),
              "Field 1 of the record holds a NUL character, left out: \"Ada\"");

    std::filesystem::resize_file(folder_ / "cut.csv", 8);  // the title and the first record are left
    EXPECT_TRUE(Record(500).empty());
    EXPECT_TRUE(frameData_.runDataEnded);
    EXPECT_TRUE(Record(500).empty());
    ASSERT_EQ(frame_.RunErrorLog().size(), 2u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[1]).find("cut.csv' ends before record 501"),
              std::string::npos);
    frameData_.outputRunActive = false;
}

}  // namespace

namespace {

// A file written anew under the run, as long as before, is not read as if
// its records were where the index found them: the run's reading ends
// with one note naming the file. The change lies past the reader's
// read-ahead block, where the run reads the file again.
TEST_F(DelimitedDataTest, ARunNamesDataChangedUnderIt)
{
    ASSERT_EQ(Open("changed.csv", "A,B\n" + NumberedRecords(600, 41)).result, 1);
    IndexToEndOfData(frameData_, doc_);
    ASSERT_EQ(doc_.recordStarts.size(), 600u);
    frameData_.outputRunActive = true;
    frame_.RunErrorLog().clear();
    EXPECT_EQ(Record(0), (Values{"00000", std::string(34, 'a')}));

    const std::filesystem::path file = folder_ / "changed.csv";
    std::fstream rewritten(file, std::ios::binary | std::ios::in | std::ios::out);
    rewritten.seekp(static_cast<std::streamoff>(doc_.recordStarts[400]) - 5);
    rewritten << "4444\nww\n5,z\n";
    rewritten.close();
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) + std::chrono::seconds(2));
    EXPECT_TRUE(Record(400).empty());
    EXPECT_TRUE(frameData_.runDataEnded);
    EXPECT_TRUE(Record(401).empty());
    ASSERT_EQ(frame_.RunErrorLog().size(), 1u);
    EXPECT_NE(platform::Utf16ToUtf8(frame_.RunErrorLog()[0]).find("changed.csv' was changed while it was read (at "
                                                                  "record 401)"),
              std::string::npos);
    frameData_.outputRunActive = false;
}

}  // namespace
