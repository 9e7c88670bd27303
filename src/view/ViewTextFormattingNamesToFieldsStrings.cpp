// The texts of the bullet, line-spacing, font and «Names» commands.

#include "platform/strings/StringTable.h"

namespace {

// Pairs numeric ids with the texts of the «Names» conversion, the font change, bullets and line
// spacing, and hands the table to a StringTableRows object. Texts with %u need one unsigned value
// per mark, in order: 15528 takes the changed count first and the unchanged count second.
constexpr platform::StringRow kNamesToFieldsStringsRows[] = {
    {15528, u"%u «Names» changed to fields; %u «Names» unchanged"},
    {15636, u"No «Names» found; therefore no modifications were made to this page"},
    {15302, u"Changed %u font references"},
    {15308, u"No matching fonts; no changes made"},
    {15481, u"Barcode transform not defined or matching barcode font used"},
    {32891, u"Convert Word variable names to data field names\nChange «Names» to $$Names."},
    {33482, u"Choose bullet symbol\nStart bulleted list"},
    {32713, u"Choose bullet number style\nStart numbered list"},
    {33252, u"Change fonts used on page\nReplace fonts"},
    {33039, u"Single line spacing\nNormal spacing"},
    {33809, u"Line spacing 15% larger than normal\n1.15 line spacing"},
    {33041, u"Line spacing 50% larger than normal\n1.5 line spacing"},
    {33043, u"Line spacing 100% larger than normal\nDouble line spacing"},
    {33044, u"Line spacing 150% larger than normal\n2.5 line spacing"},
    {33811, u"Line spacing 200% larger than normal\n3.0 line spacing"},
    {33047, u"Choose custom line spacing\\Additional line spacings"},
};

// The name is local to this file, so whatever makes the rows known elsewhere has to happen in the
// constructor.
const platform::StringTableRows kNamesToFieldsStrings(kNamesToFieldsStringsRows);

}  // namespace
