/*
 * Shortens a formatted number in place; text without the decimal character is left alone, so "100"
 * keeps its zeros.
 */
#include "core/StripTrailingZeros.h"

#include "core/LocaleSwitches.h"

void StripTrailingZeros(CString& number)
{
    const size_t decimal = number.find(DecimalCharacter());
    if (decimal == CString::npos)
        return;
    while (number.size() > decimal + 1 && number.back() == u'0')
        number.pop_back();
    if (number.size() == decimal + 1)
        number.pop_back();
}
