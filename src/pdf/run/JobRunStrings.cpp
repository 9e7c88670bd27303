// The numbered texts of existing PDF pages and job actions in an output run.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kJobRunStringsRows[] = {
    {10010, u"Cannot find input file '%s'"},
    {10096, u"PDF merging of file '%s' failed"},
    {15469, u"; PDF merge failed"},
    {15472, u"PDF output held: '%s'; Continue to produce output?"},
    {15473, u"PDF output reported: '%s'"},
};

const platform::StringTableRows kJobRunStrings(kJobRunStringsRows);

}  // namespace
