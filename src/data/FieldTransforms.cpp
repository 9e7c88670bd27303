/*
 * Works on the text of a field value: cuts a part out, strips blanks or quotes, changes case,
 * tests and reads numbers, and fills or cuts barcode data. The functions keep no state between
 * calls, and those taking a CString reference change it in place, leaving it alone for a mode they
 * do not know. Blank stripping and case changes both step over "$$name." references with
 * ReferenceSpan, so that the names in them still match.
 */
#include "data/FieldTransforms.h"

#include <cstdlib>
#include <string>

#include "core/NumberTexts.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "platform/text/Trim.h"
#include "platform/text/Utf.h"

namespace {

// Length of a reference "$$...." starting at i, or 0: the characters up to
// the next full stop are kept as they stand.
size_t ReferenceSpan(std::u16string_view v, size_t i)
{
    if (i + 1 >= v.size() || v[i] != u'$' || v[i + 1] != u'$')
        return 0;
    const size_t dot = v.find(u'.', i + 2);
    // In "$$City. x" the full stop is at 6, so the span from 0 is 7. Without a full stop
    // everything to the end counts as the reference.
    return dot == std::u16string_view::npos ? v.size() - i : dot - i + 1;
}

// The part `number` (1-based) of a value split by a separator matched unit by
// unit: a unit that breaks a partial match is not tested again.
CString PartBySeparator(std::u16string_view value, std::u16string_view sep, int number)
{
    if (sep.empty())
        return CString(value);
    // Returns the index after the next complete separator and the index of
    // its start, or npos.
    auto nextSeparator = [&](size_t from, size_t& sepStart) {
        size_t matched = 0;
        for (size_t i = from; i < value.size(); ++i) {
            if (value[i] == sep[matched]) {
                if (++matched == sep.size()) {
                    sepStart = i + 1 - sep.size();
                    return i + 1;
                }
            } else {
                matched = 0;
            }
        }
        return std::u16string_view::npos;
    };
    size_t pos = 0;
    size_t sepStart = 0;
    // Passes number - 1 separators. In "a;b;c" part 3 starts at 4 and, with no separator after it,
    // runs to the end; part 4 does not exist and comes back empty.
    for (int n = 1; n < number; ++n) {
        const size_t after = nextSeparator(pos, sepStart);
        if (after == std::u16string_view::npos)
            return {};
        pos = after;
    }
    const size_t after = nextSeparator(pos, sepStart);
    if (after == std::u16string_view::npos)
        return CString(value.substr(pos));
    return CString(value.substr(pos, sepStart - pos));
}

}  // namespace

void ExtractFieldPart(const dataTable& row, CString& value, bool trimFirst, bool fieldsByColumn)
{
    if (fieldsByColumn && trimFirst)
        value = platform::Trim(value);
    if (row.extractMode == 1) {
        // Signed copies, because the positions below can fall under 0.
        const int length = row.extractLength;
        const int size = static_cast<int>(value.size());
        // A negative length counts from the end, after leaving out extractPosition characters
        // there: "ABCDEFGH" with position 2 and length -3 has end 6 and begin 3, giving "DEF". A
        // begin before the text is moved to 0, so "ABC" with 1 and -5 gives "AB".
        if (length < 0) {
            const int end = size - row.extractPosition;
            const int begin = end + length;
            if (end <= 0) {
                value.clear();
            } else {
                const int b = begin < 0 ? 0 : begin;
                value = value.substr(b, end - b);
            }
        } else if (row.extractPosition < size) {
            value = value.substr(row.extractPosition, length);
        }
    } else if (row.extractMode == 2) {
        const std::string_view sep = RowText(row.extractSeparator, sizeof row.extractSeparator);
        // Matched by characters, so a separator outside ASCII works as well.
        const std::u16string separator = platform::Utf8ToUtf16(sep);
        // Any number below 2 asks for the first part.
        value = PartBySeparator(value, separator, row.extractFieldNumber < 2 ? 1 : row.extractFieldNumber);
    }
}

