// The numbered texts of saving projects under new names.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRows[] = {
    {17612, u"Page name '%s' is not a valid file name; page not saved"},
};

const platform::StringTableRows kProjectSaveStrings(kRows);

}  // namespace
