/*
 * Checks that an editor's text and formatting survive an archive, that damaged input fails in a
 * known way, and that selections are reported as absolute positions. The fixture brings up a
 * headless host, a session on it and then an editor window. Stored loads text into that editor and
 * returns what Serialize writes, which the tests of whole and cut archives feed back through
 * Serialize or LoadFromArchive. The last test needs no window and checks the limits of font
 * indexes.
 */
#include <gtest/gtest.h>

#include "model/OrvexDoc_struct.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CMemFile.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "richtext/CTer.h"
#include "richtext/FontIndexChecks.h"

namespace {

class EditorWindowTest : public ::testing::Test {
protected:
    // The window is created in the constructor body, once the session exists. EXPECT is used
    // because gtest's ASSERT macros return from the function, which a constructor does not allow.
    EditorWindowTest() : session_(host_) { EXPECT_TRUE(editor_.Create(0, CRect{}, nullptr, CTer::kEditorId)); }

    // The bytes an editor holding `size` bytes of text stores.
    std::vector<uint8_t> Stored(size_t size)
    {
        std::vector<uint8_t> text(size, 'x');
        editor_.LoadContent(text);
        CMemFile file;
        {
            // The inner scope ends the archive before the file is measured, so bytes still in its
            // buffer have reached the file.
            CArchive archive(&file, CArchive::store);
            editor_.Serialize(archive);
        }
        std::vector<uint8_t> bytes(static_cast<size_t>(file.GetLength()));
        file.Seek(0, CFile::begin);
        file.Read(bytes.data(), bytes.size());
        return bytes;
    }

    // Declaration order matters: the session is built from the host, and the editor, declared
    // last, is destroyed first, while both still exist.
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    CTer editor_;
};

TEST_F(EditorWindowTest, StoresTheLengthAndExactlyThoseBytes)
{
    EXPECT_EQ(editor_.GetStyle(), CTer::kDefaultStyle);
    for (const size_t size : {size_t{0}, size_t{0x3FFF}, size_t{0x4000}}) {
        const std::vector<uint8_t> bytes = Stored(size);
        // The first four bytes are the length, lowest byte first. It counts the stored stream
        // rather than the text, so it is checked against the file size and not against `size`.
        const uint32_t length = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (bytes[3] << 24);
        EXPECT_EQ(bytes.size(), 4u + length) << size;
        CMemFile file(bytes);
        CArchive archive(&file, CArchive::load);
        CTer other;
        other.Serialize(archive);
        EXPECT_EQ(other.Control().Text(), editor_.Control().Text());
        EXPECT_FALSE(other.Control().IsModified());
    }
}

TEST_F(EditorWindowTest, ShortArchiveIsAnEndOfFile)
{
    std::vector<uint8_t> bytes = Stored(0x4001);
    // The length in front is left as it was, so it promises one byte more than the file holds.
    bytes.resize(bytes.size() - 1);
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    CTer other;
    try {
        other.Serialize(archive);
        FAIL() << "no exception";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
    }
}

TEST_F(EditorWindowTest, FormattedTextSurvivesTheArchive)
{
    const std::string rtf = R"({\rtf1{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green128\blue0;}\pard\qc\li200\tx720 \b\cf1 Ab\u945?\par\pard\fs18\i c\tab d})";
    ASSERT_TRUE(editor_.LoadContent({rtf.begin(), rtf.end()}));
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        editor_.Serialize(archive);
    }
    file.Seek(0, CFile::begin);
    CArchive archive(&file, CArchive::load);
    CTer other;
    other.Serialize(archive);
    EXPECT_EQ(other.Control().Text(), u"Ab\u03B1\rc\td");
    EXPECT_EQ(other.Control().Paragraphs()[0].format, editor_.Control().Paragraphs()[0].format);
    EXPECT_EQ(other.Control().Paragraphs()[0].format.tabs, std::vector<int>{720});
    std::vector<uint16_t> ids;
    other.Control().LineText(1, &ids);
    EXPECT_EQ(other.Control().FontInfo(ids[0]), (platform::RichFont{u"Arial", 180, platform::kRichBold | platform::kRichItalic, 0x008000, platform::kRichWhite, false}));
    EXPECT_STREQ(other.GetRuntimeClass()->m_lpszClassName, "CTer");
}

