#include "formula/FormulaValueReaders.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#include "files/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "app/CMainFrame.h"
#include "core/MessageBoxes.h"
#include "core/NumberedMessages.h"

namespace {

constexpr size_t kReportScan = 2048;
constexpr std::u16string_view kUnitSuffixes[] = {u"in", u"\"", u"mm", u"cm", u"pt", u"dots", u"dt"};

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int32_t Saturate(double value)
{
    if (std::isnan(value))
        return 0;
    value = std::trunc(value);
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

locale_t CLocale()
{
    static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return c;
}

bool HasNonBlank(std::u16string_view text)
{
    text = text.substr(0, kReportScan);
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u' '; });
}

// Message 11047, once until the main frame's flag is cleared.
void ReportInvalidNumberOnce(const FormulaContext& ctx, std::u16string_view text)
{
    if (text.empty() || !HasNonBlank(text))
        return;
    if (ctx.invalidNumberReported) {
        if (*ctx.invalidNumberReported)
            return;
        *ctx.invalidNumberReported = true;
    }
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(text)};
    const CString message = FormatMessageText(11047, args);
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->NumberReportsSuppressed)
        return;
    if (ctx.runActive && frame)
        frame->ReportRunError(message);
    else
        ShowOkBox(message, CString(u"Torvanis"), platform::MessageIcon::Stop);
}

}  // namespace

namespace formula_text {

bool IsNumericText(std::u16string_view text, bool forbidThousands)
{
    const char16_t decimal = DecimalCharacter();
    const char16_t thousands = ThousandsCharacter();
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    bool body = false;
    bool seenDecimal = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (IsDigit(c)) {
            body = true;
        } else if (c == decimal && !seenDecimal) {
            seenDecimal = true;
            body = true;
        } else if (c == thousands && !forbidThousands && !seenDecimal && body) {
        } else {
            break;
        }
    }
    if (!body)
        return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    std::u16string_view rest = text.substr(i);
    while (!rest.empty() && IsBlank(rest.back()))
        rest.remove_suffix(1);
    if (rest.empty())
        return true;
    return std::any_of(std::begin(kUnitSuffixes), std::end(kUnitSuffixes),
                       [&](std::u16string_view suffix) { return platform::EqualsNoCase(rest, suffix); });
}

double LeadingReal(std::u16string_view text)
{
    std::string narrow;
    narrow.reserve(std::min<size_t>(text.size(), 64));
    size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    for (; i < text.size() && narrow.size() < 400; ++i) {
        const char16_t c = text[i];
        if (c >= 0x80)
            break;
        narrow.push_back(static_cast<char>(c));
    }
    return ::strtod_l(narrow.c_str(), nullptr, CLocale());
}

int32_t TextToInt(std::u16string_view text)
{
    const char16_t decimal = DecimalCharacter();
    if (text.find(decimal) != std::u16string_view::npos) {
        std::u16string copy(text);
        std::replace(copy.begin(), copy.end(), decimal, u'.');
        return Saturate(LeadingReal(copy));
    }
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    int64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - u'0'), int64_t{1} << 40);
    return Saturate(static_cast<double>(negative ? -value : value));
}

int32_t TextToLong(std::u16string_view text) { return TextToInt(text); }

}  // namespace formula_text

int32_t ArgumentTextToInt(const FormulaContext& ctx, std::u16string_view text)
{
    if (formula_text::IsNumericText(text, false))
        return formula_text::TextToInt(text);
    ReportInvalidNumberOnce(ctx, text);
    return 0;
}

int32_t ArgumentTextToLong(const FormulaContext& ctx, std::u16string_view text)
{
    if (formula_text::IsNumericText(text, false))
        return formula_text::TextToLong(text);
    ReportInvalidNumberOnce(ctx, text);
    return 0;
}

double ArgumentTextToReal(const FormulaContext& ctx, std::u16string_view text)
{
    if (!formula_text::IsNumericText(text, false)) {
        ReportInvalidNumberOnce(ctx, text);
        return 0.0;
    }
    if (DecimalIsFullStop())
        return formula_text::LeadingReal(text);
    std::u16string copy(text.substr(0, 31));
    const size_t comma = copy.find(u',');
    if (comma != std::u16string::npos)
        copy[comma] = u'.';
    return formula_text::LeadingReal(copy);
}

bool IsRealText(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    const char16_t decimal = DecimalCharacter();
    if (std::count(text.begin(), text.end(), decimal) != 1)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); });
}

bool IsTrueFormulaText(std::u16string_view text) { return platform::EqualsNoCase(text, u"true"); }

bool IsZeroValue(double value) { return value == 0.0; }
