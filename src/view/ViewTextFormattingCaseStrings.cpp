// The prompts of the design view's text case commands.

#include "platform/strings/StringTable.h"

namespace {

// Each text has two parts split by a newline, following the MFC convention: the longer status bar
// prompt first, then the short tooltip.
constexpr platform::StringRow kTextCaseStringsRows[] = {
    {33028, u"Capitalize 1st letter of each word\nFirst letter capitalized"},
    {33029, u"Lower case 1st letter of each word\nAll lower-case letters"},
    {33030, u"Make all text capitalized\nAll upper-case letters"},
    {33031, u"Capitalize 1st letter of 1st word in paragraph\nFirst letter sentence capitalized"},
};

const platform::StringTableRows kTextCaseStrings(kTextCaseStringsRows);

}  // namespace
