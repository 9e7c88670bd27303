// The numbered texts of the page sequence and the record-walking commands.

#include "platform/strings/StringTable.h"

namespace {

// PageSequence.cpp asks for 15360, 18039, 18117, 25936 and 61312 by number, so a number changes in
// both places. The %s slots take the arguments in the order given.
constexpr platform::StringRow kPageSequenceStringsRows[] = {
    {15360, u"The BACK variable is referenced in a job condition on a Simplex job.\nThis variable will always have a "
            u"false value."},
    {18039, u"Repeat Count (%s) contains invalid number or misspelled field name"},
    {18101, u"Advancing Data Records : %u"},
    {18117, u"Job Set '%s' is undefined; page condition ignored"},
    {18151, u"Reversing Data Record : %u"},
    {25936, u"Abort job"},
    {61312, u"Job action caused project to abort: %s"},
};

// Nothing outside this file can name the object, so its constructor does the work.
const platform::StringTableRows kPageSequenceStrings(kPageSequenceStringsRows);

}  // namespace
