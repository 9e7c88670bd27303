// The numbered texts of the data engine.

#include "platform/strings/StringTable.h"

namespace {

// Pairs each message or label number with its text, so that code names a text by number alone. The
// placeholders are filled in the order the caller passes its values: 18137 takes the record number
// counted from 1, then the count of excess fields, so a change to the order or type of a
// placeholder must be matched at each call. Rows need no rising order of numbers here; 10060
// follows 18140. The calendar names do run in sequence: month m from 1 to 12 is 26000 + m in full
// and 26012 + m in short, so March is 26003 and Mar is 26015. Weekdays start at Sunday, with 26025
// in full and 26032 in short.
constexpr platform::StringRow kDataStringsRows[] = {
    {230, u"000015"},
    {231, u"2.0"},
    {232, u"Torvanis"},
    {10033, u"Unable to create temporary file name (%s)"},
    {11064, u"Invalid file name (%s) specified "},
    {18139, u"Assume field consists of an image file name and show this image?\n\nNote: all image files referred to "
            u"in a data field must exist in the Images folder."},
    {18140, u"Import a data-driven external text file?\n\nNote: all text files referred to in the data file must "
            u"exist in your Data folder"},
    {10060, u"Invalid data file '%s'.\nCharacter '%s' found in a data field name is either one of the\n"
            u"following disallowed characters (%%/\\(){}[]<>), or a period in the final\n"
            u"character or a control character (0..31). Also, the length of a field\n"
            u"name must be 127 characters or less and must have at least one non-numeric character"},
    {10115, u"UNICODE buffer was not large enough for conversion"},
    {10116, u"Invalid parameter to system function"},
    {10117, u"Invalid UNICODE text found prevented translation"},
    {10120, u"Characters '%s' found in file name '%s' are not permitted in Windows"},
    {10128, u"File name contains a name not permitted in Windows file names, such as: CON, PRN, AUX, NUL, COMn, LPTn"},
    {10129, u"File name '%s' contains repeated period or space characters or with endings of period or space, "
            u"not permitted in Windows file names; should this be corrected?"},
    {15253, u"Cancelled by user"},
    {15645, u"Chosen delimiter of '%c' does not seem to be correct; expecting to use a delimited CSV file?"},
    {18034, u"Data file (%s) is empty!"},
    {18136, u"Warning: Number of field names in multiple records group are not the same in each record"},
    {18137, u"Data record %d contains %u more data fields than field names defined"},
    {18152, u"Field #%u has name longer than maximum length of %u; data file not accepted"},
    {25113, u"DataBase Field"},
    {25114, u"Variable"},
    {25115, u"Delimited Field"},
    {25117, u"Search Area"},
    {25118, u"Data Area"},
    {25378, u"Conditional Field"},
    {25448, u"Conditional Variable"},
    {25450, u"Add Column Variable"},
    {25453, u"Data Field"},
    {25615, u"Calculation Variable"},
    {25616, u"Concatenated Variable"},
    {25617, u"Incrementing Text Variable"},
    {25618, u"Incrementing Variable"},
    {25619, u"Text Variable"},
    {25930, u"System variable"},
    {26001, u"January"}, {26002, u"February"}, {26003, u"March"}, {26004, u"April"},
    {26005, u"May"}, {26006, u"June"}, {26007, u"July"}, {26008, u"August"},
    {26009, u"September"}, {26010, u"October"}, {26011, u"November"}, {26012, u"December"},
    {26013, u"Jan"}, {26014, u"Feb"}, {26015, u"Mar"}, {26016, u"Apr"}, {26017, u"May"}, {26018, u"Jun"},
    {26019, u"Jul"}, {26020, u"Aug"}, {26021, u"Sep"}, {26022, u"Oct"}, {26023, u"Nov"}, {26024, u"Dec"},
    {26025, u"Sunday"}, {26026, u"Monday"}, {26027, u"Tuesday"}, {26028, u"Wednesday"},
    {26029, u"Thursday"}, {26030, u"Friday"}, {26031, u"Saturday"},
    {26032, u"Sun"}, {26033, u"Mon"}, {26034, u"Tue"}, {26035, u"Wed"}, {26036, u"Thu"}, {26037, u"Fri"},
    {26038, u"Sat"},
};

// Nothing here refers to this object by name; it takes effect through its construction during
// static initialization. The rows are constexpr and so are ready before any such construction
// runs, whatever order the program's files are initialized in.
const platform::StringTableRows kDataStrings(kDataStringsRows);

}  // namespace
