// The numbered texts of the job commands' questions.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kJobUiStringRows[] = {
    {15471, u"ZSort is not supported using No-Data mode"},
};

const platform::StringTableRows kJobUiStrings(kJobUiStringRows);

}  // namespace
