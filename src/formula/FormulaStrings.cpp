// The numbered texts of the formula language.

#include "platform/strings/StringTable.h"

namespace {

// The numbers are those passed to the reporting calls, and the placeholders must match the
// arguments given there in kind and order: 19001 takes the function name, the expected count, then
// the given count. 19008 differs from 19006 in also naming the field.
constexpr platform::StringRow kFormulaStringsRows[] = {
    {5052, u"Illegal symbol encountered (%s%c)"},
    {6069, u"Variable '%s' has not been defined"},
    {6074, u"Parser stack overflow"},
    {15294, u"Parameter %u in function %s not in valid range"},
    {15299, u"First parameter to function '%s' must be a whole number"},
    {18085, u"Invalid expression '%s'"},
    {19000, u"Unary operator (+ and -) not permitted on string types"},
    {19001, u"Function %s takes %u parameters, not %u"},
    {19002, u"2nd parameter in %s must be a string"},
    {19003, u"Undefined function %s"},
    {19005, u"Too many nested functions"},
    {19006, u"Calculation field had a divide by 0 with function '%s'; divide not performed"},
    {19008, u"Calculation field had a divide by 0 with function '%s', using field '%s'; divide not performed"},
};

const platform::StringTableRows kFormulaStrings(kFormulaStringsRows);

}  // namespace
