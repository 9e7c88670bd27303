// The numbered texts drawn in place of an image that cannot be shown.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kPageRefreshStringsRows[] = {
    {18005, u"Image '%s' not found"},
    {18006, u"Image name in data is empty"},
    {18037, u"Image '%s' not displayable"},
};

const platform::StringTableRows kPageRefreshStrings(kPageRefreshStringsRows);

}  // namespace
