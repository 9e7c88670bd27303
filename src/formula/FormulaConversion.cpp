/*
 * Converts formula values between the language's types. ConvertFormulaToken picks the rule by
 * target type and then by source type, and a name is first resolved to its value text through
 * NameValueText, which needs the context. A source type with no rule for the target leaves the new
 * token's default value.
 */
#include "formula/FormulaConversion.h"

#include <cmath>
#include <limits>

#include "core/NumberTexts.h"
#include "core/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaValueReaders.h"
#include "formula/SubstituteFieldReferences.h"
#include "platform/text/Numbers.h"

namespace {

constexpr size_t kValueBuffer = 2048;

// The limits are tested first because casting a double outside the int range is undefined in C++.
// Within range the fraction is dropped towards zero, so -1.9 gives -1.
int32_t CutToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

CString RealText(double value) { return platform::FormatDecimal(value, 8, DecimalCharacter()); }

CString NameValueText(FormulaContext& ctx, const expression_token& name)
{
    return SubstituteFieldReferences(ctx, name.text, kValueBuffer, false).text;
}

// The result does not always have the target type, so callers must look at the type of the
// returned token.
expression_token ConvertFormulaToken(FormulaContext& ctx, const expression_token& source, int targetType)
{
    expression_token out;
    out.type = targetType;
    const int from = source.type;
    switch (targetType) {
    case FormulaInt:
        if (from == FormulaInt || from == FormulaBoolean) {
            out.intValue = source.intValue;
        } else if (from == FormulaReal) {
            out.intValue = CutToInt(source.realValue);
        } else if (from == FormulaString) {
            out.intValue = TextToInt(source.text);
        } else if (from == FormulaName) {
            const CString v = NameValueText(ctx, source);
            // A name whose value reads as a real stays a real even though a whole number was asked
            // for, and so keeps its fraction. A string operand gets no such test.
            if (IsRealText(v))
                return expression_token::Real(formula_text::LeadingReal(v));
            out.intValue = TextToLong(v);
        }
        return out;
    case FormulaReal:
        if (from == FormulaInt || from == FormulaBoolean)
            out.realValue = source.intValue;
        else if (from == FormulaReal)
            out.realValue = source.realValue;
        else if (from == FormulaString)
            out.realValue = formula_text::LeadingReal(source.text);
        else if (from == FormulaName)
            out.realValue = formula_text::LeadingReal(NameValueText(ctx, source));
        return out;
    case FormulaBoolean:
        if (from == FormulaInt || from == FormulaBoolean)
            out.intValue = source.intValue != 0;
        else if (from == FormulaReal)
            out.intValue = !IsZeroValue(source.realValue);
        else if (from == FormulaString)
            out.intValue = IsTrueFormulaText(source.text);
        else if (from == FormulaName)
            out.intValue = IsTrueFormulaText(NameValueText(ctx, source));
        return out;
    case FormulaString:
        if (from == FormulaInt)
            out.text = platform::FormatInteger(source.intValue);
        else if (from == FormulaReal)
            out.text = RealText(source.realValue);
        else if (from == FormulaBoolean)
            out.text = source.intValue ? u"1" : u"0";
        else if (from == FormulaString)
            out.text = source.text;
        else if (from == FormulaName)
            out.text = NameValueText(ctx, source);
        return out;
    case FormulaName:
        out = source;
        // The token becomes a name that remembers the type it had; a token that was already a name
        // keeps the type recorded earlier, so repeated conversion loses nothing.
        out.referencedType = from == FormulaName ? source.referencedType : from;
        out.type = FormulaName;
        return out;
    // Other targets just relabel the token and keep its value. The FormulaDateSetting result of
    // SETDATE and SETDAYS takes this path.
    default:
        out = source;
        out.type = targetType;
        return out;
    }
}
