#include <gtest/gtest.h>

#include "imposition/UpAxis.h"

namespace {

// Two 3.5 inch ups across a Letter sheet: the job's gap, a pitch stored in
// its place, or the room the margins leave shared out by the count of ups.
TEST(UpAxis, GapsComeFromTheJobOrTheRoomTheSheetLeaves)
{
    const struct {
        const char* what;
        int count;
        int32_t margin;
        int32_t stored;
        int32_t bleed;
        int32_t gap;
    } cases[] = {
        {"room shared by two", 2, 0, 0, 0, 225000},
        {"room less the margins", 2, 225000, 0, 0, 0},
        {"stored gap", 2, 0, 30000, 0, 30000},
        {"stored pitch", 2, 0, 1080000, 0, 30000},
        {"a pitch of the cut size: the bleeds overlap", 2, 0, 1050000 - 2 * 37500, 37500, -2 * 37500},
        {"one column", 1, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const UpAxis axis{2550000, 1050000, c.margin, c.margin, c.stored, c.bleed, c.count};
        EXPECT_EQ(UpAxisGap(axis), c.gap) << c.what;
        EXPECT_EQ(UpAxisStart(axis, 1) - UpAxisStart(axis, 0), 1050000 + c.gap) << c.what;
    }
}

// 22 rows of labels 112.5 dots high spread over the room of a Letter sheet
// less 1.375 inch margins: every row where 22 exact pitches put it, the last
// ending at the bottom margin; 16 rows of 16.9 mm labels on A4 the same,
// without a unit summed up on the way.
TEST(UpAxis, SpreadUpsLieAtTheirExactPlacesNotAtSummedPitches)
{
    const UpAxis rows{3300000, 112500, 412500, 412500, 0, 0, 22};
    for (int row = 0; row < 22; ++row)
        EXPECT_EQ(UpAxisStart(rows, row), 412500 + int64_t{row} * 112500) << row;
    EXPECT_EQ(UpAxisStart(rows, 21) + 112500, 3300000 - 412500);

    // 13.3 mm margins (157,087 units) on A4 as the program keeps it
    // (3,507,870, 4 units short of 297 mm): 16.9 mm rows are 199,606.3
    // units; the last row lies those 4 units short, a thousandth of a point.
    const UpAxis a4{3507870, 199606, 157087, 157087, 0, 0, 16};
    for (int row = 0; row < 16; ++row)
        EXPECT_NEAR(static_cast<double>(UpAxisStart(a4, row)), 157087 + row * 199606.3, 5.0) << row;
}

}  // namespace
