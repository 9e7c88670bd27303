/*
 * Follows a picture on its way to a printer logo and back: a cell grid is chosen, the picture is
 * cut into glyphs with a text that places them, and the logo is drawn as a bitmap or saved to a
 * file. The drawn dots are compared with the source, so a shifted or lost cell shows up. Other
 * tests cover ink names, which are split at periods, resolved through catalogue and palette, and
 * used when saving. Resolving a name leaves its catalogue and palette current in the document, so
 * the order of cases counts there.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "colours/ColourConversions.h"
#include "model/doc_color_table.h"
#include "core/CoreFixture.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "resources/LogoBuilder.h"
#include "colours/LogoInkNames.h"
#include "model/ResourceSetState.h"
#include "model/OrvexDoc_struct.h"
#include "platform/text/FixedField.h"
#include "resources/SavePictureAsLogo.h"
#include "model/ProjectFolders.h"
#include "fonts/FontInfoFile.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"

namespace {

class LogoBuilding : public CoreFixture {
protected:
    // A 1-bit picture with a pattern that differs in every row and column.
    static platform::RasterImage Pattern(int width, int height)
    {
        platform::RasterImage image;
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns one.
        EXPECT_EQ(image.Create(width, height, 1), platform::kImageSuccess);
        // The sum repeats every five dots in both directions, and the diagonal breaks that
        // repetition. Dot (1,0) gives 7 % 5 = 2 and stays 0, while (1,1) gives 10 % 5 = 0 and is
        // set.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelValue(x, y, ((x * 7 + y * 3) % 5 == 0 || x == y) ? 1 : 0);
        image.SetXResolution(300);
        image.SetYResolution(300);
        return image;
    }
};

TEST_F(LogoBuilding, CellGridsKeepTheWasteLeast)
{
    const std::optional<LogoCellGrid> card = ChooseLogoCellGrid(100, 40);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->columns, 1);
    // The width is rounded up to whole bytes, from 100 to 104 dots or 13 bytes. The height needs
    // no rounding and stays 40.
    EXPECT_EQ(card->cellWidth, 104);
    EXPECT_EQ(card->rows, 1);
    EXPECT_EQ(card->cellHeight, 40);
    const std::optional<LogoCellGrid> wide = ChooseLogoCellGrid(1000, 300);
    ASSERT_TRUE(wide);
    // Checks the limits and not one exact grid. A width of 1000 needs at least 4 columns of 256
    // and a height of 300 at least 2 rows of 255, so 8 cells would do, far below 63.
    EXPECT_LE(wide->cellWidth, 256);
    EXPECT_LE(wide->cellHeight, 255);
    EXPECT_LE(wide->columns * wide->rows, 63);
    EXPECT_FALSE(ChooseLogoCellGrid(5000, 5000)) << "more than 16 cells of 255 dots a side";
    // A picture without width gives no grid instead of an empty one.
    EXPECT_FALSE(ChooseLogoCellGrid(0, 10));
}

TEST_F(LogoBuilding, APictureCutIntoCellsIsDrawnBackPixelForPixel)
{
    // The sizes aim at the edges: 100 by 40 fits one cell, 13 by 9 does not fill its last byte,
    // and 257 by 511 is one dot beyond a cell 256 wide and one beyond two cells 255 high.
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{100, 40}, {700, 300}, {13, 9}, {257, 511}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const platform::RasterImage picture = Pattern(width, height);
        const std::optional<LogoFont> logo = BuildLogoCellsFromImage(doc(), picture, u"Seal", 0);
        ASSERT_TRUE(logo);
        const std::optional<platform::RasterImage> drawn = CreateLogoBitmap(*logo, 0);
        ASSERT_TRUE(drawn);
        ASSERT_EQ(drawn->Width(), width);
        // The width must match exactly, but whole cells may make the bitmap taller than the
        // picture. The loop below expects 0 in those extra rows.
        ASSERT_GE(drawn->Height(), height);
        int differences = 0;
        for (int y = 0; y < drawn->Height(); ++y)
            for (int x = 0; x < width; ++x)
                differences += drawn->PixelValue(x, y) != (y < height ? picture.PixelValue(x, y) : 0u);
        EXPECT_EQ(differences, 0);
        EXPECT_EQ(drawn->PixelColour(0, 0), picture.PixelValue(0, 0) ? 0x000000u : 0xFFFFFFu) << "1 prints black";
    }
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(LogoBuilding, OneCellLogosHaveTheTextAAndTheirBaseline)
{
    const std::optional<LogoFont> logo = BuildLogoCellsFromImage(doc(), Pattern(100, 40), u"Seal", 0);
    ASSERT_TRUE(logo);
    // The text is the code A followed by two 0 bytes. The length is passed because a string built
    // from the bare literal would stop at the first 0.
    EXPECT_EQ(logo->text, std::string("A\0\0", 3));
    EXPECT_EQ(logo->lineHeight - logo->descent, 30) << "the baseline";
    // The glyph records the picture's 100 dots and not the 104 of its padded cell, so the padding
    // does not widen the logo.
    EXPECT_EQ(logo->glyphs['A'].width, 100);

    // 5000 dots need 20 columns even at the full 256, which is more than the grid allows. The
    // caller gets no logo and the user one message.
    EXPECT_FALSE(BuildLogoCellsFromImage(doc(), Pattern(5000, 20), u"Huge", 0));
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{17045});
}

TEST_F(LogoBuilding, TwoColourLogosPrintBlackWhereTheirTextsMeet)
{
    LogoFont main;
    main.lineHeight = 8;
    main.lastCode = 'B';
    main.text = std::string("A\0", 2);
    main.defined['A'] = true;
    LogoGlyph& a = main.glyphs['A'];
    a.width = a.advance = 8;
    a.height = 8;
    // 0xF0 sets dots 0 to 3 of each row, and 0x3C below sets dots 2 to 5, so the two logos overlap
    // at dots 2 and 3.
    a.bits.assign(8, 0xF0);  // left half
    // Copying the main logo gives both the same measures and text, so just the dots differ.
    LogoFont second = main;
    second.glyphs['A'].bits.assign(8, 0x3C);  // the middle
    const std::optional<platform::RasterImage> drawn = CreateLogoBitmap(main, 0, &second, 0x0000FF);
    ASSERT_TRUE(drawn);
    ASSERT_EQ(drawn->BitsPerPixel(), 8);
    // The main logo adds 2 to a dot and the second adds 1. Dots 0 and 1 thus hold 2, the overlap
    // holds 3, dots 4 and 5 hold 1, and the last two stay 0.
    const std::vector<uint32_t> row = {2, 2, 3, 3, 1, 1, 0, 0};
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(drawn->PixelValue(x, 3), row[static_cast<size_t>(x)]) << x;
    // The colour was passed as 0x0000FF and is read back as 0xFF0000: the argument has red in the
    // high byte, the bitmap's colour has it in the low one.
    EXPECT_EQ(drawn->PixelColour(4, 3), 0xFF0000u) << "the highlight colour (blue)";
    EXPECT_EQ(drawn->PixelColour(0, 3), 0u);

    LogoFont empty = main;
    // Z is a valid text but has no glyph defined, so there is nothing to draw and the result is
    // empty.
    empty.text = std::string("Z\0", 2);
    EXPECT_FALSE(CreateLogoBitmap(empty, 0)) << "no code with a glyph";
}

// Parts are filled from the right: one part is the ink, two are palette and ink, three add the
// catalogue. A fourth part is dropped with message 7004. Spaces around a part disappear and runs
// of them inside a name shrink to one.
TEST_F(LogoBuilding, InkNamesSplitAtPeriods)
{
    struct Case {
        const char* name;
        InkNameParts parts;
        std::vector<uint32_t> messages;
    } const cases[] = {
        {"  Reflex   Blue  ", {"", "", "Reflex Blue"}, {}},
        {"Pantone.Reflex Blue", {"", "Pantone", "Reflex Blue"}, {}},
        {"Shop . Pantone . Red", {"Shop", "Pantone", "Red"}, {}},
        {"a.b.c.d", {"a", "b", "c"}, {7004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.shown.clear();
        const InkNameParts parts = SplitInkName(doc(), c.name);
        EXPECT_EQ(parts.catalogue, c.parts.catalogue);
        EXPECT_EQ(parts.palette, c.parts.palette);
        EXPECT_EQ(parts.ink, c.parts.ink);
        EXPECT_EQ(ShownIds(), c.messages);
    }
    host_.shown.clear();
    DottedNameParts parts;
    // The longest accepted part has 74 characters. One more brings message 7005.
    EXPECT_EQ(SplitDottedName(doc(), std::string(74, 'i'), parts), 0);
    EXPECT_TRUE(ShownIds().empty()) << "74 characters fit";
    SplitDottedName(doc(), std::string(75, 'i'), parts);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{7005});
}

TEST_F(LogoBuilding, InkNamesSelectTheirCatalogueAndPaletteAndReportAnUndefinedInk)
{
    doc().Options64 |= 1u << 18;  // no catalogue file check
    struct Case {
        const char* name;
        bool highlightPrinter;
        bool catalogueGiven;
        bool paletteGiven;
        const char* inkText;
        std::vector<uint32_t> messages;
        const char16_t* shown = nullptr;
    } const cases[] = {
        // Only a highlight-colour printer has inks to name.
        {"Red", false, false, false, "Red", {7025}},
        {"Red", true, false, false, "Red", {7006}, u"INK name 'Red' was not defined"},
        {"Spot . Red", true, false, true, "Spot.Red", {7006}, u"'Spot.Red'"},
        {"shop.Spot.Red", true, true, true, "shop.Spot.Red", {7006}, u"'shop.Spot.Red'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host_.shown.clear();
        // The reference changes the document's own options. Setting or clearing just the bit of
        // value 2 leaves the other options alone, and doing it for each case keeps one case from
        // deciding the next.
        auto& options = doc().ResourceNames.set.settings->printerOptions;
        options = c.highlightPrinter ? options | 2u : options & ~2u;
        const InkReference ref = ResolveInkName(doc(), c.name);
        EXPECT_TRUE(ref.inkGiven);
        EXPECT_EQ(ref.catalogueGiven, c.catalogueGiven);
        EXPECT_EQ(ref.paletteGiven, c.paletteGiven);
        EXPECT_EQ(ref.inkText, c.inkText);
        EXPECT_EQ(ShownIds(), c.messages);
        // The first case names no text to look for, and the second condition keeps a failed
        // message check above from leading to a read of an empty list.
        if (c.shown != nullptr && !host_.shown.empty()) {
            EXPECT_NE(host_.shown[0].text.find(c.shown), CString::npos);
        }
    }
    // The named palette and catalogue became current.
    EXPECT_EQ(platform::FieldText(doc().Colours.paletteNames[doc().ColourSettings.currentPalette]), u"Spot");
    // The catalogue was given as "shop" and is stored in capitals, while the palette name keeps
    // its case.
    EXPECT_EQ(platform::FieldText(doc().Colours.catalogNames[doc().ColourSettings.currentCatalog]), u"SHOP");
}

// Inks a catalogue defines, or colour names, resolve without a message.
TEST_F(LogoBuilding, InksTheCatalogueDefinesGiveTheirValue)
{
    frame_.ProgramFileFolder = frame_.UserFolder;
    doc().ColourSettings.colorMode = kColorModeHighlight;
    // The printer bit is needed as well as the colour mode above; a printer without it gets
    // message 7025 for an ink name, as the table in the previous test shows.
    doc().ResourceNames.set.settings->printerOptions |= 2u;
    std::ofstream(Path("SHOP.ICF"), std::ios::binary) << "PALETTE = 'SPOT'\n'SIGNAL' CMYK = {0, 64, 64, 0};\n";
    const struct {
        const char* name;
        std::optional<uint32_t> colour;
        std::vector<uint32_t> messages;
    } cases[] = {
        {"shop.Spot.Signal", PackCmyk(0, 64, 64, 0), {}},
        {"Spot.Signal", PackCmyk(0, 64, 64, 0), {}},  // the catalogue just made current
        {"R255G000B000", PackRgb(255, 0, 0), {}},
        {"shop.Spot.Nowhere", std::nullopt, {7006}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host_.shown.clear();
        // An ink that is not in the catalogue gives no value at all, so the caller can tell it
        // from black, whose value could be a real result.
        EXPECT_EQ(ResolveInkName(doc(), c.name).colour, c.colour);
        EXPECT_EQ(ShownIds(), c.messages);
    }
}

TEST_F(LogoBuilding, ColourWordsAndReversedRuns)
{
    EXPECT_EQ(LogoColourFromWords(u"Navy blue on white"), 0x0000FFu) << "BLUE comes before WHITE";
    EXPECT_EQ(LogoColourFromWords(u"Snow White"), 0xFFFFFFu);
    // No colour word occurs in this name, so the result falls back to 0, which is black.
    EXPECT_EQ(LogoColourFromWords(u"Pantone 286"), 0u);
    // The bracketed tag stays in place and unchanged, and the runs on either side are reversed
    // separately: "ab" becomes "ba" and "cd" becomes "dc".
    EXPECT_EQ(ReverseLogoTextRuns("ab[5]cd"), "ba[5]dc");
    // A byte of value 1 parts the runs in the same way. The literal is split in two because \x01cd
    // would be read as one long hexadecimal escape.
    EXPECT_EQ(ReverseLogoTextRuns(std::string("ab\x01" "cd", 5)), std::string("ba\x01" "dc", 5));
    EXPECT_EQ(ReverseLogoTextRuns("[x]y"), "y]x[") << "a bracket that starts no tag is a code";
}

// The logo saved from a picture reads back with its text and draws the
// picture's pixels in their colours (black prints).
TEST_F(LogoBuilding, APictureSavedAsAPrinterLogoKeepsItsPixels)
{
    const CString images = GetImagesFolder(doc(), false);
    ASSERT_TRUE(platform::CreateFolders(images));
    const platform::RasterImage picture = Pattern(700, 300);
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(doc(), u"Seal.bmp", picture, 700, 300, 0, 0);
    ASSERT_TRUE(saved);
    // The last 9 characters are compared, so the folder does not matter. The .bmp of the given
    // name must have been replaced and not kept in front of .LGP.
    EXPECT_EQ(platform::Utf16ToUtf8(saved->path).substr(platform::Utf16ToUtf8(saved->path).size() - 9), "/Seal.LGP");
    font_info_record info;
    ASSERT_TRUE(ReadFontInfoFile(doc(), saved->path, info));
    const std::string text(reinterpret_cast<const char*>(info.logoText), info.logoTextLength);
    // The file holds the text without the last 0 byte that the logo in memory carries, so one is
    // added before comparing.
    EXPECT_EQ(text + '\0', saved->logo.text) << "the logo text, each line ended by a 0 byte";

    const std::optional<platform::RasterImage> drawn = CreateLogoBitmap(saved->logo, 0);
    ASSERT_TRUE(drawn);
    // Colours are compared here, not pixel values, so the two bitmaps may number their colours
    // differently.
    int differences = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 700; ++x)
            differences += drawn->PixelColour(x, y) != picture.PixelColour(x, y);
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(ShownIds().empty());
}

// Saves the same picture three times: without an ink, with the ink of the set, and with a named
// ink and rotation 4. The document settings change between the saves, so their order matters.
TEST_F(LogoBuilding, InkCataloguePicturesAreDitheredToTheInkAndRotation4IsTheFontMode)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(doc(), false)));
    frame_.ProgramFileFolder = frame_.UserFolder;
    std::ofstream(Path("SHOP.ICF"), std::ios::binary) << "PALETTE = 'SPOT'\n'SIGNAL' CMYK = {0, 64, 64, 0};\n";
    // Left half black, right half a mid grey that a plain cut would drop.
    platform::RasterImage picture;
    ASSERT_EQ(picture.Create(64, 32, 24), platform::kImageSuccess);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            picture.SetPixelValue(x, y, x < 32 ? 0x000000u : 0x808080u);
    picture.SetXResolution(300);
    picture.SetYResolution(300);
    // Counts the printing dots in the columns from the first bound up to but not including the
    // second. A logo that cannot be drawn counts as 0 dots.
    const auto printed = [](const LogoFont& logo, int from, int to) {
        const std::optional<platform::RasterImage> drawn = CreateLogoBitmap(logo, 0);
        int dots = 0;
        for (int y = 0; drawn && y < 32; ++y)
            for (int x = from; x < to; ++x)
                dots += drawn->PixelValue(x, y) == 1;
        return dots;
    };

    std::optional<SavedPrinterLogo> plain = SaveImageAsPrinterLogo(doc(), u"Plain", picture, 64, 32, 0, 0);
    ASSERT_TRUE(plain);
    // Without an ink the picture is simply cut to black and white: the black half prints all 1024
    // dots and the grey half none.
    EXPECT_EQ(printed(plain->logo, 0, 32), 32 * 32);
    EXPECT_EQ(printed(plain->logo, 32, 64), 0);
    EXPECT_TRUE(plain->inkName.empty());

    doc().ColourSettings.colorMode = kColorModeHighlight;
    doc().ResourceNames.set.settings->printerOptions |= 2u;
    // These three names are the fallback for a save that names no ink, and they are joined with
    // periods in the inkName expected below.
    doc().InkCatalog.resourceCatalog = u"shop";
    doc().InkCatalog.resourcePalette = u"Spot";
    doc().InkCatalog.resourceInk = u"Signal";
    std::optional<SavedPrinterLogo> inked = SaveImageAsPrinterLogo(doc(), u"Inked", picture, 64, 32, 0, 0);
    ASSERT_TRUE(inked);
    EXPECT_EQ(inked->inkName, "shop.Spot.Signal") << "no ink given: the set's";
    EXPECT_EQ(printed(inked->logo, 0, 32), 32 * 32);
    const int grey = printed(inked->logo, 32, 64);
    // The half holds 1024 dots, so between 256 and 768 of them must print. The wide range accepts
    // the mid grey without fixing one dither pattern.
    EXPECT_GT(grey, 32 * 32 / 4) << "the grey is dithered";
    EXPECT_LT(grey, 32 * 32 * 3 / 4);
    EXPECT_TRUE(ShownIds().empty());

    // Rotation 4 takes its direction from the page, so the orientation has to be set before the
    // save.
    doc().PageSetup.SetOrientation(3);
    std::optional<SavedPrinterLogo> turned =
        SaveImageAsPrinterLogo(doc(), u"Turned", picture, 64, 32, 4, 0, "shop.Spot.Signal");
    ASSERT_TRUE(turned);
    EXPECT_TRUE(turned->logo.upright) << "an inverse portrait page gives the portrait form";
    EXPECT_TRUE(turned->logo.inverted);
}

TEST_F(LogoBuilding, AnExistingLogoNewerThanThePictureIsReplacedOnlyWhenTheUserSaysSo)
{
    const CString images = GetImagesFolder(doc(), false);
    ASSERT_TRUE(platform::CreateFolders(images));
    const CString lgp = images + u"/Seal.LGP";
    ASSERT_TRUE(platform::WriteFileAtomically(lgp, "old"));
    // The test's times are set relative to the file's own, so it does not depend on the clock.
    const int64_t written = platform::GetFileTimes(lgp)->modified;
    const platform::RasterImage picture = Pattern(40, 20);

    // Queues the answer No for the question expected in the next call.
    host_.answers.push_back({IDNO, false, false});
    // The picture is 10 older than the logo, so the user is asked. After No there is no result,
    // and the .AUX file that a completed save leaves beside the logo is missing.
    EXPECT_FALSE(SaveImageAsPrinterLogo(doc(), u"Seal", picture, 40, 20, 0, written - 10));
    EXPECT_EQ(host_.shown.size(), 1u);
    EXPECT_FALSE(platform::PathExists(images + u"/Seal.AUX"));

    host_.shown.clear();
    // The picture is now the newer one. No answer is queued for this call, and none is needed
    // since no question may appear.
    EXPECT_TRUE(SaveImageAsPrinterLogo(doc(), u"Seal", picture, 40, 20, 0, written + 10));
    EXPECT_TRUE(host_.shown.empty()) << "a logo older than its picture is replaced without asking";
    EXPECT_TRUE(platform::PathExists(images + u"/Seal.AUX"));
}

}  // namespace
