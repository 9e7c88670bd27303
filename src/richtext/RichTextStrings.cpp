// The numbered texts of the text editor bridge, spelling and find.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRichTextStringsRows[] = {
    {15034, u"Text editor failure; unable to open text block"},
    {15157, u"Field/Variable '%s' not defined; substitute with '%s'?"},
    {15245, u"Too much text for editor; truncated"},
    {61248, u"TER Editor buffer corrupted"},
};

const platform::StringTableRows kRichTextStrings(kRichTextStringsRows);

}  // namespace
