/*
 * Finds a sheet's name and paper code by looking its two sides up in a fixed table, whichever way
 * round they are given.
 */
#include "job/SheetSizeNames.h"

#include <algorithm>

#include "platform/strings/StringTable.h"

namespace {

struct NamedSheetSize {
    int32_t smaller;
    int32_t larger;
    const char16_t* name;
    int code;
};

// Each row holds the shorter side first, since the lookup sorts its input that way and a reversed
// row would never match. For example 2550 by 3300 dots is 8.5 by 11 inches. Codes are not row
// positions: 16 is left to the custom size.
constexpr NamedSheetSize kNamedSheetSizes[] = {
    {2550, 3300, u"USLETTER", 0}, {2550, 4200, u"USLEGAL", 1}, {3508, 4961, u"A3", 2},
    {2480, 3508, u"A4", 3},       {3035, 4299, u"B4", 4},      {2150, 3035, u"B5", 5},
    {3300, 5100, u"11X17", 6},    {4200, 5100, u"14X17", 7},   {5100, 5100, u"17X17", 8},
    {3600, 5400, u"12X18", 9},    {3780, 5760, u"12X19", 10},  {4299, 6150, u"14X20", 11},
    {4299, 6750, u"14X22", 12},   {4299, 7800, u"14X26", 13},  {3780, 5315, u"SRA3", 14},
    {2657, 3780, u"SRA4", 15},    {7800, 7800, u"26X26", 17},  {3900, 5700, u"13X19", 18},
    {2700, 3600, u"9X12", 19},    {5400, 7200, u"18X24", 20},  {22500, 22500, u"75X75", 23},
};

constexpr platform::StringRow kSheetSizeNameRows[] = {
    {25188, u"Custom"},
};

const platform::StringTableRows kSheetSizeNameStrings(kSheetSizeNameRows);

}  // namespace

int SheetSizeName(CString& name, int32_t width, int32_t height)
{
    const int32_t smaller = std::min(width, height);
    const int32_t larger = std::max(width, height);
    // The match is exact, with no tolerance: 3300 by 2550 gives USLETTER and 0, while 3301 by 2550
    // falls through to the custom name.
    for (const NamedSheetSize& size : kNamedSheetSizes)
        if (size.smaller == smaller && size.larger == larger) {
            name = size.name;
            return size.code;
        }
    name = platform::LoadString(25188);
    return kSheetSizeCustom;
}
