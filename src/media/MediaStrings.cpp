// The numbered texts of image holders and image loading.

#include "platform/strings/StringTable.h"

namespace {

// Each row pairs a number with its text, and the numbers need not ascend: 64210 stands before
// 12010. Texts with placeholders are filled at run time, so their order and types must match the
// arguments passed. Row 15339, for instance, gets the tracking code for %s and then its length as
// an unsigned number for %u.
constexpr platform::StringRow kMediaStringRows[] = {
    {10032, u"Unable to load image '%s' of type %s [%d]"},
    {10066, u"File name (%s) with leading/trailing spaces not supported"},
    {10067, u"Invalid image file : %s"},
    {10082, u"Importing image '%s' failed with code %ld"},
    {64210, u"Reading '%s' needs the program '%s', which is not installed; install the package %s"},
    {12010, u"Not enough memory available (%s)"},
    {12021, u"try reducing the resolution"},
    {15231, u"Password entered is not correct; please enter valid password"},
    {15232, u"Encrypted image file; please enter password"},
    {15216, u"Number entered is outside range"},
    {15336, u"USPS4CB engine failed"},
    {15337, u"Intelligent Mail barcode Tracking code is empty; barcode not produced"},
    {15338, u"Intelligent Mail barcode Routing/Zip code is empty; barcode not produced"},
    {15339, u"Intelligent Mail barcode Tracking code (%s) contains %u, not 20 digits, 25-31 digits or 65 (FDAT) "
            u"characters; barcode not produced"},
    {15340, u"Intelligent Mail barcode Tracking code (%s) does not contain just digits 0-9; barcode not produced"},
    {15341, u"Intelligent Mail barcode Tracking code (%s) second digit does not contain digits 0-4; barcode not "
            u"produced"},
    {15342, u"Intelligent Mail barcode Routing/Zip code (%s) must be 0, 5, 9 or 11 digits in length; barcode not "
            u"produced"},
    {15343, u"Intelligent Mail barcode Routing/Zip code (%s) does not contain just digits 0-9; barcode not "
            u"produced"},
    {15435, u"'%s' not displayed"},
    {15521, u"Must define Routing or Tracking code for the Intelligent Mail barcode; barcode not produced"},
    {15532, u"Required fields must be defined"},
    {15661, u"With oversized PDFs, it is recommended to have Crop-to-Page defined; should this be changed?"},
    {18005, u"Image '%s' not found"},
    {18006, u"Image name in data is empty"},
    {18153, u"Variable/field '%s' not defined"},
    {25883, u"Close"},
    {61237, u"File extension '%s' is not supported image format"},
};

// Internal linkage keeps other files from naming this object, so being constructed at program
// start is its whole use. Callers ask by number, as the 2-D barcode page does with
// platform::LoadString(15337). The rows are constexpr and therefore ready before the constructor
// runs.
const platform::StringTableRows kMediaStrings(kMediaStringRows);

}  // namespace
