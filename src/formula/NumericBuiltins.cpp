/*
 * Implements the numeric functions of the formula language. Each takes its arguments through Arg,
 * reads them by operand type with the reading helpers, and writes the answer to call.Result() with
 * a Set helper; the type of the first argument usually decides the type of the result. A name is
 * looked up first, and its text is taken as a real only if IsRealText accepts it. Operand types
 * without a rule leave Result() unwritten.
 */
#include "formula/NumericBuiltins.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/NumberTexts.h"
#include "core/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaValueReaders.h"
#include "formula/expression_stack.h"
#include "platform/text/Numbers.h"

namespace {

// Limits the text ROUND takes from a string operand; the value of a name is not cut.
constexpr size_t kMaxRoundText = 2047;

// Cut toward zero into 32 bits, saturating beyond them.
int32_t CutBuiltinToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
    // values out of range. Otherwise 2.9 gives 2, -2.9 gives -2 and 1e10 gives 2147483647.
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Needed for one quotient: -2147483648 / -1 is 2147483648, one more than 32 bits hold, and becomes
// 2147483647.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

CString ValueText(BuiltinCall& call, const expression_token& t) { return NameValueText(call.ctx, t); }

double RealReading(BuiltinCall& call, const expression_token& t)
{
    switch (t.type) {
    case FormulaInt:
    case FormulaBoolean: return t.intValue;
    case FormulaReal: return t.realValue;
    case FormulaString: return ArgumentTextToReal(call.ctx, t.text);
    case FormulaName: {
        const CString v = ValueText(call, t);
        // A name whose value has no decimal character is read as an integer, whereas a string
        // operand goes through the real reader in either case.
        return IsRealText(v) ? ArgumentTextToReal(call.ctx, v) : ArgumentTextToInt(call.ctx, v);
    }
    default: return 0.0;
    }
}

int32_t WholeReading(BuiltinCall& call, const expression_token& t)
{
    switch (t.type) {
    case FormulaInt:
    case FormulaBoolean: return t.intValue;
    case FormulaReal: return CutBuiltinToInt(t.realValue);
    case FormulaString: return ArgumentTextToLong(call.ctx, t.text);
    case FormulaName: return ArgumentTextToLong(call.ctx, ValueText(call, t));
    default: return 0;
    }
}

// Differs from WholeReading for names only: a value with a decimal character is read as a real and
// then cut, so a name holding 2.7 gives 2.
int32_t FirstWholeReading(BuiltinCall& call, const expression_token& t)
{
    if (t.type != FormulaName)
        return WholeReading(call, t);
    const CString v = ValueText(call, t);
    return IsRealText(v) ? CutBuiltinToInt(ArgumentTextToReal(call.ctx, v)) : ArgumentTextToInt(call.ctx, v);
}

const expression_token& Arg(BuiltinCall& call, size_t i)
{
    // Stands in for an argument that was not given. Its type has no case in the reading helpers,
    // so it reads as 0, and being static it can be returned by reference.
    static const expression_token kNone = [] { expression_token t; t.type = FormulaEmptyArguments; return t; }();
    return i < call.args.size() ? call.args[i] : kNone;
}

void SetInt(BuiltinCall& call, int32_t value) { call.Result() = expression_token::Int(value); }
void SetReal(BuiltinCall& call, double value) { call.Result() = expression_token::Real(value); }
void SetBoolean(BuiltinCall& call, bool value) { call.Result() = expression_token::Boolean(value); }

// (x + 0.5) cut toward zero. The result stays a real, so whole numbers
// beyond 32 bits keep their value instead of being clipped.
double RoundToWhole(double x)
{
    // From 2^52 on every real is whole, and adding 0.5 could round up.
    return std::fabs(x) >= 4503599627370496.0 ? x : std::trunc(x + 0.5);
}
double CutToWhole(double x) { return std::trunc(x); }

// round, truncate, ceiling and floor share their type rules.
void RealFunction(BuiltinCall& call, double (*f)(double), bool nameIntegerFallback)
{
    const expression_token& a = Arg(call, 0);
    switch (a.type) {
    case FormulaReal: SetReal(call, f(a.realValue)); break;
    case FormulaString: SetReal(call, f(ArgumentTextToReal(call.ctx, a.text))); break;
    case FormulaName: {
        const CString v = ValueText(call, a);
        if (IsRealText(v))
            SetReal(call, f(ArgumentTextToReal(call.ctx, v)));
        else if (nameIntegerFallback)
            SetInt(call, ArgumentTextToInt(call.ctx, v));
        break;
    }
    default: break;  // int and boolean stay as they are
    }
}

void RealOf(BuiltinCall& call, double (*f)(double)) { SetReal(call, f(RealReading(call, Arg(call, 0)))); }

enum class BitOp { And, Or, Xor };

// Works on unsigned copies so that the operation sees plain bit patterns: 12 and 10 give 8.
void BitFunction(BuiltinCall& call, BitOp op)
{
    const expression_token& first = Arg(call, 0);
    const int32_t a = FirstWholeReading(call, first);
    const int32_t b = WholeReading(call, Arg(call, 1));
    auto apply = [op](uint32_t x, uint32_t y) {
        return op == BitOp::And ? (x & y) : op == BitOp::Or ? (x | y) : (x ^ y);
    };
    // With a boolean first, only its lowest bit and the low byte of the second operand take part,
    // and any bit left means true. So true And 2 is 1 & 2 = 0, false, while true And 3 is true.
    if (first.type == FormulaBoolean)
        SetBoolean(call, apply(static_cast<uint32_t>(a) & 1u, static_cast<uint32_t>(b) & 0xFFu) != 0);
    else
        SetInt(call, static_cast<int32_t>(apply(static_cast<uint32_t>(a), static_cast<uint32_t>(b))));
}

// mod, Remainder and Quotient: a zero divisor leaves the first argument's
// whole reading and is reported.
void DivisionFunction(BuiltinCall& call, bool quotient)
{
    const expression_token& first = Arg(call, 0);
    const expression_token& second = Arg(call, 1);
    const int32_t a = FirstWholeReading(call, first);
    const int32_t b = WholeReading(call, second);
    // The divisor counts after it has been cut to a whole number, so 0.4 is a zero divisor too: 7
    // divided by 0.4 leaves 7 and is reported.
    const bool zero = b == 0 || (second.type == FormulaReal && second.realValue == 0.0);
    if (zero) {
        SetInt(call, a);
        ReportDivideByZero(call.ctx, call.name, second.type == FormulaName ? std::u16string_view(second.text)
                                                                          : std::u16string_view());
    } else if (quotient) {
        // Divided in 64 bits because the lowest 32-bit value divided by -1 overflows, for / and %
        // alike. Both cut toward zero: -7 and 3 give the quotient -2 and the remainder -1.
        SetInt(call, Saturate(static_cast<int64_t>(a) / b));
    } else {
        SetInt(call, static_cast<int32_t>(static_cast<int64_t>(a) % b));
    }
    if (!quotient && first.type == FormulaReal)
        ReportFormulaMessage(call.ctx, FormulaReportStyle::OkBox, 15299, call.name);
}

void Extreme(BuiltinCall& call, bool maximum)
{
    const expression_token& first = Arg(call, 0);
    // The first argument alone decides how both are compared. A real first compares as reals and
    // then cuts, so the maximum of 2.7 and 1 is 2; an integer first cuts the second before
    // comparing, so 2 and 2.9 also give 2.
    bool asReal = first.type == FormulaReal;
    if (first.type == FormulaName)
        asReal = IsRealText(ValueText(call, first));
    if (asReal) {
        const double a = RealReading(call, first);
        const double b = RealReading(call, Arg(call, 1));
        SetInt(call, CutBuiltinToInt(maximum ? std::max(a, b) : std::min(a, b)));
    } else {
        const int32_t a = FirstWholeReading(call, first);
        const int32_t b = WholeReading(call, Arg(call, 1));
        SetInt(call, maximum ? std::max(a, b) : std::min(a, b));
    }
}

void ScaleFunction(BuiltinCall& call, double factor, bool divide)
{
    const expression_token& a = Arg(call, 0);
    double x = 0.0;
    if (a.type == FormulaInt)
        x = a.intValue;
    else if (a.type == FormulaReal)
        x = a.realValue;
    else if (a.type == FormulaName)
        x = formula_text::LeadingReal(ValueText(call, a));
    else
        return;  // a string or boolean is not scaled
    SetReal(call, divide ? x / factor : x * factor);
}

}  // namespace

