// The numbered texts of the geometry tables.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kGeometryStringsRows[] = {
    {8085, u"Line record not found in table (%s)"},
    {8086, u"Line record not found in overlap table (%s)"},
    {11030, u"Bad line direction encountered (%d)"},
};

const platform::StringTableRows kGeometryStrings(kGeometryStringsRows);

}  // namespace
