/*
 * Gives built-in functions one way to read arguments and store results. BuiltinArgument fetches a
 * token, the Argument functions convert it according to its type, and the SetBuiltin functions
 * replace the call's result with a token of the matching type.
 */
#include "formula/BuiltinArguments.h"

#include <cmath>
#include <limits>

#include "core/NumberTexts.h"
#include "core/LocaleSwitches.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "core/StripTrailingZeros.h"
#include "formula/expression_stack.h"
#include "platform/text/Numbers.h"

namespace {
constexpr size_t kBuiltinTextLimit = 2047;
}  // namespace

const expression_token& BuiltinArgument(const BuiltinCall& call, size_t i)
{
    // One shared static token stands in for each absent argument, so the returned reference stays
    // valid and callers need no bounds check of their own.
    static const expression_token kNoArgument = [] {
        expression_token t;
        t.type = FormulaEmptyArguments;
        return t;
    }();
    return i < call.args.size() ? call.args[i] : kNoArgument;
}

CString ArgumentDateText(BuiltinCall& call, const expression_token& t)
{
    // The length cut applies to string tokens here; a name's value text is returned as
    // NameValueText gives it.
    if (t.type == FormulaString)
        return t.text.substr(0, kBuiltinTextLimit);
    if (t.type == FormulaName)
        return NameValueText(call.ctx, t);
    return {};
}

CString ArgumentAnyText(BuiltinCall& call, const expression_token& t)
{
    switch (t.type) {
    case FormulaInt: return platform::FormatInteger(t.intValue);
    case FormulaReal: return BuiltinRealText(t.realValue);
    // Booleans keep their value in intValue, and anything but 0 is written as 1.
    case FormulaBoolean: return t.intValue ? u"1" : u"0";
    default: return ArgumentDateText(call, t);
    }
}

int32_t ArgumentWholeNumber(BuiltinCall& call, const expression_token& t, int32_t otherwise)
{
    switch (t.type) {
    case FormulaInt:
    case FormulaBoolean: return t.intValue;
    case FormulaReal: return CutRealToInt(t.realValue);
    case FormulaString: return TextToInt(t.text);
    case FormulaName: return TextToInt(NameValueText(call.ctx, t));
    default: return otherwise;
    }
}

CString BuiltinRealText(double value)
{
    // The decimal character comes from the locale switches, so 2.5 becomes 2.50000000 or
    // 2,50000000 before the zeros are cut.
    CString text = platform::FormatDecimal(value, 8, DecimalCharacter());
    StripTrailingZeros(text);
    return text;
}

int32_t CutRealToInt(double value)
{
    // NaN fails both range comparisons below and would reach the cast, where converting it is
    // undefined behavior.
    if (std::isnan(value))
        return 0;
    // The limits are tested before the cast because a double outside the int32_t range has no
    // defined conversion. Inside it the cast drops the fraction, so -2.7 gives -2.
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

void SetBuiltinInt(BuiltinCall& call, int32_t value) { call.Result() = expression_token::Int(value); }
void SetBuiltinReal(BuiltinCall& call, double value) { call.Result() = expression_token::Real(value); }
void SetBuiltinBoolean(BuiltinCall& call, bool value) { call.Result() = expression_token::Boolean(value); }
void SetBuiltinString(BuiltinCall& call, CString value) { call.Result() = expression_token::String(std::move(value)); }
