/*
 * Turns operand texts into numbers. LeadingReal reads '.' as the decimal point whatever the
 * locale, and ArgumentTextToReal adds the decimal comma by rewriting it before calling
 * LeadingReal. The three Argument readers first test the text with IsNumericText; a text that
 * fails gives 0 and goes to ReportInvalidNumberOnce, which decides whether and where the user is
 * told.
 */
#include "formula/FormulaValueReaders.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <string>

#include "core/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "workspace/RunMessageKeeper.h"
#include "workspace/Workspace.h"
#include "core/MessageBoxes.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"

namespace {

constexpr size_t kReportScan = 2048;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

locale_t CLocale()
{
    // Made once and kept for the life of the process, so strtod_l does not depend on the locale
    // the program has set.
    static const locale_t c = ::newlocale(LC_NUMERIC_MASK, "C", nullptr);
    return c;
}

bool HasNonBlank(std::u16string_view text)
{
    // Only spaces count as blank here, so a text of tabs is still reported, unlike what IsBlank
    // would suggest.
    text = text.substr(0, kReportScan);
    return std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u' '; });
}

// Message 11047, once until the main frame's flag is cleared.
void ReportInvalidNumberOnce(const FormulaContext& ctx, std::u16string_view text)
{
    // When ctx carries no flag, nothing below limits how often the message appears.
    if (text.empty() || !HasNonBlank(text))
        return;
    // Told once whichever thread evaluates: a sheet drawn away from the run
    // keeps the flag's setting with its messages.
    if (ctx.invalidNumberReported && !FirstTellingOnThread(*ctx.invalidNumberReported))
        return;
    const std::array<platform::FormatArg, 1> args{platform::FormatArg(text)};
    const CString message = FormatMessageText(11047, args);
    Workspace* frame = GetWorkspace();
    if (frame && frame->NumberReportsSuppressed)
        return;
    if (ctx.runActive && frame)
        frame->ReportRunError(message);
    else
        ShowOkBox(message, CString(u"Torvanis"), platform::MessageIcon::Stop);
}

}  // namespace

namespace formula_text {

double LeadingReal(std::u16string_view text)
{
    std::string narrow;
    narrow.reserve(std::min<size_t>(text.size(), 64));
    size_t i = 0;
    while (i < text.size() && (IsBlank(text[i]) || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    for (; i < text.size() && narrow.size() < 400; ++i) {
        const char16_t c = text[i];
        // Stops at the first character outside ASCII, since narrowing it could turn it into an
        // unrelated one.
        if (c >= 0x80)
            break;
        narrow.push_back(static_cast<char>(c));
    }
    return ::strtod_l(narrow.c_str(), nullptr, CLocale());
}

}  // namespace formula_text

int32_t ArgumentTextToInt(const FormulaContext& ctx, std::u16string_view text)
{
    if (IsNumericText(text, false))
        return TextToInt(text);
    ReportInvalidNumberOnce(ctx, text);
    return 0;
}

int32_t ArgumentTextToLong(const FormulaContext& ctx, std::u16string_view text)
{
    if (IsNumericText(text, false))
        return TextToLong(text);
    ReportInvalidNumberOnce(ctx, text);
    return 0;
}

double ArgumentTextToReal(const FormulaContext& ctx, std::u16string_view text)
{
    if (!IsNumericText(text, false)) {
        ReportInvalidNumberOnce(ctx, text);
        return 0.0;
    }
    if (DecimalIsFullStop())
        return formula_text::LeadingReal(text);
    // Only the first comma is rewritten: 3,25 is read as 3.25, and a second comma would end the
    // number.
    std::u16string copy(text.substr(0, 31));
    const size_t comma = copy.find(u',');
    if (comma != std::u16string::npos)
        copy[comma] = u'.';
    return formula_text::LeadingReal(copy);
}

// This sorts texts and does not validate them. With '.' as the decimal character, "12." and
// "$1.50" pass while "12" and "1.5e3" do not, so a caller still needs ArgumentTextToReal to check
// and read the text.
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

// An exact comparison: -0.0 counts as zero, while NaN and tiny values do not.
bool IsZeroValue(double value) { return value == 0.0; }
