// The line, fill and corner commands stand greyed on a data box, which keeps
// no line, fill or corners of its own, and stay lit on a box.

#include <gtest/gtest.h>

#include "view/SelectionColoursFixture.h"

namespace {

class DataBoxLookCommands : public FormatCommands {};

TEST_F(DataBoxLookCommands, GreyedOnADataBoxAndLitOnABox)
{
    constexpr UINT kLookCommands[] = {
        ID_FORMAT_BORDERTHICKNESS, ID_FORMAT_BORDERSTYLE, ID_BORDER_COLOR, ID_COLORFILL,
        ID_COLORFILL_5TH,          ID_CORNER_SQUARE,      ID_CORNER_LARGE, ID_CORNER_CUSTOM,
    };
    CFormDataBox* data = Doc().AddNewDataBox(0);
    data->displayRect = {100, 100, 400, 160};
    CFormBox& box = Box(100, 300, 200, 100);
    for (const UINT id : kLookCommands) {
        SCOPED_TRACE(id);
        Select(data, KindDataBox);
        EXPECT_FALSE(Updated(id).IsEnabled());
        Select(&box, KindBox);
        EXPECT_TRUE(Updated(id).IsEnabled());
    }
}

}  // namespace
