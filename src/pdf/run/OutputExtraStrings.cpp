// The numbered texts of booklets, PDF pages used as data and their progress.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kOutputExtraStringsRows[] = {
    {15565, u"Reading/processing PDF data file (this may take awhile)"},
    {15568, u"Imposing booklet pages %6u/%-6u"},
    {15687, u"PDF data file '%s' could not be processed and placed into background of page"},
};

const platform::StringTableRows kOutputExtraStrings(kOutputExtraStringsRows);

}  // namespace
