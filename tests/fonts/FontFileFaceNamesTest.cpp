/*
 * Builds small font files in memory, byte by byte, and checks which face name and kind the readers
 * get from them. The big-endian helpers append to a string and make up the name table, the font
 * around it and collections of such fonts; the little-endian one patches a buffer of fixed size
 * for bitmap fonts. The same bytes are then damaged at known offsets, so a change to a builder's
 * layout also moves the offsets used in those tests. The last tests write files to disk to check
 * the choice by extension and the installation into a fonts folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "fonts/FontFileFaceNames.h"
#include "fonts/FontInstallation.h"
#include "platform/fonts/FontResolver.h"
#include "fonts/PostScriptFontHeader.h"

namespace {

void PutBe16(std::string& b, uint16_t v)
{
    // High byte first, as TrueType files store numbers: 0x0409 becomes 04 09.
    b += static_cast<char>(v >> 8);
    b += static_cast<char>(v & 0xFF);
}
void PutBe32(std::string& b, uint32_t v)
{
    PutBe16(b, static_cast<uint16_t>(v >> 16));
    PutBe16(b, static_cast<uint16_t>(v & 0xFFFF));
}
// Overwrites four bytes in place, low byte first, so the string must already reach at least to at
// + 4.
void PutLe32(std::string& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One entry of a name table. Platform 0 is Unicode, 1 Macintosh and 3 Windows; name id 4 is the
// full font name and 1 the family name.
struct NameRecord {
    uint16_t platformId;
    uint16_t language;
    uint16_t nameId;
    std::u16string text;
};

std::string NameTable(const std::vector<NameRecord>& records)
{
    std::string storage;
    std::string table;
    PutBe16(table, 0);
    PutBe16(table, static_cast<uint16_t>(records.size()));
    // The text storage starts after the 6-byte header and 12 bytes for each record, so at 42 for
    // three records.
    PutBe16(table, static_cast<uint16_t>(6 + records.size() * 12));
    for (const NameRecord& r : records) {
        std::string text;
        for (char16_t c : r.text) {
            // Macintosh text takes one byte a character, the others two with the high byte first.
            // The length written below counts bytes: "Uni" is 3 for Macintosh and 6 for Windows.
            if (r.platformId == 1)
                text += static_cast<char>(c);
            else
                PutBe16(text, c);
        }
        PutBe16(table, r.platformId);
        PutBe16(table, r.platformId == 3 ? 1 : 0);
        PutBe16(table, r.language);
        PutBe16(table, r.nameId);
        PutBe16(table, static_cast<uint16_t>(text.size()));
        // The offset counts from the start of the text storage and has to be taken before this
        // text is appended.
        PutBe16(table, static_cast<uint16_t>(storage.size()));
        storage += text;
    }
    return table + storage;
}

// One font at `base` of the file: its offset table, a "name" table and,
// when asked, an empty "CFF " table.
std::string Sfnt(size_t base, const std::vector<NameRecord>& records, bool cff = false, const char* version = "\0\1\0\0")
{
    const uint16_t tables = cff ? 2 : 1;
    // The length is given because the default version begins with a zero byte, which would
    // otherwise end the string at once.
    std::string b(version, 4);
    PutBe16(b, tables);
    b += std::string(6, '\0');
    const std::string name = NameTable(records);
    // Table offsets count from the start of the file, not of the font, so a font inside a
    // collection needs its base added. A lone font with one table has its data at 0 + 12 + 16 =
    // 28.
    const size_t dataAt = base + 12 + size_t{tables} * 16;
    b += "name";
    PutBe32(b, 0);
    PutBe32(b, static_cast<uint32_t>(dataAt));
    PutBe32(b, static_cast<uint32_t>(name.size()));
    if (cff) {
        // The table has length 0 and shares the offset of the name table; its presence in the
        // directory is what the reader is tested on.
        b += "CFF ";
        PutBe32(b, 0);
        PutBe32(b, static_cast<uint32_t>(dataAt));
        PutBe32(b, 0);
    }
    return b + name;
}

std::string Collection(int fonts)
{
    std::string head = "ttcf";
    PutBe32(head, 0x10000);
    PutBe32(head, static_cast<uint32_t>(fonts));
    const size_t headSize = 12 + static_cast<size_t>(fonts) * 4;
    std::string body;
    for (int i = 0; i < fonts; ++i) {
        // The offset in the header and the base given to Sfnt must be the same value. With two
        // fonts the header takes 20 bytes, the first font starts at 20 and is 58 bytes long, so
        // the second starts at 78.
        PutBe32(head, static_cast<uint32_t>(headSize + body.size()));
        body += Sfnt(headSize + body.size(), {{3, 0x409, 4, u"Face " + std::u16string(1, u'A' + i)}});
    }
    return head + body;
}

// Lays out a DOS header whose field at 0x3C points to an NE header at 0x80. The field 0x2C into
// that header points to the name table at 0xC0, where a length byte comes before the description.
// The description must fit in the 63 bytes from 0xC1, or the replacement makes the file longer.
std::string Fon(const std::string& description)
{
    std::string b(0x100, '\0');
    b[0] = 'M';
    b[1] = 'Z';
    PutLe32(b, 0x3C, 0x80);
    b[0x80] = 'N';
    b[0x81] = 'E';
    PutLe32(b, 0x80 + 0x2C, 0xC0);
    b[0xC0] = static_cast<char>(description.size());
    b.replace(0xC1, description.size(), description);
    return b;
}

TEST(FontFileFaceNames, TrueTypeNameRatingAndKinds)
{
    struct Case {
        const char* what;
        std::string bytes;
        int kind;
        const char16_t* face;
    };
    // The cases set the order in which names are preferred: Macintosh, then language-neutral
    // Windows (0 or 0x400) before Unicode, and US English (1033, the same as 0x409) before another
    // language. Kind 2 is TrueType, 3 is OpenType, told by the version or by a CFF table, and 0
    // means no name was found. Of a collection the first eight faces are joined.
    const std::vector<Case> cases = {
        {"Macintosh name wins", Sfnt(0, {{3, 0, 4, u"Neutral"}, {1, 0, 4, u"Mac Name"}, {0, 0, 4, u"Uni"}}), 2,
         u"Mac Name (TrueType)"},
        {"language-neutral Windows before Unicode",
         Sfnt(0, {{0, 0, 4, u"Uni"}, {3, 0x409, 4, u"English"}, {3, 0x400, 4, u"Neutral"}}), 2,
         u"Neutral (TrueType)"},
        {"only a US English name", Sfnt(0, {{3, 0x407, 4, u"German"}, {3, 1033, 4, u"English"}, {3, 1033, 1, u"Family"}}),
         2, u"English (TrueType)"},
        {"empty Macintosh text rates nothing", Sfnt(0, {{1, 0, 4, u""}, {3, 0x407, 4, u"German"}}), 2,
         u"German (TrueType)"},
        {"OTTO version", Sfnt(0, {{3, 0, 4, u"Cff"}}, false, "OTTO"), 3, u"Cff (OpenType)"},
        {"CFF table", Sfnt(0, {{3, 0, 4, u"Cff"}}, true), 3, u"Cff (OpenType)"},
        {"no full name", Sfnt(0, {{3, 0, 1, u"Family"}}), 0, u""},
        {"collection of ten gives eight", Collection(10), 2,
         u"Face A & Face B & Face C & Face D & Face E & Face F & Face G & Face H (TrueType)"},
    };
    for (const Case& c : cases) {
        const FontFileFace face = ReadTrueTypeFaceNames(c.bytes);
        EXPECT_EQ(face.kind, c.kind) << c.what;
        EXPECT_EQ(face.faceName, c.face) << c.what;
    }
}

TEST(FontFileFaceNames, DamagedFilesGiveNoName)
{
    const std::string good = Sfnt(0, {{3, 0, 4, u"Sound Face"}});
    std::string hugeCount = good;
    hugeCount[4] = '\x7F';  // table records past the end: those present are read
    EXPECT_EQ(ReadTrueTypeFaceNames(hugeCount).faceName, u"Sound Face (TrueType)");
    // With its tag overwritten the name table can no longer be found, so this variant now gives no
    // name.
    hugeCount.replace(12, 4, "xxxx");
    std::string nameOutside = good;
    // Byte 8 of a directory entry is the high byte of the table's offset, which turns 28 into
    // 0x7F00001C.
    nameOutside[12 + 8] = '\x7F';  // name table offset past the end
    std::string textOutside = good;
    // The name table starts at 28, its first record 6 bytes later, and the text offset lies 10
    // bytes into the record; it becomes 0x7F00.
    textOutside[28 + 6 + 10] = '\x7F';  // text offset past the name table
    std::string ttcCount = Collection(2);
    // The font count becomes 0x7F000002, yet the two fonts that are present are still read.
    ttcCount[8] = '\x7F';
    for (const std::string& bytes : {good.substr(0, 30), hugeCount, nameOutside, textOutside, std::string("ttcf"),
                                     std::string()})
        EXPECT_EQ(ReadTrueTypeFaceNames(bytes).kind, 0);
    EXPECT_EQ(ReadTrueTypeFaceNames(ttcCount).faceName, u"Face A & Face B (TrueType)");
}

TEST(FontFileFaceNames, BitmapFontDescriptions)
{
    // The text after the colon is taken without its leading blanks. A description without the
    // FONTRES part is used whole, and one with nothing after the colon gives no name.
    EXPECT_EQ(ReadFonFaceName(Fon("FONTRES 100,96,96 :  Courier 10,12,15")), CString(u"Courier 10,12,15"));
    EXPECT_EQ(ReadFonFaceName(Fon("Small Fonts")), CString(u"Small Fonts"));
    EXPECT_EQ(ReadFonFaceName(Fon("FONTRES:")), std::nullopt);
    std::string past = Fon("Terminal");
    // A length of 127 from 0xC1 would end at 0x140, past the 0x100 bytes of the file.
    past[0xC0] = '\x7F';
    EXPECT_EQ(ReadFonFaceName(past), std::nullopt);
    std::string header = Fon("Terminal");
    // Adding 0x2C to this offset in 32 bits would wrap round to 0x1C, back inside the file, so the
    // bounds check has to hold for offsets near the top of the range.
    PutLe32(header, 0x3C, 0xFFFFFFF0u);
    EXPECT_EQ(ReadFonFaceName(header), std::nullopt);
    // The cut leaves the length byte, which says 8, and one letter of the name.
    EXPECT_EQ(ReadFonFaceName(Fon("Terminal").substr(0, 0xC2)), std::nullopt);
}

TEST(PostScriptFontHeaders, CommentsAndDictionary)
{
    // The six bytes before the comment are a binary segment header, which the reader has to pass
    // over. Bold comes from /Weight and italic from an angle other than zero.
    const PostScriptFontHeader type1 = ReadPostScriptFontHeader(
        "\x80\x01xxxx%!PS-AdobeFont-1.0: Garamond-Bold 001.000\r\n"
        "%%Copyright: (c) Someone\r\n"
        "%%EndComments\r\n"
        "/FontName /Garamond-Bold def\n/FontType 1 def\n/Weight (Bold) readonly def\n"
        "/ItalicAngle -12.5 def\n/isFixedPitch false def\n/Encoding StandardEncoding def\ncurrentfile eexec\n");
    EXPECT_EQ(type1.result, kPostScriptType1);
    EXPECT_EQ(type1.fontName, "Garamond-Bold");
    EXPECT_EQ(type1.weight, 3);
    EXPECT_TRUE(type1.italic);
    EXPECT_FALSE(type1.fixedPitch);
    EXPECT_EQ(type1.encoding, 2);
    EXPECT_EQ(type1.copyright, "(c) Someone");

    const PostScriptFontHeader type3 = ReadPostScriptFontHeader(
        "%!PS-Adobe-3.0 Resource-Font\n%%BeginResource: font Hobo\n%%Orientation: Inverse Landscape\n"
        "%%PointSize: 12.5\n%%Resolution: 600\n%%Style: Bold Italic\n%%EndComments\n"
        "/FontName /Other def /FontType 3 def /ItalicAngle 0 def /isFixedPitch true def\n"
        "/Encoding [ /A /B ] def\n");
    EXPECT_EQ(type3.result, kPostScriptType3);
    // The resource comment wins over /FontName, which says Other. Italic likewise comes from the
    // Style comment although the angle is 0.
    EXPECT_EQ(type3.fontName, "Hobo");
    EXPECT_TRUE(type3.landscape && type3.inverse);
    // Sizes count in 1/1200 inch: 12.5 * 1200 / 72 = 208.33, times 256 gives 53333 with the
    // fraction dropped. The stated resolution of 600 does not enter into it, and 12 points give
    // 200 * 256 below without one.
    EXPECT_EQ(type3.size, 53333u);  // 208.33 in 24.8 fixed point
    EXPECT_EQ(type3.resolutionCode, 2);
    EXPECT_EQ(type3.weight, 3);
    EXPECT_TRUE(type3.italic);
    EXPECT_TRUE(type3.fixedPitch);
    EXPECT_EQ(type3.encodingForm, PostScriptEncodingForm::Array);

    EXPECT_EQ(ReadPostScriptFontHeader("%%PointSize: 12\n").size, 200u * 256);
    EXPECT_EQ(ReadPostScriptFontHeader("%!\n/Encoding 256 array 0 1 255 {1 index exch /.notdef put} for dup 65 /A put")
                  .encodingForm,
              PostScriptEncodingForm::None);
    EXPECT_EQ(ReadPostScriptFontHeader("%!\n/FontType 3 def /Encoding dup 65 /A put").encodingForm,
              PostScriptEncodingForm::Put);
    EXPECT_EQ(ReadPostScriptFontHeader("no font here").result, kPostScriptNotAFont);
    // Without a comment the whole file is taken for the head.
    EXPECT_EQ(ReadPostScriptFontHeader("/FontType 1 def").result, kPostScriptNotAFont);
}

TEST(PostScriptFontHeaders, NumbersInThousandths)
{
    struct Case {
        const char* text;
        bool read;
        int32_t whole;
        int32_t thousandths;
        bool negative;
    };
    // The sign is kept apart from the whole part, so -3.05 reads as 3, 50 and negative. Digits
    // past the third decimal are dropped, a whole part too large stops at 0x7FFFFFFF, and a failed
    // read leaves zeros.
    for (const Case& c : {Case{" 12", true, 12, 0, false}, Case{".5", true, 0, 500, false},
                          Case{".1234", true, 0, 123, false}, Case{"-3.05", true, 3, 50, true},
                          Case{"  x12", false, 0, 0, false}, Case{"", false, 0, 0, false},
                          Case{"99999999999", true, 0x7FFFFFFF, 0, false}}) {
        PostScriptNumber n;
        EXPECT_EQ(PostScriptScanner(c.text).Number(n), c.read) << c.text;
        EXPECT_EQ(n.whole, c.whole) << c.text;
        EXPECT_EQ(n.thousandths, c.thousandths) << c.text;
        EXPECT_EQ(n.negative, c.negative) << c.text;
    }
}

class FontFileKinds : public CoreFixture {
protected:
    CString Write(const std::string& name, const std::string& bytes)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when its path is returned. Binary mode keeps the bytes as built.
        std::ofstream(Path(name), std::ios::binary) << bytes;
        return WidePath(name);
    }
};

TEST_F(FontFileKinds, ByExtension)
{
    const std::string ttf = Sfnt(0, {{3, 0, 4, u"Liber"}});
    // The matching face.pfm is not written, yet it gives the same name below, read from this file
    // beside it. The name is GillSans from /FontName, not Gill from the first comment.
    Write("face.pfb", "%!PS-AdobeFont-1.0: Gill\n/FontName /GillSans def /FontType 1 def\n");
    struct Case {
        CString path;
        int kind;
        const char16_t* face;
    };
    // The extension chooses the reader, in either case, and the contents decide the kind: TrueType
    // data in an .otf file is still kind 2. Under .txt the same data gives no name.
    const std::vector<Case> cases = {
        {Write("a.TTF", ttf), 2, u"Liber (TrueType)"},
        {Write("b.otf", ttf), 2, u"Liber (TrueType)"},
        {Write("c.fon", Fon("FONTRES 100,96,96 : Terminal")), 1, u"Terminal"},
        {WidePath("face.pfm"), 4, u"GillSans"},
        {WidePath("face.pfb"), 4, u"GillSans"},
        {Write("d.txt", ttf), 0, u""},
        {WidePath("missing.ttf"), 0, u""},
    };
    for (const Case& c : cases) {
        const FontFileFace face = GetFontFileFaceName(c.path);
        EXPECT_EQ(face.kind, c.kind) << platform::Utf16ToUtf8(c.path);
        EXPECT_EQ(face.faceName, c.face) << platform::Utf16ToUtf8(c.path);
    }
}

}  // namespace

namespace {

class FontInstallation : public FontFileKinds {};

TEST_F(FontInstallation, CopiesIntoTheUserFontsFolderAndNeverOverwrites)
{
    const std::string liberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
    std::ifstream in(liberation, std::ios::binary);
    // The test needs a real font and is skipped on systems that do not have this one.
    if (!in)
        GTEST_SKIP() << "fonts-liberation is not installed";
    std::stringstream bytes;
    bytes << in.rdbuf();
    const CString source = Write("Project.ttf", bytes.str());
    std::filesystem::create_directories(Path("fonts"));
    const CString fonts = WidePath("fonts");
    // The resolver and the installer must be given the same folder, here once as a narrow and once
    // as a wide path.
    platform::FontResolver resolver(Path("fonts"));

    CString face;
    EXPECT_EQ(InstallFontFile(doc(), resolver, fonts, source, face), FontInstallResult::Installed);
    EXPECT_EQ(face, u"Liberation Sans (TrueType)");
    EXPECT_TRUE(std::filesystem::exists(Path("fonts/Project.ttf")));
    // Installing the same file again finds identical contents under the name and reports that
    // instead of a failure.
    EXPECT_EQ(InstallFontFile(doc(), resolver, fonts, source, face), FontInstallResult::AlreadyPresent);

    // Another file under the name stays as it is.
    Write("fonts/Other.ttf", "not the same");
    const CString other = Write("Other.ttf", bytes.str());
    EXPECT_EQ(InstallFontFile(doc(), resolver, fonts, other, face), FontInstallResult::Failed);
    // "not the same" is 12 bytes long, so this size shows that the file in the folder was not
    // replaced.
    EXPECT_EQ(std::filesystem::file_size(Path("fonts/Other.ttf")), 12u);
    // A file that is no font is not installed.
    EXPECT_EQ(InstallFontFile(doc(), resolver, fonts, Write("Junk.ttf", "junk"), face), FontInstallResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(Path("fonts/Junk.ttf")));
}

}  // namespace
