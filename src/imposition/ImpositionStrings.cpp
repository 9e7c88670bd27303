// The numbered texts of imposition templates, cutter layouts and bar tables.

#include "platform/strings/StringTable.h"

namespace {

// Pairs message numbers with the UTF-16 texts for imposition templates, cutter layouts and sheet,
// margin, cut and bleed checks. A caller picks a row by number and supplies values for its %s and
// %u marks, so the count, kind and order of marks in a text must match what that caller passes.
// MultiUpFitFailureText, for one, gives 22002 two unsigned column counts and 22004 a number, a
// unit suffix and two limits. Some rows are built to be nested: 23019 becomes the range inside
// 22001, and 15549 takes a finished reason as its single %s.
constexpr platform::StringRow kImpositionStringsRows[] = {
    {10063, u"Errors found in table '%s' at line number %s"},
    {15529, u"Bleed set any larger than %s will cause multi-up pages to not fit on paper"},
    {15531, u"Bleed size causing a decrease of rows and/or columns; decrease bleed if you do not want this to occur"},
    {15538, u"Custom %sparameters cannot overcome all restrictions\n(%s);\ntry changing margins, paper size, paper or page orientation"},
    {15518, u"Change Multi-Up mode to Custom positions/rotations?"},
    {15519, u"Another row or column will not fit onto the physical page"},
    {15536, u"Multiple-Up is not active; do you wish that these settings be determined for you?"},
    {15539, u"Excessive bleed is causing multiple-up virtual pages to overlap; reduce to %s?"},
    {15549, u"Custom Voruvod parameters cannot overcome all restrictions\n%s"},
    {15555, u"%s to CSV File"},
    {15556, u"%s file (*.csv)|*.csv||"},
    {15576, u"Placement of rows and columns need to be changed to add bleed %s; is this acceptable?"},
    {15648, u"Changes made will force this job based on an VoruVod Preset template #%u to be converted to a Manuset template."},
    {15665, u"Multiple-Up verification error: Paper size does not match up with defined margins, pitch, rows and columns"},
    {15679, u"Multiple-Up verification error: Paper size does not match up with defined margins, pitch, rows and columns.\nAuto-correct margins?"},
    {15680, u"With current job not being created from a template, is it alright to change pitch and margins?"},
    {15681, u"Multiple-Up verification error: Column gap outside permissable range for VoruVod device"},
    {15685, u"Changes made will force this job based on an VoruVod Preset template to be converted to a Manuset template."},
    {17042, u"Paper size width of %s %s exceeds %s supported of %s"},
    {17052, u"Paper size height of %s %s exceeds %s supported of %s"},
    {15569, u"Cut width larger than paper's printable size"},
    {15570, u"Cut width+bleed larger than paper's printable size"},
    {15571, u"Cut height larger than paper's printable size"},
    {15572, u"Cut height+bleed larger than paper's printable size"},
    {15603, u"Minimum Margin is too large to permit cut area to fit within paper's printable size; ignore Minimum Margin?"},
    {15621, u"virtual page size too large"},
    {22001, u"Top/Bottom margin (%s) outside range (%s)"},
    {22002, u"%u columns will not fit, yet %u columns has too much left/right margin"},
    {22003, u"Left/Right margin (%s) outside range (0 or %s-%s)"},
    {22004, u"Cut width (%s%s) outside range (%s-%s)"},
    {22005, u"Column width (%s%s) outside range (%s-%s)"},
    {22006, u"Cut height (%s%s) outside range (%s-%s)"},
    {22008, u"Paper width (%s%s) outside range (%s-%s)"},
    {22010, u"Paper height (%s%s) outside range (%s-%s)"},
    {22012, u"Bleed (%s%s) cannot be larger than %s"},
    {22013, u"Left cut of right-most column%s must be %s or more from right edge of page"},
    {22014, u"Top cut of bottom-most row%s must be %s or more from bottom edge of page"},
    {22015, u"Horizontal pitch (%s) not within acceptable range"},
    {22016, u"Vertical pitch (%s) not within acceptable range"},
    {22017, u"Cut size cannot fit within specifications of VoruVod (width %s-%s height %s-%s)"},
    {22049, u"Bottom margin of %s greater than recommended distance (%s)"},
    {22047, u"Warning: Additional row/column will cause overlap with barcode/cut-mark and first row/column;\nrecommend removing Backgrounds-Front Side to prevent this overlap"},
    {23019, u"0 or %s-%s"},
    {23021, u"0 - %s"},
    {23036, u"Too much bleed defined at %s, causing overlap with VoruVod cutmark.\nShould bleed be reduced to %s to prevent this?"},
    {23038, u"Defined bleed amount (%s) will overlap with VoruVod cutmark"},
    {23087, u"Template file '%s' was not found"},
};

}  // namespace

// The rows have internal linkage, so code elsewhere reaches the texts through this object. They
// are constant-initialised with static storage, which means they are there before this object is
// constructed and stay for the whole run. The rows are not in ascending order of number (15538
// stands before 15518, 22049 before 22047), so neither position nor a halving search over them as
// written can find a text; the number in the row is what counts. A changed number must be changed
// at its callers too, since they pass it as a plain literal.
const platform::StringTableRows kImpositionStrings(kImpositionStringsRows);