namespace builtin {

void CVI(BuiltinCall& call)
{
    // The string case is separate because FirstWholeReading would send a string to
    // ArgumentTextToLong instead.
    const expression_token& a = Arg(call, 0);
    if (a.type == FormulaString)
        SetInt(call, ArgumentTextToInt(call.ctx, a.text));
    else
        SetInt(call, FirstWholeReading(call, a));
}

void CVR(BuiltinCall& call) { SetReal(call, RealReading(call, Arg(call, 0))); }
void IN2MM(BuiltinCall& call) { ScaleFunction(call, 25.4, false); }
void MM2IN(BuiltinCall& call) { ScaleFunction(call, 25.4, true); }
void Maximum(BuiltinCall& call) { Extreme(call, true); }
void Minimum(BuiltinCall& call) { Extreme(call, false); }
void Quotient(BuiltinCall& call) { DivisionFunction(call, true); }
void Remainder(BuiltinCall& call) { DivisionFunction(call, false); }
void mod(BuiltinCall& call) { DivisionFunction(call, false); }

// Rounds the decimal text, not a binary real, and gives a string, unlike round below. The places
// count only as an integer or a name; any other type leaves them at 0. A value of another type
// gives an empty text, which RoundNumberText returns as it is.
void ROUND(BuiltinCall& call)
{
    const expression_token& value = Arg(call, 0);
    const expression_token& places = Arg(call, 1);
    CString text;
    switch (value.type) {
    case FormulaString: text = value.text.substr(0, kMaxRoundText); break;
    case FormulaName: text = ValueText(call, value); break;
    case FormulaInt: text = platform::FormatInteger(value.intValue); break;
    case FormulaReal: text = RealText(value.realValue); break;
    default: break;
    }
    int n = 0;
    if (places.type == FormulaInt)
        n = places.intValue;
    else if (places.type == FormulaName)
        n = TextToInt(ValueText(call, places));
    call.Result() = expression_token::String(RoundNumberText(text, n));
}

void abs(BuiltinCall& call)
{
    const expression_token& a = Arg(call, 0);
    // The lowest 32-bit integer has no positive counterpart, so it is returned unchanged; negating
    // it would overflow.
    auto absInt = [](int32_t v) { return v == std::numeric_limits<int32_t>::min() ? v : (v < 0 ? -v : v); };
    switch (a.type) {
    case FormulaInt: SetInt(call, absInt(a.intValue)); break;
    case FormulaReal: SetReal(call, std::fabs(a.realValue)); break;
    case FormulaString: SetInt(call, absInt(ArgumentTextToLong(call.ctx, a.text))); break;
    case FormulaName: {
        const CString v = ValueText(call, a);
        if (IsRealText(v))
            SetReal(call, std::fabs(ArgumentTextToReal(call.ctx, v)));
        else
            SetInt(call, absInt(ArgumentTextToInt(call.ctx, v)));
        break;
    }
    default: break;
    }
}

void and_(BuiltinCall& call) { BitFunction(call, BitOp::And); }
void or_(BuiltinCall& call) { BitFunction(call, BitOp::Or); }
void xor_(BuiltinCall& call) { BitFunction(call, BitOp::Xor); }

void atan(BuiltinCall& call)
{
    // The first argument is y and the second x, so the signs of both pick the quadrant: (1, 1)
    // gives about 0.785 radians and (-1, -1) about -2.356.
    SetReal(call, std::atan2(RealReading(call, Arg(call, 0)), RealReading(call, Arg(call, 1))));
}

void bitshift(BuiltinCall& call)
{
    const auto v = static_cast<uint32_t>(FirstWholeReading(call, Arg(call, 0)));
    const int32_t n = WholeReading(call, Arg(call, 1));
    // Counts wrap at 32, since shifting by the full width is undefined: 33 shifts by 1 and 32
    // leaves the value alone.
    if (n >= 0)
        SetInt(call, static_cast<int32_t>(v << (n % 32)));
    else
        SetInt(call, static_cast<int32_t>(v) >> (static_cast<int>(-(static_cast<int64_t>(n))) % 32));
}

void ceiling(BuiltinCall& call) { RealFunction(call, [](double x) { return std::ceil(x); }, true); }
void floor(BuiltinCall& call) { RealFunction(call, [](double x) { return std::floor(x); }, true); }
void round(BuiltinCall& call) { RealFunction(call, RoundToWhole, true); }
void truncate(BuiltinCall& call) { RealFunction(call, CutToWhole, true); }
void cos(BuiltinCall& call) { RealOf(call, [](double x) { return std::cos(x); }); }
void sin(BuiltinCall& call) { RealOf(call, [](double x) { return std::sin(x); }); }
void sqrt(BuiltinCall& call) { RealOf(call, [](double x) { return std::sqrt(x); }); }
// ln is the natural logarithm and log, below, the one to base 10.
void ln(BuiltinCall& call) { RealOf(call, [](double x) { return std::log(x); }); }
void log(BuiltinCall& call) { RealOf(call, [](double x) { return std::log10(x); }); }

// Flips every bit of a number but negates a boolean logically: not 5 is -6, and not true is false.
// A real is cut first, so 2.9 gives ~2 = -3.
void not_(BuiltinCall& call)
{
    const expression_token& a = Arg(call, 0);
    switch (a.type) {
    case FormulaInt: SetInt(call, ~a.intValue); break;
    case FormulaReal: SetInt(call, ~CutBuiltinToInt(a.realValue)); break;
    case FormulaBoolean: SetBoolean(call, a.intValue == 0); break;
    case FormulaString: SetInt(call, ~ArgumentTextToLong(call.ctx, a.text)); break;
    case FormulaName: SetInt(call, ~FirstWholeReading(call, a)); break;
    default: break;
    }
}

// One number per data record.
void rand(BuiltinCall& call)
{
    FormulaContext& ctx = call.ctx;
    // The number is kept in the context, so repeated calls on the same record agree and a new one,
    // from 0 to 32767, is drawn when the record changes.
    if (ctx.randRecord != ctx.currentRecord) {
        ctx.randRecord = ctx.currentRecord;
        ctx.randValue = std::rand() % 32768;
    }
    SetInt(call, ctx.randValue);
}

}  // namespace builtin

