// Messages of binding a form's objects to its data after loading.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kDataBindStringsRows[] = {
    {18116, u"Data-Driven Images reference incorrect fields: %s"},
};

const platform::StringTableRows kDataBindStrings(kDataBindStringsRows);

}  // namespace
