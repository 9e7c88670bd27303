// The numbered texts of text, data boxes and fonts on the PDF page.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a message number with its text. Callers must supply arguments in the order and
// type of the placeholders: 15353 and 15456 name the wanted font before its substitute, and 17057
// takes four strings, namely the text, the characters, their hex form and the font.
constexpr platform::StringRow kPdfTextStringsRows[] = {
    {6063, u"Underlining not permitted for vertical text"},
    {8065, u"Interword spacing exceeds maximum by %d "},
    {8066, u"Maximum 3 column dot leadered text exceeded with %d columns"},
    {8067, u"Longest line length exceeds column width by %d dots"},
    {8069, u"Dot leadered text strings overlap by %d dots"},
    {15353, u"Font substitution of '%s' failed; using '%s' instead"},
    {15456, u"Font '%s' not found; substituted with '%s'"},
    {17056, u"Not all characters in text could be mapped to Unicode font '%s'; some text will be missing"},
    {17057, u"Text '%s' contains Unicode characters '%s'/hex'%s' which cannot be supported in PostScript font "
            u"'%s'; use a TrueType/OpenType font instead"},
    {17070, u"Font '%s' cannot set the script of text '%s'; its letters will not print as written"},
};

// The rows are compile-time constants, so they are complete before this object is constructed.
const platform::StringTableRows kPdfTextStrings(kPdfTextStringsRows);

}  // namespace
