// The numbered texts of the form model.

#include "platform/strings/StringTable.h"

namespace {

// Rows stand in ascending order of number. A text with placeholders fixes the order and types of
// the arguments: 7018 takes a name, then a whole number.
constexpr platform::StringRow kModelStringsRows[] = {
    {7010, u"Palette name '%s' contains a period character (not permitted)"},
    {7017, u"Illegal character '%c' found in ICATALOG name (%s)"},
    {7018, u"Too many characters in ICATALOG name %s (%d maximum)"},
    {8044, u"Specified paper size less than declared page size by %s"},
    {8093, u"Maximum number of %d grids permitted in form exceeded"},
    {8098, u"Text encountered using different orientation font than designed (%s)"},
    {11019, u"Font %d not assigned"},
    {11054, u"Too many dot leaders in text line (2 maximum); further leaders ignored"},
    {15002, u"Out of memory (%s)"},
    {18029, u"Condition defined incorrectly"},
    {18095, u"Condition information not accurate"},
};

// The array takes its size from its rows, so a new text needs only a new row above.
const platform::StringTableRows kModelStrings(kModelStringsRows);

}  // namespace
