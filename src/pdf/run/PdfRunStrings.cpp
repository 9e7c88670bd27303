// The numbered texts of the output run.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kPdfRunStringsRows[] = {
    {17611, u"Creating PDF files is not available in this version yet"},
};

const platform::StringTableRows kPdfRunStrings(kPdfRunStringsRows);

}  // namespace
