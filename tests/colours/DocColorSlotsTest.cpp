/*
 * Exercises the document's table of colour slots: how slots are made, named, found, reused and
 * refused when the table is full. Slots are addressed by number, and the tests rely on black and
 * white taking slots 0 and 1 so that the next colour gets slot 2. The mode in ColourSettings must
 * be set before colours are added, since it decides the form and the name a slot gets. The last
 * tests cover catalogue and palette names and the way they join into a qualified ink name.
 */
#include <gtest/gtest.h>

#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "core/CoreFixture.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"

namespace {

class DocColorSlots : public CoreFixture {
protected:
    // Goes through the fixed-width name field, so the text can be compared as an ordinary string.
    std::string SlotName(int slot) { return platform::Utf16ToUtf8(platform::FieldText(doc().Colours.colorNames[slot])); }
};

TEST_F(DocColorSlots, NewDocumentReadsBlackAndWhiteBeforeDefaults)
{
    // Slots 0 and 1 read as black and white even before the defaults have been added.
    EXPECT_EQ(GetDocColorValue(doc(), {0}, false), 0u);
    EXPECT_EQ(GetDocColorValue(doc(), {1}, false), 0xFFFFFFu);
    AddDefaultDocColors(doc());
    EXPECT_EQ(doc().Colours.colorCount, 2);
    EXPECT_EQ(SlotName(0), "R000G000B000");
    EXPECT_EQ(SlotName(1), "R255G255B255");
    AddDefaultDocColors(doc());  // once only
    EXPECT_EQ(doc().Colours.colorCount, 2);
}

TEST_F(DocColorSlots, SlotsAreNamedByTheirForm)
{
    AddDefaultDocColors(doc());
    EXPECT_EQ(CreateDocColorSlot(doc(), PackRgb(255, 0, 7), 0, false), 2);
    EXPECT_EQ(CreateDocColorSlot(doc(), PackCmyk(1, 20, 255, 0), 150, true), 3);
    EXPECT_EQ(SlotName(2), "R255G000B007");
    EXPECT_EQ(SlotName(3), "C001M020Y255K000");
    EXPECT_EQ(GetDocColorTint(doc(), 3), 100);  // tint clamped
    EXPECT_EQ(GetDocColorValue(doc(), {3}, true), PackCmyk(1, 20, 255, 0));
    // The stored form is CMYK, so asking with false converts the value on the way out.
    EXPECT_EQ(GetDocColorValue(doc(), {3}, false), CmykToRgb(PackCmyk(1, 20, 255, 0)));
    EXPECT_TRUE(IsDocColorCmyk(doc(), 3));
}

TEST_F(DocColorSlots, FindMatchesFormValueAndTint)
{
    AddDefaultDocColors(doc());
    const int red = CreateDocColorSlot(doc(), 0x0000FF, 0, false);
    const int tinted = CreateDocColorSlot(doc(), 0x0000FF, 50, false);
    EXPECT_EQ(FindDocColor(doc(), 0x0000FF, 0, false), red);
    // Tint -1 settles on the untinted slot, the first of the two with this value.
    EXPECT_EQ(FindDocColor(doc(), 0x0000FF, -1, false), red);
    EXPECT_EQ(FindDocColor(doc(), 0x0000FF, 50, false), tinted);
    EXPECT_EQ(FindDocColor(doc(), 0x0000FF, 0, true), -1);   // not as CMYK
    // The search does not clamp as creation does: a slot made with 150 is stored at 100, so
    // looking for 150 finds nothing.
    EXPECT_EQ(FindDocColor(doc(), 0x0000FF, 150, false), -1);  // stored tints never exceed 100
}

TEST_F(DocColorSlots, FindOrAddInFullColourRenamesAndKeepsBlack)
{
    doc().ColourSettings.colorMode = kColorModeFull;
    ColorReference ref;
    EXPECT_TRUE(FindOrAddDocColor(doc(), false, 0x0000FF, ref, -1, false));
    EXPECT_EQ(doc().Colours.colorCount, 3);  // black and white came first
    EXPECT_EQ(ref.slot, 2);
    EXPECT_EQ(SlotName(2), "R255G000B000");
    // A name of its own shows whether a later find leaves the black slot's name alone.
    platform::CopyToField(doc().Colours.colorNames[0], u"INK BLACK");
    // Returns false here, where black is already in slot 0, and still sets the reference to it.
    EXPECT_FALSE(FindOrAddDocColor(doc(), false, 0, ref, -1, false));
    EXPECT_EQ(ref.slot, 0);
    EXPECT_EQ(SlotName(0), "INK BLACK");
    EXPECT_TRUE(FindOrAddDocColor(doc(), false, 0x0000FF, ref, 30, false));
    EXPECT_EQ(ref.slot, 3);  // a tint makes another slot
    EXPECT_EQ(GetDocColorTint(doc(), 3), 30);
}

TEST_F(DocColorSlots, FullTableRefusesTheNextSlotAndLeavesOthersAlone)
{
    AddDefaultDocColors(doc());
    // Fills slots 2 to 255 with red equal to the slot number, so a slot can be recognised by its
    // colour.
    for (uint32_t i = 2; i < 256; ++i)
        ASSERT_EQ(CreateDocColorSlot(doc(), PackRgb(i, 0, 0), 0, false), static_cast<int>(i));
    // With 256 slots taken, creation returns -1 and shows one message.
    EXPECT_EQ(CreateDocColorSlot(doc(), 0x00FF00, 0, false), -1);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{7011});
    EXPECT_NE(host_.shown.back().text.find(u"maximum 256"), CString::npos);

