// The numbered texts of the data import.

#include "platform/strings/StringTable.h"

namespace {

// The %s of 10065, 10068 and 10102 receives the data file name. ShowImportBox shows 18070 and
// 18150 without formatting, so they can take no placeholders. The 10 in 18070 has to agree with
// kDefaultNoDataRecords.
constexpr platform::StringRow kDataImportStringsRows[] = {
    {10065, u"Encountered error in reading data file %s"},
    {10068, u"Invalid data file : %s"},
    {10102, u"Field names cannot be numeric values in data file (%s)"},
    {15309, u"The newly imported data file contains field names that differ\nfrom the previous data file.  Software "
            u"can change all references\nof the old names to the new names through this mechanism that\nyou "
            u"cancelled out of.  Are you sure that you do not want this\nmapping to occur?"},
    {15718, u"Choosen file '%s' has not changed, same file name and location; no further processing"},
    {18070, u"Number of data records to generate must be greater than 0; set to 10"},
    {18150, u"CSV is the only supported data file extension"},
    {25544, u"NO DATA: %u records"},
};

// Nothing else here names this object; constructing it is what passes the rows on.
const platform::StringTableRows kDataImportStrings(kDataImportStringsRows);

}  // namespace
