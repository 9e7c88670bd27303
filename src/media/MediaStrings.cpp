// The numbered texts of image holders and image loading.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRows[] = {
    {10032, u"Unable to load image '%s' of type %s [%d]"},
    {10066, u"File name (%s) with leading/trailing spaces not supported"},
    {10067, u"Invalid image file : %s"},
    {10082, u"Importing image '%s' failed with code %ld"},
    {12010, u"Not enough memory available (%s)"},
    {12021, u"try reducing the resolution"},
    {15231, u"Password entered is not correct; please enter valid password"},
    {15232, u"Encrypted image file; please enter password"},
    {15435, u"'%s' not displayed"},
    {18005, u"Image '%s' not found"},
    {18006, u"Image name in data is empty"},
};

const platform::StringTableRows kMediaStrings(kRows);

}  // namespace
