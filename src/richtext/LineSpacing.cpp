/*
 * Sorts a line distance into a spacing code by comparing it with multiples of the base height, and
 * supplies the tolerance, combo index and combo texts that go with the codes.
 */
#include "richtext/LineSpacing.h"

#include <cstdlib>

namespace {

bool WithinSpacingTolerance(int64_t value, int32_t distance, int32_t tolerance)
{
    return std::llabs(value - distance) <= tolerance;
}

}  // namespace

int ClassifyLineSpacing(int32_t base, int32_t distance, int32_t tolerance)
{
    if (distance == 0 || WithinSpacingTolerance(base, distance, tolerance))
        return 0;
    // Multiples in halves of the base height.
    constexpr struct {
        int halves;
        int code;
    } kLineSpacingSteps[] = {{3, 1}, {4, 2}, {5, 5}, {6, 6}};
    // With base 4000, distance 5600 and tolerance 500, single spacing is 1600 off, but 4000 * 3 /
    // 2 = 6000 is only 400 off, so the code is 1.
    for (const auto& step : kLineSpacingSteps)
        if (WithinSpacingTolerance(static_cast<int64_t>(base) * step.halves / 2, distance, tolerance))
            return step.code;
    return 7;
}

int32_t LineSpacingTolerance(int lineCount) { return lineCount < 11 ? 1000 : 500; }

int LineSpacingComboIndex(int code) { return code < 3 ? code : code - 2; }

std::array<CString, 6> LineSpacingEntries(char16_t decimal)
{
    std::array<CString, 6> entries{u"Single", u"1.5 Lines", u"Double", u"2.5 Lines", u"Triple", u"Custom"};
    entries[1][1] = decimal;
    entries[3][1] = decimal;
    return entries;
}
