// Placed text elements against the actual and the virtual page.

#include <gtest/gtest.h>

#include "model/ModelFixture.h"
#include "model/PlacementChecks.h"

namespace {

class PlacementChecks : public ModelFixture {
protected:
    // Both pages start as 2550 x 3300 dots with no margins or option bits, so a test sees just the
    // effect of what it changes. Positions are in thousandths of a dot, and text sizes passed to
    // Check are whole dots.
    PlacementChecks()
    {
        MultiUpSettings_record& setup = Doc().PageSetup;
        setup.flags |= MultiUpSettings_record::kCustomPage;
        setup.pageWidth = At(2550000);
        setup.pageHeight = At(3300000);
        setup.virtualWidth = At(2550000);
        setup.virtualHeight = At(3300000);
        std::fill(std::begin(setup.margins), std::end(setup.margins), int16_t{0});
        Doc().GridOriginX = 0;
        Doc().GridOriginY = 0;
        Doc().Options64 = 0;
        Doc().LayoutOptions = 0;
        host_.shown.clear();
    }

    struct Placed {
        int32_t x;
        int32_t y;
    };
    Placed Check(int32_t x, int32_t y, int32_t w, int32_t h, int rotation = 0, int direction = 0)
    {
        // This call takes direction before rotation, the reverse of Check's own parameters. It
        // moves the local x and y, which are then returned as the final place.
        CheckTextPlacement(Doc(), x, y, w, h, direction, rotation);
        return {x, y};
    }
};

TEST_F(PlacementChecks, LessThanHalfADotAboveTheTopOnlyWarns)
{
    EXPECT_EQ(Check(100000, -400, 100, 20).y, -400);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8053}));
    host_.shown.clear();

    // At -600 the text is more than half a dot out, so it moves to 0 and the id changes from 8053
    // to 8052.
    EXPECT_EQ(Check(100000, -600, 100, 20).y, 0);
    ASSERT_EQ(ShownIds(), (std::vector<uint32_t>{8052}));
    const std::u16string text = host_.shown[0].text;
    EXPECT_EQ(text.rfind(u"Horizontal text placed top of actual page by ", 0), 0u) << platform::Utf16ToUtf8(text);
}

TEST_F(PlacementChecks, ToleranceMovesSilentlyAtTheTopAndLeavesTheBottomAlone)
{
    frame_.PositionTolerance = 1;
    EXPECT_EQ(Check(100000, -40000, 100, 20).y, 0);
    EXPECT_TRUE(ShownIds().empty());
    // The lower edge lies at 3320000 + 20000 = 3340000, which is 40000 past the page. Within the
    // tolerance that is neither moved nor reported.
    EXPECT_EQ(Check(100000, 3300000 + 40000 - 20000, 100, 20).y, 3320000);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(PlacementChecks, ATextTallerThanThePageKeepsItsMovedTop)
{
    // Moving the top from -10000 to 0 carries the bottom to 3410000. The bottom correction then
    // takes off the excess of 110000 plus one dot, but leaves the top at 0.
    RECT rect{100000, -10000, 200000, 3400000};
    EXPECT_TRUE(CheckPlacementEdges(Doc(), rect, 8, 0));
    EXPECT_EQ(rect.top, 0);
    EXPECT_EQ(rect.bottom, 3410000 - (110000 + 1000));
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8052, 8054}));
}

TEST_F(PlacementChecks, InsideThePaperAboveTheMarginWarnsAndStays)
{
    Doc().PageSetup.margins[0] = 50;  // dots
    // The top is 20 dots down, inside the 50-dot margin but still on the paper, so the position
    // stays.
    EXPECT_EQ(Check(100000, 20000, 100, 20).y, 20000);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8053}));
}

TEST_F(PlacementChecks, AnchorOfAMovedTextAtRotationTwo)
{
    // With rotation 2 the given y is the lower edge: 3400000 is 100000 too low, and the extra dot
    // makes the move 101000.
    const Placed placed = Check(500000, 3400000, 100, 20, 2);
    EXPECT_EQ(placed.x, 500000);
    EXPECT_EQ(placed.y, 3400000 - 101000);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8054}));
}

TEST_F(PlacementChecks, OptionBitsLimitTheChecks)
{
    Doc().Options64 = kPlaceNoActualPage;
    // Without the actual page check the text is no longer moved, yet 8053 is still shown.
    EXPECT_EQ(Check(100000, -600, 100, 20).y, -600);
    EXPECT_EQ(ShownIds(), (std::vector<uint32_t>{8053}));
    host_.shown.clear();
    Doc().Options64 = kPlaceNoChecks;
    EXPECT_EQ(Check(100000, -600000, 100, 20).y, -600000);
    EXPECT_TRUE(ShownIds().empty());
}

TEST_F(PlacementChecks, NotMovedBackExceptALogoAtTheBottom)
{
    Doc().Options64 = kPlaceNotMovedBack;
    EXPECT_EQ(Check(100000, 3400000, 100, 20).y, 3400000);
    EXPECT_TRUE(ShownIds().empty());
    // Direction 2 is reported as a logo, which is pulled up in spite of the option bit.
    EXPECT_LT(Check(100000, 3400000, 100, 20, 0, 2).y, 3400000);
    ASSERT_EQ(ShownIds(), (std::vector<uint32_t>{8054}));
    EXPECT_EQ(host_.shown[0].text.rfind(u"Logo exceeds bottom", 0), 0u);
}

TEST_F(PlacementChecks, PrinterBorderAndElementNamesOfClassTwo)
{
    Doc().LayoutOptions = kLayoutPrinterBorder;
    Doc().PrinterClass = 2;
    // The printer border pushes the text down from 10 to 50 dots even though the margins are zero.
    EXPECT_EQ(Check(100000, 10000, 100, 20, 0, 1).y, 50000);
    ASSERT_EQ(ShownIds(), (std::vector<uint32_t>{8052}));
    EXPECT_EQ(host_.shown[0].text.rfind(u"Column text placed top", 0), 0u);
}

TEST(CapitalizeFirstLetter, OnlyALeadingLowerCaseAsciiLetter)
{
    // Empty text must pass through untouched, and é stays because it lies outside ASCII.
    const std::pair<CString, CString> cases[] = {{u"logo", u"Logo"}, {u"", u""}, {u"1ab", u"1ab"}, {u"éa", u"éa"}};
    for (const auto& [in, out] : cases) {
        CString text = in;
        CapitalizeFirstLetter(text);
        EXPECT_EQ(text, out);
    }
}

}  // namespace
