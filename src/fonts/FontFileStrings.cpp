// The numbered texts of the font metrics, information and translate map readers.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a message number with its format text. The placeholders must match the arguments
// that ReportError gets for that number in kind and order: 14032 is called with the line number as
// an int and then the path, so "%d" has to stay before "%s".
constexpr platform::StringRow kFontFileStringsRows[] = {
    {9044, u"Invalid hexadecimal digit '%s' in translate map file %s"},
    {9045, u"Invalid decimal digit '%s' in translate map file %s"},
    {9046, u"Invalid octal digit '%s' in translate map file %s"},
    {10008, u"Cannot create file %s"},
    {10029, u"Corrupted font/logo file %s encountered"},
    {10093, u"I/O error on font input: %s"},
    {14000, u"Raster image buffer too small (%u bytes) to convert font"},
    {14002, u"Unexpected end-of-file marker while reading font"},
    {14021, u"Halvek proprietary font (%s) is encrypted and will not properly display"},
    {14022, u"Invalid %s font; character cell defined too large"},
    {14032, u"Line %d in %s file in error"},
    {14033, u"Font default file %s in error: %s=%s"},
    {14034, u"Font default file %s in error; line beginning with '%s'"},
    {14040, u"Width of all characters in font '%s' are zero"},
    {14042, u"Problem in parsing AFM file '%s'"},
    {14043, u"AFM file '%s' ended prematurely"},
};

// The object has internal linkage, so no other source can name it; the rows reach the rest of the
// program only through what its constructor does.
const platform::StringTableRows kFontFileStrings(kFontFileStringsRows);

}  // namespace
