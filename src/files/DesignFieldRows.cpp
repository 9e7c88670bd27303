/*
 * Converts the stored field rows of the design file versions into the current dataTable, and
 * prepares a dataTable for writing. StoredFieldRowSize gives the byte count for a version, and
 * ConvertStoredFieldRow picks its layout by that same size. Texts go through a bounded copy, while
 * numbers are copied to fixed byte offsets of dataTable without bounds checks, so the span must
 * have the full stored size and the struct's layout must not move.
 */
#include "files/DesignFieldRows.h"

#include <algorithm>
#include <cstring>

namespace {

// A terminated 8-bit text of at most `most` characters at `from`, cut at
// the end of the stored row.
void CopyText(std::span<const uint8_t> bytes, size_t from, size_t most, char* to, size_t capacity)
{
    if (from >= bytes.size())
        return;
    // One byte of the field is kept for the terminator: with 60 bytes left in the row, a limit of
    // 127 and a 128-byte field, at most 60 characters are taken.
    const size_t limit = std::min({most, bytes.size() - from, capacity - 1});
    size_t n = 0;
    while (n < limit && bytes[from + n] != 0)
        ++n;
    std::memcpy(to, bytes.data() + from, n);
    to[n] = 0;
}

// The first text of the two oldest layouts is taken only when it begins
// with a printable 7-bit character.
void CopyOldFirstText(std::span<const uint8_t> bytes, size_t from, dataTable& row)
{
    const uint8_t first = bytes[from];
    if (first >= 0x20 && first < 0x80)
        CopyText(bytes, from, sizeof row.contents - 1, row.contents, sizeof row.contents);
}

// Copies the four bytes unchanged, in the byte order of the machine. The caller guarantees that
// they lie within the row and that rowOffset starts a 32-bit field.
void Put32(dataTable& row, size_t rowOffset, std::span<const uint8_t> bytes, size_t from)
{
    std::memcpy(reinterpret_cast<uint8_t*>(&row) + rowOffset, bytes.data() + from, 4);
}

// 16-bit values widen without sign into 32-bit fields.
void Put16As32(dataTable& row, size_t rowOffset, std::span<const uint8_t> bytes, size_t from)
{
    // Assembled low byte first, so stored FF FF becomes 65535 and not -1.
    const uint32_t value = static_cast<uint32_t>(bytes[from]) | (static_cast<uint32_t>(bytes[from + 1]) << 8);
    std::memcpy(reinterpret_cast<uint8_t*>(&row) + rowOffset, &value, 4);
}

void Put16(dataTable& row, size_t rowOffset, std::span<const uint8_t> bytes, size_t from)
{
    std::memcpy(reinterpret_cast<uint8_t*>(&row) + rowOffset, bytes.data() + from, 2);
}

uint32_t FlagsAt(std::span<const uint8_t> bytes, size_t from)
{
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + from, 4);
    return value;
}

// Bit 10 or 15 of the flag word: the first text may take 255 characters.
bool LongFirstText(uint32_t flags)
{
    return (flags & (kRowCalculation | kRowConcatenated)) != 0;
}

