// Spot inks from ink catalogue files: the colour forms, palettes and their
// cache, colour names that need no file, and the damaged file.

#include <gtest/gtest.h>

#include <fstream>

#include "colours/ColourConversions.h"
#include "model/DefaultInkColour.h"
#include "colours/IcfReader.h"
#include "colours/InkCatalogs.h"
#include "core/CoreFixture.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

// Besides the colour forms this text exercises the syntax: both quote characters, both line ends,
// numbers parted by commas or blanks, two names for one ink, and an ink that stands before the
// first PALETTE line and so belongs to the palette with an empty name.
const char kSpotCatalog[] =
    "/* spot inks */\r\n"
    "'PLAIN' GRAY = 1;\n"
    "PALETTE = \"SPOT\"\n"
    "\"RED\", 'VIVID RED' HRGB = {0, 60, 0, 0} PCLRGB = {255 0 0};\n"
    "\"HALF\" RGB = {0.5, 0, 0};\n"
    "\"WHITE INK\" RGB = {1, 1, 1};\n"
    "\"GREY\" GRAY = 0.25;\n"
    "\"PROCESS\" CMYK = {0, 64, 64, 0};\n"
    "\"lower\" GRAY = 1;\n"
    "\"LOWER\" GRAY = 0.5;\n"
    "\"BLACK\" GRAY = 1;\n"
    "PALETTE = 'OTHER'\n"
    "\"KEY\" CMYK = {0,0,0,64};\n"
    "\"ROSE\" PATTERN = {FF FF FF FF FF FF FF FF}, {0 0 0 0 0 0 0 0} GRAY = 0.3;\n";

// Gives each test a fresh document in highlight colour mode and a DFAULT.ICF to look in. Tests
// that need other catalogues write them beside it.
class InkCatalogs : public CoreFixture {
protected:
    InkCatalogs()
    {
        // Catalogues are looked up in the program file folder, so it is pointed at the user
        // folder, where the tests' own files take the place of installed ones.
        frame_.ProgramFileFolder = frame_.UserFolder;
        // The mode decides which form of an ink is used, and GetInkCatalogNames gives empty names
        // in full colour mode, so most expectations below depend on this line.
        doc().ColourSettings.colorMode = kColorModeHighlight;
        Write("DFAULT.ICF", kSpotCatalog);
    }

    void Write(const std::string& name, const std::string& text)
    {
        // Binary mode keeps the mixed line ends as written. The temporary stream closes at the end
        // of the statement, so the file is complete before a lookup reads it.
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    uint32_t Screen(const char16_t* ink, const char16_t* palette = u"SPOT")
    {
        return InkColorToRgb(doc(), u"DFAULT", palette, ink);
    }
};

TEST_F(InkCatalogs, EachColourFormShowsOnTheScreen)
{
    struct Case {
        const char16_t* ink;
        uint32_t rgb;
    };
    // RGB and GRAY round differently: 0.5 of 255 is 127.5, which gives 128 for HALF but 127 for
    // LOWER. CMYK parts run to 64, so {0, 64, 64, 0} is full red. The 60 in RED's HRGB takes 60
    // percent from green and blue: 255 x 0.4 = 102.
    const Case cases[] = {
        {u"HALF", PackRgb(128, 0, 0)},     {u"WHITE INK", PackRgb(255, 255, 255)},
        {u"GREY", PackRgb(191, 191, 191)}, {u"PROCESS", PackRgb(255, 0, 0)},
        {u"RED", PackRgb(255, 102, 102)},  // HRGB in highlight documents, before PCLRGB
        {u"vivid red", PackRgb(255, 102, 102)},
        {u"LOWER", PackRgb(127, 127, 127)},  // "lower" is never found
    };
    for (const Case& c : cases)
        EXPECT_EQ(Screen(c.ink), c.rgb) << platform::Utf16ToUtf8(c.ink);
    // The mode is changed after RED has been looked up, so the form must be chosen again at each
    // request and not remembered with the ink.
    doc().ColourSettings.colorMode = kColorModeFull;
    EXPECT_EQ(Screen(u"RED"), PackRgb(255, 0, 0)) << "PCLRGB outside highlight documents";
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(InkCatalogs, LookupsGiveThePackedValueAndTheForms)
{
    // Catalogue, palette and ink are given in small letters here and still match the capitals in
    // the file.
    InkLookup found = LoadInkCatalog(doc(), u"dfault", u"spot", u"process", false);
    EXPECT_EQ(found.value, PackCmyk(0, 64, 64, 0));
    EXPECT_EQ(found.flags, kInkCmyk);
    // The flags add up over the forms of one definition: ROSE has a pattern and a grey, so both
    // show, and the pattern's first byte is kept beside them.
    found = LoadInkCatalog(doc(), u"DFAULT", u"OTHER", u"ROSE", false);
    EXPECT_EQ(found.flags, kInkPattern | kInkUniformPattern | kInkGray);
    EXPECT_EQ(found.definition.pattern[0], 0xFF);
    // The palette without a name comes first in the file.
    found = LoadInkCatalog(doc(), u"DFAULT", u"", u"PLAIN", false);
    EXPECT_EQ(found.flags, kInkGray);
    // Black packs to 0, so a missing ink needs a value of its own here. LoadInkCatalog gives 0 for
    // a missing ink, which its value alone cannot tell from black.
    EXPECT_EQ(InkValueByName(doc(), u"DFAULT", u"SPOT", u"NOWHERE"), 0x80000000u);
    EXPECT_EQ(InkValueByName(doc(), u"DFAULT", u"SPOT", u"BLACK"), 0u) << "black is defined";
}

TEST_F(InkCatalogs, MissingInksPalettesAndFilesAreReported)
{
    EXPECT_EQ(LoadInkCatalog(doc(), u"DFAULT", u"SPOT", u"NOWHERE", false).value, 0u);
    EXPECT_EQ(LoadInkCatalog(doc(), u"DFAULT", u"NONE", u"RED", false).value, 0u);
    EXPECT_EQ(LoadInkCatalog(doc(), u"GONE", u"SPOT", u"RED", false).value, 0u);
    // Three failed lookups leave four messages, so one of them reports twice. The order of the ids
    // is part of the check.
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{7023, 7024, 7023, 10010}));
    // The last argument silences the report of a missing ink. It does not silence everything: the
    // cache test below passes true and still gets 7022 and 7024.
    LoadInkCatalog(doc(), u"DFAULT", u"SPOT", u"NOWHERE", true);
    EXPECT_EQ(ShownIds().size(), 4u) << "quiet";
}

