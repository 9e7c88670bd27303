// The messages of Delete.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a number with its message; the `%s` in the first takes an image's name.
constexpr platform::StringRow kDrawingOrderStringsRows[] = {
    {20049, u"Delete Background Image '%s'?"},
    {15713, u"One or more locked items were not deleted.  Unlock them and try again"},
};

const platform::StringTableRows kDrawingOrderStrings(kDrawingOrderStringsRows);

}  // namespace
