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

}  // namespace
