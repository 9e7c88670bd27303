// The numbered texts of saving projects under new names.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kProjectSaveStringsRows[] = {
    {17612, u"Page name '%s' is not a valid file name; page not saved"},
};

const platform::StringTableRows kProjectSaveStrings(kProjectSaveStringsRows);

}  // namespace