    ColorReference ref;
    // A full table still gives a usable reference: (250, 10, 0) differs from slot 250 by just 10
    // in green. The call returns true although no slot was added.
    EXPECT_TRUE(FindOrAddDocColor(doc(), false, PackRgb(250, 10, 0), ref, 40, false));
    EXPECT_EQ(ref.slot, 250);  // the nearest colour
    EXPECT_EQ(GetDocColorValue(doc(), {0}, false), 0u);
    EXPECT_EQ(GetDocColorValue(doc(), {250}, false), PackRgb(250, 0, 0));
    // The requested tint of 40 is not written into the borrowed slot, whose other users would
    // change with it.
    EXPECT_EQ(GetDocColorTint(doc(), 250), 0);
}

TEST_F(DocColorSlots, HighlightSlotsAreRgbAndNamedAfterInks)
{
    doc().ColourSettings.colorMode = kColorModeHighlight;
    platform::CopyToField(doc().ColourSettings.defaultCatalog, u"PMS");
    EXPECT_EQ(CreateDocColorSlot(doc(), 0, 0, false), 0);
    EXPECT_EQ(CreateDocColorSlot(doc(), 0xFFFFFF, 0, false), 1);
    // Highlight mode stores RGB even for a CMYK request: full magenta and yellow become 0x0000FF,
    // and the slot is named RED.
    EXPECT_EQ(CreateDocColorSlot(doc(), PackCmyk(0, 255, 255, 0), 0, true), 2);
    EXPECT_EQ(SlotName(0), "BLACK");
    EXPECT_EQ(SlotName(1), "WHITE");
    EXPECT_EQ(SlotName(2), "RED");
    EXPECT_FALSE(IsDocColorCmyk(doc(), 2));
    EXPECT_EQ(GetDocColorValue(doc(), {2}, true), 0x0000FFu);  // converted, not reinterpreted
    EXPECT_EQ(doc().Colours.catalogCount, 1);                  // one entry for all three
    // Catalogue positions count from 1, so the single shared entry has index 1.
    EXPECT_EQ(doc().Colours.catalogIndex[2], 1);
}

TEST_F(DocColorSlots, SlotTestsOutsideTheTable)
{
    CreateDocColorSlot(doc(), kCmykBlack, 0, true);
    CreateDocColorSlot(doc(), kCmykWhite, 0, true);
    // Black and white made from CMYK values are not reported as CMYK slots.
    EXPECT_FALSE(IsDocColorCmyk(doc(), 0));
    EXPECT_FALSE(IsDocColorCmyk(doc(), 1));
    EXPECT_TRUE(IsDocColorWhite(doc(), 1));
    EXPECT_FALSE(IsDocColorWhite(doc(), 300));
    // Starting at 7 proves that the call itself writes the zeros for a slot outside the table.
    int tint = 7, attribute = 7;
    EXPECT_EQ(GetDocColorSlotValue(doc(), 300, tint, attribute), 0);
    EXPECT_EQ(tint, 0);
    EXPECT_EQ(attribute, 0);
}

TEST_F(DocColorSlots, QualifiedInkNames)
{
    const int ink = CreateDocColorSlot(doc(), 0x0000FF, 50, false);
    platform::CopyToField(doc().Colours.colorNames[ink], u"INK");
    // The tint suffix appears when neither a catalogue nor a palette is given; with either of them
    // the name goes without it.
    EXPECT_EQ(FormatInkQualifiedName(doc(), ink, u"", u""), u"INKC050");
    // An empty palette keeps its place between two dots, while a missing catalogue drops its dot
    // as well.
    EXPECT_EQ(FormatInkQualifiedName(doc(), ink, u"CAT", u""), u"CAT..INK");
    EXPECT_EQ(FormatInkQualifiedName(doc(), ink, u"", u"PAL"), u"PAL.INK");
    ColorReference ref;
    AddPaletteName(doc(), u"OWN", ref, ink);
    // A palette name attached to the slot takes precedence over the one passed in.
    EXPECT_EQ(FormatInkQualifiedName(doc(), ink, u"CAT", u"PAL"), u"CAT.OWN.INK");
    EXPECT_EQ(ComposeInkQualifiedName(u"CAT", u"", u"INK"), u"CAT..INK");
    EXPECT_EQ(ComposeInkQualifiedName(u"", u"PAL", u"INK"), u"PAL.INK");
    EXPECT_EQ(ComposeInkQualifiedName(u"", u"", u"INK"), u"INK");
}

TEST_F(DocColorSlots, NameListsHoldThirtyOneNames)
{
    ColorReference ref;
    for (int i = 1; i <= 31; ++i)
        AddCatalogName(doc(), u"C" + platform::Utf8ToUtf16(std::to_string(i)), ref, 0);
    // The reference counts from 0 and the slot's index from 1, so the 31st name is 30 in one and
    // 31 in the other.
    EXPECT_EQ(ref.catalog, 30);
    EXPECT_EQ(doc().Colours.catalogIndex[0], 31);
    // A name beyond the 31st is turned down with a message, and the count stays as it was.
    AddCatalogName(doc(), u"EXTRA", ref, 0);
    EXPECT_EQ(doc().Colours.catalogCount, 31);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{7013});
    EXPECT_EQ(FindNameInList(&doc().Colours.catalogNames[0][0], kCatalogNameChars, 32, u"C5"), 5);
    // The lookup is case-sensitive, so "c5" does not find "C5".
    EXPECT_EQ(FindNameInList(&doc().Colours.catalogNames[0][0], kCatalogNameChars, 32, u"c5"), -1);
}

}  // namespace