TEST_F(EditorWindowTest, DamagedArchivesFailWithoutLosingTheText)
{
    // A length far beyond the bytes stored is an end of file, found as the
    // bytes run out.
    std::vector<uint8_t> bytes{0xF0, 0xFF, 0xFF, 0xFF, 'a', 'b'};
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    editor_.LoadContent({'k', 'e', 'p', 't'});
    EXPECT_THROW(editor_.Serialize(archive), CArchiveException);

    // A stream cut short loads nothing and the editor keeps its text.
    std::vector<uint8_t> stream = Stored(3);
    stream.resize(stream.size() - 10);
    // The length is rewritten to match the shortened stream, so the archive does not run out and
    // it is the content itself that is incomplete.
    const uint32_t length = static_cast<uint32_t>(stream.size() - 4);
    std::copy_n(reinterpret_cast<const uint8_t*>(&length), 4, stream.begin());
    editor_.LoadContent({'k', 'e', 'p', 't'});
    CMemFile cut(stream);
    CArchive cutArchive(&cut, CArchive::load);
    uint32_t stored = 0;
    // The caller takes the length off the archive first, as LoadFromArchive receives it as an
    // argument and starts at the content.
    cutArchive >> stored;
    EXPECT_FALSE(editor_.LoadFromArchive(cutArchive, stored));
    EXPECT_EQ(editor_.Control().Text(), u"kept");
}

TEST_F(EditorWindowTest, SelectionsInAbsolutePositions)
{
    // Absolute positions count the paragraph ends: a=0 b=1 \r=2 c=3 d=4 \r=5.
    editor_.LoadContent({'a', 'b', '\r', 'c', 'd', '\r'});
    editor_.SelectRange(0, -1, 0);
    EXPECT_EQ(editor_.Control().GetCaret(), std::make_pair(2, 0));  // the empty last line
    int first = -1, last = -1;
    editor_.GetSelectionRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(0, 5));

    editor_.Control().Select(1, 1, 0, 1);  // made from right to left
    editor_.GetSelectionRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 3));

    editor_.SelectRange(1, 3, 0);
    EXPECT_EQ(editor_.Control().GetCaret(), std::make_pair(1, 1));
    EXPECT_EQ(editor_.Copy(), 1);
    EXPECT_EQ(editor_.Undo(), 1);
    editor_.Control().SetCaret(0, 0);
    // With nothing selected at the start, last is 0 and not -1.
    editor_.GetSelectionRange(first, last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(0, 0));
}

TEST_F(EditorWindowTest, CommandsNeedAWindow)
{
    editor_.LoadContent({'a', 'b'});
    editor_.SelectRange(-1, 0, 1);
    EXPECT_TRUE(editor_.IsCommandEnabled(platform::kRichCommandCopy));
    editor_.DestroyWindow();
    // Without its window the editor refuses commands and Cut returns 0, yet the text can still be
    // read through Control().
    EXPECT_FALSE(editor_.IsCommandEnabled(platform::kRichCommandCopy));
    EXPECT_EQ(editor_.Cut(), 0);
    EXPECT_EQ(editor_.Control().Text(), u"ab");
}

TEST(FontIndexChecks, ClampToTheirRanges)
{
    OrvexDoc_struct doc;
    // With true the range is 1 to 256. Logo indexes follow directly after it, from 257 to 384, so
    // 12 is raised to 257.
    EXPECT_EQ(ClampFontIndex(doc, 0, true), 1);
    EXPECT_EQ(ClampFontIndex(doc, 300, true), 256);
    EXPECT_EQ(ClampFontIndex(doc, 12, false), 12);
    EXPECT_EQ(ClampLogoFontIndex(doc, 12), 257);
    EXPECT_EQ(ClampLogoFontIndex(doc, 400), 384);
    EXPECT_EQ(ClampLogoFontIndex(doc, 300), 300);
}

}  // namespace
