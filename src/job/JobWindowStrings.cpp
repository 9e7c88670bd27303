// The numbered texts of the job window and of the job forms of a run.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a text's number with its wording. The placeholders are filled by position: row
// 18060 takes the page's data file, the differing data file and the job or page name, so a
// rewording must keep their number and order.
constexpr platform::StringRow kJobWindowRows[] = {
    {18060, u"Data file (%s) in one or more pages is different data file (%s) as defined in job or page (%s)"},
    {18090, u"Data parameters defined in page '%s' does not match job (%s)"},
    {18107, u"Characters/Line"},
    {18108, u"Lines/Page"},
    {25083, u"Delimited Data Base"},
    {25155, u"XML Data"},
    {25293, u"Line-Data/Print Ready"},
    {25318, u"NO DATA"},
    {25490, u"Prefix"},
    {25597, u"Additional Pages (referenced in job conditions)"},
    {25672, u"Maximum Record Length"},
    {25673, u"Text Qualifier"},
    {25674, u"Remove Spaces"},
    {25675, u"Records/Group"},
    {25676, u"Field Delimiter"},
    {25677, u"Record Break Type"},
    {25678, u"Prefix Start/Length"},
    {25679, u"Page Break Options"},
    {25680, u"Overprint"},
    {25915, u"PDF as Data"},
    {27508, u"Job window data"},
};

// Constructed during static initialization from the rows above, which have static storage and so
// stay valid for as long as this object.
const platform::StringTableRows kJobWindowStrings(kJobWindowRows);

}  // namespace
