/*
 * Evaluates one formula text: the lexer feeds the parser, the parser leaves its value on the
 * operand stack, and the top operand is turned into text together with its type and the stack's
 * flags. An empty stack gives a result with flags alone.
 */
#include "formula/EvaluateFormula.h"

#include "core/LocaleSwitches.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaLexer.h"
#include "formula/FormulaParser.h"
#include "core/StripTrailingZeros.h"
#include "formula/SubstituteFieldReferences.h"
#include "formula/expression_stack.h"
#include "platform/text/Numbers.h"

namespace {

constexpr size_t kNameValueBuffer = 132;

}  // namespace

FormulaResult EvaluateFormula(FormulaContext& ctx, std::u16string_view formula)
{
    const CString text(formula);
    expression_stack stack;
    FormulaLexer lexer(ctx, text, !DecimalIsFullStop());
    ParseFormula(ctx, stack, lexer, text);

    FormulaResult result;
    result.flags = stack.flags;
    if (stack.operands.empty())
        return result;
    const expression_token& top = stack.operands.back();
    result.type = top.type;
    switch (top.type) {
    case FormulaInt:
        result.text = platform::FormatInteger(top.intValue);
        break;
    case FormulaReal:
        result.text = RealText(top.realValue);
        StripTrailingZeros(result.text);
        break;
    case FormulaBoolean:
        // Here a boolean reads "true" or "false", whereas ConvertFormulaToken writes "1" or "0".
        result.text = top.intValue ? u"true" : u"false";
        break;
    case FormulaString:
        result.text = top.text;
        break;
    case FormulaName:
        // A formula that ends in a bare name yields its value, held to a smaller limit than
        // NameValueText uses.
        result.text = SubstituteFieldReferences(ctx, top.text, kNameValueBuffer, false).text;
        break;
    default:
        break;
    }
    return result;
}
