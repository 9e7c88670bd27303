// The numbered texts of the output run.

#include "platform/strings/StringTable.h"

namespace {

// The number is the key that code passes to platform::LoadString, as PdfPagesAsData.cpp does with
// 15327, so changing one here means changing its callers. Placeholders have to keep the order and
// type of the arguments given to the formatter. In the list lines %-7u pads on the right to seven
// places: 42 is followed by five spaces, which keeps the columns aligned.
constexpr platform::StringRow kPdfRunStringsRows[] = {
    {15321, u"Creating PDF Document"},
    {15323, u"Processing job pages"},
    {15325, u"Saving PDF file failed (%d); Retry?"},
    {15326, u"No PDF file created"},
    {15327, u"User cancelled PDF file created"},
    {15331, u"Data %-7u Page %-7u %s"},
    {15335, u"User cancelled PDF creation; save the partial document?"},
    {15347, u"\nStop creation of PDF document?"},
    {15517, u"Disabled \"View Background Plane\" will prevent background images from appearing in PDF; enable backgrounds?"},
    {15526, u"End page (%s) must be as large as the start page (%s)"},
    {15580, u"Data %-7u PDF %-7u Page %-7u %s"},
    {15615, u"Data %-7u Repeat %-5u Page %-7u %s"},
    {15632, u"View planes [%s] have been disabled which will be effected in PDF output"},
    {17062, u"Log file updated in folder '%s'"},
    {18075, u"Paper size and orientation needs to be defined; Job not created"},
    {20024, u"Do you want to change from using data file (%s) to NO-DATA mode?"},
    {28006, u" Fill entire page before advancing to next page."},
    {28007, u" Ordering designed for single page cutters so columns/rows follow to next page."},
    {28008, u" Z-Sort ordering down through a stack defined by Stack Size field."},
    {61271, u"Missing library '%s';\nReinstalling your software may solve this problem"},
};

// Nothing in this file uses the object by name; its constructor is handed the rows during static
// initialisation.
const platform::StringTableRows kPdfRunStrings(kPdfRunStringsRows);

}  // namespace
