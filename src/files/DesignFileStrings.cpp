// The numbered texts of design files.

#include "platform/strings/StringTable.h"

namespace {

// Pairs each message number with its UTF-16 text. A number here must match its constant in
// DesignFileStrings.h, and the %s and %d marks must keep the order and kind of the values callers
// pass, as in StoreFonts for 17502.
constexpr platform::StringRow kDesignFileStringsRows[] = {
    {11010, u"Logo #%d undefined"},
    {17501, u"Form file '%s' with extension %s is unsupported"},
    {17502, u"Font #%d undefined"},
    {13013, u"Unable to locate information on Page Description Entry (PDE) '%s'"},
    {17504, u"Condition information not accurate"},
    {17506, u"Form file '%s' was not saved; %s"},
    {17507, u"Characters/Line"},
    {17508, u"Lines/Page"},
    {18106, u"Data setting (%s) is defined with a value of %d, which is beyond the acceptable range (%d..%d); please enter correct value"},
};

const platform::StringTableRows kDesignFileStrings(kDesignFileStringsRows);

}  // namespace

