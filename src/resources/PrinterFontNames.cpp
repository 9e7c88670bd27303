/*
 * Reads a printer font name from its end towards its start: orientation letter, optional symbol
 * set, separator, point size. ParsePrinterFontName gives up at the first part that does not fit,
 * and CheckFontNameSettings compares a parsed name with a font record and warns where they
 * disagree. The two functions for orientation forms do without the parser: one cuts the letter
 * off, the other compares two names place by place. No state is kept between calls.
 */
#include "resources/PrinterFontNames.h"

#include <algorithm>

#include "model/NumberedMessages.h"
#include "model/SymbolSets.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"

namespace {

constexpr uint32_t kNormalWeightCode = 7;

bool IsDigitChar(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsCapital(char16_t c)
{
    return c >= u'A' && c <= u'Z';
}

bool IsOrientationLetter(char16_t c)
{
    return c == u'P' || c == u'L' || c == u'I' || c == u'J';
}

// Digits ending at `end` (exclusive), at most `most`; their start.
size_t DigitsBefore(std::u16string_view text, size_t end, size_t most)
{
    size_t start = end;
    while (start > 0 && end - start < most && IsDigitChar(text[start - 1]))
        --start;
    return start;
}

}  // namespace

std::optional<PrinterFontName> ParsePrinterFontName(std::u16string_view name)
{
    // With more than six characters, at starts at 5 or higher, so stepping back over three digits
    // and the separator stays inside the name.
    if (name.size() <= 6 || !IsOrientationLetter(name.back()))
        return std::nullopt;
    PrinterFontName parsed;
    size_t at = name.size() - 2;  // before the orientation letter
    if (IsCapital(name[at])) {
        // In Courier12-8UP the U is at 11 and its digit at 10, so the symbol set is 8U and at
        // moves to the hyphen at 9. A capital without digits leaves at where it is, and the
        // separator test then rejects the name.
        const size_t digits = DigitsBefore(name, at, 3);
        if (digits < at) {
            parsed.symbolSet = CString(name.substr(digits, at + 1 - digits));
            at = digits - 1;
        }
    }
    if (at == 0 || at >= name.size())
        return std::nullopt;
    const char16_t separator = name[at];
    if (separator != u'-' && separator != u'_' && separator != u'+')
        return std::nullopt;
    parsed.underscore = separator == u'_';
    parsed.plus = separator == u'+';
    // The size runs back from the separator: digits, perhaps a point and more digits.
    size_t start = at;
    while (start > 0 && (IsDigitChar(name[start - 1]) || name[start - 1] == u'.'))
        --start;
    std::u16string_view size = name.substr(start, at - start);
    const size_t point = size.find(u'.');
    if (point != std::u16string_view::npos && size.find(u'.', point + 1) != std::u16string_view::npos)
        return std::nullopt;
    std::u16string_view whole = point == std::u16string_view::npos ? size : size.substr(0, point);
    const std::u16string_view decimals = point == std::u16string_view::npos ? std::u16string_view{} : size.substr(point + 1);
    // Without a point, three or more digits reject the name; with one, the last two whole digits
    // are kept, so 112.5 reads as 12.5.
    if (point == std::u16string_view::npos && whole.size() > 2)
        return std::nullopt;
    if (whole.size() > 2)
        whole = whole.substr(whole.size() - 2);
    if (whole.empty() && decimals.empty())
        return std::nullopt;
    int hundredths = 0;
    for (const char16_t c : whole)
        hundredths = hundredths * 10 + (c - u'0');
    hundredths *= 100;
    // 8.5 gives 800 + 50 = 850, and 8.257 gives 825 because decimals past the second are dropped.
    // The largest result, 9999, fits 16 bits.
    if (!decimals.empty()) {
        const int first = decimals[0] - u'0';
        const int second = decimals.size() > 1 ? decimals[1] - u'0' : 0;
        hundredths += first * 10 + second;
    }
    parsed.pointSize = static_cast<uint16_t>(hundredths);
    return parsed;
}

CString StripOrientationLetter(std::u16string_view name)
{
    const size_t n = name.size();
    if (n < 3 || !IsOrientationLetter(name.back()))
        return CString(name);
    const char16_t before = name[n - 2];
    if (before == u'-' || before == u'_')
        return CString(name.substr(0, n - 2));
    if (n > 6 && IsCapital(before)) {
        // Courier12-8UP becomes Courier12-8U. The digits must directly follow a hyphen or
        // underscore; FONT12AP has a letter there and comes back whole.
        const size_t digits = DigitsBefore(name, n - 2, 2);
        if (digits < n - 2 && digits > 0 && (name[digits - 1] == u'-' || name[digits - 1] == u'_'))
            return CString(name.substr(0, n - 1));
    }
    return CString(name);
}

bool NamesDifferByAtMostOne(std::u16string_view a, std::u16string_view b)
{
    // The cut comes before the length test, so names that differ only beyond their first 68
    // characters still match.
    a = a.substr(0, 68);
    b = b.substr(0, 68);
    if (a.size() != b.size())
        return false;
    size_t differences = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && ++differences > 1)
            return false;
    return true;
}

void CheckFontNameSettings(OrvexDoc_struct& doc, const font_record& font, std::u16string_view name)
{
    const std::optional<PrinterFontName> parsed = ParsePrinterFontName(name);
    if (!parsed)
        return;
    const CString text(name);
    auto warn = [&](const char16_t* word) { ReportWarning(doc, 5068, text, CString(word)); };
    const uint16_t symbolSet = parsed->symbolSet.empty() ? 0 : ParseSymbolSet(doc, parsed->symbolSet);
    const bool symbol = symbolSet != font.symbolSet;
    if (symbol)
        warn(u"SYMBOL");
    // A wrong symbol set hides the point size check, and either mismatch ends the function before
    // the last three checks. The weight is compared regardless of both.
    const bool point = !symbol && parsed->pointSize != font.pointSize;
    if (point)
        warn(u"POINT");
    // A name never says bold, so only a heavier weight contradicts it.
    if (font.Weight() > kNormalWeightCode)
        warn(u"BOLD");
    if (symbol || point)
        return;
    if (parsed->underscore != font.Has(kFontUnderscoreName))
        warn(u"INVERTED");
    if (parsed->plus != ((font.flags2 & kFlags2PlusName) != 0))
        warn(u"MIRROR");
    if ((font.style & 3) != 0)
        warn(u"ITALIC");
}
