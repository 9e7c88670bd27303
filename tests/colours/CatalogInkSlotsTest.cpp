// Colour slots made again from the qualified ink names a design file keeps.

#include <gtest/gtest.h>

#include "colours/CatalogInkSlots.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "core/CoreFixture.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

// Adds nothing to CoreFixture; it names the suite and gives the tests the fixture's document.
class CatalogInkSlots : public CoreFixture {};

// What a written slot reads back as: a colour name carries its value, its
// form and its tint.
TEST_F(CatalogInkSlots, AColourNameGivesTheSlotItsValueFormAndTint)
{
    struct Case {
        const char16_t* stored;
        uint32_t value;
        bool cmyk;
        int tint;
        const char* name;
    };
    // A "C" group after the colour is the tint: in "C010M020Y030K040C075" the first C is cyan 10
    // and the last is tint 75. The tint is split off from the stored name, WHITE is kept under its
    // RGB name, and short numbers are padded to three digits.
    const Case cases[] = {
        {u"R255G128B000", PackRgb(255, 128, 0), false, 0, "R255G128B000"},
        {u"R255G128B000C050", PackRgb(255, 128, 0), false, 50, "R255G128B000"},
        {u"C000M128Y255K000", PackCmyk(0, 128, 255, 0), true, 0, "C000M128Y255K000"},
        {u"C010M020Y030K040C075", PackCmyk(10, 20, 30, 40), true, 75, "C010M020Y030K040"},
        {u"WHITE", kRgbWhite, false, 0, "R255G255B255"},
        {u"R1G2B3", PackRgb(1, 2, 3), false, 0, "R001G002B003"},
    };
    for (const Case& c : cases) {
        // Empties the table between cases, so that the name added next lands in slot 0 every time.
        ResetCatalogInkSlots(doc());
        // A slot left over from an earlier table holds another colour.
        doc().Colours.rgbValue[0] = 0x123456;
        const int slot = AddCatalogInkSlot(doc(), c.stored);
        const std::string stored = platform::Utf16ToUtf8(c.stored);
        ASSERT_EQ(slot, 0) << stored;
        // With true, a CMYK slot gives its own bytes unconverted while an RGB slot still gives its
        // RGB value, so one call serves both kinds of case.
        EXPECT_EQ(GetDocColorValue(doc(), {0}, true), c.value) << stored;
        EXPECT_EQ(ColorMaskBit(doc().Colours.cmykDefined, 0), c.cmyk) << stored;
        EXPECT_EQ(GetDocColorTint(doc(), 0), c.tint) << stored;
        EXPECT_EQ(platform::Utf16ToUtf8(platform::FieldText(doc().Colours.colorNames[0])), c.name) << stored;
    }
}

TEST_F(CatalogInkSlots, AWrittenTableReadsBackTheSameColours)
{
    doc().ColourSettings.colorMode = kColorModeFull;
    ColorReference orange, cyan;
    FindOrAddDocColor(doc(), false, PackRgb(255, 128, 0), orange, 40, false);
    FindOrAddDocColor(doc(), false, PackCmyk(200, 0, 0, 0), cyan, 0, true);
    std::vector<CString> written;
    for (int slot = 0; slot < doc().Colours.colorCount; ++slot)
        written.push_back(FormatInkQualifiedName(doc(), slot, u"", u""));
    // A full copy, taken before the table is blanked; whatever matches it later was rebuilt from
    // the names alone.
    const doc_color_table before = doc().Colours;
    doc().Colours = doc_color_table{};
    ResetCatalogInkSlots(doc());
    // Adding the names in slot order gives each colour its old slot number, which keeps references
    // made before the wipe usable.
    for (const CString& name : written)
        AddCatalogInkSlot(doc(), name);
    ASSERT_EQ(doc().Colours.colorCount, before.colorCount);
    for (int slot = 0; slot < before.colorCount; ++slot) {
        EXPECT_EQ(doc().Colours.rgbValue[slot], before.rgbValue[slot]) << slot;
        EXPECT_EQ(doc().Colours.cmykValue[slot], before.cmykValue[slot]) << slot;
        EXPECT_EQ(doc().Colours.tint[slot], before.tint[slot]) << slot;
        EXPECT_EQ(ColorMaskBit(doc().Colours.cmykDefined, slot), ColorMaskBit(before.cmykDefined, slot)) << slot;
    }
    EXPECT_EQ(GetDocColorValue(doc(), orange, false), PackRgb(255, 128, 0));
    // The tint travelled inside the name, as a C040 suffix.
    EXPECT_EQ(GetDocColorTint(doc(), orange.slot), 40);
    EXPECT_EQ(GetDocColorValue(doc(), cyan, true), PackCmyk(200, 0, 0, 0));
}

TEST_F(CatalogInkSlots, AnInkOfNoCatalogueReadsBlack)
{
    ResetCatalogInkSlots(doc());
    const int slot = AddCatalogInkSlot(doc(), u"SPOT ORANGE");
    EXPECT_EQ(GetDocColorValue(doc(), {static_cast<uint8_t>(slot)}, false), 0u);
    // The ink still gets a slot, and its value reads 0 like real black. The unset rgbDefined bit
    // is what tells the two apart.
    EXPECT_FALSE(ColorMaskBit(doc().Colours.rgbDefined, slot));
}

}  // namespace
