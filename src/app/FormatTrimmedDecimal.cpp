/*
 * Formats with three decimals, then trims the text from both ends.
 */
#include "app/FormatTrimmedDecimal.h"

#include "core/LocaleSwitches.h"
#include "platform/text/Format.h"

CString FormatTrimmedDecimal(double value)
{
    CString text = platform::Format(u"%0.3f", value);
    const char16_t decimal = DecimalCharacter();
    if (decimal != u'.')
        for (char16_t& c : text)
            if (c == u'.')
                c = decimal;
    while (!text.empty() && text.back() == u'0' && text.find(decimal) != CString::npos)
        text.pop_back();
    if (!text.empty() && text.back() == decimal)
        text.pop_back();
    size_t zeros = 0;
    // Stops before the last character, so 0 goes "0.000", "0.", "0" and stays "0". A minus sign
    // ends the scan at once: -0.25 keeps its zero.
    while (zeros + 1 < text.size() && text[zeros] == u'0')
        ++zeros;
    return text.substr(zeros);
}
