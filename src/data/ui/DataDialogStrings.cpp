// The numbered texts of the data settings commands and dialogs.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kDataDialogStringsRows[] = {
    {15634, u"Are you sure you want to change data delimiter from '%s' to '%s'?"},
};

const platform::StringTableRows kDataDialogStrings(kDataDialogStringsRows);

}  // namespace
