// The numbered texts of the colour table.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kColourStringsRows[] = {
    {7011, u"Number of INKs defined exceeded maximum %d"},
    {7012, u"Number of PALETTEs defined exceeded maximum %d"},
    {7013, u"Number of ICATALOGS defined exceed maximum %d"},
};

const platform::StringTableRows kColourStrings(kColourStringsRows);

}  // namespace