void ConvertRow572(std::span<const uint8_t> b, dataTable& row, bool withValue4)
{
    // The flag word sits before the value that the 580-byte row inserts at 528, so its offset is
    // the same in both sizes.
    const size_t flagsAt = 524;
    const bool longText = LongFirstText(FlagsAt(b, flagsAt));
    CopyText(b, 0, 127, row.name, sizeof row.name);
    CopyText(b, 128, 127, row.sourceName, sizeof row.sourceName);
    CopyText(b, 256, longText ? 255 : 127, row.contents, sizeof row.contents);
    // A long first text can run through byte 510, over the place of the suffix at 384, so the
    // suffix is then left unread.
    if (!longText)
        CopyText(b, 384, 127, row.suffix, sizeof row.suffix);
    Put32(row, 1280, b, 512);
    Put32(row, 1284, b, 516);
    Put32(row, 1288, b, 520);
    Put32(row, 1292, b, 524);
    // The 580-byte row has four more bytes at 528, which move the later fields up: the value for
    // offset 1300 comes from 528 in the 572-byte row and from 532 in the other.
    const size_t shift = withValue4 ? 4 : 0;
    if (withValue4)
        Put32(row, 1296, b, 528);
    Put32(row, 1300, b, 528 + shift);
    Put32(row, 1304, b, 532 + shift);
    Put32(row, 1308, b, 536 + shift);
    Put32(row, 1312, b, 540 + shift);
    Put16(row, 1316, b, 544 + shift);
    Put16(row, 1318, b, 546 + shift);
    Put16(row, 1320, b, 548 + shift);
    CopyText(b, 550 + shift, 15, row.extractSeparator, sizeof row.extractSeparator);
    Put32(row, 1340, b, 568 + shift);
    if (withValue4)
        Put16(row, 1344, b, 576);
}

}  // namespace

// The size is also the key to the layout in ConvertStoredFieldRow, so each layout needs a size of
// its own. Version 3 gives 84 when delimited and 92 otherwise; versions 4 and 5 give 92 either
// way. Versions above 16 take the current row size.
size_t StoredFieldRowSize(int version, bool delimited)
{
    if (!delimited && version <= 5)
        return 92;
    switch (version) {
    case 1:
    case 2: return 80;
    case 3: return 84;
    case 4:
    case 5: return 92;
    case 6: return 132;
    case 7: return 164;
    case 8: return 376;
    case 9: return 384;
    case 10:
    case 11:
    case 12: return 572;
    case 13:
    case 14:
    case 15:
    case 16: return 580;
    default: return sizeof(dataTable);
    }
}

