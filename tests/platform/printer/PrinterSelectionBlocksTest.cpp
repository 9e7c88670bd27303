/*
 * Checks the two byte-level blocks that describe a chosen printer, by building them and reading
 * offsets and bytes back. The names block holds four header words and then three terminated
 * strings, which the header's offsets find. The mode block has one fixed size, whatever the length
 * of its input.
 */
#include "platform/printer/PrinterSelectionBlocks.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(PrinterSelectionBlocks, DeviceNamesFollowTheHeaderEachAfterTheLastTerminator)
{
    const std::vector<char16_t> block = BuildDevNamesBlock(u"HP Driver", u"Office", u"usb://hp");
    ASSERT_GE(block.size(), 4u);
    EXPECT_EQ(block[0], 4);
    EXPECT_EQ(block[1], 4 + 9 + 1);
    EXPECT_EQ(block[2], 14 + 6 + 1);
    EXPECT_EQ(block[3], 0);
    EXPECT_EQ(std::u16string(block.data() + block[0]), u"HP Driver");
    EXPECT_EQ(std::u16string(block.data() + block[1]), u"Office");
    EXPECT_EQ(std::u16string(block.data() + block[2]), u"usb://hp");
    EXPECT_EQ(block.size(), 21u + 8 + 1);
    EXPECT_EQ(block.back(), 0);

    // An empty name still takes its terminator: 4, then 4 + 0 + 1 = 5, then 5 + 1 + 1 = 7.
    const std::vector<char16_t> empty = BuildDevNamesBlock(u"", u"P", u"");
    EXPECT_EQ(std::vector<char16_t>(empty.begin(), empty.begin() + 4), (std::vector<char16_t>{4, 5, 7, 0}));
}

TEST(PrinterSelectionBlocks, DeviceModeKeepsTheFixedPartOnly)
{
    std::vector<std::uint8_t> driverMode(300);
    for (std::size_t i = 0; i < driverMode.size(); ++i) driverMode[i] = static_cast<std::uint8_t>(i + 1);
    const auto block = BuildDevModeBlock(driverMode);
    ASSERT_EQ(block.size(), kDevModeFixedBytes);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), driverMode.begin()));

    // A shorter mode is zero-filled.
    const auto shortBlock = BuildDevModeBlock({7, 7});
    EXPECT_EQ(shortBlock.size(), kDevModeFixedBytes);
    EXPECT_EQ(shortBlock[1], 7);
    EXPECT_EQ(shortBlock[2], 0);

    const auto mode = MakeDefaultDevMode(u"Office");
    EXPECT_EQ(mode[0], 'O');
    EXPECT_EQ(mode[10], 'e');
    // Six UTF-16 units fill bytes 0 to 11, so the name's terminator starts at byte 12.
    EXPECT_EQ(mode[12], 0);
    EXPECT_EQ(mode[68] | mode[69] << 8, 220);
}

}  // namespace
