/*
 * Converts single values of a template file between memory and text. The letter functions map
 * codes to letters and back, and an unknown code or letter falls back to a default instead of an
 * error. EncodeSelectionText and DecodeSelectionText form a pair. The quoting functions must agree
 * with the line tokenizer, which takes a backslash before the quote character as a sign that the
 * quote belongs to the text. No function keeps state between calls.
 */
#include "imposition/TemplateFileTexts.h"

#include <algorithm>

#include "core/TextQuoting.h"
#include "platform/text/Format.h"

namespace {

constexpr std::u16string_view kTemplateNameForcing = u" '\"\\|,/!@#$%^&*()[]:;<>?+-=";

char16_t FoldAsciiUpper(char16_t c)
{
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool IsAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// An unquoted name must read back as one word: a letter first (a digit or
// sign would start a number), then only characters the word state takes.
bool ReadsBackUnquoted(std::u16string_view name)
{
    if (name.empty() || !IsAsciiLetter(name.front()))
        return false;
    for (const char16_t c : name) {
        const bool plain = IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'~'
            || c == u'`';
        if (!plain)
            return false;
    }
    return true;
}

}  // namespace

char16_t OrientationLetter(uint32_t code)
{
    switch (code) {
    case 0: return u'L';
    case 2: return u'J';
    case 3: return u'I';
    default: return u'P';
    }
}

// An unknown letter gives 1, which OrientationLetter writes back as P.
uint32_t OrientationCodeFromLetter(char16_t letter)
{
    switch (FoldAsciiUpper(letter)) {
    case u'L': return 0;
    case u'J': return 2;
    case u'I': return 3;
    default: return 1;
    }
}

uint32_t MultiUpModeFromLetter(char16_t letter)
{
    switch (FoldAsciiUpper(letter)) {
    case u'R': return 1;
    case u'C': return 2;
    case u'D': return 3;
    default: return 0;
    }
}

int32_t DuplexModeFromLetter(char16_t letter)
{
    switch (FoldAsciiUpper(letter)) {
    case u'D': return 1;
    case u'T': return 2;
    default: return 0;
    }
}

CString QuoteTemplateName(std::u16string_view name)
{
    // The forcing list is not the whole test: '{' or a character above 127 is missing from it, but
    // ReadsBackUnquoted rejects such a name, so it is quoted too.
    const bool forced = name.find_first_of(kTemplateNameForcing) != std::u16string_view::npos;
    if (!forced && ReadsBackUnquoted(name))
        return CString(name);
    constexpr size_t kLimit = 254;
    CString quoted = u"'";
    for (const char16_t c : name) {
        // A quote counts as two, so the limit cannot cut between the backslash and its quote. The
        // opening quote is already in the count: it's becomes 'it\'s', 7 characters with the
        // closing quote.
        const size_t needed = c == u'\'' ? 2 : 1;
        if (quoted.size() + needed > kLimit)
            break;
        if (c == u'\'')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'\'';
    return quoted;
}

CString EncodeSelectionText(std::u16string_view text)
{
    CString encoded;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool literalCode = c == u'0' && i + 1 < text.size() && text[i + 1] == u'x';
        // A control character (a line break decoded from "0x00a") would
        // end or break the quoted line: it is written as its code.
        if (c > 255 || c < 0x20 || literalCode || c == u'\\')
            encoded += platform::Format(u"0x%04x", static_cast<unsigned>(c));
        else
            encoded += c;
    }
    return encoded;
}

// No value, rather than 0, marks a character that is not a digit, so that the decoder can tell the
// digit 0 from the end of a code.
std::optional<uint32_t> HexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return std::nullopt;
}

CString DecodeSelectionText(std::u16string_view text)
{
    CString decoded;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == u'0' && i + 2 < text.size() && text[i + 1] == u'x' && HexDigitValue(text[i + 2])) {
            uint32_t value = 0;
            size_t j = i + 2;
            // Stops after four digits or at the first other character: 0x00ag gives character 10,
            // then a plain g.
            for (; j < text.size() && j < i + 6; ++j) {
                const std::optional<uint32_t> digit = HexDigitValue(text[j]);
                if (!digit)
                    break;
                value = value * 16 + *digit;
            }
            decoded += static_cast<char16_t>(value);
            i = j;
            continue;
        }
        decoded += text[i++];
    }
    return decoded;
}

CString QuoteFileText(std::u16string_view text)
{
    CString quoted = u"'";
    for (const char16_t c : text) {
        if (c == u'\'')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'\'';
    return quoted;
}

// `decimals` counts the point as well as the digits after it: 12.5 arrives as 125 with 2 and gives
// 12500; 1.234 arrives as 1234 with 4 and stays 1234.
int64_t ScaleToThousandths(int64_t number, int decimals)
{
    switch (decimals) {
    case 2: return number * 100;
    case 3: return number * 10;
    case 4: return number;
    default: return number * 1000;
    }
}

// Stricter than QuoteTemplateName: a '.', '~' or '`' leads to quotes here.
CString QuoteTemplateListName(std::u16string_view name)
{
    const bool plain = !name.empty() && IsAsciiLetter(name.front())
        && std::all_of(name.begin(), name.end(), [](char16_t c) {
               return IsAsciiLetter(c) || (c >= u'0' && c <= u'9') || c == u'_';
           });
    if (plain)
        return CString(name);
    return QuoteText(name, name.size() * 2 + 3, false);
}
