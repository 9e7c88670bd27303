// Numbered texts of the condition trees and their notation.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRows[] = {
    {18029, u"Condition defined incorrectly"},
    {18095, u"Condition information not accurate"},
};

const platform::StringTableRows kConditionStrings(kRows);

}  // namespace
