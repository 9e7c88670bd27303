// The numbered texts of the document set-up.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kSetupStringsRows[] = {
    {25912, u"Search for files..."},
};

const platform::StringTableRows kSetupStrings(kSetupStringsRows);

}  // namespace
