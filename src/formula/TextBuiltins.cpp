/*
 * Implements the text built-ins of the formula language: trimming, case, search and extraction,
 * number to text, and text width. Each function reads its arguments from the call, builds a new
 * value and stores it with SetBuiltinString or SetBuiltinInt. One that returns without storing
 * leaves its first argument as the result, which is how unsuitable argument types pass through
 * unchanged. The helpers at the top hold the text work itself, and many of them know nothing of
 * the call.
 */
#include "formula/TextBuiltins.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/StringHelpers.h"
#include "core/LocaleSwitches.h"
#include "formula/BuiltinArguments.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaValueReaders.h"
#include "formula/NumberPicture.h"
#include "formula/NumberWords.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"
#include "platform/text/Utf.h"

namespace {

constexpr size_t kRemoveFormatLimit = 2047;
constexpr size_t kValueTextLimit = 33;

// The text of a string or name argument; none for any other type, which
// the caller then leaves as the result.
std::optional<CString> TextArgument(BuiltinCall& call, size_t i)
{
    const expression_token& t = BuiltinArgument(call, i);
    if (t.type != FormulaString && t.type != FormulaName)
        return std::nullopt;
    return ArgumentDateText(call, t);
}

// A text read as the C library reads a floating-point number.
double LibraryReal(std::u16string_view text) { return std::strtod(platform::Utf16ToUtf8(text).c_str(), nullptr); }

// Applies f to a text first argument; a number or boolean is left as it is.
void TransformText(BuiltinCall& call, CString (*f)(CString))
{
    if (std::optional<CString> text = TextArgument(call, 0))
        SetBuiltinString(call, f(std::move(*text)));
}

// TrimBlanks works in place; this gives it the by-value form that TransformText takes.
CString TrimmedOfBlanks(CString text)
{
    TrimBlanks(text);
    return text;
}

// A text of nothing but blanks becomes one blank, which has to be settled before the trim.
// Otherwise runs of blanks shrink to one, so "a   b" becomes "a b"; an empty text stays empty.
CString BlanksMadeSingle(CString text)
{
    if (!text.empty() && text.find_first_not_of(u' ') == CString::npos)
        return u" ";
    TrimBlanks(text);
    CString out;
    for (const char16_t c : text) {
        if (c != u' ' || out.empty() || out.back() != u' ')
            out += c;
    }
    return out;
}

// Drops the first and last character whatever they are, quotes or not. A text of two characters
// becomes empty, a shorter one is unchanged.
CString WithoutEnds(CString text) { return text.size() >= 2 ? text.substr(1, text.size() - 2) : text; }

// Changes ASCII letters only. A word starts at the beginning and after a blank, hyphen or slash,
// but not after an apostrophe: "o'NEIL-smith" becomes "O'neil-Smith".
CString TitleCase(CString text)
{
    bool wordStart = true;
    for (char16_t& c : text) {
        if (wordStart && c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
        else if (!wordStart && c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
        wordStart = c == u' ' || c == u'-' || c == u'/';
    }
    return text;
}

// A string by the locale's case mapping, a name's value in ASCII only.
void ChangeCase(BuiltinCall& call, bool upper)
{
    const expression_token& t = BuiltinArgument(call, 0);
    if (t.type == FormulaString)
        SetBuiltinString(call, upper ? platform::ToUpper(t.text) : platform::ToLower(t.text));
    else if (t.type == FormulaName) {
        const CString v = NameValueText(call.ctx, t);
        SetBuiltinString(call, upper ? CopyUpperAsciiUnbounded(v) : CopyLowerAsciiUnbounded(v));
    }
}

// find must not be empty, since from would then never move forward. Inserted text is not searched
// again: "aaa" with "aa" replaced by "a" gives "aa".
CString ReplacedAll(std::u16string_view text, std::u16string_view find, std::u16string_view with)
{
    CString out;
    size_t from = 0;
    for (size_t at = text.find(find); at != std::u16string_view::npos; at = text.find(find, from)) {
        out.append(text.substr(from, at - from));
        out.append(with);
        from = at + find.size();
    }
    out.append(text.substr(from));
    return out;
}

// Fields count from 0: in "a;b;c" with ';', field 1 starts at position 2 and is "b". Too few
// separators give an empty text. For the last field the inner find returns npos, and substr stops
// at the end of the text.
CString SeparatedField(std::u16string_view text, int32_t n, char16_t separator)
{
    size_t start = 0;
    for (int32_t i = 0; i < n; ++i) {
        const size_t next = text.find(separator, start);
        if (next == std::u16string_view::npos)
            return {};
        start = next + 1;
    }
    return CString(text.substr(start, text.find(separator, start) - start));
}

// A string and a name are converted by different routes: the name's value is read as a real and
// then cut, so "12 mm" counts as 12. Other types count as 0.
int32_t ExtractStart(BuiltinCall& call, const expression_token& t)
{
    switch (t.type) {
    case FormulaInt:
    case FormulaBoolean: return t.intValue;
    case FormulaReal: return CutRealToInt(t.realValue);
    case FormulaString: return ArgumentTextToInt(call.ctx, t.text);
    case FormulaName: return CutRealToInt(LibraryReal(NameValueText(call.ctx, t)));
    default: return 0;
    }
}

// The value as FORMAT and cvs read it; none for a type they leave alone.
std::optional<CString> NumberValueText(BuiltinCall& call, const expression_token& t, bool booleanWords)
{
    switch (t.type) {
    case FormulaInt: return platform::FormatInteger(t.intValue);
    case FormulaReal: return BuiltinRealText(t.realValue).substr(0, kValueTextLimit);
    // cvs asks for the words; FORMAT asks for 1 or 0, so that its picture gets a digit.
    case FormulaBoolean:
        if (booleanWords)
            return CString(t.intValue ? u"true" : u"false");
        return CString(t.intValue ? u"1" : u"0");
    case FormulaString: return t.text;
    case FormulaName: return NameValueText(call.ctx, t);
    default: return std::nullopt;
    }
}

// 8 decimals after a '.', trailing zeros cut.
CString PointTextOfReal(double value)
{
    CString text = platform::FormatDecimal(value, 8, u'.');
    // The point stops the cutting of zeros: 100 is written "100.00000000", shrinks to "100." and
    // ends as "100", its own zeros kept.
    while (!text.empty() && text.back() == u'0')
        text.pop_back();
    if (!text.empty() && text.back() == u'.')
        text.pop_back();
    return text;
}

// On false the message has already been reported, and the caller just returns with its first
// argument untouched.
bool SecondArgumentIsText(BuiltinCall& call, std::u16string_view function, bool nameAllowed)
{
    const int type = BuiltinArgument(call, 1).type;
    if (type == FormulaString || (nameAllowed && type == FormulaName))
        return true;
    ReportFormulaMessage(call.ctx, FormulaReportStyle::ErrorBox, 19002, function);
    return false;
}

}  // namespace

namespace builtin {

// Counts UTF-16 units, so a character outside the basic plane counts as two.
void length(BuiltinCall& call)
{
    if (const std::optional<CString> text = TextArgument(call, 0))
        SetBuiltinInt(call, static_cast<int32_t>(text->size()));
}

// Unlike length, this gives 0 for an argument that is not text.
void BCOUNT(BuiltinCall& call)
{
    const std::optional<CString> text = TextArgument(call, 0);
    SetBuiltinInt(call, text ? static_cast<int32_t>(std::count(text->begin(), text->end(), u' ')) : 0);
}

void BSTRIP(BuiltinCall& call) { TransformText(call, TrimmedOfBlanks); }
void BTRIM(BuiltinCall& call) { TransformText(call, BlanksMadeSingle); }
void QSTRIP(BuiltinCall& call) { TransformText(call, WithoutEnds); }
void CASETI(BuiltinCall& call) { TransformText(call, TitleCase); }
void CASELOW(BuiltinCall& call) { ChangeCase(call, false); }
void CASEUP(BuiltinCall& call) { ChangeCase(call, true); }

// With nothing to append, the first argument keeps its type as well: the integer 5 stays an
// integer and does not become "5".
void CS(BuiltinCall& call)
{
    const std::optional<CString> second = TextArgument(call, 1);
    if (!second || second->empty())
        return;
    SetBuiltinString(call, ArgumentAnyText(call, BuiltinArgument(call, 0)) + *second);
}

// An empty search text changes nothing, as ReplacedAll requires. A replacement that is not text
// counts as empty, so the matches are deleted.
void REPLACE(BuiltinCall& call)
{
    const std::optional<CString> text = TextArgument(call, 0);
    const CString find = TextArgument(call, 1).value_or(CString());
    if (!text || find.empty())
        return;
    SetBuiltinString(call, ReplacedAll(*text, find, TextArgument(call, 2).value_or(CString())));
}

// The type of the third argument chooses the meaning of the second. With a string, whose first
// character is the separator, it is a field number; otherwise it is a start position and the third
// is a count. Both start at 0: "abcdef" with 2 and 3 gives "cde".
void Extract(BuiltinCall& call)
{
    const std::optional<CString> text = TextArgument(call, 0);
    if (!text)
        return;
    const int32_t n = ExtractStart(call, BuiltinArgument(call, 1));
    const expression_token& third = BuiltinArgument(call, 2);
    if (text->empty() || n < 0)
        return SetBuiltinString(call, {});
    if (third.type == FormulaString) {
        // An empty separator separates nothing: no field.
        if (third.text.empty())
            return SetBuiltinString(call, {});
        return SetBuiltinString(call, SeparatedField(*text, n, third.text[0]));
    }
    int32_t count = 0;
    // A name here supplies a count, never a separator, even when its value is text.
    if (third.type == FormulaInt || third.type == FormulaBoolean)
        count = third.intValue;
    else if (third.type == FormulaReal)
        count = CutRealToInt(third.realValue);
    else if (third.type == FormulaName)
        count = CutRealToInt(LibraryReal(NameValueText(call.ctx, third)));
    const auto start = static_cast<size_t>(n);
    // substr throws for a start beyond the end, so that case is answered first; a count that is
    // too large is simply cut short.
    if (count <= 0 || start >= text->size())
        return SetBuiltinString(call, {});
    SetBuiltinString(call, text->substr(start, static_cast<size_t>(count)));
}

// Keeps the digits, the first decimal character, and a sign only while nothing has been kept. With
// '.' as decimal character, "$ -1,234.50" gives "-1234.50", while the minus in "5-" is dropped.
void REMOVEFMT(BuiltinCall& call)
{
    const std::optional<CString> text = TextArgument(call, 0);
    if (!text)
        return;
    const char16_t decimal = DecimalCharacter();
    CString out;
    bool pointKept = false;
    for (const char16_t c : *text) {
        if (out.size() >= kRemoveFormatLimit)
            break;
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (c == decimal && !pointKept) {
            out += c;
            pointKept = true;
        } else if ((c == u'-' || c == u'+') && out.empty())
            out += c;
    }
    SetBuiltinString(call, out);
}

void cvs(BuiltinCall& call)
{
    if (std::optional<CString> text = NumberValueText(call, BuiltinArgument(call, 0), true))
        SetBuiltinString(call, std::move(*text));
}

void CVC(BuiltinCall& call)
{
    const expression_token& t = BuiltinArgument(call, 0);
    int32_t code = 0;
    switch (t.type) {
    case FormulaInt:
    case FormulaBoolean: code = t.intValue; break;
    case FormulaReal: code = CutRealToInt(t.realValue); break;
    case FormulaName: return SetBuiltinString(call, NameValueText(call.ctx, t));
    default: return;
    }
    // Only the low eight bits count: 321 is 256 + 65 and gives "A".
    SetBuiltinString(call, CString(1, static_cast<char16_t>(code & 0xFF)));
}

// The picture may be a string or a name. A value of a type NumberValueText does not handle is left
// as it is.
void FORMAT(BuiltinCall& call)
{
    if (!SecondArgumentIsText(call, u"FORMAT", true))
        return;
    // A real is written with '.' whatever the user's decimal character, so
    // that its decimals stay decimals in the picture.
    const expression_token& value = BuiltinArgument(call, 0);
    std::optional<CString> text = value.type == FormulaReal
        ? std::optional<CString>(PointTextOfReal(value.realValue))
        : NumberValueText(call, value, false);
    if (!text)
        return;
    SetBuiltinString(call, FormatNumberPicture(*text, ArgumentDateText(call, BuiltinArgument(call, 1))));
}

void NUMBER2WORDS(BuiltinCall& call)
{
    const expression_token& t = BuiltinArgument(call, 0);
    if (t.type == FormulaInt || t.type == FormulaBoolean) {
        // Widened before the sign is turned, because the positive counterpart of -2147483648 does
        // not fit in 32 bits.
        const int64_t n = t.intValue;
        return SetBuiltinString(call, NumberToWords(static_cast<uint64_t>(n < 0 ? -n : n), 0, n < 0));
    }
    double amount = 0.0;
    if (t.type == FormulaReal)
        amount = t.realValue;
    else if (t.type == FormulaString || t.type == FormulaName)
        amount = LibraryReal(t.type == FormulaString ? t.text : NameValueText(call.ctx, t));
    // The whole part must fit the 64-bit unsigned integer read below, whose maximum is about
    // 1.8e19. Larger amounts, infinities and NaN are worded as zero, and so are arguments of other
    // types.
    if (!std::isfinite(amount) || std::fabs(amount) >= 1e19)
        amount = 0.0;
    // Cents are the first two decimals as written, never rounded up.
    const std::string written = platform::Utf16ToUtf8(platform::FormatDecimal(std::fabs(amount), 6, u'.'));
    const size_t point = written.find('.');
    const uint64_t whole = std::strtoull(written.substr(0, point).c_str(), nullptr, 10);
    // Six decimals are written, so two digits do follow the point: 12.349 is "12.349000" and gives
    // 34 cents.
    const unsigned cents = point == std::string::npos
        ? 0u
        : static_cast<unsigned>((written[point + 1] - '0') * 10 + (written[point + 2] - '0'));
    // An amount that shows as zero loses its minus: -0.001 has whole 0 and cents 0.
    SetBuiltinString(call, NumberToWords(whole, cents, amount < 0 && (whole != 0 || cents != 0)));
}

// The font must be a string, not a name, because its text is used directly. A context without a
// textWidth service gives 0 silently; a service that finds no width gives 0 with message 15294.
void SSIZE(BuiltinCall& call)
{
    if (!SecondArgumentIsText(call, u"SSIZE", false))
        return;
    const std::optional<CString> text = TextArgument(call, 0);
    if (!text || !call.ctx.textWidth)
        return SetBuiltinInt(call, 0);
    const std::optional<int> width = call.ctx.textWidth(*text, BuiltinArgument(call, 1).text);
    if (!width)
        ReportFormulaMessage(call.ctx, FormulaReportStyle::ErrorBox, 15294, 2u, std::u16string_view(u"SSIZE"));
    SetBuiltinInt(call, width.value_or(0));
}

}  // namespace builtin