void StripFieldText(int mode, CString& value)
{
    switch (mode) {
    case 1:
        value = platform::Trim(value);
        break;
    case 2: {
        CString out;
        size_t i = 0;
        while (i < value.size() && value[i] == u' ')
            ++i;
        // A blank is written only once something follows it, so a run of blanks shrinks to one and
        // trailing blanks vanish: "  a   b " becomes "a b". Blanks inside a reference are copied
        // with it.
        bool pendingBlank = false;
        while (i < value.size()) {
            if (const size_t span = ReferenceSpan(value, i)) {
                if (pendingBlank)
                    out += u' ';
                pendingBlank = false;
                out.append(value, i, span);
                i += span;
            } else if (value[i] == u' ') {
                pendingBlank = true;
                ++i;
            } else {
                if (pendingBlank)
                    out += u' ';
                pendingBlank = false;
                out += value[i++];
            }
        }
        value = std::move(out);
        break;
    }
    case 3:
        // Drops the first and last characters whatever they are; the next mode does so only for a
        // matching pair of quotes.
        if (value.size() >= 2)
            value = value.substr(1, value.size() - 2);
        break;
    case 4:
        if (value.size() >= 2 && (value.front() == u'\'' || value.front() == u'"') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        break;
    default:
        break;
    }
}

// Mode 1 makes lower case, 2 upper case, and 3 capitalizes each word: "o'brien-SMITH" becomes
// "O'brien-Smith". Only the letters A to Z are changed, which differ by 32 between the cases.
void ApplyCaseTransform(int mode, CString& value)
{
    if (mode < 1 || mode > 3)
        return;
    bool wordStart = true;
    for (size_t i = 0; i < value.size();) {
        if (const size_t span = ReferenceSpan(value, i)) {
            i += span;
            // A letter directly after a reference continues the word, so mode 3 does not
            // capitalize it.
            wordStart = false;
            continue;
        }
        char16_t& c = value[i];
        const bool upper = c >= u'A' && c <= u'Z';
        const bool lower = c >= u'a' && c <= u'z';
        const bool toUpper = mode == 2 || (mode == 3 && wordStart);
        if (toUpper && lower)
            c = static_cast<char16_t>(c - 32);
        else if (!toUpper && upper)
            c = static_cast<char16_t>(c + 32);
        wordStart = c == u' ' || c == u'-' || c == u'/';
        ++i;
    }
}

// Accepts blanks, one sign, then digits with at most one decimal character, then blanks. Blanks
// are passed over only within the first 32 characters, and an empty text is accepted.
bool IsDecimalNumberText(std::u16string_view text, bool localeDecimal)
{
    const char16_t decimal = localeDecimal ? DecimalCharacter() : u'.';
    size_t i = 0;
    while (i < text.size() && i < 32 && text[i] == u' ')
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    bool decimalSeen = false;
    for (; i < text.size() && text[i] != u' '; ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9')
            continue;
        // A second decimal character falls through to the return of false.
        if (c == decimal && !decimalSeen) {
            decimalSeen = true;
            continue;
        }
        return false;
    }
    while (i < text.size() && i < 32 && text[i] == u' ')
        ++i;
    return i == text.size();
}

bool AreNotBothNumbers(std::u16string_view a, std::u16string_view b)
{
    return !(IsNumericText(a, false) && IsNumericText(b, false));
}

CString RemoveThousandsSeparators(std::u16string_view text)
{
    const char16_t sep = ThousandsCharacter();
    CString out;
    for (const char16_t c : text)
        if (c != sep)
            out += c;
    return out;
}

double LeadingNumber(std::u16string_view text)
{
    std::string narrow;
    // Characters outside ASCII become one that strtod cannot read, so the number ends there; a
    // text that does not start with a number gives 0.
    for (const char16_t c : text)
        narrow += c < 0x80 ? static_cast<char>(c) : '\x7f';
    return std::strtod(narrow.c_str(), nullptr);
}

namespace {

// Data lengths of the codes that fill with '0' up to `fill` and cut at `cut`.
struct BarcodeLength {
    int code;
    size_t fill;
    size_t cut;
};
// For code 5, "1234" is filled at its end to "1234000", 8 to 12 characters stay as they are, and
// 13 are cut to 12.
constexpr BarcodeLength kBarcodeLengths[] = {{5, 7, 12}, {6, 12, 17}, {9, 11, 16}};

}  // namespace

// False, with the value untouched, for a code outside 1 to 12. Codes without an entry in the table
// are only held to 511 characters.
bool FillBarcodeValue(int code, CString& value)
{
    if (code < 1 || code > 12)
        return false;
    if (value.size() > 511)
        value.resize(511);
    for (const BarcodeLength& l : kBarcodeLengths) {
        if (l.code != code)
            continue;
        if (value.size() < l.fill)
            value.append(l.fill - value.size(), u'0');
        else if (value.size() > l.cut)
            value.resize(l.cut);
    }
    return true;
}
