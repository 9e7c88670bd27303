/*
 * Packs a symbol-set text into 16 bits and unpacks it again, with the letter in the low five bits
 * and the number above them.
 */
#include "model/SymbolSets.h"

#include "model/NumberedMessages.h"
#include "platform/text/Format.h"

namespace {

bool IsSymbolSetsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsCapital(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

}  // namespace

CString FormatSymbolSet(uint16_t value)
{
    // For 277 the remainder is 21, the letter U, and the quotient is 8, which gives 8U.
    const unsigned letter = value % 32u;
    if (letter < 1 || letter > 26)
        return {};
    return platform::Format(u"%u%c", static_cast<unsigned>(value / 32u), static_cast<char16_t>(u'@' + letter));
}

uint16_t ParseSymbolSet(OrvexDoc_struct& doc, std::u16string_view text)
{
    size_t i = 0;
    int number = 0;
    for (; i < text.size() && i < 4 && IsSymbolSetsDigit(text[i]); ++i)
        number = number * 10 + (text[i] - u'0');
    // The limit keeps the packed value within 16 bits: 2047 * 32 + 26 is 65530, while 2048 * 32
    // would already be 65536.
    if (number > kSymbolSetNumberLimit) {
        ReportError(doc, 5064, kSymbolSetNumberLimit, text);
        number = kSymbolSetNumberLimit;
    }
    if (i < text.size() && IsCapital(text[i]))
        return static_cast<uint16_t>(number * 32 + (text[i] - u'@'));
    if (!text.empty())
        ReportError(doc, 5016, text);
    return 0;
}

uint16_t DefaultSymbolSetText(CString& text)
{
    text = u"8U";
    return kDefaultSymbolSet;
}
