// Numbered texts of the condition trees and their notation.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kConditionStringsRows[] = {
    {18029, u"Condition defined incorrectly"},
    {18095, u"Condition information not accurate"},
    {27503, u"RCD Condition"},
    {27504, u"Image condition"},
    {27505, u"Text condition"},
    {27506, u"Element condition"},
    {27507, u"Variable condition"},
};

const platform::StringTableRows kConditionStrings(kConditionStringsRows);

}  // namespace
