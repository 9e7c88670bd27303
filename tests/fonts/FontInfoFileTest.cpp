#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fonts/FontFixture.h"
#include "fonts/FontInfoFile.h"

namespace {

class FontInfoFile : public FontFixture {
protected:
    font_info_record Read(const std::string& text)
    {
        std::ofstream(Path("font.AUX"), std::ios::binary) << text;
        font_info_record info;
        info.style = 77;  // cleared by the reader
        EXPECT_TRUE(ReadFontInfoFile(doc(), WidePath("font.FNT"), info));
        return info;
    }
};

TEST_F(FontInfoFile, CommentsOnlyLeaveTheClearedValues)
{
    const font_info_record info = Read("; converted font\n   ; another comment\n\n");
    EXPECT_EQ(info.rotations, -1);
    EXPECT_EQ(info.resolutionCode, 4);
    EXPECT_EQ(info.type, 255);
    EXPECT_EQ(info.style, 0);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(FontInfoFile, KeywordsFillTheRecord)
{
    const font_info_record info = Read(
        "COPYRIGHT = (c) Type Foundry  \n"
        "dpi=600\n"
        "IDENTIFIER 42\n"
        "POINTSIZE=10.5\n"
        "PROPERTIES=MICR E13B\n"
        "ROTATION=PORTRAIT,INV-LANDSCAPE\n"
        "STROKE=-3\n"
        "STYLE=1\n"
        "SUBSTITUTE=2\n"
        "SYMBOL=19U\n"
        "TYPE=7\n"
        "TYPEFACE=4101\n"
        "LOGOTEXT='AB!41''C'\n");
    EXPECT_STREQ(info.copyright, "(c) Type Foundry");
    EXPECT_EQ(info.resolutionCode, 2);
    EXPECT_EQ(info.identifier, 42);
    EXPECT_EQ(info.pointSize, 105);
    EXPECT_EQ(info.micr, 1);
    EXPECT_EQ(info.rotations, 9);
    EXPECT_EQ(info.stroke, -3);
    EXPECT_EQ(info.style, 1);
    EXPECT_EQ(info.substitute, 2);
    EXPECT_EQ(info.symbolSet, 19 * 32 + 21);
    EXPECT_EQ(info.type, 7);
    EXPECT_EQ(info.typeface, 4101);
    const uint8_t logo[] = {'A', 'B', 'A', '\'', 'C', 0};
    EXPECT_EQ(info.logoTextLength, sizeof logo);
    EXPECT_EQ(std::vector<uint8_t>(info.logoText, info.logoText + sizeof logo), std::vector<uint8_t>(logo, logo + sizeof logo));
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_EQ(Read("POINTSIZE=12\n").pointSize, 120);
    EXPECT_EQ(Read("LOGOTEXT=\"x\"\"y\", '!!z!5'\n").logoTextLength, 9);  // x"y 0 !z!5 0
}

TEST_F(FontInfoFile, LinesInErrorAreReportedAndSkipped)
{
    const font_info_record info = Read(
        "DPI=150\n"              // 14032, counts as 300
        "STYLE=bold\n"           // 14032
        "SYMBOL=8\n"             // 14032
        "ROTATION=SIDEWAYS\n"    // 14032
        "WEIGHT=3\n"             // 14033
        "=7\n"                   // 14034
        "TYPE=9\n");
    EXPECT_EQ(info.resolutionCode, 1);
    EXPECT_EQ(info.rotations, -1);
    EXPECT_EQ(info.type, 9);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{14032, 14032, 14032, 14032, 14033, 14034}));
    font_info_record none;
    EXPECT_FALSE(ReadFontInfoFile(doc(), WidePath("absent.FNT"), none));
}

}  // namespace
