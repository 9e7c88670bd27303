/*
 * Lays out the byte and word blocks of a printer selection by fixed offsets, without any platform
 * structure. Each function returns a new block that starts zero-filled, so whatever is not written
 * stays zero.
 */
#include "platform/printer/PrinterSelectionBlocks.h"

#include <algorithm>

namespace platform {

namespace {

void PutWord(std::vector<std::uint8_t>& block, std::size_t offset, std::uint16_t value)
{
    // Low byte first whatever the machine's own order: 0x0401 is stored as 01 04.
    block[offset] = static_cast<std::uint8_t>(value & 0xFF);
    block[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::vector<std::uint8_t> MakeDefaultDevMode(std::u16string_view printer)
{
    std::vector<std::uint8_t> mode(kDevModeFixedBytes, 0);
    // dmDeviceName holds 31 characters and a terminator.
    const std::size_t chars = std::min<std::size_t>(printer.size(), 31);
    // With 31 characters the last one fills bytes 60 and 61; bytes 62 and 63 stay zero as the
    // terminator, just before the next field at 64.
    for (std::size_t i = 0; i < chars; ++i)
        PutWord(mode, i * 2, printer[i]);
    PutWord(mode, 64, 0x0401);                             // dmSpecVersion
    PutWord(mode, 68, kDevModeFixedBytes);                 // dmSize
    PutWord(mode, 72, 0x0001 | 0x0100);                    // dmFields: orientation, copies
    PutWord(mode, 76, 1);                                  // dmOrientation: portrait
    PutWord(mode, 86, 1);                                  // dmCopies
    return mode;
}

std::vector<std::uint8_t> BuildDevModeBlock(const std::vector<std::uint8_t>& printerDevMode)
{
    std::vector<std::uint8_t> block(kDevModeFixedBytes, 0);
    // A shorter mode leaves the rest of the block zero; taking the smaller size keeps the copy
    // inside both buffers.
    std::copy_n(printerDevMode.begin(), std::min(printerDevMode.size(), kDevModeFixedBytes), block.begin());
    return block;
}

std::vector<char16_t> BuildDevNamesBlock(std::u16string_view driver, std::u16string_view device,
                                         std::u16string_view port)
{
    // The names follow the four header words, so the first offset is 4. Names of 1, 2 and 1 units
    // get offsets 4, 6 and 9, and the block is 11 units long.
    std::vector<char16_t> block(4, 0);
    const auto append = [&block](std::u16string_view text) {
        const auto offset = static_cast<char16_t>(block.size());
        block.insert(block.end(), text.begin(), text.end());
        block.push_back(0);
        return offset;
    };
    block[0] = append(driver);
    block[1] = append(device);
    block[2] = append(port);
    block[3] = 0;
    return block;
}

}  // namespace platform
