/*
 * Arithmetic on thousandths of a dot, without state: one function writes a bleed into a page
 * record, and the other two turn a gap into a pitch and back.
 */
#include "job/JobPageMeasures.h"

#include <algorithm>
#include <iterator>

#include "model/MultiUpSettings_record.h"

namespace {

constexpr uint32_t kMarginsGiven = 0x80000;
// A quarter inch in thousandths of a 300-dpi dot.
constexpr int32_t kQuarterInch = 75000;

}  // namespace

void SetMarginsToBleed(MultiUpSettings_record& page, int32_t bleed)
{
    // The last digit is dropped first: 12005 gives 1200 hundredths and so 12 whole dots, while
    // 12340 gives 1234, stored as hundredths.
    const int32_t hundredths = bleed / 10;
    const bool wholeDots = hundredths % 100 == 0;
    const auto margin = static_cast<int16_t>(wholeDots ? hundredths / 100 : hundredths);
    std::fill(std::begin(page.margins), std::end(page.margins), margin);
    if (wholeDots)
        page.options &= ~MultiUpSettings_record::kMarginHundredths;
    else
        page.options |= MultiUpSettings_record::kMarginHundredths;
    page.flags |= kMarginsGiven;
}

int32_t GapShownAsPitch(int32_t gap, int32_t cell)
{
    // For a cell of 600000, a gap of 500000 passes the limit of 475000 and is shown as it is;
    // 30000 is shown as 630000.
    return gap >= cell - std::max(gap / 4, kQuarterInch) ? gap : gap + cell;
}

int32_t GapOfPitch(int32_t pitch, int32_t cell, int copies)
{
    if (copies <= 1)
        return 0;
    const int32_t gap = pitch - cell;
    // With a cell of 600000, 630000 gives back 30000, and 500000 stays 500000.
    return gap < 0 ? pitch : gap;
}
