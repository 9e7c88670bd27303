// The messages of Paste.

#include "platform/strings/StringTable.h"

namespace {

// Gives Paste's messages their numbers: three refuse an object that needs imported data, the
// fourth reports damaged contents, and one file-local StringTableRows object is built over the
// rows.
constexpr platform::StringRow kViewClipboardStringsRows[] = {
    {18004, u"Cannot paste data field onto form without first importing some data."},
    {18058, u"Cannot paste conditional image onto form without first importing some data."},
    {18148, u"Cannot paste conditional item onto form without first importing some data."},
    {64200, u"The clipboard's contents are damaged and cannot be pasted."},
};

const platform::StringTableRows kViewClipboardStrings(kViewClipboardStringsRows);

}  // namespace
