/*
 * Checks how the ink names of a logo font turn into colours, how the list of inks is kept, and how
 * a logo is drawn or a wrong file refused. A name has the form catalogue.palette.ink, and the
 * fixture writes the catalogue SHOP.ICF for the lookups. BuildLogoColorList fills a list in the
 * frame's font tables, which CheckLogoColorList judges and FreeLogoColorList empties, so the tests
 * read the entries from frame_ rather than from a return value.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "model/doc_color_table.h"
#include "core/CoreFixture.h"
#include "model/ProjectFolders.h"
#include "fonts/FrameFontTables.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Utf.h"
#include "fonts/LogoColorList.h"
#include "resources/LogoFontImage.h"
#include "workspace/Workspace.h"

namespace {

class LogoColours : public CoreFixture {
protected:
    // The catalogue's file name and its PALETTE line supply the first two parts of a name,
    // SHOP.SPOT. The inks cover different ways to state a colour, and BLUE WHITE has only a
    // pattern.
    LogoColours()
    {
        frame_.ProgramFileFolder = frame_.UserFolder;
        doc().ColourSettings.colorMode = kColorModeHighlight;
        std::ofstream(Path("SHOP.ICF"), std::ios::binary) << "PALETTE = 'SPOT'\n"
                                                             "'GREY' GRAY = 0.5;\n"
                                                             "'SCARLET' PCLRGB = {250 20 10};\n"
                                                             "'SIGNAL' CMYK = {0, 64, 64, 0};\n"
                                                             "'LEMON' YES = {0, 0, 64, 0};\n"
                                                             "'INKY' YES = {0, 0, 0, 64};\n"
                                                             "'SHADE' HRGB = {0, 60, 0, 100};\n"
                                                             "'BLUE WHITE' PATTERN = {FF FF FF FF FF FF FF FF};\n";
    }
};

TEST_F(LogoColours, InkNamesGiveTheColourOfTheirDefinitionElseOfTheirColourWords)
{
    // Red is in the top byte. GREY is 0.5 * 255 = 127.5, cut to 0x7F. In CMYK 64 is a full level,
    // so SIGNAL's magenta and yellow make red. SHADE's last three numbers are percentages of red,
    // green and blue: 60 gives 153 (0x99) and 100 gives 0xFF. Colour words do not help a name that
    // lacks a part, so SHOP..RED stays black.
    const struct {
        const char* name;
        uint32_t rgb;
    } cases[] = {
        {"SHOP.SPOT.GREY", 0x7F7F7F},
        {"SHOP.SPOT.SCARLET", 0xFA140A},
        {"SHOP.SPOT.SIGNAL", 0xFF0000},
        {"SHOP.SPOT.LEMON", 0xFFFF00},
        {"SHOP.SPOT.INKY", 0x000000},   // the fourth level full is black
        {"SHOP.SPOT.SHADE", 0x9900FF},  // percentages
        {"SHOP.SPOT.BLUE WHITE", 0x0000FF},  // a pattern only: BLUE comes before WHITE
        {"SHOP.SPOT.YELLOWISH", 0xFFFF00},   // not in the catalogue
        {"SPOT.SIGNAL", 0x000000},           // no catalogue named
        {"SHOP..RED", 0x000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogoColorFromName(&doc(), c.name), c.rgb);
    }
}

TEST_F(LogoColours, TheListHoldsTheLogosInksAndTellsOfOneThatShowsNoColour)
{
    // The empty name adds no entry, hence one ink from two names.
    BuildLogoColorList(doc(), {"SHOP.SPOT.SIGNAL", ""});
    ASSERT_EQ(frame_.m_FontTables.logoColors.size(), 1u);
    EXPECT_EQ(frame_.m_FontTables.logoColors[0].catalogue, u"SHOP");
    EXPECT_EQ(frame_.m_FontTables.logoColors[0].palette, u"SPOT");
    EXPECT_EQ(frame_.m_FontTables.logoColors[0].ink, u"SIGNAL");
    EXPECT_EQ(CheckLogoColorList(doc()), 0u);

    // A second build replaces the list, so it holds 2 inks and not 3. NOWHERE is not in the
    // catalogue and has no colour word, which is what the check reports.
    BuildLogoColorList(doc(), {"SHOP.SPOT.SIGNAL", "SHOP.SPOT.NOWHERE"});
    ASSERT_EQ(frame_.m_FontTables.logoColors.size(), 2u);
    EXPECT_EQ(CheckLogoColorList(doc()), 0x80000000u);
    FreeLogoColorList();
    EXPECT_TRUE(frame_.m_FontTables.logoColors.empty());
}

// One code of each colour side by side: the main text's bits print black,
// the second text's in the colour of its ink.
TEST_F(LogoColours, ATwoColourLogoDrawsItsSecondTextInItsInksColour)
{
    LogoFont logo;
    logo.lineHeight = 1;
    logo.lastCode = 'B';
    // The top bit is the leftmost pixel: 0xF0 sets pixels 0 to 3 and 0x0F pixels 4 to 7. Both
    // glyphs land on the same 8 pixels without covering each other's bits.
    for (const auto& [code, bits] : {std::pair{'A', uint8_t{0xF0}}, std::pair{'B', uint8_t{0x0F}}}) {
        LogoGlyph& g = logo.glyphs[static_cast<size_t>(code)];
        g.width = g.advance = 8;
        g.height = 1;
        g.bits = {bits};
        logo.defined[static_cast<size_t>(code)] = true;
    }
    // The length is given because the text holds a zero, at which a string made from the bare
    // literal would end.
    logo.text = std::string("A\0", 2);
    logo.secondText = std::string("B\0", 2);
    logo.inkNames = {"SHOP.SPOT.GREY", "SHOP.SPOT.SIGNAL"};
    const std::optional<platform::RasterImage> drawn = DrawLogoFont(doc(), logo, 0);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->Width(), 8);
    // The first ink is GREY, yet the main text prints black and not 0x7F7F7F.
    EXPECT_EQ(drawn->PixelColour(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(drawn->PixelColour(7, 0), RGB(255, 0, 0));
}

TEST_F(LogoColours, OnlyALogoFileConvertsToAnImage)
{
    const CString images = GetImagesFolder(doc(), false);
    ASSERT_TRUE(platform::CreateFolders(images));
    std::ofstream(platform::Utf16ToUtf8(images) + "/Plain.LGP", std::ios::binary) << "no logo at all";
    CString path = images + u"/Plain.LGP";
    // Starting at -1 shows that the failed call itself sets both sizes to 0.
    int width = -1, height = -1;
    EXPECT_FALSE(ConvertLogoFontToImage(doc(), path, width, height, 1, false, std::nullopt));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    EXPECT_EQ(path, images + u"/Plain.LGP");
    EXPECT_FALSE(platform::PathExists(images + u"/Plain.BMP"));
}

}  // namespace
