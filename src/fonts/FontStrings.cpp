// The numbered texts of the font table, metrics, names and font files.

#include "platform/strings/StringTable.h"

namespace {

// Each row's placeholders have to agree in order and type with the arguments its callers pass:
// 10002 takes a path and then the system's error text, while 11015 takes the logo limit as a
// number. The rows stand in ascending order of their numbers.
constexpr platform::StringRow kFontStringsRows[] = {
    {8076, u"Scalable font %s must have point size and orientation specified in name"},
    {8094, u"Point size %s of scalable font '%s' not within limits (2..%s)"},
    {10002, u"Input file %s : %s"},
    {10003, u"Output file %s : %s"},
    {10045, u"Translate map file '%s' not found"},
    {10063, u"Errors found in table '%s' at line number %s"},
    {11013, u"Font %d has not been defined"},
    {11014, u"Logo %s must be referenced using a LOGO command"},
    {11015, u"Number of logos defined exceed maximum allowed on page (%d)"},
    {11017, u"Number of fonts defined exceed maximum allowed on page (%u)"},
    {11019, u"Font %d not assigned"},
    {11031, u"Undefined font/logo number (%d) in %s"},
    {11032, u"Proportional font %s does not have a Width table"},
    {11033, u"Character (hex %02X) in text undefined in font %s"},
    {11040, u"Font number outside range (0<=%d<%d) in Font_information routine"},
    {11041, u"Character '%c' in text undefined in font %s"},
    {15037, u"%s file %s could not be found; unable to use this resource"},
    {15055, u"Display and Internal font names must be defined"},
    {15173, u"Import PostScript Font"},
    {25039, u"Font"},
    {25040, u"Logo"},
    {25320, u"%u of %u%c"},
};

// No other source file can name this object, so its constructor does the work at program start.
// The rows are compile-time constants and therefore complete by then.
const platform::StringTableRows kFontStrings(kFontStringsRows);

}  // namespace
