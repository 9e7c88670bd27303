#include "formula/FormulaFunctions.h"

#include <algorithm>

#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaMessages.h"
#include "formula/NumericBuiltins.h"
#include "formula/SubstituteFieldReferences.h"
#include "formula/expression_stack.h"

namespace {

using F = formula_function;
constexpr uint32_t I = kArgInt, R = kArgReal, N = kArgNumber, S = kArgString;

// In the order of their families; the lookup table is this list sorted.
// TODO(formula): the date, time, text, barcode and image routines join with
// their families; until then those calls yield their first argument.
constexpr std::array<F, kFormulaFunctionCount> kListed{{
    // Numeric, logical and conversion.
    {u"CVI", 1, 0, 0, FormulaInt, {kArgStringOrReal}, builtin::CVI},
    {u"CVR", 1, 0, 0, FormulaReal, {kArgStringOrInt}, builtin::CVR},
    {u"IN2MM", 1, 0, 0, FormulaReal, {R}, builtin::IN2MM},
    {u"MM2IN", 1, 0, 0, FormulaReal, {R}, builtin::MM2IN},
    {u"Maximum", 2, 0, 3, FormulaInt, {I, I}, builtin::Maximum},
    {u"Minimum", 2, 0, 3, FormulaInt, {I, I}, builtin::Minimum},
    {u"Quotient", 2, 0, 3, FormulaInt, {I, I}, builtin::Quotient},
    {u"ROUND", 2, 0, 8, FormulaString, {S, I}, builtin::ROUND},
    {u"Remainder", 2, 0, 3, FormulaInt, {I, I}, builtin::Remainder},
    {u"abs", 1, 0, 0, FormulaKeepType, {N}, builtin::abs},
    {u"and", 2, 0, 0, FormulaKeepType, {I, I}, builtin::and_},
    {u"atan", 2, 0, 0, FormulaReal, {N, N}, builtin::atan},
    {u"bitshift", 2, 0, 0, FormulaInt, {I, I}, builtin::bitshift},
    {u"ceiling", 1, 0, 0, FormulaKeepType, {N}, builtin::ceiling},
    {u"cos", 1, 0, 0, FormulaReal, {N}, builtin::cos},
    {u"floor", 1, 0, 0, FormulaKeepType, {N}, builtin::floor},
    {u"ln", 1, 0, 0, FormulaReal, {N}, builtin::ln},
    {u"log", 1, 0, 0, FormulaReal, {N}, builtin::log},
    {u"mod", 2, 0, 0, FormulaInt, {I, I}, builtin::mod},
    {u"not", 1, 0, 0, FormulaKeepType, {I}, builtin::not_},
    {u"or", 2, 0, 0, FormulaKeepType, {I, I}, builtin::or_},
    {u"rand", 0, 0, 0, FormulaInt, {}, builtin::rand},
    {u"round", 1, 0, 0, FormulaKeepType, {N}, builtin::round},
    {u"sin", 1, 0, 0, FormulaReal, {N}, builtin::sin},
    {u"sqrt", 1, 0, 0, FormulaReal, {N}, builtin::sqrt},
    {u"truncate", 1, 0, 0, FormulaKeepType, {N}, builtin::truncate},
    {u"xor", 2, 0, 0, FormulaKeepType, {I, I}, builtin::xor_},
    // Date.
    {u"CONVERT_DATE", 1, 0, 0, FormulaString, {S}},
    {u"CONVERT_US_DATE", 1, 0, 0, FormulaString, {S}},
    {u"CURDATE", 0, 0, 0, FormulaString, {}},
    {u"DATEDIFF", 2, 0, 0, FormulaInt, {S, S}},
    {u"DATE_ADD_DAYS", 2, 0, 0, FormulaString, {S, I}},
    {u"DATE_ADD_MONTHS", 2, 0, 0, FormulaString, {S, I}},
    {u"DATE_ADD_YEARS", 2, 0, 0, FormulaString, {S, I}},
    {u"DATE_SUB_DAYS", 2, 0, 0, FormulaString, {S, I}},
    {u"DATE_SUB_MONTHS", 2, 0, 0, FormulaString, {S, I}},
    {u"DATE_SUB_YEARS", 2, 0, 0, FormulaString, {S, I}},
    {u"DAYNAME", 1, 0, 0, FormulaString, {S}},
    {u"DAYNAME3", 1, 0, 0, FormulaString, {S}},
    {u"DAYOFMONTH", 1, 0, 0, FormulaInt, {S}},
    {u"DAYOFWEEK", 1, 0, 0, FormulaInt, {S}},
    {u"DAYOFYEAR", 1, 0, 0, FormulaInt, {S}},
    {u"DAYS", 3, 0, 7, FormulaInt, {I, I, I}},
    {u"FORMAT_DATE", 3, 0, 0, FormulaString, {S, S, S}},
    {u"FROM_DAYS", 1, 0, 0, FormulaString, {I}},
    {u"MAKEDATE", 2, 0, 0, FormulaString, {I, I}},
    {u"MONTH", 1, 0, 0, FormulaInt, {S}},
    {u"MONTHNAME", 1, 0, 0, FormulaString, {S}},
    {u"MONTHNAME3", 1, 0, 0, FormulaString, {S}},
    {u"SETDATE", 3, 0, 7, FormulaDateSetting, {I, I, I}},
    {u"SETDAYS", 1, 0, 7, FormulaDateSetting, {I}},
    {u"TO_DAYS", 1, 0, 0, FormulaInt, {S}},
    {u"WEEKDAY", 1, 0, 0, FormulaInt, {S}},
    {u"WEEKOFYEAR", 1, 0, 0, FormulaInt, {S}},
    {u"YEAR", 1, 0, 0, FormulaInt, {S}},
    // Time.
    {u"ADDTIME", 2, 0, 0, FormulaString, {S, S}},
    {u"CURTIME", 0, 0, 0, FormulaString, {}},
    {u"HMS", 1, 0, 1, FormulaString, {S}},
    {u"HOUR", 1, 0, 0, FormulaInt, {S}},
    {u"MAKETIME", 3, 0, 0, FormulaString, {I, I, I}},
    {u"MICROSECOND", 1, 0, 0, FormulaInt, {S}},
    {u"MINUTE", 1, 0, 0, FormulaInt, {S}},
    {u"SECOND", 1, 0, 0, FormulaInt, {S}},
    {u"SEC_TO_TIME", 1, 0, 0, FormulaString, {I}},
    {u"SUBTIME", 2, 0, 0, FormulaString, {S, S}},
    {u"TIMEDIFF", 2, 0, 0, FormulaString, {S, S}},
    {u"TIME_ADD_HOURS", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_ADD_MINUTES", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_ADD_SECONDS", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_SUB_HOURS", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_SUB_MINUTES", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_SUB_SECONDS", 2, 0, 0, FormulaString, {S, I}},
    {u"TIME_TO_SEC", 1, 0, 0, FormulaInt, {S}},
    // Text.
    {u"BCOUNT", 1, 0, 5, FormulaInt, {S}},
    {u"BSTRIP", 1, 0, 1, FormulaString, {S}},
    {u"BTRIM", 1, 0, 5, FormulaString, {S}},
    {u"CASELOW", 1, 0, 1, FormulaString, {S}},
    {u"CASETI", 1, 0, 1, FormulaString, {S}},
    {u"CASEUP", 1, 0, 1, FormulaString, {S}},
    {u"CS", 2, 1, 0, FormulaString, {S, S}},
    {u"CVC", 1, 0, 0, FormulaString, {I}},
    {u"Extract", 3, 0, 1, FormulaString, {S, I, kArgStringOrInt}},
    {u"FORMAT", 2, 0, 1, FormulaString, {S, S}},
    {u"NUMBER2WORDS", 1, 0, 0, FormulaString, {I}},
    {u"QSTRIP", 1, 0, 1, FormulaString, {S}},
    {u"REMOVEFMT", 1, 0, 0, FormulaString, {I}},
    {u"REPLACE", 3, 0, 7, FormulaString, {S, S, S}},
    {u"SLENGTH", 1, 0, 5, FormulaInt, {S}},
    {u"SSIZE", 2, 0, 5, FormulaInt, {S, S}},
    {u"cvs", 1, 0, 0, FormulaString, {N}},
    {u"length", 1, 0, 0, FormulaInt, {S}},
    // Barcodes and images.
    {u"2OF5", 1, 2, 1, FormulaString, {S, I}},
    {u"2OF7", 1, 2, 0, FormulaString, {S}},
    {u"CODE128", 1, 2, 1, FormulaString, {S, I}},
    {u"CODE39", 1, 2, 1, FormulaString, {S, I}},
    {u"EAN128", 1, 0, 1, FormulaString, {S}},
    {u"EAN13", 1, 0, 1, FormulaString, {S}},
    {u"EAN8", 1, 0, 1, FormulaString, {S}},
    {u"POSTNET", 1, 0, 1, FormulaString, {S}},
    {u"UPCA", 1, 0, 1, FormulaString, {S}},
    {u"IHEIGHT", 1, 0, 5, FormulaReal, {S}},
    {u"IWIDTH", 1, 0, 5, FormulaReal, {S}},
    {u"IMAGE_EXISTS", 1, 0, 0, FormulaBoolean, {S}},
}};

constexpr bool ByName(const F& a, const F& b) { return a.name < b.name; }

constexpr std::array<F, kFormulaFunctionCount> SortedByName(std::array<F, kFormulaFunctionCount> table)
{
    std::sort(table.begin(), table.end(), ByName);
    return table;
}

constexpr auto kFunctions = SortedByName(kListed);
static_assert(std::adjacent_find(kFunctions.begin(), kFunctions.end(),
                                 [](const F& a, const F& b) { return a.name == b.name; }) == kFunctions.end());

constexpr size_t kExpandedArgument = 2048;

bool Contains(const CStringArray* list, std::u16string_view name)
{
    return list && std::find(list->begin(), list->end(), name) != list->end();
}

// A string argument with its field references replaced by their values.
void ExpandStringArgument(FormulaContext& ctx, expression_token& argument)
{
    const SubstitutedText expanded = SubstituteFieldReferences(ctx, argument.text, kExpandedArgument, false);
    if (expanded.text != argument.text)
        argument.text = expanded.text;
}

void CallBuiltinFunction(FormulaContext& ctx, expression_stack& stack, const F& entry, int n)
{
    const int top = static_cast<int>(stack.operands.size()) - 1;
    if (n > top + 1 || n < 0)
        return;
    const size_t slot = static_cast<size_t>(top - (n > 0 ? n : 1) + 1);
    std::array<expression_token, 3> args;
    const size_t copies = std::min<size_t>({3, static_cast<size_t>(std::max(n, 1)), stack.operands.size() - slot});
    for (size_t i = 0; i < copies; ++i) {
        args[i] = stack.operands[slot + i];
        if (args[i].type == FormulaString)
            ExpandStringArgument(ctx, args[i]);
    }
    BuiltinCall call{ctx, stack, std::span<expression_token>(args.data(), copies), n, slot, entry.name};
    if (entry.routine)
        entry.routine(call);
}

}  // namespace

expression_token& BuiltinCall::Result() { return stack.operands[slot]; }

int FindFormulaFunction(std::u16string_view name)
{
    const auto it = std::lower_bound(kFunctions.begin(), kFunctions.end(), name,
                                     [](const F& entry, std::u16string_view n) { return entry.name < n; });
    if (it == kFunctions.end() || it->name != name || it->flags > 13)
        return -1;
    return static_cast<int>(it - kFunctions.begin());
}

const formula_function& FormulaFunctionAt(int index) { return kFunctions.at(static_cast<size_t>(index)); }

std::span<const formula_function> FormulaFunctions() { return kFunctions; }

void ApplyFunctionCall(FormulaContext& ctx, expression_stack& stack, const expression_token& name)
{
    if (stack.depth < 0 || stack.depth >= kMaxOpenCalls)
        return;
    const int n = stack.levels[static_cast<size_t>(stack.depth)].argumentCount;
    const int index = FindFormulaFunction(name.text);
    if (index < 0) {
        if (!Contains(ctx.reportedNames, name.text)) {
            ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19003, name.text);
            if (ctx.reportedNames)
                ctx.reportedNames->push_back(name.text);
        }
    } else {
        const F& entry = kFunctions[static_cast<size_t>(index)];
        if (n == entry.parameterCount || (entry.alternativeCount != 0 && n == entry.alternativeCount)) {
            CallBuiltinFunction(ctx, stack, entry, n);
            stack.flags |= kFormulaFlagFunctionRun;
        } else {
            ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19001, name.text,
                                 static_cast<unsigned>(entry.parameterCount), static_cast<unsigned>(n));
        }
    }
    // The arguments collapse into the first one (or the empty-list token).
    const size_t keep = stack.operands.size() >= static_cast<size_t>(std::max(n, 1))
        ? stack.operands.size() - static_cast<size_t>(std::max(n, 1)) + 1
        : std::min<size_t>(stack.operands.size(), 1);
    stack.operands.resize(keep);
    if (index < 0 || stack.operands.empty())
        return;
    const F& entry = kFunctions[static_cast<size_t>(index)];
    if (entry.resultType != FormulaKeepType)
        stack.operands.back() = ConvertFormulaToken(ctx, stack.operands.back(), entry.resultType);
    if (entry.parameterCount > 0)
        stack.flags |= kFormulaFlagUsesParameters;
    else
        stack.flags &= ~kFormulaFlagUsesParameters;
}
