// The numbered texts of the output run.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kPdfRunStringsRows[] = {
    {15347, u"\nStop creation of PDF document?"},
    {17611, u"Creating PDF files is not available in this version yet"},
    {61271, u"Missing DLL '%s';\nReinstalling your software with Admin rights may solve this problem"},
};

const platform::StringTableRows kPdfRunStrings(kPdfRunStringsRows);

}  // namespace