TEST_F(InkCatalogs, ADamagedCatalogueNamesItsLine)
{
    Write("BROKEN.ICF", "PALETTE = 'P'\n\"A\" GRAY = 1;\n\n\"B\" CMYK = 5;\n\"C\" GRAY = 0;\n");
    EXPECT_EQ(LoadInkCatalog(doc(), u"BROKEN", u"P", u"C", false).value, 0u);
    // Stops the test here if nothing was reported, since front() on an empty container is
    // undefined.
    ASSERT_FALSE(host_.shown.empty());
    EXPECT_EQ(ShownIds().front(), 7022u);
    EXPECT_NE(platform::Utf16ToUtf8(host_.shown.front().text).find("BROKEN.ICF in error at line 4"), std::string::npos)
        << platform::Utf16ToUtf8(host_.shown.front().text);
}

TEST_F(InkCatalogs, TheSecondLookupInAPaletteFindsItThroughTheCache)
{
    // This first lookup reads from the start of the text and leaves the place of palette SPOT in
    // the cache for the next one.
    EXPECT_EQ(LoadInkCatalog(doc(), u"DFAULT", u"SPOT", u"HALF", false).flags, kInkRgb);
    // Spoil the text before the palette: only a cached seek still finds it.
    doc().InkCatalog.text.replace(0, 2, "!!");
    // The two characters replaced were the opening of the comment, so reading from the start now
    // fails. The replacement has the same length, which keeps the cached place valid, and GREY is
    // found from there.
    EXPECT_EQ(LoadInkCatalog(doc(), u"DFAULT", u"SPOT", u"GREY", false).flags, kInkGray);
    EXPECT_TRUE(ShownIds().empty());
    // OTHER has not been looked up before, so it has no cached place. The search starts at the
    // spoiled beginning and reports both the damage and the missing palette.
    EXPECT_EQ(LoadInkCatalog(doc(), u"DFAULT", u"OTHER", u"KEY", true).value, 0u);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{7022, 7024}));
}

