/*
 * Builds Halvek fonts and logos in memory and checks each stage of reading them, from telling the
 * file kinds apart to filling the slots of a conversion. HalvekFile lays out header, code table
 * and bitmaps, and HalvekLogoFile adds text rows and, if wanted, an ink block on top of that.
 * Tests of the reader look at the message number in its result. Tests of the loaders above it need
 * a document and look at the messages that were shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreFixture.h"
#include "fonts/FontFileHeader.h"
#include "fonts/FontConversion.h"
#include "fonts/FontConversionLoad.h"
#include "fonts/FrameFontTables.h"
#include "fonts/HalvekFontFile.h"
#include "fonts/PrinterFontFileLoad.h"
#include "workspace/Workspace.h"

namespace {

// Writes the low byte first. The string doesn't grow, so both bytes must already exist.
void PutWord(std::string& b, size_t at, uint16_t v)
{
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>(v >> 8);
}

// Tests fill this by position, so the order of the fields matters. A location of 8 is 16 bytes
// into the bitmaps, where the second 8 x 16 cell starts.
struct HalvekEntry {
    int code;
    uint16_t offset;    // bit 15: no bitmap
    uint16_t location;  // in 2-byte units after the table
    uint8_t w;          // width = 512 - w (256 - w with bit 0 of t)
    uint8_t t;          // height = 1024 - (t >> 1) x 8
    int16_t advance;
};

// A header of 512 bytes with 8-byte entries for codes up to `last`, then
// the bitmaps.
std::string HalvekFile(char orientation, char type, uint8_t last, const std::vector<HalvekEntry>& entries,
                       const std::string& bitmaps, const char* name = "CO10BP")
{
    std::string header(512, '\0');
    header[0] = orientation;
    header[1] = type;
    PutWord(header, 2, 40);   // 10 points in quarter points
    PutWord(header, 4, 42);   // cell height
    PutWord(header, 6, 25);   // nominal width
    PutWord(header, 8, 30);   // baseline
    PutWord(header, 10, 50);  // line spacing
    header[16] = static_cast<char>(last);
    header[17] = 32;
    header.replace(24, 6, name);
    header[32] = 1;  // newer bit order
    header.replace(36, 10, "ID12345678");
    // The table comes in blocks of 512 bytes with 64 entries each: a last code of 63 takes one
    // block, 70 or 127 takes two.
    std::string table((size_t{last} / 64 + 1) * 512, '\0');
    // First every code is made a blank whose advance equals the nominal width 25, which the reader
    // takes as undefined. The entries given by the test then overwrite theirs.
    for (int code = 0; code <= last; ++code) {
        PutWord(table, static_cast<size_t>(code) * 8, 0x8004);
        PutWord(table, static_cast<size_t>(code) * 8 + 6, 25);
    }
    for (const HalvekEntry& e : entries) {
        // The code must lie inside the table, as the writes below go straight to its entry.
        const size_t at = static_cast<size_t>(e.code) * 8;
        PutWord(table, at, e.offset);
        PutWord(table, at + 2, e.location);
        table[at + 4] = static_cast<char>(e.w);
        table[at + 5] = static_cast<char>(e.t);
        // The cast keeps the bits of a negative advance.
        PutWord(table, at + 6, static_cast<uint16_t>(e.advance));
    }
    return header + table + bitmaps;
}

// An 8 x 16 cell: width 256 - 248 (bit 0 of t), height 1024 - 126 x 8.
constexpr uint8_t kW8 = 248;
// 253 is 126 x 2 + 1. Its low bit makes the width count from 256, so kW8 gives 8 only together
// with this value. Such a cell takes 16 bytes.
constexpr uint8_t kT16 = 253;

TEST(FontFileHeaders, Classification)
{
    struct Case {
        std::string head;
        FontFileHeaderKind kind;
    };
    // Heads are 128 bytes long, the least that gets classified; the case with 127 bytes is too
    // short.
    std::string label(128, '\0');
    label[127] = '*';
    label[4] = '\x27';
    label[5] = '\x4C';
    // The two words hold the label's name, three characters each: AAA and a blank with 09.
    PutWord(label, 0, 1641);
    PutWord(label, 2, 1239);
    // Marks the limit of the search: a PostScript mark starting at byte 111 is still found, while
    // one byte later the head counts as Halvek.
    std::string at111(128, ' ');
    at111.replace(111, 10, "%!PS-Adobe");
    std::string at112(128, ' ');
    at112.replace(112, 10, "%!PS-Adobe");
    const std::vector<Case> cases = {
        {label, FontFileHeaderKind::HalvekWithLabel},
        {"ii" + std::string(126, 'x'), FontFileHeaderKind::LoadedElsewhere},
        {"\x1B(s" + std::string(125, 'x'), FontFileHeaderKind::PclSoftFont},
        {"\x1B)s" + std::string(125, 'x'), FontFileHeaderKind::PclSoftFont},
        {"\x1B*c" + std::string(125, 'x'), FontFileHeaderKind::PclSoftFont},
        {at111, FontFileHeaderKind::PostScript},
        {at112, FontFileHeaderKind::Halvek},
        {"%%BeginResource: font X" + std::string(105, ' '), FontFileHeaderKind::PostScript},
        {std::string(127, 'P'), FontFileHeaderKind::TooShort},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassifyFontFileHeader(c.head).kind, c.kind) << c.head.substr(0, 20);
    const FontFileHeaderClass labelled = ClassifyFontFileHeader(label);
    EXPECT_EQ(labelled.labelName, "AAA 09");
    EXPECT_TRUE(labelled.logo);
}

TEST(FontFileHeaders, LabelWordsAndSizesFromNames)
{
    // Three characters are packed to base 40, with 0 for a blank, 1 to 26 for letters and 30 to 39
    // for digits: 1641 = 1 x 1600 + 1 x 40 + 1, and 1239 = 30 x 40 + 39.
    EXPECT_EQ(DecodeLabelName(1641), "AAA");
    EXPECT_EQ(DecodeLabelName(0), "   ");
    EXPECT_EQ(DecodeLabelName(1239), " 09");
    EXPECT_EQ(DecodeLabelName(27 * 1600 + 28 * 40 + 29), "$. ");
    struct Case {
        const char* name;
        int cellHeight;
        int hundredths;
    };
    // A size in the name counts only if the cell height agrees: 10 points go with 42 and 12 with
    // 50, so TI12BP at 42 gives 0. Small letters in he10BP and the five characters of TI10B give 0
    // too.
    for (const Case& c : {Case{"TI10BP", 42, 1000}, Case{"TI12BP", 42, 0}, Case{"TIAABP", 42, 0},
                          Case{"TI1BBP", 50, 1200}, Case{"HE012P", 50, 1200}, Case{"he10BP", 42, 0},
                          Case{"TI10B", 42, 0}, Case{"HE01xP", 50, 0}})
        EXPECT_EQ(PointSizeFromFontName(c.name, c.cellHeight), c.hundredths) << c.name;
}

TEST(HalvekFiles, BitmapSizesAndBitOrders)
{
    EXPECT_EQ(HalvekBitmapBytes(10, 17, false), 32u);  // 10 x 3 = 30, rounded to 32
    // With true the other side is packed into bytes: 17 pixels again take 3 bytes, times 10.
    EXPECT_EQ(HalvekBitmapBytes(17, 10, true), 32u);
    const std::string eight = std::string("\0\0\0\0", 4) + std::string(1, '\x04') + std::string(1, '\x01') + "\0\0";
    // Byte 4 is 4 and bit 0 of byte 5 is set, so the width is 256 - 4; nothing comes off the
    // height.
    EXPECT_EQ(HalvekEntryBitmapSize(eight, false).width, 252);
    EXPECT_EQ(HalvekEntryBitmapSize(eight, false).height, 1024);
    // A 10-byte entry: t bit 7 takes 1024 off the height, bit 6 512 off the width; a bit 0 256.
    std::string ten(10, '\0');
    // Byte 5 has the two high bits and byte 6 the 4 for the width. Byte 7 is 3: its bit 0 takes
    // 256 off the width and the rest, 1 x 8, comes off the height. The cell is 252 x 1016.
    ten[5] = '\xC0';
    ten[6] = 4;
    ten[7] = '\x03';
    EXPECT_EQ(HalvekEntryBitmapSize(ten, true).width, 1024 - 4 - 256 - 512);
    EXPECT_EQ(HalvekEntryBitmapSize(ten, true).height, 2048 - 8 - 1024);

    std::vector<uint8_t> newer{1, 2, 3, 4};
    // The newer order only swaps the two bytes of each pair.
    ConvertHalvekBitOrder(newer, false);
    EXPECT_EQ(newer, (std::vector<uint8_t>{2, 1, 4, 3}));
    std::vector<uint8_t> older{0x01, 0x02, 0x80, 0x0F};
    // The older order reverses the bits of each byte, giving 80 40 01 F0, and then swaps the two
    // pairs within the four bytes.
    ConvertHalvekBitOrder(older, true);
    EXPECT_EQ(older, (std::vector<uint8_t>{0x01, 0xF0, 0x80, 0x40}));
}

TEST(HalvekFiles, FontsOfEachOrientationAndType)
{
    const std::string bitmap(16, '\xAA');
    const std::vector<HalvekEntry> entries = {{65, 10, 0, kW8, kT16, 25}, {66, 10, 8, kW8, kT16, 25}};
    struct Case {
        char orientation;
        char type;
        bool loaded;
        bool landscape;
        bool inverse;
        bool logo;
        bool fixedPitch;
    };
    // The first letter sets the direction and X makes a logo. Type P still gives a fixed pitch
    // here because both glyphs advance by 25, so the pitch follows the widths and not the letter.
    // Q is no known orientation and is refused.
    for (const Case& c : {Case{'P', 'F', true, false, false, false, true}, Case{'L', 'P', true, true, false, false, true},
                          Case{'J', 'P', true, true, true, false, true}, Case{'P', 'X', true, false, false, true, true},
                          Case{'Q', 'F', false, false, false, false, false}}) {
        const HalvekReadResult read = ReadHalvekFontFile(HalvekFile(c.orientation, c.type, 127, entries, bitmap + bitmap), false);
        EXPECT_EQ(read.loaded, c.loaded) << c.orientation << c.type;
        if (!read.loaded)
            continue;
        EXPECT_EQ(read.font.landscape, c.landscape) << c.orientation << c.type;
        EXPECT_EQ(read.font.inverse, c.inverse) << c.orientation << c.type;
        EXPECT_EQ(read.font.logo, c.logo) << c.orientation << c.type;
        EXPECT_EQ(read.font.fixedPitch, c.fixedPitch) << c.orientation << c.type;
    }

    const HalvekReadResult portrait = ReadHalvekFontFile(HalvekFile('P', 'P', 127, entries, bitmap + bitmap), false);
    ASSERT_TRUE(portrait.loaded);
    const HalvekFontFile& f = portrait.font;
    EXPECT_EQ(f.name, "CO10BP");
    EXPECT_EQ(f.identifier, "ID12345678");
    EXPECT_EQ(f.firstCode, 32);  // the space keeps its advance
    EXPECT_EQ(f.glyphs[65].cellWidth, 8);
    EXPECT_EQ(f.glyphs[65].cellHeight, 16);
    // The entry's offset 10 less the baseline 30 from the header, less 1, is -21.
    EXPECT_EQ(f.glyphs[65].yOffset, 10 - 30 - 1);
    EXPECT_EQ(f.glyphs[66].reference, 9u);
    EXPECT_EQ(f.glyphs[65].bits.size(), 16u);
    EXPECT_TRUE(f.glyphs[66].defined);
    EXPECT_FALSE(f.glyphs[67].defined);  // no bitmap, advance equal to the nominal width
    // 1000 / 6 is 166.67, and the fraction .67 x 256 is cut to 170.
    EXPECT_EQ(f.size, 166u * 256 + 170);  // 10 points from the name: 1000 / 6 in 24.8

    // Bytes 8 to 11 all zero make a logo.
    std::string zero = HalvekFile('P', 'F', 127, entries, bitmap + bitmap);
    PutWord(zero, 8, 0);
    PutWord(zero, 10, 0);
    EXPECT_TRUE(ReadHalvekFontFile(zero, false).font.logo);
}

TEST(HalvekFiles, SharedLastBitmapProportionalWidthsAndDamage)
{
    const std::string bitmap(16, '\x11');
    // Codes 65 and 70 share the last code's bitmap: only 70 stays, as the default.
    const HalvekReadResult shared = ReadHalvekFontFile(
        HalvekFile('P', 'P', 70, {{65, 10, 0, kW8, kT16, 30}, {70, 10, 0, kW8, kT16, 25}}, bitmap), false);
    ASSERT_TRUE(shared.loaded);
    EXPECT_FALSE(shared.font.glyphs[65].defined);
    EXPECT_TRUE(shared.font.glyphs[70].defined);
    EXPECT_EQ(shared.font.defaultCode, 70);
    EXPECT_TRUE(shared.font.fixedPitch);
    EXPECT_EQ(shared.font.nominalWidth, 25);

    // Location 8 gives code 70 a bitmap of its own. Code 65 now stays, and the advances 30 and 25
    // make the font proportional.
    const HalvekReadResult proportional = ReadHalvekFontFile(
        HalvekFile('P', 'P', 70, {{65, 10, 0, kW8, kT16, 30}, {70, 10, 8, kW8, kT16, 25}}, bitmap + bitmap), false);
    EXPECT_FALSE(proportional.font.fixedPitch);
    EXPECT_EQ(proportional.font.nominalWidth, 50);

    struct Case {
        const char* what;
        std::string bytes;
        uint32_t message;
    };
    const std::string good = HalvekFile('P', 'F', 70, {{65, 10, 0, kW8, kT16, 25}}, bitmap);
    std::string encrypted = good;
    // The high bit of byte 255 marks the file. Unlike the damaged files above the check, this one
    // loads and still carries a message, 14021.
    encrypted[255] = '\x80';
    const std::vector<Case> cases = {
        {"short header", good.substr(0, 400), 0},
        {"short table", good.substr(0, 600), 0},
        {"short bitmap", good.substr(0, good.size() - 1), 10029},
        {"bitmap far past the end", HalvekFile('P', 'F', 70, {{65, 10, 0xFFFF, kW8, kT16, 25}}, bitmap), 10029},
        // 512 x 1024 pixels need 65,536 bytes.
        {"cell too large", HalvekFile('P', 'F', 70, {{65, 10, 0, 0, 0, 25}}, bitmap), 14022},
    };
    // A file that ends inside the header or the table fails with message 0. One that lacks even a
    // single bitmap byte fails with 10029.
    for (const Case& c : cases) {
        const HalvekReadResult read = ReadHalvekFontFile(c.bytes, false);
        EXPECT_FALSE(read.loaded) << c.what;
        EXPECT_EQ(read.message, c.message) << c.what;
    }
    const HalvekReadResult locked = ReadHalvekFontFile(encrypted, false);
    EXPECT_TRUE(locked.loaded);
    EXPECT_EQ(locked.message, 14021u);
}

TEST(HalvekFiles, LabelBlockNamesTheFont)
{
    std::string label(256, '\0');
    const std::string file = label + HalvekFile('P', 'F', 70, {}, "");
    // The header stands after the 256 bytes of the label, and the name passed in replaces the
    // header's CO10BP. A name that begins with a blank is refused.
    const HalvekReadResult read = ReadHalvekFontFile(file, true, "AAA 09");
    ASSERT_TRUE(read.loaded);
    EXPECT_EQ(read.font.name, "AAA 09");
    EXPECT_FALSE(ReadHalvekFontFile(file, true, " AA 09").loaded);
    EXPECT_FALSE(ReadHalvekFontFile(std::string(1400, '\0'), true, "AAA 09").loaded);
}

class PrinterFontLoads : public CoreFixture {};

TEST_F(PrinterFontLoads, KindsAndMessages)
{
    EXPECT_EQ(LoadPrinterFontBytes(doc(), u"a.fnt", "ii" + std::string(200, '\0'))->kind, kLoadedOther);
    EXPECT_EQ(LoadPrinterFontBytes(doc(), u"b.fnt", HalvekFile('P', 'F', 70, {}, ""))->kind, kLoadedHalvek);
    const auto ps = LoadPrinterFontBytes(doc(), u"c.pfa", "%!PS-AdobeFont-1.0: X\n/FontType 1 def" + std::string(100, ' '));
    ASSERT_TRUE(ps);
    EXPECT_EQ(ps->kind, kLoadedPostScript);
    // Nothing has been shown up to here, so the two messages below belong to the two failing
    // loads, in their order.
    EXPECT_TRUE(host_.shown.empty());
    // The head is recognized as a PCL soft font, but this loader returns nothing for it and
    // reports the file as corrupted.
    EXPECT_FALSE(LoadPrinterFontBytes(doc(), u"d.sfp", "\x1B)s" + std::string(200, 'x')));
    EXPECT_FALSE(LoadPrinterFontFile(doc(), WidePath("missing.fnt")));
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{10029, 10002}));
    EXPECT_NE(host_.shown[0].text.find(u"Corrupted font/logo file d.sfp encountered"), CString::npos);
}

}  // namespace

namespace {

// A portrait logo of codes A-D (8 x 16 cells) in two rows: «AB» at y 100
// and «C D» at x 10, y 170; code 1 (class 2) ends each row. With `inks` the
// codes 12 and 13 around D give it to the second ink, and an ink block
// follows at block 4.
std::string HalvekLogoFile(bool inks, int rowOffset = 200)
{
    // Each bitmap takes 16 bytes, so the locations of A to D go up in steps of 8.
    const std::string bitmap(16, '\x11');
    std::string file = HalvekFile('P', 'X', 127,
                                  {{1, 0x8002, 0, 0, 0, 0},
                                   {65, 10, 0, kW8, kT16, 30},
                                   {66, 10, 8, kW8, kT16, 20},
                                   {67, 10, 16, kW8, kT16, 20},
                                   {68, 10, 24, kW8, kT16, 20}},
                                  bitmap + bitmap + bitmap + bitmap);
    // 16 bytes are the two row records of 8 bytes that start at byte 84.
    PutWord(file, 20, 16);
    // A record holds x, the offset of the row's text in the header, a word left at zero, and y.
    // Changing rowOffset moves only the first row's pointer; the text itself stays at byte 200.
    PutWord(file, 84, 0);
    PutWord(file, 86, static_cast<uint16_t>(rowOffset));
    PutWord(file, 90, 100);
    PutWord(file, 92, 10);
    PutWord(file, 94, 210);
    PutWord(file, 98, 170);
    file.replace(200, 3, "AB\x01");
    // The literal is split after \x0C because the D would otherwise be read as part of the hex
    // number. Both variants are five bytes long; the plain row ends at its first code 1.
    file.replace(210, 5, inks ? "C\x0C" "D\x0D\x01" : "CD\x01\x01\x01");
    if (!inks)
        return file;
    file[47] = 1;
    // Blocks are 512 bytes, so block 4 starts at byte 2048. The file has 1600 bytes by now and is
    // padded up to there before the ink block is appended.
    PutWord(file, 50, 4);
    file.resize(2048, '\0');
    std::string block(2560, '\0');
    block[0] = 2;
    PutWord(block, 2, 6);   // catalogue, no palette, colour
    PutWord(block, 6, 10);
    // Packed to base 40 like the words of a label.
    PutWord(block, 8, 3 * 1600 + 1 * 40 + 20);  // "CAT"
    // The length is given because the literal contains a zero byte, where a plain C string would
    // end. The byte before each name is its length: 3 for RED, 4 for PROC and CYAN.
    block.replace(12, 6, std::string("\x02\x00\x03RED", 6));
    PutWord(block, 24, 6);  // palette and colour, no catalogue
    PutWord(block, 26, 11);
    block.replace(28, 5, "\x04PROC");
    block.replace(33, 7, std::string("\x00\x00\x04" "CYAN", 7));
    return file + block;
}

}  // namespace

TEST(HalvekFiles, LogoRowsGiveTextOffsetsAndInks)
{
    const HalvekReadResult plain = ReadHalvekFontFile(HalvekLogoFile(false), false);
    ASSERT_TRUE(plain.loaded);
    const HalvekFontFile& f = plain.font;
    EXPECT_TRUE(f.logoRows);
    // An x of 0 is left out of the row mark, hence [,100]. The explicit length of 19 takes in the
    // closing zero byte.
    EXPECT_EQ(f.logoTexts[0], std::string("[,100]AB[10,170]CD\0", 19));
    EXPECT_EQ(f.logoCodes[0], 'D');
    // The table goes up to 127, but a logo ends at the highest code its rows use.
    EXPECT_EQ(f.lastCode, 'D');
    // Rows of two characters 70 apart across and 10 along give the line height.
    EXPECT_EQ(f.cellHeight, 70);
    EXPECT_EQ(f.lineSpacing, 70);
    // This is the advance of A, the widest of the four, and not the 25 of the header.
    EXPECT_EQ(f.nominalWidth, 30);
    // Both rows sit 30 dots into their grid lines (100 and 170 modulo 70).
    EXPECT_EQ(f.glyphs['A'].rowOffset, 30);
    EXPECT_EQ(f.glyphs['A'].yOffset, 30 + 10 - 1);
    EXPECT_EQ(f.glyphs['C'].yOffset, 30 + 10 - 1);
    // The space is a blank in the table and in no row, yet a logo defines it, with the nominal
    // advance 25.
    EXPECT_TRUE(f.glyphs[32].defined);
    EXPECT_EQ(f.glyphs[32].advance, 25);
    EXPECT_FALSE(f.glyphs['E'].defined);
    EXPECT_EQ(f.inkNames[0], "DFAULT.DFAULT.BLACK");

    const HalvekReadResult inked = ReadHalvekFontFile(HalvekLogoFile(true), false);
    ASSERT_TRUE(inked.loaded);
    const HalvekFontFile& g = inked.font;
    // Both inks keep both row marks, even where a row has no character of that ink, so each text
    // can be placed without the other. Code 12 in the row switches to the second ink and 13
    // switches back.
    EXPECT_EQ(g.logoTexts[0], std::string("[,100]\rAB[10,170]\rC\0", 20));
    EXPECT_EQ(g.logoTexts[1], std::string("[,100]\f[10,170]D\f\0", 18));
    EXPECT_EQ(g.glyphs['D'].slot, 1);
    EXPECT_EQ(g.glyphs['C'].slot, 0);
    ASSERT_EQ(g.inks.size(), 2u);
    EXPECT_TRUE(g.inks[0].flag);
    // Catalogue, palette and ink are joined by dots. An empty palette leaves two dots in a row,
    // while an ink without a catalogue begins with its palette.
    EXPECT_EQ(g.inkNames[0], "CAT..RED");
    EXPECT_EQ(g.inkNames[1], "PROC.CYAN");

    // A row before the header or running off its end is damage.
    for (int offset : {0xFFFF, 500})
        EXPECT_EQ(ReadHalvekFontFile(HalvekLogoFile(false, offset), false).message, 10029u) << offset;
    // An ink block cut short keeps the inks it holds whole.
    const std::string cut = HalvekLogoFile(true).substr(0, 2048 + 30);
    // The cut comes 30 bytes into the block, after RED, which ends at byte 17, and inside the
    // second ink, which starts at byte 24.
    const HalvekReadResult shortInks = ReadHalvekFontFile(cut, false);
    ASSERT_TRUE(shortInks.loaded);
    EXPECT_EQ(shortInks.font.inkNames[0], "CAT..RED");
}

namespace {

class HalvekLogoLoads : public CoreFixture {};

TEST_F(HalvekLogoLoads, InksFillBothSlotsAndDamageIsReported)
{
    FontConversion c;
    ASSERT_TRUE(LoadFontOrLogoBytes(c, doc(), u"logo.lgo", HalvekLogoFile(true), kSlotLoaded).loaded);
    EXPECT_EQ(c.slots[kSlotLoaded].logoText, "[,100]\rAB[10,170]\rC");
    EXPECT_EQ(c.slots[kSlotSecondFont].logoText, "[,100]\f[10,170]D\f");
    // The text of the whole logo joins those of the two slots, with [,,2] marking the change to
    // the second font.
    EXPECT_EQ(c.logoText, "[,100]\rAB[10,170]\rC[,,2][,100]\f[10,170]D\f");
    // The highest code in the first ink's text; D went to the second.
    EXPECT_EQ(c.slots[kSlotLoaded].logo, 'C');
    // One bit for each slot: 1 for the first, 2 for the second. The space is in both, so it has 3.
    EXPECT_EQ(c.charFontMask['D'], 2);
    EXPECT_EQ(c.charFontMask['A'], 1);
    EXPECT_EQ(c.charFontMask[' '], 3);
    EXPECT_EQ(c.logoInkNames, (std::array<std::string, 2>{"CAT..RED", "PROC.CYAN"}));
    // Every ink of the block goes to the frame's logo colour list.
    const std::vector<LogoColorEntry>& colours = frame_.m_FontTables.logoColors;
    ASSERT_EQ(colours.size(), 2u);
    EXPECT_EQ(colours[0].catalogue, u"CAT");
    EXPECT_EQ(colours[0].palette, u"");
    EXPECT_EQ(colours[0].ink, u"RED");
    EXPECT_EQ(colours[0].flag, 1);
    EXPECT_EQ(colours[1].palette, u"PROC");
    EXPECT_EQ(colours[1].ink, u"CYAN");
    EXPECT_EQ(colours[1].flag, 0);

    // The first row now starts at byte 500 and runs off its end. The loader shows the reader's
    // 10029 with the file's name, and the good load before it showed nothing.
    EXPECT_FALSE(LoadFontOrLogoBytes(c, doc(), u"bad.lgo", HalvekLogoFile(false, 500), kSlotLoaded).loaded);
    ASSERT_EQ(ShownIds(), (std::vector<uint32_t>{10029}));
    EXPECT_NE(host_.shown[0].text.find(u"bad.lgo"), CString::npos);
}

}  // namespace
