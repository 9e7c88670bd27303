// Saving a design file writes a colour table of the slots in use.

#include <gtest/gtest.h>

#include "colours/CatalogInkSlots.h"
#include "model/DocColorSlots.h"
#include "platform/text/FixedField.h"
#include "platform/text/Utf.h"
#include "files/DesignFileFixture.h"

namespace {

class DesignFileColours : public DesignFileFixture {};

TEST_F(DesignFileColours, SlotsNoObjectUsesAreNotWritten)
{
    // The default colours take slots 0 and 1, so the two slots created next are 2 and 3.
    AddDefaultDocColors(Doc());
    CreateDocColorSlot(Doc(), 0x0000FF, 0, false);                   // 2, unused
    const int green = CreateDocColorSlot(Doc(), 0x00FF00, 0, false);  // 3
    CFormBox* box = AddSizedBox(Doc());
    box->lineColour.slot = static_cast<uint8_t>(green);

    // Bytes() runs the save, and the save itself drops the unused slot from the open document. It
    // therefore has to come before the checks on Doc().
    const std::string saved = Bytes(Doc());
    EXPECT_EQ(Doc().Colours.colorCount, 3);
    // With slot 2 gone green moves down from 3 to 2, and the box's reference is renumbered along
    // with it. Without that the box would point past the three colours left.
    EXPECT_EQ(box->lineColour.slot, 2);

    auto opened = FreshDoc();
    EXPECT_EQ(Read(*opened, saved), 0u);
    EXPECT_EQ(opened->Colours.colorCount, 3);
    ASSERT_EQ(opened->ListOf<CFormBox>().GetCount(), 1);
    EXPECT_EQ(opened->ListOf<CFormBox>().GetHead()->lineColour.slot, 2);
}

// A form read into a fresh document shows its colours, not black.
TEST_F(DesignFileColours, ColoursComeBackWithTheirValues)
{
    AddDefaultDocColors(Doc());
    const int blue = CreateDocColorSlot(Doc(), 0x960000, 0, false);
    // The last argument tells a four-part colour from a three-part one, and the value has to be
    // read back below with the same choice.
    const int cmyk = CreateDocColorSlot(Doc(), 0x0A141E28, 0, true);
    CFormBox* box = AddSizedBox(Doc());
    box->lineColour.slot = static_cast<uint8_t>(blue);
    box->fillColour.slot = static_cast<uint8_t>(cmyk);
    box->filled = 1;

    const std::string saved = Bytes(Doc());
    auto opened = FreshDoc();
    ASSERT_EQ(Read(*opened, saved), 0u);
    ASSERT_EQ(opened->ListOf<CFormBox>().GetCount(), 1);
    const CFormBox& read = *opened->ListOf<CFormBox>().GetHead();
    EXPECT_EQ(GetDocColorValue(*opened, read.lineColour, false), 0x960000u);
    EXPECT_EQ(GetDocColorValue(*opened, read.fillColour, true), 0x0A141E28u);
}

// A tinted ink keeps its tint through the file, whether it is named with a
// catalogue, a palette or alone; a colour name keeps its own.
TEST_F(DesignFileColours, TintedInksKeepTheirTint)
{
    struct Ink {
        const char16_t* name;
        uint8_t tint;
        // Null where the name of the opened slot is not compared, only its tint.
        const char16_t* inkAfter;
    };
    // Only the last part of a dotted name comes back as the ink's name, with or without a
    // catalogue or palette in front. Digits after a final C can be a tint, as in C050 for 50, but
    // the 200 of INKC200 is above 100 and stays part of the name.
    const Ink inks[] = {
        {u"HILITE.REDS.WARM RED", 40, u"WARM RED"},
        {u"REDS.COOL RED", 25, u"COOL RED"},
        {u"HILITE..BLUE", 100, u"BLUE"},
        {u"SPOT", 60, u"SPOT"},
        {u"HILITE.REDS.INKC200", 10, u"INKC200"},  // not a tint: above 100
        {u"R255G128B000C050", 50, nullptr},
    };
    ResetCatalogInkSlots(Doc());
    for (const Ink& ink : inks) {
        const int slot = AddCatalogInkSlot(Doc(), ink.name);
        // A negative slot would index outside the tint table on the next line, so the test stops
        // here instead.
        ASSERT_GE(slot, 0);
        Doc().Colours.tint[slot] = ink.tint;
        CFormBox* box = AddSizedBox(Doc());
        box->lineColour.slot = static_cast<uint8_t>(slot);
    }

    auto opened = FreshDoc();
    EXPECT_EQ(Read(*opened, Bytes(Doc())), 0u);
    // The loop below takes one row of the table for each box, so a differing count must stop the
    // test before it reads past the end.
    ASSERT_EQ(opened->ListOf<CFormBox>().GetCount(), static_cast<int>(std::size(inks)));
    // Boxes are matched to rows by position, which relies on the file keeping the order in which
    // they were added.
    int i = 0;
    for (CFormBox* box : opened->ListOf<CFormBox>().Objects()) {
        const Ink& ink = inks[i++];
        const int slot = box->lineColour.slot;
        EXPECT_EQ(GetDocColorTint(*opened, slot), ink.tint) << platform::Utf16ToUtf8(ink.name);
        if (ink.inkAfter)
            EXPECT_EQ(platform::FieldText(opened->Colours.colorNames[slot]), std::u16string_view(ink.inkAfter))
                << platform::Utf16ToUtf8(ink.name);
    }
}

}  // namespace
