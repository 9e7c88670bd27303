// The texts of the long data-file scans.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRows[] = {
    {18190, u"Indexing data records..."},
};

const platform::StringTableRows kDataScanStrings(kRows);

}  // namespace