// Rounds in the text itself, digit by digit, so no binary error creeps in. With '.' as the decimal
// character, "1234.567" gives "1234.57" for 2 decimals, "1235" for 0 and "1200" for -2. Halves go
// away from zero, so "-2.5" with 0 gives "-3". A text without a decimal part made up of digits is
// returned untouched, trailing spaces included.
CString RoundNumberText(const CString& original, int decimals)
{
    CString text = original;
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    const char16_t decimal = DecimalCharacter();
    const size_t d = text.find(decimal);
    if (d == CString::npos || d + 1 >= text.size())
        return original;
    for (size_t i = d + 1; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return original;
    }
    const auto count = static_cast<long>(text.size() - d - 1);
    long last = 0;        // index of the last character kept
    long firstDropped = 0;
    if (decimals > 0) {
        // Nothing to drop; returning here also keeps firstDropped inside the text.
        if (decimals >= count)
            return original;
        last = static_cast<long>(d) + decimals;
        firstDropped = last + 1;
    } else {
        last = std::max<long>(static_cast<long>(d) - 1 + decimals, 0);
        // When the last kept digit stands just before the decimal character, the deciding digit
        // lies one further on, behind it.
        firstDropped = last + 1 == static_cast<long>(d) ? last + 2 : last + 1;
    }
    const char16_t dropped = text[static_cast<size_t>(firstDropped)];
    CString result = text.substr(0, static_cast<size_t>(last) + 1);
    for (long i = last + 1; i < static_cast<long>(d); ++i)
        result.push_back(u'0');  // integer digits rounded away
    // Carries leftward, turning 9 into 0 and stepping over the decimal character, until a digit
    // can be raised. If none can, a 1 goes in front of the digits but behind a sign: "99.96" to 1
    // decimal becomes "00.0" and then "100.0", and "-9.5" to 0 becomes "-10".
    if (dropped >= u'5') {
        long i = last;
        for (; i >= 0; --i) {
            char16_t& c = result[static_cast<size_t>(i)];
            if (c == decimal)
                continue;
            if (c < u'0' || c > u'9')
                break;
            if (c == u'9') {
                c = u'0';
                continue;
            }
            ++c;
            break;
        }
        if (i < 0 || (result[static_cast<size_t>(i)] < u'0' || result[static_cast<size_t>(i)] > u'9')) {
            const size_t at = (!result.empty() && (result[0] == u'-' || result[0] == u'+')) ? 1 : 0;
            result.insert(result.begin() + static_cast<long>(at), u'1');
        }
    }
    return result;
}
