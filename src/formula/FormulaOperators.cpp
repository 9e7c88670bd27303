/*
 * Applies an operator to the top of the operand stack and leaves the result in the slot of the
 * left operand. The type of the left operand picks the handler, which converts the right one to
 * suit; a name on the left is first read as the text of its value. Int arithmetic wraps at 32
 * bits, while reals cut to ints here are clipped. Function calls are passed on with the same
 * stack.
 */
#include "formula/FormulaOperators.h"

#include <cmath>
#include <limits>

#include "core/NumberTexts.h"
#include "model/FieldReferences.h"
#include "model/dataTable.h"
#include "core/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaValueReaders.h"
#include "core/StripTrailingZeros.h"
#include "formula/SubstituteFieldReferences.h"
#include "formula/expression_stack.h"
#include "platform/text/Format.h"
#include "platform/text/Numbers.h"

namespace {

constexpr double kLargeValue = 999999.0;

// Clips because casting a double outside the int range is undefined: 3e9 gives 2147483647, and
// -2.9 is cut to -2.
int32_t CutOperandToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Large-value rule: with an operand above 999,999 the result is made whole,
// (result + 0.5) cut toward zero, kept as a real so that it is not clipped
// to 32 bits. From 2^52 on every real is whole already.
double LargeValueRule(double result, double left, double right)
{
    if (left <= kLargeValue && right <= kLargeValue)
        return result;
    // 1000000 / 3 gives 333333.33; plus 0.5 and cut, that is 333333.
    return std::fabs(result) >= 4503599627370496.0 ? result : std::trunc(result + 0.5);
}

// Keeps the low 32 bits of a 64-bit result: 2147483647 + 1 becomes -2147483648, and -2147483648 /
// -1 stays -2147483648.
int32_t WrapInt(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

int32_t IntOp(int op, int32_t a, int32_t b)
{
    switch (op) {
    case ArithAdd: return WrapInt(int64_t{a} + b);
    case ArithSubtract: return WrapInt(int64_t{a} - b);
    case ArithMultiply: return WrapInt(int64_t{a} * b);
    // Callers catch a zero divisor before this, so the test is a last guard against a division
    // trap.
    default: return b == 0 ? a : WrapInt(int64_t{a} / b);
    }
}

double RealOp(int op, double a, double b)
{
    switch (op) {
    case ArithAdd: return a + b;
    case ArithSubtract: return a - b;
    case ArithMultiply: return a * b;
    default: return a / b;
    }
}

// Both callers handle division themselves, so the default stands for multiplication.
bool BoolOp(int op, bool a, bool b)
{
    switch (op) {
    case ArithAdd: return a || b;
    case ArithSubtract: return a != b;
    default: return a && b;
    }
}

// Removes "$$" and "." of a reference for the divide-by-zero report.
CString FieldNameOf(const expression_token& name)
{
    CString plain;
    ParseFieldReference(name.text, plain);
    return plain;
}

void IntLeft(FormulaContext& ctx, expression_token& l, const expression_token& r, int op)
{
    if (op == ArithDivide) {
        const double rr = ConvertFormulaToken(ctx, r, FormulaReal).realValue;
        const expression_token ri = ConvertFormulaToken(ctx, r, FormulaInt);
        const int32_t rInt = ri.type == FormulaReal ? CutOperandToInt(ri.realValue) : ri.intValue;
        if (rr == 0.0) {
            ReportDivideByZero(ctx, u"/");
            return;
        }
        // A whole divisor keeps int division, so 7 / 2 is 3; a name worth 2.5 gives the real 2.8.
        // Comparing as floats lets tiny rounding differences pass as whole, and the test for 0
        // catches a divisor too small for a float.
        if (static_cast<float>(rr) == static_cast<float>(rInt) && rInt != 0)
            l.intValue = IntOp(ArithDivide, l.intValue, rInt);
        else
            l = expression_token::Real(LargeValueRule(l.intValue / rr, l.intValue, rr));
        return;
    }
    const expression_token rc = ConvertFormulaToken(ctx, r, FormulaInt);
    // The conversion to int can hand back a real; the result then becomes real instead of being
    // clipped.
    if (rc.type == FormulaReal)
        l = expression_token::Real(RealOp(op, l.intValue, rc.realValue));
    else
        l.intValue = IntOp(op, l.intValue, rc.intValue);
}

void RealLeft(FormulaContext& ctx, expression_token& l, const expression_token& r, int op)
{
    const double rr = ConvertFormulaToken(ctx, r, FormulaReal).realValue;
    // The left operand stays as the result: 5.0 / 0 reports and leaves 5.0.
    if (op == ArithDivide && rr == 0.0) {
        ReportDivideByZero(ctx, u"/");
        return;
    }
    l.realValue = LargeValueRule(RealOp(op, l.realValue, rr), l.realValue, rr);
}

void BooleanLeft(FormulaContext& ctx, expression_token& l, const expression_token& r, int op)
{
    const bool rb = ConvertFormulaToken(ctx, r, FormulaBoolean).intValue != 0;
    if (op == ArithDivide) {
        if (!rb)
            ReportDivideByZero(ctx, u"/");
        return;  // true / true is true, false / true is false
    }
    l.intValue = BoolOp(op, l.intValue != 0, rb);
}

// A numeric left string is calculated with and written back as text, so "12" + 3 gives the string
// "15". Other strings know + alone, which appends the right operand's text.
void StringLeft(FormulaContext& ctx, expression_stack& stack, expression_token& l, const expression_token& r, int op)
{
    stack.flags |= kFormulaFlagUsesParameters;
    CString& t = l.text;
    if (IsNumericText(t, false)) {
        if (r.type == FormulaReal) {
            // A zero divisor leaves the text unchanged, without the report the other handlers
            // send.
            if (op == ArithDivide && r.realValue == 0.0)
                return;
            t = platform::Format(u"%f", RealOp(op, formula_text::LeadingReal(t), r.realValue));
        } else if (r.type == FormulaInt) {
            if (op == ArithDivide && r.intValue == 0)
                return;
            t = platform::FormatInteger(IntOp(op, TextToLong(t), r.intValue));
        }
        return;
    }
    if (op == ArithAdd)
        t += ConvertFormulaToken(ctx, r, FormulaString).text;
}

// Here a zero divisor gives 0, whereas IntLeft and RealLeft keep the left value.
void NameLeftWithNumber(FormulaContext& ctx, expression_token& l, const CString& v, const expression_token& r, int op)
{
    if (r.type == FormulaInt) {
        if (op == ArithDivide) {
            if (r.intValue == 0) {
                ReportDivideByZero(ctx, u"/");
                l = expression_token::Int(0);
                return;
            }
            const double real = ArgumentTextToReal(ctx, v);
            // A name worth 7 divided by 2 gives the int 3, one worth 7.5 the real 3.75.
            if (real == static_cast<double>(TextToLong(v)))
                l = expression_token::Int(IntOp(ArithDivide, CutOperandToInt(real), r.intValue));
            else
                l = expression_token::Real(LargeValueRule(real / r.intValue, real, 0.0));
            return;
        }
        if (IsRealText(v)) {
            const double real = ArgumentTextToReal(ctx, v);
            const double result = RealOp(op, real, r.intValue);
            // A whole value written as a real still gives an int, clipped rather than wrapped; 2.5
            // * 2 gives the real 5.
            if (real == std::trunc(real))
                l = expression_token::Int(CutOperandToInt(result));
            else
                l = expression_token::Real(LargeValueRule(result, real, 0.0));
        } else {
            l = expression_token::Int(IntOp(op, ArgumentTextToInt(ctx, v), r.intValue));
        }
        return;
    }
    // A real right operand.
    const double real = ArgumentTextToReal(ctx, v);
    if (op == ArithDivide && r.realValue == 0.0) {
        ReportDivideByZero(ctx, u"/");
        l = expression_token::Real(0.0);
        return;
    }
    l = expression_token::Real(LargeValueRule(RealOp(op, real, r.realValue), real, r.realValue));
}

void NameLeft(FormulaContext& ctx, expression_stack& stack, expression_token& l, const expression_token& r, int op)
{
    const CString v = NameValueText(ctx, l);
    switch (r.type) {
    case FormulaInt:
    case FormulaReal:
        NameLeftWithNumber(ctx, l, v, r, op);
        return;
    // Results are the ints 0 and 1, not booleans as in BooleanLeft.
    case FormulaBoolean: {
        const bool lv = IsTrueFormulaText(v);
        if (op == ArithDivide) {
            if (!r.intValue) {
                ReportDivideByZero(ctx, u"/");
                l = expression_token::Int(0);
            } else {
                l = expression_token::Int(lv ? 1 : 0);
            }
            return;
        }
        l = expression_token::Int(BoolOp(op, lv, r.intValue != 0) ? 1 : 0);
        return;
    }
    case FormulaString:
        stack.flags |= kFormulaFlagUsesParameters;
        l = expression_token::String(op == ArithAdd ? v + r.text : v);
        return;
    case FormulaName: {
        const CString w = NameValueText(ctx, r);
        if (op == ArithAdd) {
            // One numeric reference is enough for an addition: 12 and 34 give 46, but joined as
            // texts they give "1234". l.text is read here before l is overwritten.
            if (IsNumericReference(ctx, l.text, true) || IsNumericReference(ctx, r.text, true)) {
                if (IsRealText(v) || IsRealText(w)) {
                    const double a = ArgumentTextToReal(ctx, v);
                    const double b = ArgumentTextToReal(ctx, w);
                    l = expression_token::Real(LargeValueRule(a + b, a, b));
                } else {
                    l = expression_token::Int(IntOp(ArithAdd, ArgumentTextToInt(ctx, v), ArgumentTextToInt(ctx, w)));
                }
            } else {
                stack.flags |= kFormulaFlagUsesParameters;
                l = expression_token::String(v + w);
            }
            return;
        }
        // Between two names the other operators work in reals, so 7 / 2 is 3.5 here.
        const double a = ArgumentTextToReal(ctx, v);
        const double b = ArgumentTextToReal(ctx, w);
        if (op == ArithDivide && b == 0.0) {
            ReportDivideByZero(ctx, u"/", FieldNameOf(r));
            l = expression_token::Real(0.0);
            return;
        }
        l = expression_token::Real(LargeValueRule(RealOp(op, a, b), a, b));
        return;
    }
    default:
        return;
    }
}

// The right operand is on top and is popped; the left one is then overwritten in place. With fewer
// than two operands the stack is left alone.
void ApplyArithmetic(FormulaContext& ctx, expression_stack& stack, int op)
{
    if (stack.operands.size() < 2)
        return;
    const expression_token r = std::move(stack.operands.back());
    stack.operands.pop_back();
    expression_token& l = stack.operands.back();
    // Makes 7 / 2.0 come out as 3.5, and means that IntLeft and BooleanLeft get no real token on
    // the right.
    if (r.type == FormulaReal && (l.type == FormulaInt || l.type == FormulaBoolean))
        l = ConvertFormulaToken(ctx, l, FormulaReal);
    switch (l.type) {
    case FormulaInt: IntLeft(ctx, l, r, op); break;
    case FormulaReal: RealLeft(ctx, l, r, op); break;
    case FormulaBoolean: BooleanLeft(ctx, l, r, op); break;
    case FormulaString: StringLeft(ctx, stack, l, r, op); break;
    case FormulaName: NameLeft(ctx, stack, l, r, op); break;
    default: break;
    }
}

void ApplyUnary(FormulaContext& ctx, expression_stack& stack, int op)
{
    if (stack.operands.empty())
        return;
    expression_token& t = stack.operands.back();
    // Tested before the operator, so unary plus rejects such a string too. The operand is gone
    // afterwards, and a later binary operator may find too few operands and do nothing.
    if (t.type == FormulaString && !IsNumericText(t.text, false)) {
        ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19000);
        stack.operands.pop_back();
        return;
    }
    if (op != ArithSubtract)
        return;
    switch (t.type) {
    // Negating in 64 bits avoids overflow. The lexer reads 2147483648 as the int -2147483648,
    // which wraps back to itself here, so the lowest int can be written.
    case FormulaInt: t.intValue = WrapInt(-int64_t{t.intValue}); break;
    case FormulaReal: t.realValue = -t.realValue; break;
    case FormulaBoolean: t.intValue = t.intValue ? 0 : 1; break;
    case FormulaName: {
        const CString v = NameValueText(ctx, t);
        if (IsRealText(v))
            t = expression_token::Real(-ArgumentTextToReal(ctx, v));
        else
            t = expression_token::Int(WrapInt(-int64_t{ArgumentTextToInt(ctx, v)}));
        break;
    }
    case FormulaString:
        // Text with a decimal character goes through a real and loses trailing zeros, other text
        // through an integer; the operand stays a string.
        if (t.text.find(DecimalCharacter()) != CString::npos) {
            CString text = RealText(-ArgumentTextToReal(ctx, t.text));
            StripTrailingZeros(text);
            t.text = text;
        } else {
            t.text = platform::FormatInteger(-int64_t{ArgumentTextToLong(ctx, t.text)});
        }
        break;
    default: break;
    }
}

template <class T>
bool Compare(int op, const T& a, const T& b)
{
    switch (op) {
    case RelLess: return a < b;
    case RelLessEqual: return a <= b;
    case RelEqual: return a == b;
    case RelNotEqual: return a != b;
    case RelGreater: return a > b;
    default: return a >= b;
    }
}

bool CompareFormulaOperands(FormulaContext& ctx, const expression_token& l, const expression_token& r, int op)
{
    // For a name on the left the right type decides how its value is read. Against a string or
    // another name it compares as text, so "10" is less than "9".
    if (l.type == FormulaName) {
        const CString v = NameValueText(ctx, l);
        switch (r.type) {
        case FormulaInt: return Compare(op, ArgumentTextToInt(ctx, v), r.intValue);
        case FormulaReal: return Compare(op, ArgumentTextToReal(ctx, v), r.realValue);
        case FormulaBoolean: return Compare(op, IsTrueFormulaText(v) ? 1 : 0, r.intValue ? 1 : 0);
        case FormulaString: return Compare(op, v, r.text);
        case FormulaName: return Compare(op, v, NameValueText(ctx, r));
        default: return false;
        }
    }
    // Otherwise the left type decides, and the right operand is converted to it.
    const expression_token rc = ConvertFormulaToken(ctx, r, l.type);
    switch (l.type) {
    case FormulaInt:
        // A real that comes back is cut first, so 2.9 counts as 2.
        return Compare(op, l.intValue, rc.type == FormulaReal ? CutOperandToInt(rc.realValue) : rc.intValue);
    case FormulaReal: return Compare(op, l.realValue, rc.realValue);
    case FormulaBoolean: return Compare(op, l.intValue ? 1 : 0, rc.intValue ? 1 : 0);
    case FormulaString: return Compare(op, l.text, rc.text);
    default: return false;
    }
}

void ApplyRelational(FormulaContext& ctx, expression_stack& stack, int op)
{
    // Set even if too few operands leave nothing to compare.
    stack.flags |= kFormulaFlagUsesParameters;
    if (stack.operands.size() < 2)
        return;
    const expression_token r = std::move(stack.operands.back());
    stack.operands.pop_back();
    expression_token& l = stack.operands.back();
    l = expression_token::Boolean(CompareFormulaOperands(ctx, l, r, op));
}

}  // namespace

