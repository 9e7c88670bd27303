/*
 * Finds the row of a carriage-control code in one of three built-in tables chosen by name. Two
 * tables are lists searched by Lookup, while Ibm1403PostSkip works its codes out by rule. Row
 * packs the result with the skip on one side, before or after the line, and zero on the other.
 * PCCRowMovement relies on that zero to read a single movement back.
 */
#include "data/BuiltInPCCTables.h"

#include <array>

#include "platform/text/StringCompare.h"

namespace {

struct CodeSkip {
    uint16_t code;
    int16_t skip;
};

// ANSI: all movements before the line.
constexpr CodeSkip kAnsi[] = {
    {u' ', 1}, {u'0', 2}, {u'-', 3}, {u'+', 0},
    {u'1', -1}, {u'2', -2}, {u'3', -3}, {u'4', -4}, {u'5', -5}, {u'6', -6}, {u'7', -7}, {u'8', -8}, {u'9', -9},
    {u'A', -10}, {u'B', -11}, {u'C', -12},
};

// IBM1403A: all movements after the line.
constexpr CodeSkip kIbm1403a[] = {
    {1, 0}, {11, 1}, {17, 2}, {19, 2}, {25, 3}, {67, -8}, {76, -10}, {84, -12}, {108, -2}, {116, -4},
    {124, -7}, {147, -9}, {150, -11}, {167, -3}, {168, -5}, {175, -1}, {178, 1}, {242, 3}, {250, -6},
};

// IBM1403: after the line; codes 1+8k and 3+8k advance k lines (k 0-3),
// codes 137+8(n-1) and 139+8(n-1) skip to channel n (1-12).
std::optional<int16_t> Ibm1403PostSkip(uint16_t code)
{
    // Two codes share each movement: 17 and 19 both match k = 2 and advance two lines.
    for (int k = 0; k <= 3; ++k)
        if (code == 1 + 8 * k || code == 3 + 8 * k)
            return static_cast<int16_t>(k);
    // Code 145 is 137 + 8, so n is 2 and the result is -2, a skip to channel 2.
    for (int n = 1; n <= 12; ++n)
        if (code == 137 + 8 * (n - 1) || code == 139 + 8 * (n - 1))
            return static_cast<int16_t>(-n);
    return std::nullopt;
}

template <size_t N>
std::optional<int16_t> Lookup(const CodeSkip (&table)[N], uint16_t code)
{
    for (const CodeSkip& row : table)
        if (row.code == code)
            return row.skip;
    return std::nullopt;
}

PCC_table Row(uint16_t code, int16_t pre, int16_t post)
{
    // Narrowing the code to a byte loses nothing, since only codes found in a table get here and
    // the largest is 250.
    return PCC_table{pre, post, static_cast<uint8_t>(code), 1};
}

}  // namespace

bool IsBuiltInPCCTableName(std::u16string_view name)
{
    // An empty name is not counted as built in here, although FindBuiltInPCCRow takes it as ANSI.
    return platform::EqualsNoCase(name, u"ANSI") || platform::EqualsNoCase(name, u"IBM1403")
        || platform::EqualsNoCase(name, u"IBM1403A");
}

std::optional<PCC_table> FindBuiltInPCCRow(std::u16string_view name, uint16_t code)
{
    if (name.empty() || platform::EqualsNoCase(name, u"ANSI")) {
        if (const auto skip = Lookup(kAnsi, code))
            return Row(code, *skip, 0);
    } else if (platform::EqualsNoCase(name, u"IBM1403")) {
        if (const auto skip = Ibm1403PostSkip(code))
            return Row(code, 0, *skip);
    } else if (platform::EqualsNoCase(name, u"IBM1403A")) {
        if (const auto skip = Lookup(kIbm1403a, code))
            return Row(code, 0, *skip);
    }
    return std::nullopt;
}

std::optional<int> PCCRowMovement(const PCC_table& row)
{
    // This also covers rows with both skips zero, such as '+' in the ANSI table, which give 0.
    if (row.preSkip == 0)
        return row.postSkip;
    if (row.postSkip == 0)
        return row.preSkip;
    return std::nullopt;
}
