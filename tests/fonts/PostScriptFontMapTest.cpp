/*
 * Drives the PostScript font table through text files in the fixture's folder: a table is written
 * as raw bytes, read into the map, written out again and compared as bytes or as formatted lines.
 * Lookups by style, by record and by PostScript name run on records built in memory instead.
 * Messages put up while reading or writing collect in the fixture's host, so a test can demand
 * silence or one certain number.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/CoreFixture.h"
#include "fonts/PostScriptFontMap.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

class PostScriptFontMapTest : public CoreFixture {
protected:
    // Binary mode keeps the line ends and undecodable bytes as given. The unnamed stream closes at
    // the end of the statement, so the file is complete before the table is read.
    void WriteText(const std::string& name, const std::string& text)
    {
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    // A file that cannot be opened gives an empty string, which then fails the comparison.
    std::string ReadText(const std::string& name)
    {
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The parameters follow the order of the fields in a table line; the last three are optional
    // and default to empty.
    static PostScript_map_record Record(std::u16string_view display, std::u16string_view ps, uint16_t style,
                                        std::u16string_view file = {}, std::u16string_view encoding = {},
                                        std::u16string_view kerning = {})
    {
        PostScript_map_record r;
        platform::CopyToField(r.displayName, display);
        platform::CopyToField(r.postScriptName, ps);
        platform::CopyToField(r.fontFile, file);
        platform::CopyToField(r.encoding, encoding);
        platform::CopyToField(r.kerningFile, kerning);
        r.style = style;
        return r;
    }
    PostScriptFontMap map_;
};

TEST_F(PostScriptFontMapTest, RecordsWriteAsTheyRead)
{
    // Between them the lines hold a comment, a protected entry, all six fields, an empty font
    // file, an empty file with an empty encoding, and a name beyond ASCII.
    const std::string text =
        "; fonts of the shop\r\n"
        "+Helvetica,Helvetica,Roman\r\n"
        "Arial,ArialMT,bold-italic,arial.pfb,StandardEncoding,arial.afm\r\n"
        "Gill,GillSans,Bold,,ISOLatin1Encoding\r\n"
        "Gill,GillSans-Italic,Italic,,,gill.afm\r\n"
        "Caf\xC3\xA9,Cafe,Light-Expanded,cafe.pfb\r\n";
    WriteText("PostScript.Tbl", text);
    ReadPostScriptTable(doc(), map_, WidePath("PostScript.Tbl"));
    ASSERT_EQ(map_.GetSize(), 6);
    EXPECT_TRUE(map_[0].IsComment());
    EXPECT_EQ(map_[1].isProtected, 1);
    // Style words add up: Bold 2 and Italic 1 give 3. Light 4 and Expanded 32 give the 36 of the
    // last line.
    EXPECT_EQ(map_[2].style, 3);
    EXPECT_EQ(platform::FieldText(map_[2].kerningFile), u"arial.afm");
    EXPECT_EQ(map_[5].style, 36);
    EXPECT_TRUE(host_.shown.empty());

    ASSERT_TRUE(WritePostScriptTable(doc(), map_, WidePath("copy.Tbl")));
    std::string expected = text;
    // Style words are read in either case but written in one spelling, so this is the one place
    // where the copy differs from the source.
    expected.replace(expected.find("bold-italic"), 11, "Bold-Italic");  // the table's spelling
    EXPECT_EQ(ReadText("copy.Tbl"), expected);
}

TEST_F(PostScriptFontMapTest, OptionalFieldsAreWrittenByTheirRules)
{
    // An empty field in the middle keeps its comma so that the later ones stay in position; empty
    // fields at the end are dropped with their commas.
    EXPECT_EQ(FormatPostScriptMapLine(Record(u"name", u"psname", 2, u"", u"ISOLatin1Encoding")),
              u"name,psname,Bold,,ISOLatin1Encoding");
    EXPECT_EQ(FormatPostScriptMapLine(Record(u"name", u"psname", 2, u"", u"", u"k.afm")), u"name,psname,Bold,,,k.afm");
    // A kerning file after a font file without an encoding is kept.
    EXPECT_EQ(FormatPostScriptMapLine(Record(u"name", u"psname", 2, u"f.pfb", u"", u"k.afm")),
              u"name,psname,Bold,f.pfb,,k.afm");
    // A style without a name of its own is written as Roman.
    EXPECT_EQ(FormatPostScriptMapLine(Record(u"name", u"psname", 99)), u"name,psname,Roman");
}

// Lines that are not UTF-8 and fields at their limits: what is written of
// them reads back the same.
TEST_F(PostScriptFontMapTest, AWrittenTableReadsBackTheSame)
{
    const std::string name(65, 'n');  // with the undecodable byte, one short of the limit
    WriteText("PostScript.Tbl", ";\xCA\xCA" + std::string(258, 'c') + "\n" + name + "\xCA,PS\xCA,Roman,f\xCA.pfb,,k.afm\n");
    ReadPostScriptTable(doc(), map_, WidePath("PostScript.Tbl"));
    ASSERT_EQ(map_.GetSize(), 2);
    ASSERT_TRUE(WritePostScriptTable(doc(), map_, WidePath("copy.Tbl")));
    PostScriptFontMap again;
    ReadPostScriptTable(doc(), again, WidePath("copy.Tbl"));
    ASSERT_EQ(again.GetSize(), 2);
    // The two readings are compared with each other, not with the first file, because an
    // undecodable byte need not come back as the same byte.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(FormatPostScriptMapLine(again[i]), FormatPostScriptMapLine(map_[i]));
    EXPECT_EQ(platform::FieldText(again[1].kerningFile), u"k.afm");
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(PostScriptFontMapTest, BadLinesAreLeftOutAndTheFirstIsReported)
{
    // Three of the four lines are faulty: an unknown style word, a line without a comma and a name
    // of 68 characters. The good line between them must still load, so reading goes on after a
    // fault.
    WriteText("PostScript.Tbl",
              "Arial,ArialMT,Heavy\n"
              "Times,Times-Roman,Roman\n"
              "NoComma\n"
              + std::string(68, 'D') + ",PS,Roman\n");
    ReadPostScriptTable(doc(), map_, WidePath("PostScript.Tbl"));
    ASSERT_EQ(map_.GetSize(), 1);
    EXPECT_EQ(platform::FieldText(map_[0].displayName), u"Times");
    // One message stands for all three faults. It names the first one, with lines counted from 1.
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10063});
    EXPECT_NE(host_.shown[0].text.find(u"'PostScript.Tbl' at line number 1"), CString::npos);
}

TEST_F(PostScriptFontMapTest, AMissingTableStartsWithItsHead)
{
    // A missing file is no error: the map gets ten comment lines and nothing is shown.
    ReadPostScriptTable(doc(), map_, WidePath("none.Tbl"));
    ASSERT_EQ(map_.GetSize(), 10);
    // A comment line keeps its whole text, semicolon included, in the font file field.
    EXPECT_EQ(platform::FieldText(map_[0].fontFile), u"; PostScript.Tbl for Radavudo");
    EXPECT_EQ(platform::FieldText(map_[9].fontFile),
              u"; that this is a protected entry which cannot be changed within Radavudo/Sarvo.");
    // Written to a table that did not exist yet.
    ASSERT_TRUE(WritePostScriptTable(doc(), map_, WidePath("new.Tbl")));
    // 31 is the 29 characters of the first line plus its carriage return and line feed.
    EXPECT_EQ(ReadText("new.Tbl").substr(0, 31), "; PostScript.Tbl for Radavudo\r\n");
    // The folder does not exist, so the file cannot be created; this gives the one message of the
    // test.
    EXPECT_FALSE(WritePostScriptTable(doc(), map_, WidePath("no/such/folder/x.Tbl")));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10003});
}

TEST_F(PostScriptFontMapTest, FontsForAStyle)
{
    map_.Add(Record(u"Garamond-Bold", u"Garamond-Bold", 2));
    map_.Add(Record(u"Futura", u"Futura-Book", 0));
    map_.Add(Record(u"Futura", u"Futura-LightOblique", 5));
    map_.Add(Record(u"Futura", u"Futura-Heavy", 2, u"futura.pfb"));
    // No entry is called plain Garamond; the one whose display name carries the style is found.
    const auto garamond = FindPostScriptFontForStyle(map_, u"Garamond", 2);
    ASSERT_TRUE(garamond.has_value());
    EXPECT_EQ(garamond->postScriptName, u"Garamond-Bold");
    // No Futura entry has style 1 exactly. The one with 5, which is Light 4 plus Italic 1, serves.
    EXPECT_EQ(FindPostScriptFontForStyle(map_, u"Futura", 1)->postScriptName, u"Futura-LightOblique");
    EXPECT_EQ(FindPostScriptFontForStyle(map_, u"Futura", 2)->fontFile, u"futura.pfb");
    // Blanks in the family name do not count.
    EXPECT_EQ(FindPostScriptFontForStyle(map_, u"Fu tura", 0)->postScriptName, u"Futura-Book");
    EXPECT_FALSE(FindPostScriptFontForStyle(map_, u"Optima", 0).has_value());

    // The record asks with style 0 while entry 3 has style 2: the names are enough for a match.
    EXPECT_EQ(FindPostScriptMapEntry(map_, Record(u"Futura", u"Futura-Heavy", 0)), 3);
    PostScript_map_record found;
    EXPECT_EQ(FindPostScriptMapRecord(map_, u"Futura-Book", &found), 1);
    EXPECT_EQ(platform::FieldText(found.displayName), u"Futura");
    // Light 4, Italic 1 and Compressed 16 make 21.
    EXPECT_EQ(StyleCodeFromName(u"light-italic-compressed"), 21);
    EXPECT_FALSE(StyleCodeFromName(u"Heavy").has_value());
}

}  // namespace
