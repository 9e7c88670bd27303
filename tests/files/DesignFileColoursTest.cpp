// Saving a design file writes a colour table of the slots in use.

#include <gtest/gtest.h>

#include "colours/DocColorSlots.h"
#include "files/DesignFileFixture.h"

namespace {

class DesignFileColours : public DesignFileFixture {};

TEST_F(DesignFileColours, SlotsNoObjectUsesAreNotWritten)
{
    AddDefaultDocColors(Doc());
    CreateDocColorSlot(Doc(), 0x0000FF, 0, false);                   // 2, unused
    const int green = CreateDocColorSlot(Doc(), 0x00FF00, 0, false);  // 3
    CFormBox* box = Doc().Boxes.AddTail(std::make_unique<CFormBox>());
    box->lineColour.slot = static_cast<uint8_t>(green);

    const std::string saved = Bytes(Doc());
    EXPECT_EQ(Doc().Colours.colorCount, 3);
    EXPECT_EQ(box->lineColour.slot, 2);

    auto opened = FreshDoc();
    EXPECT_EQ(Read(*opened, saved), 0u);
    EXPECT_EQ(opened->Colours.colorCount, 3);
    ASSERT_EQ(opened->Boxes.GetCount(), 1);
    EXPECT_EQ(opened->Boxes.GetHead()->lineColour.slot, 2);
}

// A form read into a fresh document shows its colours, not black.
TEST_F(DesignFileColours, ColoursComeBackWithTheirValues)
{
    AddDefaultDocColors(Doc());
    const int blue = CreateDocColorSlot(Doc(), 0x960000, 0, false);
    const int cmyk = CreateDocColorSlot(Doc(), 0x0A141E28, 0, true);
    CFormBox* box = Doc().Boxes.AddTail(std::make_unique<CFormBox>());
    box->lineColour.slot = static_cast<uint8_t>(blue);
    box->fillColour.slot = static_cast<uint8_t>(cmyk);
    box->filled = 1;

    const std::string saved = Bytes(Doc());
    auto opened = FreshDoc();
    ASSERT_EQ(Read(*opened, saved), 0u);
    ASSERT_EQ(opened->Boxes.GetCount(), 1);
    const CFormBox& read = *opened->Boxes.GetHead();
    EXPECT_EQ(GetDocColorValue(*opened, read.lineColour, false), 0x960000u);
    EXPECT_EQ(GetDocColorValue(*opened, read.fillColour, true), 0x0A141E28u);
}

}  // namespace