// Fields that a layout does not store keep the values of a freshly constructed dataTable. A size
// without a branch of its own falls to the last one, which copies a whole current row from the
// span.
dataTable ConvertStoredFieldRow(std::span<const uint8_t> b, int version, bool delimited)
{
    dataTable row;
    const size_t size = StoredFieldRowSize(version, delimited);
    if (size == 80 || size == 84) {
        // The 84-byte row has its first text four bytes later, and the four numbers still end the
        // row: 64 + 16 = 80 and 68 + 16 = 84.
        const size_t text = size == 80 ? 32 : 36;
        const size_t numbers = size == 80 ? 64 : 68;
        CopyText(b, 0, 127, row.name, sizeof row.name);
        CopyOldFirstText(b, text, row);
        Put32(row, 1300, b, numbers);
        Put32(row, 1304, b, numbers + 4);
        Put32(row, 1308, b, numbers + 8);
        Put32(row, 1312, b, numbers + 12);
    } else if (size == 92) {
        CopyText(b, 0, 33, row.name, sizeof row.name);
        CopyText(b, 34, 31, row.contents, sizeof row.contents);
        Put32(row, 1280, b, 68);
        Put32(row, 1284, b, 72);
        Put32(row, 1300, b, 76);
        Put32(row, 1304, b, 80);
        Put32(row, 1308, b, 84);
        Put32(row, 1312, b, 88);
    } else if (size == 132) {
        CopyText(b, 0, 33, row.name, sizeof row.name);
        CopyText(b, 34, 31, row.contents, sizeof row.contents);
        CopyText(b, 66, 31, row.suffix, sizeof row.suffix);
        // Targets in the order the values are stored: the flag word, at 1292 in the current row,
        // comes last here, at byte 128.
        const size_t to[] = {1280, 1284, 1288, 1300, 1304, 1308, 1312, 1292};
        for (size_t i = 0; i < 8; ++i)
            Put32(row, to[i], b, 100 + 4 * i);
    } else if (size == 164) {
        CopyText(b, 0, 33, row.name, sizeof row.name);
        CopyText(b, 34, 33, row.sourceName, sizeof row.sourceName);
        CopyText(b, 68, 31, row.contents, sizeof row.contents);
        CopyText(b, 100, 31, row.suffix, sizeof row.suffix);
        const size_t to[] = {1280, 1284, 1288, 1300, 1304, 1308, 1312, 1292};
        for (size_t i = 0; i < 8; ++i)
            Put32(row, to[i], b, 132 + 4 * i);
    } else if (size == 376) {
        CopyText(b, 0, 33, row.name, sizeof row.name);
        CopyText(b, 34, 33, row.sourceName, sizeof row.sourceName);
        CopyText(b, 68, 511, row.contents, sizeof row.contents);
        CopyText(b, 196, 511, row.suffix, sizeof row.suffix);
        Put32(row, 1280, b, 324);
        Put32(row, 1284, b, 328);
        Put32(row, 1288, b, 332);
        Put32(row, 1292, b, 336);
        Put16As32(row, 1300, b, 340);
        Put16As32(row, 1304, b, 342);
        Put16As32(row, 1308, b, 344);
        Put16As32(row, 1312, b, 346);
        Put16(row, 1316, b, 348);
        Put16(row, 1318, b, 350);
        Put16(row, 1320, b, 352);
        CopyText(b, 354, 15, row.extractSeparator, sizeof row.extractSeparator);
        Put32(row, 1340, b, 372);
    } else if (size == 384) {
        const bool longText = LongFirstText(FlagsAt(b, 336));
        CopyText(b, 0, 33, row.name, sizeof row.name);
        CopyText(b, 34, 33, row.sourceName, sizeof row.sourceName);
        CopyText(b, 68, longText ? 255 : 127, row.contents, sizeof row.contents);
        if (!longText)
            CopyText(b, 196, 127, row.suffix, sizeof row.suffix);
        const size_t to[] = {1280, 1284, 1288, 1292, 1300, 1304, 1308, 1312};
        for (size_t i = 0; i < 8; ++i)
            Put32(row, to[i], b, 324 + 4 * i);
        Put16(row, 1316, b, 356);
        Put16(row, 1318, b, 358);
        Put16(row, 1320, b, 360);
        CopyText(b, 362, 15, row.extractSeparator, sizeof row.extractSeparator);
        Put32(row, 1340, b, 380);
    } else if (size == 572 || size == 580) {
        ConvertRow572(b, row, size == 580);
    } else {
        std::memcpy(&row, b.data(), sizeof row);
        // Texts read from a file are terminated whatever the file holds.
        row.name[sizeof row.name - 1] = 0;
        row.sourceName[sizeof row.sourceName - 1] = 0;
        row.contents[sizeof row.contents - 1] = 0;
        row.suffix[sizeof row.suffix - 1] = 0;
        row.extractSeparator[sizeof row.extractSeparator - 1] = 0;
    }
    (void)version;
    return row;
}

// Works on a copy, so the caller's row stays as it is. The contents and suffix texts are carried
// over without clearing the bytes behind them.
dataTable WritableFieldRow(const dataTable& row)
{
    dataTable out = row;
    const auto clearAfterText = [](char* field, size_t capacity) {
        // At most capacity - 1 characters are counted, so the last byte is cleared in any case: 2
        // characters in a 16-byte field clear 14 bytes.
        const size_t n = strnlen(field, capacity - 1);
        std::memset(field + n, 0, capacity - n);
    };
    clearAfterText(out.name, sizeof out.name);
    clearAfterText(out.sourceName, sizeof out.sourceName);
    clearAfterText(out.extractSeparator, sizeof out.extractSeparator);
    std::memset(out.reserved1338, 0, sizeof out.reserved1338);
    std::memset(out.reserved1346, 0, sizeof out.reserved1346);
    return out;
}

// A system variable is refused before anything else is looked at. Otherwise one nonzero value
// among the three is enough; a row with nothing but texts does not count.
bool IsSignificantFieldRow(const dataTable& row)
{
    if (row.flags & kRowSystemVariable)
        return false;
    return row.isVariable != 0 || row.flags != 0 || row.extractMode != 0;
}