TEST_F(InkCatalogs, ColourNamesNeedNoFile)
{
    // With a folder that does not exist, an attempt to open a catalogue would fail and be
    // reported; the empty message list at the end shows that none was made.
    frame_.ProgramFileFolder = u"/nowhere/";
    // Each letter is followed by three decimal digits. The trailing C050 is a tint of 50, which
    // goes into the definition and leaves the packed value at plain 255, 0, 0.
    InkLookup named = LoadInkCatalog(doc(), u"", u"", u"R255G000B000C050", false);
    EXPECT_EQ(named.value, PackRgb(255, 0, 0));
    EXPECT_EQ(named.flags, 0x0011);
    named = LoadInkCatalog(doc(), u"", u"", u"C000M064Y064K000", false);
    EXPECT_EQ(named.value, PackCmyk(0, 64, 64, 0));
    EXPECT_EQ(named.flags, 0x0211);
    // The packed value keeps the 64 of the name, while the definition's own field holds a quarter
    // of it, 16, so the two must not be mixed.
    EXPECT_EQ(named.definition.cmyk[1], 16);
    const auto tinted = ParseColorDefinition(doc(), u"R255G000B000C050");
    ASSERT_TRUE(tinted);
    EXPECT_EQ(tinted->tint, 50);
    EXPECT_TRUE(ParseColorDefinition(doc(), u"BLACK"));
    // BLACK is a built-in name until this option is set; from then on it has to come from a
    // catalogue, as RED does.
    doc().InkCatalog.highlightOption = true;
    EXPECT_FALSE(ParseColorDefinition(doc(), u"BLACK")) << "a catalogue ink with HIGHLIGHT";
    EXPECT_FALSE(ParseColorDefinition(doc(), u"RED"));
    EXPECT_TRUE(LooksLikeColorName(u"r255g000b000"));
    EXPECT_TRUE(LooksLikeColorName(u"C000M064Y064K000"));
    // One digit for green and blue is not enough: three are needed after each letter.
    EXPECT_FALSE(LooksLikeColorName(u"R255G0B0"));
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(InkCatalogs, ClassificationOfDefinitions)
{
    struct Case {
        const char* text;
        InkClass expected;
    };
    // The flags are not simple opposites: GRAY = 0 is both basic and empty, while white as PCLRGB
    // is only empty. A pattern outweighs the colour beside it: all zeros make GRAY = 0 lose its
    // basic flag, and all FF give the same answer with a CMYK mix as with no colour.
    const Case cases[] = {
        {"'A' GRAY = 1;", {true, true, false}},
        {"'A' GRAY = 0;", {true, false, true}},
        {"'A' GRAY = 0.5;", {false, false, false}},
        {"'A' PCLRGB = {0, 255, 0};", {true, false, false}},
        {"'A' PCLRGB = {255, 255, 255};", {false, false, true}},
        {"'A' CMYK = {64, 0, 0, 0};", {true, false, false}},
        {"'A' CMYK = {64, 64, 0, 0};", {false, false, false}},
        {"'A' CMYK = {0, 0, 0, 64};", {true, true, false}},
        {"'A' HRGB = {0, 100, 0, 0};", {true, false, false}},
        {"'A' HRGB = {100, 0, 0, 0};", {true, true, false}},
        {"'A' YES = {1, 2, 3, 4};", {true, true, false}},
        {"'A' PATTERN = {0 0 0 0 0 0 0 0} GRAY = 0;", {false, false, true}},
        {"'A' PATTERN = {FF FF FF FF FF FF FF FF} CMYK = {10, 10, 0, 0};", {true, false, false}},
        {"'A' PATTERN = {FF FF FF FF FF FF FF FF};", {true, false, false}},
    };
    for (const Case& c : cases) {
        // A named string stays alive for as long as the reader works on it; c.text is only a
        // pointer to characters.
        const std::string text = c.text;
        IcfReader reader(text);
        ink_definition definition;
        ASSERT_EQ(reader.Next(definition), IcfStatement::Definition) << c.text;
        const InkClass got = ClassifyInkDefinition(definition);
        EXPECT_EQ(got.basic, c.expected.basic) << c.text;
        EXPECT_EQ(got.full, c.expected.full) << c.text;
        EXPECT_EQ(got.empty, c.expected.empty) << c.text;
    }
}

TEST_F(InkCatalogs, HcmykNumbersAreReadUnscrambled)
{
    // The scrambling depends on the position as well as the number, so each part is scrambled with
    // its own index. The reader must undo it by position to get 64 back at index 1.
    const std::string text = "'H' HCMYK = {" + std::to_string(ScrambleHcmyk(0, 0)) + ", " +
                             std::to_string(ScrambleHcmyk(1, 64)) + ", " + std::to_string(ScrambleHcmyk(2, 64)) +
                             ", " + std::to_string(ScrambleHcmyk(3, 0)) + "};";
    IcfReader reader(text);
    ink_definition definition;
    ASSERT_EQ(reader.Next(definition), IcfStatement::Definition);
    EXPECT_EQ(definition.hcmyk[1], 64);
    EXPECT_EQ(definition.hcmyk[3], 0);
    EXPECT_EQ(definition.flags, kInkHcmyk);
}

TEST_F(InkCatalogs, BlackAndHighlightInksOfThePaletteAndTheDefaultInk)
{
    Write("PRESS.ICF", "PALETTE = 'P'\n'INK' CMYK = {0,0,0,64};\n'SIGNAL' PCLRGB = {0,0,255};\n'PAPER' GRAY = 0;\n");
    platform::CopyToField(doc().Colours.catalogNames[0], std::u16string_view(u"PRESS"));
    platform::CopyToField(doc().Colours.paletteNames[0], std::u16string_view(u"P"));
    doc().ColourSettings.catalogGiven = 1;
    doc().ColourSettings.paletteGiven = 1;
    // INK is full black, so it is the black ink. For the highlight ink it is passed over, as is
    // the empty PAPER, which leaves SIGNAL.
    EXPECT_EQ(FindBlackInkName(doc()).value_or(u"none"), u"INK");
    EXPECT_EQ(PickHighlightInkName(doc(), u"PRESS", u"P"), u"SIGNAL");

    // The default ink of OMR fields: "RED" when the catalogue has it.
    platform::CopyToField(doc().ColourSettings.defaultCatalog, std::u16string_view(u"DFAULT"));
    platform::CopyToField(doc().ColourSettings.defaultPalette, std::u16string_view(u"SPOT"));
    // The call also stores the name and the set mark in the document, which the next two lines
    // check. The fallback 1 differs from the expected colour, so an empty result fails.
    EXPECT_EQ(GetDocDefaultInkRgb(doc()).value_or(1), PackRgb(255, 102, 102));
    EXPECT_EQ(platform::FieldText(doc().ColourSettings.defaultInk), u"RED");
    EXPECT_TRUE(doc().ColourSettings.defaultInkSet);
}

TEST_F(InkCatalogs, TheDocumentsInkNamesComeFromItsDefaultsThenTheResourceSet)
{
    Write("PRESS.ICF", "PALETTE = 'P'\n'INK' CMYK = {0,0,0,64};\n'SIGNAL' PCLRGB = {0,0,255};\n");
    struct Case {
        const char16_t* own[3];       // the document's default catalogue, palette, ink
        const char16_t* resource[3];  // what the resource set gives
        const char16_t* expected[3];
    };
    // The document's own name wins over the resource set's, part by part: in the last case palette
    // SPOT is its own and catalogue PRESS is not. An ink named by neither is the palette's
    // highlight ink, SIGNAL for P, or RED when the catalogue lacks the palette.
    const Case cases[] = {
        {{u"", u"", u""}, {u"", u"", u""}, {u"DFAULT", u"DFAULT", u"RED"}},  // no palette DFAULT: "RED"
        {{u"", u"", u""}, {u"PRESS", u"P", u""}, {u"PRESS", u"P", u"SIGNAL"}},
        {{u"", u"", u""}, {u"PRESS", u"P", u"INK"}, {u"PRESS", u"P", u"INK"}},
        {{u"DFAULT", u"SPOT", u"HALF"}, {u"PRESS", u"P", u"INK"}, {u"DFAULT", u"SPOT", u"HALF"}},
        {{u"", u"SPOT", u""}, {u"PRESS", u"", u""}, {u"PRESS", u"SPOT", u"RED"}},
    };
    // All six names are written in every round, empty ones too, so nothing carries over from the
    // case before.
    for (const Case& c : cases) {
        DocumentColourSettings& settings = doc().ColourSettings;
        platform::CopyToField(settings.defaultCatalog, std::u16string_view(c.own[0]));
        platform::CopyToField(settings.defaultPalette, std::u16string_view(c.own[1]));
        platform::CopyToField(settings.defaultInk, std::u16string_view(c.own[2]));
        doc().InkCatalog.resourceCatalog = c.resource[0];
        doc().InkCatalog.resourcePalette = c.resource[1];
        doc().InkCatalog.resourceInk = c.resource[2];
        const InkCatalogNames names = GetInkCatalogNames(doc());
        const std::string label = platform::Utf16ToUtf8(c.expected[0]) + "." + platform::Utf16ToUtf8(c.expected[2]);
        EXPECT_EQ(names.catalog, c.expected[0]) << label;
        EXPECT_EQ(names.palette, c.expected[1]) << label;
        EXPECT_EQ(names.ink, c.expected[2]) << label;
    }
    // The names of the last case are still set here, so the empty answer comes from the mode
    // alone.
    doc().ColourSettings.colorMode = kColorModeFull;
    const InkCatalogNames none = GetInkCatalogNames(doc());
    EXPECT_TRUE(none.catalog.empty() && none.palette.empty() && none.ink.empty());
}

}  // namespace
