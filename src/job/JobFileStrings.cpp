// The numbered texts of the job setup file.

#include "platform/strings/StringTable.h"

namespace {

// The placeholders fix the order and type of a caller's arguments: 8002 takes a text and then an
// integer, 17626 two texts. WriteJobFile reports 17624 with the path.
constexpr platform::StringRow kRows[] = {
    {8002, u"%s must be a positive value (%d)"},
    {10069, u"Invalid job file : %s"},
    {17621, u"Encountered command '%s' in HVJ file is not supported; ignored"},
    {17622, u"%s command corrupted; HVJ file cannot be used"},
    {17623, u"Job file '%s' is too large to be a job setup file"},
    {17624, u"Unable to write job file '%s'"},
    {17625, u"Page '%s' not found; locate?"},
    {17626, u"Unable to open file '%s' (%s)"},
    {17627, u"cannot open another job when a job is already open"},
    {17628, u"A PDF password of the job file cannot be deciphered with your passphrase; it is left empty"},
    {17629, u"PDFINFO command improperly formed"},
    {18048, u"Data record break value must be specified"},
};

// Built during static initialisation; kRows is constexpr, so the rows are ready before this
// constructor runs.
const platform::StringTableRows kJobFileStrings(kRows);

}  // namespace
