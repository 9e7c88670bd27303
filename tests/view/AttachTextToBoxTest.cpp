// A text attached at a point: the crossing or rounded-box corner found
// there, the offsets kept, the box settings stored, and the fit check.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/FindRoundedBoxEntryAt.h"
#include "model/GeometryTables.h"
#include "model/ModelFixture.h"
#include "view/AttachTextToBox.h"

namespace {

// A plain 200 x 100 dot box at (100, 100) dots and a rounded one at
// (400, 100); the grid origin is (10, 20) dots.
class AttachTextToBoxTest : public ModelFixture {
protected:
    AttachTextToBoxTest()
    {
        Doc().Geometry.EnterBox(100000, 100000, 200000, 100000, 0, 0, 2, 1, false);
        Doc().Geometry.EnterBox(100000, 400000, 200000, 100000, 20, 0xF, 2, 1, false);
        Doc().GridOriginX = 10000;
        Doc().GridOriginY = 20000;
        text_ = Doc().AddNewText(0);
        text_->stackingNumber = 5;
        text_->measuredWidth = 60;
        text_->measuredHeight = 40;
        box_.width = 198000;
        box_.height = 98000;
        box_.insets[0] = box_.insets[1] = box_.insets[2] = box_.insets[3] = 2;
        box_.positionCode = 4;
    }

    CFormText* text_ = nullptr;
    AttachBoxSettings box_;
};

TEST_F(AttachTextToBoxTest, ModeAndOffsetsByWhatLiesAtThePoint)
{
    const struct {
        const char* name;
        int32_t x, y;
        bool roundedMode;
        int mode;
        int32_t offsetX, offsetY;
    } cases[] = {
        {"a crossing of lines", 90000, 80000, false, kAttachAtCrossing, 90000, 80000},
        {"a crossing at a rounded box's corner", 390000, 80000, false, kAttachAtRoundedCrossing, 390000, 80000},
        {"a rounded-box corner in rounded mode", 390000, 80000, true, kAttachAtRoundedBox, 291000, 31000},
        {"nothing there", 30000, 30000, false, 0, -1, -1},
    };
    for (const auto& c : cases) {
        text_->frameX = text_->frameY = value_unit::Resolved(-1, 0);
        box_.roundedBoxMode = c.roundedMode;
        int32_t x = c.x, y = c.y;
        EXPECT_EQ(AttachTextToBox(Doc(), *text_, x, y, false, box_), c.mode != 0) << c.name;
        EXPECT_EQ(text_->frameKind, c.mode) << c.name;
        EXPECT_EQ(text_->frameX.value, c.offsetX) << c.name;
        EXPECT_EQ(text_->frameY.value, c.offsetY) << c.name;
        EXPECT_EQ(x, c.x) << c.name;
        EXPECT_EQ(y, c.y) << c.name;
        // The box settings are stored whether or not a box was found.
        EXPECT_EQ(text_->frameWidth, 198) << c.name;
        EXPECT_EQ(text_->frameHeight, 98) << c.name;
        EXPECT_EQ(text_->further[3], 2) << c.name;
        EXPECT_EQ(text_->value79, 4) << c.name;
    }
}

TEST_F(AttachTextToBoxTest, RoundedBoxEntriesAboveTheStackingLimitAreNotFound)
{
    EXPECT_NE(FindRoundedBoxEntryAt(Doc(), 100000, 400000, 1), nullptr);
    EXPECT_EQ(FindRoundedBoxEntryAt(Doc(), 100000, 400000, 0), nullptr);
    EXPECT_EQ(FindRoundedBoxEntryAt(Doc(), 100000, 100000, 9), nullptr);  // the plain box has no entry
}

TEST_F(AttachTextToBoxTest, FitIsCheckedOnlyWhenAsked)
{
    text_->measuredHeight = 104;  // 6 dots taller than the box
    int32_t x = 90000, y = 80000;
    AttachTextToBox(Doc(), *text_, x, y, false, box_);
    EXPECT_TRUE(ShownIds().empty());
    AttachTextToBox(Doc(), *text_, x, y, true, box_);
    EXPECT_EQ(ShownIds(), std::vector<uint32_t>{8088});
}

}  // namespace
