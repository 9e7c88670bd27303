// The numbered texts of field values, merging and conditions.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kRows[] = {
    {15200, u"Too much text defined; truncation will occur"},
    {15266, u"Invalid number processed with H:M:S transform in variable '%s'"},
    {15305, u"Undefined %s transform encountered"},
    {15389, u"Field contents (%s) being used to create a file-name contain one or more invalid characters (%s), "
            u"which were removed"},
    {18094, u"Numeric comparison had fields containing non-numeric values (%s %s %s)"},
    {18123, u"Field/Variable '%s' is undefined; unable to evaluate condition"},
    {25721, u"BarCode"},
};

const platform::StringTableRows kFieldValueStrings(kRows);

}  // namespace