void ApplyFormulaOperator(FormulaContext& ctx, expression_stack& stack, OperatorKind kind, const expression_token& op)
{
    switch (kind) {
    case OperatorKind::Unary: ApplyUnary(ctx, stack, op.arithmeticOp); break;
    case OperatorKind::Arithmetic: ApplyArithmetic(ctx, stack, op.arithmeticOp); break;
    case OperatorKind::Relational: ApplyRelational(ctx, stack, op.relationalOp); break;
    // Here op is the name token of the function.
    case OperatorKind::FunctionCall: ApplyFunctionCall(ctx, stack, op); break;
    }
}

// Decides whether NameLeft adds or joins. Among variables the first matching flag wins, so the
// order matters: kRowConcatenated beats kRowAddColumn, which in turn beats
// kRowConditionalVariable. A name without a row is not numeric.
bool IsNumericReference(FormulaContext& ctx, std::u16string_view name, bool acceptFields)
{
    CString plain;
    ParseFieldReference(name, plain);
    const FieldRowMatch match = FindFieldRow(ctx, plain, !ctx.runActive);
    if (!match.row)
        return false;
    const dataTable& row = *match.row;
    if (!row.isVariable)
        return acceptFields;
    const uint32_t f = row.flags;
    if (f & kRowConcatenated)
        return false;
    if (f & kRowTextForm)
        return acceptFields;
    if (f & kRowFieldBased)
        return false;
    if (f & kRowAddColumn)
        return true;
    if (f & kRowConditionalVariable)
        return false;
    if (f & kRowCalculation)
        return RowResultType(f) != 3;
    // A variable with none of the flags above is numeric unless it carries kRowConditionalField.
    return (f & kRowConditionalField) == 0;
}
