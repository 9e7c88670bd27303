// The numbered texts of field values, merging and conditions.

#include "platform/strings/StringTable.h"

namespace {

// Pairs message and label numbers with their texts. The table object below is built from this
// array during static initialisation, before the texts can be looked up by number. The
// placeholders are part of each text's contract: code that formats 18094 must supply three strings
// in that order, and 18124 a string and then an unsigned number.
constexpr platform::StringRow kFieldValueStringsRows[] = {
    {15200, u"Too much text defined; truncation will occur"},
    {15266, u"Invalid number processed with H:M:S transform in variable '%s'"},
    {15300, u"Data in current record conflicts with BarCode mode chosen\n(i.e. Text mode limited to upper case "
            u"letters, numbers and\nsome symbols; Numeric mode limited to only numbers)"},
    {15305, u"Undefined %s transform encountered"},
    {15389, u"Field contents (%s) being used to create a file-name contain one or more invalid characters (%s), "
            u"which were removed"},
    {18094, u"Numeric comparison had fields containing non-numeric values (%s %s %s)"},
    {18124, u"Data printed in the %s barcode most likely exceeds maximum number of characters (%u) allowed"},
    {18100, u"Too many nested data fields/variables"},
    {18123, u"Field/Variable '%s' is undefined; unable to evaluate condition"},
    {25638, u"Maxicode"},
    {25721, u"BarCode"},
};

// Nothing here refers to it by name; its construction is what matters. The array must outlive it,
// which static storage ensures.
const platform::StringTableRows kFieldValueStrings(kFieldValueStringsRows);

}  // namespace
