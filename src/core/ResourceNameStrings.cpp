// The numbered texts of the lookups of resource names.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kResourceNameStringsRows[] = {
    {5055, u"Duplicate PDE (%s) definitions encountered in resource set file "},
    {5058, u"Exceeded ALIAS recursive limit on seeking font/logo/graphic name '%s'"},
};

const platform::StringTableRows kResourceNameStrings(kResourceNameStringsRows);

}  // namespace
