/*
 * Registers palette and ink catalogue names on a fresh document and checks three effects: the
 * stored name, the current index and the message ids shown. ShownIds() accumulates over a test, so
 * later checks look at its size or its last entry.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "model/InkNames.h"
#include "model/ModelFixture.h"
#include "platform/text/FixedField.h"

namespace {

class InkNames : public ModelFixture {};

TEST_F(InkNames, PaletteNamesAreFoundOrAddedUpToTheLimit)
{
    RegisterPaletteName(Doc(), u"SPOT");
    RegisterPaletteName(Doc(), u"PROCESS");
    EXPECT_EQ(Doc().ColourSettings.currentPalette, 2);
    RegisterPaletteName(Doc(), u"SPOT");
    EXPECT_EQ(Doc().ColourSettings.currentPalette, 1);
    EXPECT_EQ(platform::FieldText(Doc().ColourSettings.defaultPalette), u"SPOT");

    // A name with a dot is refused with message 7010, and the current palette stays at 1.
    RegisterPaletteName(Doc(), u"A.B");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{7010});
    EXPECT_EQ(Doc().ColourSettings.currentPalette, 1);

    // Two names are in already, so these 29, from PD on, fill the table to 31 without a further
    // message.
    for (int i = 3; i <= 31; ++i)
        RegisterPaletteName(Doc(), u"P" + std::u16string(1, static_cast<char16_t>(u'A' + i)));
    EXPECT_EQ(ShownIds().size(), 1u);
    RegisterPaletteName(Doc(), u"ONEMORE");
    EXPECT_EQ(ShownIds().back(), 7012u);
    EXPECT_EQ(Doc().Colours.paletteCount, 31);
}

TEST_F(InkNames, CatalogueNamesKeepCapitalsDigitsAndSixCharacters)
{
    Doc().Options64 |= 1u << 18;  // no catalogue file check
    RegisterInkCatalogueName(Doc(), u"ab-c1");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{7017});
    // The hyphen is dropped and the letters raised, so ab-c1 is kept as ABC1, in entry 1.
    EXPECT_EQ(platform::FieldText(Doc().Colours.catalogNames[1]), u"ABC1");
    RegisterInkCatalogueName(Doc(), u"abcdefgh");
    EXPECT_EQ(ShownIds().back(), 7018u);
    EXPECT_EQ(platform::FieldText(Doc().Colours.catalogNames[2]), u"ABCDEF");
    RegisterInkCatalogueName(Doc(), u"ABC1");
    EXPECT_EQ(Doc().ColourSettings.currentCatalog, 1);
    EXPECT_EQ(platform::FieldText(Doc().ColourSettings.defaultCatalog), u"ABC1");
}

// A catalogue whose file the program folder lacks is named in an error and
// registered all the same; the placement option's bit 18 skips the check.
TEST_F(InkNames, MissingCatalogueFileIsReportedAndTheNameRegistered)
{
    frame_.ProgramFileFolder = platform::FromOsPath(folder_.string() + "/");
    // The file is named Pms.icf and the name given is PMS, so letter case must not matter to the
    // check.
    std::ofstream(Path("Pms.icf")) << "\n";
    RegisterInkCatalogueName(Doc(), u"PMS");
    EXPECT_TRUE(ShownIds().empty());

    RegisterInkCatalogueName(Doc(), u"NOFILE");
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{10010});
    EXPECT_EQ(platform::FieldText(Doc().Colours.catalogNames[2]), u"NOFILE");
    EXPECT_EQ(Doc().ColourSettings.currentCatalog, 2);

    Doc().Options64 |= 1u << 18;
    RegisterInkCatalogueName(Doc(), u"OTHER");
    EXPECT_EQ(ShownIds().size(), 1u);
}

}  // namespace
