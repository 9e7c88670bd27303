// The numbered texts of the object commands.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kCommandStringsRows[] = {
    {15663, u"Unable to use font '%s' at desired size and/or orientation; using '%s' instead"},
};

const platform::StringTableRows kCommandStrings(kCommandStringsRows);

}  // namespace
