// The messages of the design view's button release.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kViewMouseReleaseStringsRows[] = {
    {8091, u"Cannot move item attached to a box or circle"},
};

const platform::StringTableRows kViewMouseReleaseStrings(kViewMouseReleaseStringsRows);

}  // namespace
