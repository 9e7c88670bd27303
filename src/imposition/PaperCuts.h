#pragma once

// The positions at which a cutter cuts the sheet: vertical cuts (x from the
// left sheet edge) and horizontal cuts (y from the top edge), and their
// export to a CSV file for the cutter's operator.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct OrvexDoc_struct;

// Lengths in internal units. Margins are the job's, held less the bleed.
struct PaperCutsInput {
    int32_t sheetWidth = 0, sheetHeight = 0;  // W, H
    int32_t bleed = 0;                        // 0 without an open project
    int32_t finishedWidth = 0, finishedHeight = 0;
    int32_t marginLeft = 0, marginTop = 0;
    int32_t marginRight = 0, marginBottom = 0;
    int32_t columns = 1, rows = 1;
    // As the job stores them: a gap, or a pitch when at least the up less
    // two of the job's bleeds; none spreads the ups between the margins, as
    // the output run lays them out.
    int32_t gapH = 0, gapV = 0;
    int32_t jobBleed = 0;
    // Free positions: each up's x, y and quarter turns (0-3).
    bool custom = false;
    std::vector<int32_t> x, y, rotations;
};

struct PaperCutLists {
    std::vector<int32_t> vertical;
    std::vector<int32_t> horizontal;
};

// `ComputePaperCuts`: the grid's cut edges column by column and row by row,
// each from the exact place of its up; free positions list each value once.
PaperCutLists ComputePaperCuts(const PaperCutsInput& input);

// Unit choices of the Units list.
enum PaperCutUnit : uint32_t { kCutUnitInch = 0, kCutUnitMillimetre = 1, kCutUnitDots = 2 };

// The entries of a list in the chosen unit, without a unit suffix.
std::vector<CString> FormatPaperCuts(OrvexDoc_struct& doc, const std::vector<int32_t>& values, uint32_t unit);

// "Horizontal|Vertical", then one "%s|%s" line per row of the longer list;
// CR LF line ends, 8-bit text.
std::string FormatPaperCutsFile(const std::vector<CString>& horizontal, const std::vector<CString>& vertical);

// "%s[Exported Cut Locations-%s].csv" with the job name and "inch", "mm" or "dots".
CString PaperCutsFileName(std::u16string_view jobName, uint32_t unit);

// Writes the export file; a name that is empty or holds a wildcard is
// refused with 11064 and nothing is written. False after a reported failure.
bool ExportPaperCuts(OrvexDoc_struct& doc, std::u16string_view path, const std::vector<CString>& horizontal,
                     const std::vector<CString>& vertical);
