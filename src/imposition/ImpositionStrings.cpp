// The numbered texts of imposition templates, cutter layouts and bar tables.

#include "platform/strings/StringTable.h"

namespace {

constexpr platform::StringRow kImpositionStringsRows[] = {
    {10063, u"Errors found in table '%s' at line number %s"},
    {15529, u"Bleed set any larger than %s will cause multi-up pages to not fit on paper"},
    {15531, u"Bleed size causing a decrease of rows and/or columns; decrease bleed if you do not want this to occur"},
    {15538, u"Custom %sparameters cannot overcome all restrictions\n(%s);\ntry changing margins, paper size, paper or page orientation"},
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
    {22047, u"Warning: Additional row/column will cause overlap with barcode/cut-mark and first row/column;\nrecommend removing Backgrounds-Front Side to prevent this overlap"},
    {23019, u"0 or %s-%s"},
    {23021, u"0 - %s"},
    {23087, u"Template file '%s' was not found"},
};

}  // namespace

const platform::StringTableRows kImpositionStrings(kImpositionStringsRows);
