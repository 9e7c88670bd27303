// The numbered texts of the resource-set statements.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a message number with its text. Numbers are unique and rise down the table, with
// gaps. The %d, %u and %s places fix the type and order of the values a caller must supply, so
// changing one means changing the callers too. Limits are spelled out in the text, such as 1 to
// 255 for POINT and 0 to 32767 for ID, and do not follow a constant.
constexpr platform::StringRow kResourceSetStringsRows[] = {
    {5010, u"Incorrect resource set statement grammar; not processed"},
    {5015, u"Symbol set defined multiple times for font"},
    {5017, u"Only one LIGHT/BOLD stroke weight keyword allowed per font"},
    {5018, u"Non-digit followed LIGHT font describer keyword"},
    {5019, u"Non-digit followed BOLD font describer keyword"},
    {5020, u"Unknown symbol encountered in font descriptors"},
    {5024, u"POINT value outside limits (0 < %d < 256)"},
    {5027, u"Duplicate graphic '%s' defined in resource set; duplicates ignored"},
    {5030, u"Character width location value too large (%d)"},
    {5033, u"Alias name '%s' defined previously; ignored"},
    {5034, u"Number of defined font/logo aliases exceed limit of %u"},
    {5038, u"Bad font table size (start=%u, end=%u)"},
    {5051, u"Illegal character encountered (%s)"},
    {5056, u"ID value outside limits  (0  <= %d < 32768)"},
    {5057, u"Font/Logo/Graphic name '%s' not previously defined for this ALIAS statement"},
    {5060, u"Orientation was not specified"},
    {5061, u"Font/Logo/Graphic height and width(s) not specified"},
    {5062, u"PDE name missing"},
    {5066, u"DPI value outside limits (0 < %d <= 2400)"},
    {5072, u"Duplicate font '%s' defined in resource set; duplicates ignored"},
    {6001, u"Semicolon missing on end of statement"},
    {6076, u"Text string exceeds storage limits (%d) for statement"},
    {6083, u"2 hexadecimal digits must follow '!' in text string"},
    {6084, u"Quote character terminated special function code"},
    {6085, u"Text string did not have line continuation marker before END-OF-LINE"},
};

// The object cannot be named from another file, so the rows reach the program through its
// constructor. The array it is given lasts as long as the program.
const platform::StringTableRows kResourceSetStrings(kResourceSetStringsRows);

}  // namespace
