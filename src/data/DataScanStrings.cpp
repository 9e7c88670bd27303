// The texts of the long data-file scans.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kDataScanStringsRows[] = {
    {18190, u"Indexing data records..."},
};

const platform::StringTableRows kDataScanStrings(kDataScanStringsRows);

}  // namespace
