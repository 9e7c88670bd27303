// The record index walks the file in windows (IndexWindow::kBytes) and the record reader
// in blocks of 8,192 units: what straddles a boundary is read as if it did
// not, and every reader cuts the same lines.

#include "data/DataFixture.h"
#include "data/DelimitedRecords.h"
#include "data/RecordIndex.h"

namespace {

using Values = std::vector<std::string>;

constexpr size_t kWindow = IndexWindow::kBytes;

// Record lines after `text` up to a line that ends exactly at `offset`.
std::string FillTo(std::string text, size_t offset)
{
    for (int n = 0; offset - text.size() > 64; ++n)
        text += std::to_string(100000 + n) + ",filler\n";
    text += std::string(offset - text.size() - 1, 'f') + "\n";
    return text;
}

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

std::string Utf16Le(const std::string& ascii)
{
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

class RecordIndexWindowTest : public DataFixture {
protected:
    // The lines of the file as the line reader and the index's line reader cut them.
    void ExpectReadersAgree(const char* name)
    {
        std::vector<std::u16string> lines;
        doc_.block.Reset(0);
        for (std::u16string line; ReadDelimitedLine(frameData_, doc_, line);)
            lines.push_back(line);
        std::vector<std::u16string> indexLines;
        IndexWindow window;
        const uint64_t length = doc_.dataFile->GetLength();
        for (std::u16string line; IndexReadLine(frameData_, doc_, window, length, line);)
            indexLines.push_back(line.substr(0, line.size() - (!line.empty() && line.back() == u'\n')));
        EXPECT_EQ(lines.size(), indexLines.size()) << name;
        EXPECT_TRUE(lines == indexLines) << name;
    }
};

struct StraddleCase {
    const char* name;
    std::string before;  // ends where the straddling text begins
    std::string across;  // the text over the boundary, then the rest of the file
    bool utf16;
    size_t records;      // records in `across`
    Values first;        // the first of them
};

TEST_F(RecordIndexWindowTest, WhatStraddlesAWindowIsReadWhole)
{
    const std::string title = "Id,Name\n";
    // A Unicode file's window starts after its mark: unit k lies at byte 2 + 2k.
    const size_t unitBoundary = kWindow / 2;
    const StraddleCase cases[] = {
        {"quoted line feed", FillTo(title, kWindow - 3), "'ab\nc',z\n1,2\n", false, 2, {"ab c", "z"}},
        {"quote opening at the boundary", FillTo(title, kWindow), "'a\nb',z\n1,2\n", false, 2, {"a b", "z"}},
        {"cr lf", FillTo(title, kWindow - 4), "x,y\r\n1,2\n", false, 2, {"x", "y"}},
        {"end marker", FillTo(title, kWindow - 2), "%%EOF\n1,2\n", false, 0, {}},
        {"blanks before the end marker", FillTo(title, kWindow - 4), "   %%EOF\n1,2\n", false, 0, {}},
        {"utf-16 quoted line feed", FillTo(title, unitBoundary - 3), "'ab\nc',z\n1,2\n", true, 2, {"ab c", "z"}},
        {"utf-16 cr lf", FillTo(title, unitBoundary - 4), "x,y\r\n1,2\n", true, 2, {"x", "y"}},
        {"utf-16 end marker", FillTo(title, unitBoundary - 2), "%%EOF\n1,2\n", true, 0, {}},
    };
    for (const StraddleCase& c : cases) {
        CloseDataFile(frameData_, doc_);
        doc_.fieldDelimiter = ',';
        doc_.textQualifier = 1;
        const std::string text = c.before + c.across;
        ASSERT_EQ(Open("s.csv", c.utf16 ? Utf16Le(text) : text).result, 1) << c.name;
        ASSERT_EQ(frameData_.unicodeData, c.utf16) << c.name;
        ASSERT_TRUE(IndexDataRecords(frameData_, doc_, false, true)) << c.name;
        const size_t before = Lines(c.before) - 1;
        // The line that ends the data takes away the record that would start at it.
        const size_t expected = before + c.records;
        ASSERT_EQ(doc_.recordStarts.size(), expected) << c.name;
        if (c.records > 0) {
            EXPECT_EQ(Record(static_cast<int>(before)), c.first) << c.name;
        }
        EXPECT_TRUE(doc_.endOfDataReached) << c.name;
        ExpectReadersAgree(c.name);
    }
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(RecordIndexWindowTest, MarkerWordOverTheBoundaryEndsAPrintStreamPrologue)
{
    doc_.fieldDelimiter = ',';
    std::string prologue = "%!PS\n";
    while (prologue.size() + 11000 < kWindow)
        prologue += "%" + std::string(10999, 'p') + "\n";
    prologue += std::string(kWindow - 4 - prologue.size() - 1, 'q') + "\n";
    ASSERT_EQ(Open("p.txt", prologue + "STARTDBM\nA,B\n1,2\n3,4\n").result, 1);
    EXPECT_EQ(FieldNames(), (Values{"A", "B"}));
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    EXPECT_EQ(Record(1), (Values{"3", "4"}));
}

TEST_F(RecordIndexWindowTest, UnicodeFilesWithSplitCharactersOrAStrayByte)
{
    doc_.fieldDelimiter = ',';
    // A two-byte UTF-8 character over the 1 MB boundary of the working copy's conversion.
    const std::string utf8 = FillTo("Id,Name\n", kWindow - 1) + "\xC3\xA9,x\n1,2\n";
    ASSERT_EQ(Open("u8.csv", utf8).result, 1);
    ASSERT_TRUE(frameData_.unicodeData);
    ASSERT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
    const int at = static_cast<int>(Lines(utf8) - 3);
    EXPECT_EQ(Record(at), (Values{"\xC3\xA9", "x"}));
    EXPECT_EQ(Record(at + 1), (Values{"1", "2"}));
    ExpectReadersAgree("utf-8");

    // A UTF-16 file whose last unit lacks its second byte.
    CloseDataFile(frameData_, doc_);
    ASSERT_EQ(Open("u16.csv", Utf16Le("A,B\n1,2\n3,4") + "5").result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    EXPECT_EQ(Record(1), (Values{"3", "4"}));
    ExpectReadersAgree("utf-16 odd");
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(RecordIndexWindowTest, EightBitDelimiterIsTheByteOfItsCharacter)
{
    // U+00FE is byte FE in code page 1252; quotes count after it.
    doc_.fieldDelimiter = 0xFE;
    doc_.textQualifier = 1;
    ASSERT_EQ(Open("t.txt", "A\xFE" "B\n'x\xFEy\nz'\xFE\x80\n1\xFE'2'\n").result, 1);
    ASSERT_EQ(doc_.recordStarts.size(), 2u);
    EXPECT_EQ(Record(0), (Values{"x\xC3\xBEy z", "\xE2\x82\xAC"}));
    EXPECT_EQ(Record(1), (Values{"1", "2"}));
    ExpectReadersAgree("thorn");
}

TEST_F(RecordIndexWindowTest, RecordStartListIsSizedFromTheFileNotDoubled)
{
    // 20,000 records: a list that doubled would hold room for 32,768.
    std::string file = "N\n";
    for (int i = 0; i < 20000; ++i)
        file += std::to_string(100000 + i) + "\n";
    ASSERT_EQ(Open("n.csv", file).result, 1);
    ASSERT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
    ASSERT_EQ(doc_.recordStarts.size(), 20000u);
    EXPECT_LT(doc_.recordStarts.capacity(), 22000u);
    EXPECT_EQ(Record(19999), Values{"119999"});
}

}  // namespace
