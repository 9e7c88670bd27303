// The display switches of the preferences and the aspect lock of an image.

#include "view/SelectionColoursFixture.h"

namespace {

class ViewToggles : public FormatCommands {};

TEST_F(ViewToggles, AspectLockOnMakesBothScalesTheWidthsAndOffKeepsThem)
{
    CFormImage* image = Doc().AddNewImage(0);
    // Starts with unequal scales and the lock off, so that locking has something to change: the
    // height's 1000 becomes the width's 1500.
    image->keepAspect = 0;
    image->xScale = 1500;
    image->yScale = 1000;
    Select(image, KindImage);
    EXPECT_TRUE(Updated(ID_IMAGE_KEEP_ASPECT).IsEnabled());
    EXPECT_EQ(Updated(ID_IMAGE_KEEP_ASPECT).GetCheck(), 0);
    Command(ID_IMAGE_KEEP_ASPECT);
    EXPECT_EQ(image->keepAspect, 1);
    EXPECT_EQ(image->yScale, 1500);
    EXPECT_EQ(Updated(ID_IMAGE_KEEP_ASPECT).GetCheck(), 1);
    // Makes the scales differ while locked, which shows that unlocking writes neither of them.
    image->yScale = 900;
    Command(ID_IMAGE_KEEP_ASPECT);
    EXPECT_EQ(image->keepAspect, 0);
    EXPECT_EQ(image->xScale, 1500);
    EXPECT_EQ(image->yScale, 900);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(ViewToggles, GridAndInvisibleLinesFlipTheirPreferences)
{
    const uint32_t before = frame_.m_Preferences.OptionWords[0];
    Command(ID_VIEW_SHOW_GRID);
    // The XOR leaves just the bits that changed, so this also proves that no other preference in
    // the word was touched.
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0] ^ before, Preferences_record::kShowGrid);
    EXPECT_EQ(Updated(ID_VIEW_SHOW_GRID).GetCheck(), (before & Preferences_record::kShowGrid) ? 0 : 1);
    // Flips the grid back, so only the invisible lines bit differs from the start.
    Command(ID_VIEW_SHOW_GRID);
    Command(ID_VIEW_SHOW_INVISIBLE);
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0] ^ before, Preferences_record::kShowZeroLines);
}

TEST_F(ViewToggles, RulersShowOnTheirSidesAndStayWhileEditingInPlace)
{
    // The rulers must begin hidden for the first command to show them.
    frame_.m_Preferences.OptionWords[0] &= ~Preferences_record::kShowRuler;
    frame_.m_Preferences.OptionWords[1] |= 0x3;  // horizontal at the bottom, vertical at the right
    Command(ID_VIEW_SHOW_RULERS);
    EXPECT_TRUE(window_.m_HorizontalRuler.visible);
    EXPECT_TRUE(window_.m_VerticalRuler.visible);
    EXPECT_EQ(window_.m_VerticalRuler.side, DockRight);
    Command(ID_VIEW_SHOW_RULERS);
    EXPECT_FALSE(window_.m_HorizontalRuler.visible);
    // Hiding a ruler keeps its side.
    EXPECT_EQ(window_.m_HorizontalRuler.side, DockBottom);

    // In-place editing blocks the command, so the option word stays the same.
    view_.editingInPlace = true;
    const uint32_t before = frame_.m_Preferences.OptionWords[0];
    Command(ID_VIEW_SHOW_RULERS);
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0], before);
}

}  // namespace
