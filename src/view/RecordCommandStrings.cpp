// The prompts and menu texts of the design view's record-walking commands.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRecordCommandStringsRows[] = {
    {25603, u"Goto data record..."},
    {25913, u"Find data record..."},
    {33226, u"Rewind data records to beginning\nRewind data"},
    {33227, u"Reverse to previous page and potentially backup 1 data record\nBackup data"},
    {33229, u"Advance to next page and potentially forward 1 data record\nForward data"},
    {33230, u"Position to last data record\nLast data"},
};

const platform::StringTableRows kRecordCommandStrings(kRecordCommandStringsRows);

}  // namespace
