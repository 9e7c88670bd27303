// The numbered texts of the compiled resource-set file.

#include "platform/strings/StringTable.h"

namespace {

// Only 10001 takes two arguments, the bracketed check-sum text first and the file name second;
// 10004 and 10025 take the file name alone, 10000 none.
constexpr platform::StringRow kCompiledResourceSetStringsRows[] = {
    {10000, u"Non-supported version of binary resource set file"},
    {10001, u"Check-sum error (%s) in binary resource set file %s"},
    {10004, u"Invalid record type in binary resource set file %s"},
    {10025, u"Binary resource set file %s corrupted"},
};

const platform::StringTableRows kCompiledResourceSetStrings(kCompiledResourceSetStringsRows);

}  // namespace
