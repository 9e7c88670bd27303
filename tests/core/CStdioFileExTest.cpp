/*
 * Checks how CStdioFileEx turns the bytes of a text file into lines and back, covering byte order
 * marks, code pages and line ends. The fixture prepares or inspects files through plain binary
 * streams, so the class under test sits on only one side of each comparison. Where a test sets a
 * code page, it does so after opening and before the first line is read or written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/CStdioFileEx.h"
#include "core/CoreFixture.h"
#include "platform/text/CodePage.h"

namespace {

class TextFiles : public CoreFixture {
protected:
    void WriteBytes(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps "\n" from being expanded on Windows. The temporary stream closes at
        // the end of the statement, so the bytes are written before the file is opened again.
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string ReadBytes(const std::string& name)
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    CStringArray ReadLines(const std::string& name, int codePage = CStdioFileEx::kAnsiCodePage)
    {
        CStdioFileEx file;
        // ASSERT_TRUE cannot be used here, because it returns without a value and this method
        // returns one.
        EXPECT_TRUE(file.Open(WidePath(name), CFile::modeRead));
        file.SetCodePage(codePage);
        CStringArray lines;
        CString line;
        while (file.ReadString(line))
            lines.push_back(line);
        return lines;
    }
};

TEST_F(TextFiles, Utf16FilesAreRecognisedByTheirMark)
{
    // The length is given because the text holds zero bytes, and the literal is split so that "a"
    // is not read as part of the hex escape. The mark overrides the ANSI code page that ReadLines
    // sets.
    WriteBytes("u16.txt", std::string("\xFF\xFE" "a\0\r\0\n\0\xE9\0b\0", 12));
    EXPECT_EQ(ReadLines("u16.txt"), (CStringArray{u"a", u"\u00E9b"}));
}

TEST_F(TextFiles, Utf8MarksAreDroppedOnlyWhenPresent)
{
    WriteBytes("mark.txt", "\xEF\xBB\xBFK\xC3\xA9y\n");
    EXPECT_EQ(ReadLines("mark.txt", platform::kCodePageUtf8), (CStringArray{u"K\u00E9y"}));
    WriteBytes("plain.txt", "Key\n");
    EXPECT_EQ(ReadLines("plain.txt", platform::kCodePageUtf8), (CStringArray{u"Key"}));
}

TEST_F(TextFiles, AnsiLinesOfAnyLengthLoseCrLfAndKeepALastLineWithoutLf)
{
    const std::string exact(4096, 'x');
    const std::string longer(10000, 'y');
    WriteBytes("long.txt", exact + "\r\n" + longer + "\n\xE9nd");
    const CStringArray lines = ReadLines("long.txt");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], CString(4096, u'x'));
    EXPECT_EQ(lines[1], CString(10000, u'y'));
    EXPECT_EQ(lines[2], u"\u00E9nd");
}

TEST_F(TextFiles, SeekingBackToTheStartSkipsTheMarkAgain)
{
    WriteBytes("again.txt", std::string("\xFF\xFE" "z\0", 4));
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(WidePath("again.txt"), CFile::modeRead));
    CString line;
    ASSERT_TRUE(file.ReadString(line));
    // Without skipping the mark again, the second read would give U+FEFF before the "z".
    file.Seek(0, CFile::begin);
    ASSERT_TRUE(file.ReadString(line));
    EXPECT_EQ(line, u"z");
    // A read at the end fails and also empties the line, so the earlier "z" does not linger.
    EXPECT_FALSE(file.ReadString(line));
    EXPECT_TRUE(line.empty());
}

TEST_F(TextFiles, TheMarkIsWrittenOnlyAtTheStart)
{
    struct Case { const char* name; unsigned flags; int codePage; std::string expected; };
    // Two writes must yield one mark, and none for ANSI. "\n" is written as it is, without a CR.
    const Case cases[] = {
        {"w16.txt", CStdioFileEx::modeWriteUnicode, CStdioFileEx::kAnsiCodePage,
         std::string("\xFF\xFE" "a\0\n\0b\0", 8)},
        {"w8.txt", 0, platform::kCodePageUtf8, "\xEF\xBB\xBF" "a\nb"},
        {"ansi.txt", 0, CStdioFileEx::kAnsiCodePage, "a\nb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CStdioFileEx file;
        ASSERT_TRUE(file.Open(WidePath(c.name), CFile::modeCreate | CFile::modeWrite | c.flags));
        file.SetCodePage(c.codePage);
        file.WriteString(u"a\n");
        file.WriteString(u"b");
        file.Close();
        EXPECT_EQ(ReadBytes(c.name), c.expected);
    }
}

TEST_F(TextFiles, UnmappableCharactersAreWrittenAsHash)
{
    CStdioFileEx file;
    ASSERT_TRUE(file.Open(WidePath("hash.txt"), CFile::modeCreate | CFile::modeWrite));
    file.WriteString(u"\u00E9\u4E2D!");
    file.Close();
    EXPECT_EQ(ReadBytes("hash.txt"), "\xE9#!");
}

}  // namespace
