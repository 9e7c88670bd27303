/*
 * Holds the table of built-in functions and carries out a call once its arguments lie on the
 * operand stack. ApplyFunctionCall looks the name up, checks the argument count and lets
 * CallBuiltinFunction run the routine on copies of the arguments, with the result going into the
 * first argument's place. The stack is then cut back so that the call leaves one operand, which is
 * converted to the function's result type. Unknown names and wrong counts are reported, and the
 * stack is cut back for them as well.
 */
#include "formula/FormulaFunctions.h"

#include <algorithm>

#include "formula/FormulaContext.h"
#include "formula/FormulaConversion.h"
#include "formula/FormulaMessages.h"
#include "formula/BarcodeImageBuiltins.h"
#include "formula/DateBuiltins.h"
#include "formula/NumericBuiltins.h"
#include "formula/TextBuiltins.h"
#include "formula/TimeBuiltins.h"
#include "formula/SubstituteFieldReferences.h"
#include "formula/expression_stack.h"

namespace {

using F = formula_function;
// Short names for the argument kinds in the rows below. After its name a row gives the parameter
// count, a second accepted count (0 for none), the flags, the result type, the argument kinds and
// the routine. CODE39, for example, takes one argument or two.
constexpr uint32_t I = kArgInt, R = kArgReal, N = kArgNumber, S = kArgString;

// In the order of their families; the lookup table is this list sorted.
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
    {u"CONVERT_DATE", 1, 0, 0, FormulaString, {S}, builtin::CONVERT_DATE},
    {u"CONVERT_US_DATE", 1, 0, 0, FormulaString, {S}, builtin::CONVERT_US_DATE},
    {u"CURDATE", 0, 0, 0, FormulaString, {}, builtin::CURDATE},
    {u"DATEDIFF", 2, 0, 0, FormulaInt, {S, S}, builtin::DATEDIFF},
    {u"DATE_ADD_DAYS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_ADD_DAYS},
    {u"DATE_ADD_MONTHS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_ADD_MONTHS},
    {u"DATE_ADD_YEARS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_ADD_YEARS},
    {u"DATE_SUB_DAYS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_SUB_DAYS},
    {u"DATE_SUB_MONTHS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_SUB_MONTHS},
    {u"DATE_SUB_YEARS", 2, 0, 0, FormulaString, {S, I}, builtin::DATE_SUB_YEARS},
    {u"DAYNAME", 1, 0, 0, FormulaString, {S}, builtin::DAYNAME},
    {u"DAYNAME3", 1, 0, 0, FormulaString, {S}, builtin::DAYNAME3},
    {u"DAYOFMONTH", 1, 0, 0, FormulaInt, {S}, builtin::DAYOFMONTH},
    {u"DAYOFWEEK", 1, 0, 0, FormulaInt, {S}, builtin::DAYOFWEEK},
    {u"DAYOFYEAR", 1, 0, 0, FormulaInt, {S}, builtin::DAYOFYEAR},
    {u"DAYS", 3, 0, 7, FormulaInt, {I, I, I}, builtin::DAYS},
    {u"FORMAT_DATE", 3, 0, 0, FormulaString, {S, S, S}, builtin::FORMAT_DATE},
    {u"FROM_DAYS", 1, 0, 0, FormulaString, {I}, builtin::FROM_DAYS},
    {u"MAKEDATE", 2, 0, 0, FormulaString, {I, I}, builtin::MAKEDATE},
    {u"MONTH", 1, 0, 0, FormulaInt, {S}, builtin::MONTH},
    {u"MONTHNAME", 1, 0, 0, FormulaString, {S}, builtin::MONTHNAME},
    {u"MONTHNAME3", 1, 0, 0, FormulaString, {S}, builtin::MONTHNAME3},
    {u"SETDATE", 3, 0, 7, FormulaDateSetting, {I, I, I}, builtin::SETDATE},
    {u"SETDAYS", 1, 0, 7, FormulaDateSetting, {I}, builtin::SETDAYS},
    {u"TO_DAYS", 1, 0, 0, FormulaInt, {S}, builtin::TO_DAYS},
    {u"WEEKDAY", 1, 0, 0, FormulaInt, {S}, builtin::WEEKDAY},
    {u"WEEKOFYEAR", 1, 0, 0, FormulaInt, {S}, builtin::WEEKOFYEAR},
    {u"YEAR", 1, 0, 0, FormulaInt, {S}, builtin::YEAR},
    // Time.
    {u"ADDTIME", 2, 0, 0, FormulaString, {S, S}, builtin::ADDTIME},
    {u"CURTIME", 0, 0, 0, FormulaString, {}, builtin::CURTIME},
    {u"HMS", 1, 0, 1, FormulaString, {S}, builtin::HMS},
    {u"HOUR", 1, 0, 0, FormulaInt, {S}, builtin::HOUR},
    {u"MAKETIME", 3, 0, 0, FormulaString, {I, I, I}, builtin::MAKETIME},
    {u"MICROSECOND", 1, 0, 0, FormulaInt, {S}, builtin::MICROSECOND},
    {u"MINUTE", 1, 0, 0, FormulaInt, {S}, builtin::MINUTE},
    {u"SECOND", 1, 0, 0, FormulaInt, {S}, builtin::SECOND},
    {u"SEC_TO_TIME", 1, 0, 0, FormulaString, {I}, builtin::SEC_TO_TIME},
    {u"SUBTIME", 2, 0, 0, FormulaString, {S, S}, builtin::SUBTIME},
    {u"TIMEDIFF", 2, 0, 0, FormulaString, {S, S}, builtin::SUBTIME},
    {u"TIME_ADD_HOURS", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_ADD_HOURS},
    {u"TIME_ADD_MINUTES", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_ADD_MINUTES},
    {u"TIME_ADD_SECONDS", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_ADD_SECONDS},
    {u"TIME_SUB_HOURS", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_SUB_HOURS},
    {u"TIME_SUB_MINUTES", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_SUB_MINUTES},
    {u"TIME_SUB_SECONDS", 2, 0, 0, FormulaString, {S, I}, builtin::TIME_SUB_SECONDS},
    {u"TIME_TO_SEC", 1, 0, 0, FormulaInt, {S}, builtin::TIME_TO_SEC},
    // Text.
    {u"BCOUNT", 1, 0, 5, FormulaInt, {S}, builtin::BCOUNT},
    {u"BSTRIP", 1, 0, 1, FormulaString, {S}, builtin::BSTRIP},
    {u"BTRIM", 1, 0, 5, FormulaString, {S}, builtin::BTRIM},
    {u"CASELOW", 1, 0, 1, FormulaString, {S}, builtin::CASELOW},
    {u"CASETI", 1, 0, 1, FormulaString, {S}, builtin::CASETI},
    {u"CASEUP", 1, 0, 1, FormulaString, {S}, builtin::CASEUP},
    {u"CS", 2, 1, 0, FormulaString, {S, S}, builtin::CS},
    {u"CVC", 1, 0, 0, FormulaString, {I}, builtin::CVC},
    {u"Extract", 3, 0, 1, FormulaString, {S, I, kArgStringOrInt}, builtin::Extract},
    {u"FORMAT", 2, 0, 1, FormulaString, {S, S}, builtin::FORMAT},
    {u"NUMBER2WORDS", 1, 0, 0, FormulaString, {I}, builtin::NUMBER2WORDS},
    {u"QSTRIP", 1, 0, 1, FormulaString, {S}, builtin::QSTRIP},
    {u"REMOVEFMT", 1, 0, 0, FormulaString, {I}, builtin::REMOVEFMT},
    {u"REPLACE", 3, 0, 7, FormulaString, {S, S, S}, builtin::REPLACE},
    {u"SLENGTH", 1, 0, 5, FormulaInt, {S}, builtin::length},
    {u"SSIZE", 2, 0, 5, FormulaInt, {S, S}, builtin::SSIZE},
    {u"cvs", 1, 0, 0, FormulaString, {N}, builtin::cvs},
    {u"length", 1, 0, 0, FormulaInt, {S}, builtin::length},
    // Barcodes and images.
    {u"2OF5", 1, 2, 1, FormulaString, {S, I}, builtin::Code2OF5},
    {u"2OF7", 1, 2, 0, FormulaString, {S}, builtin::Code2OF7},
    {u"CODE128", 1, 2, 1, FormulaString, {S, I}, builtin::CODE128},
    {u"CODE39", 1, 2, 1, FormulaString, {S, I}, builtin::CODE39},
    {u"EAN128", 1, 0, 1, FormulaString, {S}, builtin::EAN128},
    {u"EAN13", 1, 0, 1, FormulaString, {S}, builtin::EAN13},
    {u"EAN8", 1, 0, 1, FormulaString, {S}, builtin::EAN8},
    {u"POSTNET", 1, 0, 1, FormulaString, {S}, builtin::POSTNET},
    {u"UPCA", 1, 0, 1, FormulaString, {S}, builtin::UPCA},
    {u"IHEIGHT", 1, 0, 5, FormulaReal, {S}, builtin::IHEIGHT},
    {u"IWIDTH", 1, 0, 5, FormulaReal, {S}, builtin::IWIDTH},
    {u"IMAGE_EXISTS", 1, 0, 0, FormulaBoolean, {S}, builtin::IMAGE_EXISTS},
}};

// Compares by character code, so case matters: digits sort before capitals and capitals before
// small letters. "ROUND" and "round" are two different functions.
constexpr bool ByName(const F& a, const F& b) { return a.name < b.name; }

// Takes the table by value so that it can be sorted during compilation; the list above can
// therefore stay grouped by family.
constexpr std::array<F, kFormulaFunctionCount> SortedByName(std::array<F, kFormulaFunctionCount> table)
{
    std::sort(table.begin(), table.end(), ByName);
    return table;
}

constexpr auto kFunctions = SortedByName(kListed);
// A name entered twice stops the build. The binary search would otherwise find one of the two rows
// and leave the other out of reach.
static_assert(std::adjacent_find(kFunctions.begin(), kFunctions.end(),
                                 [](const F& a, const F& b) { return a.name == b.name; }) == kFunctions.end());

constexpr size_t kExpandedArgument = 2048;

// A missing list contains nothing, so without one an unknown function is reported at every call.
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

// Runs one routine on copies of its arguments. Field references are expanded in the copies, so the
// operands on the stack keep their text until the routine writes its result.
void CallBuiltinFunction(FormulaContext& ctx, expression_stack& stack, const F& entry, int n)
{
    const int top = static_cast<int>(stack.operands.size()) - 1;
    // With fewer operands than the call claims, nothing runs and the operands stay as they are.
    if (n > top + 1 || n < 0)
        return;
    // Index of the first argument, where the result goes too. With five operands and n = 2, top is
    // 4 and slot is 3, so operands 3 and 4 are the arguments. A call without arguments uses the
    // top operand, the empty-list token.
    const size_t slot = static_cast<size_t>(top - (n > 0 ? n : 1) + 1);
    std::array<expression_token, 3> args;
    // Bounded by the size of args, by the argument count and by what the stack holds from slot on.
    // A call without arguments still copies one token.
    const size_t copies = std::min<size_t>({3, static_cast<size_t>(std::max(n, 1)), stack.operands.size() - slot});
    for (size_t i = 0; i < copies; ++i) {
        args[i] = stack.operands[slot + i];
        // Names are left as they are; a routine that wants the value behind one asks for it
        // itself, as MAKEDATE does with NameValueText.
        if (args[i].type == FormulaString)
            ExpandStringArgument(ctx, args[i]);
    }
    // The call refers to the local args array, so a routine must not keep it after returning.
    BuiltinCall call{ctx, stack, std::span<expression_token>(args.data(), copies), n, slot, entry.name};
    if (entry.routine)
        entry.routine(call);
}

}  // namespace

// Looks the operand up by index at each use. The reference holds only until the operand stack
// grows or is cut.
expression_token& BuiltinCall::Result() { return stack.operands[slot]; }

// Binary search in the sorted table; -1 means there is no such function. The index is a position
// in kFunctions, not in kListed, and shifts when a function is added.
int FindFormulaFunction(std::u16string_view name)
{
    const auto it = std::lower_bound(kFunctions.begin(), kFunctions.end(), name,
                                     [](const F& entry, std::u16string_view n) { return entry.name < n; });
    // lower_bound gives the first name not less than the one sought, so equality must still be
    // tested. A row with flags above 13 counts as unknown; the highest value in the list is 8, so
    // this hides none of the present rows.
    if (it == kFunctions.end() || it->name != name || it->flags > 13)
        return -1;
    return static_cast<int>(it - kFunctions.begin());
}

// Checked access: the -1 of a failed search turns into a huge index and throws std::out_of_range.
const formula_function& FormulaFunctionAt(int index) { return kFunctions.at(static_cast<size_t>(index)); }

std::span<const formula_function> FormulaFunctions() { return kFunctions; }

// Completes the innermost open call. Its argument count comes from the stack's level record, while
// the arguments themselves are the topmost operands.
void ApplyFunctionCall(FormulaContext& ctx, expression_stack& stack, const expression_token& name)
{
    // With no call open, or too many, the operands are left untouched.
    if (stack.depth < 0 || stack.depth >= kMaxOpenCalls)
        return;
    const int n = stack.levels[static_cast<size_t>(stack.depth)].argumentCount;
    const int index = FindFormulaFunction(name.text);
    if (index < 0) {
        // A name is reported once for as long as the list lives, so a formula run for many records
        // does not repeat the message.
        if (!Contains(ctx.reportedNames, name.text)) {
            ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19003, name.text);
            if (ctx.reportedNames)
                ctx.reportedNames->push_back(name.text);
        }
    } else {
        const F& entry = kFunctions[static_cast<size_t>(index)];
        // The second count must be tested for 0 first; otherwise a call with empty parentheses
        // would match every row that has no second count.
        if (n == entry.parameterCount || (entry.alternativeCount != 0 && n == entry.alternativeCount)) {
            CallBuiltinFunction(ctx, stack, entry, n);
            // Says that the count fitted and the routine was called, even if the routine returned
            // early without setting a result.
            stack.flags |= kFormulaFlagFunctionRun;
        } else {
            // Names the main parameter count even when the function also accepts a second one.
            ReportFormulaMessage(ctx, FormulaReportStyle::ErrorBox, 19001, name.text,
                                 static_cast<unsigned>(entry.parameterCount), static_cast<unsigned>(n));
        }
    }
    // The arguments collapse into the first one (or the empty-list token).
    const size_t keep = stack.operands.size() >= static_cast<size_t>(std::max(n, 1))
        ? stack.operands.size() - static_cast<size_t>(std::max(n, 1)) + 1
        : std::min<size_t>(stack.operands.size(), 1);
    // Done for failed calls too, so that the surrounding formula finds one operand where it
    // expects the call's value. Five operands and two arguments leave four; a call without
    // arguments keeps its token. If the stack holds fewer operands than the call needs, at most
    // one stays.
    stack.operands.resize(keep);
    // After an unknown name the first argument remains as the value, with its own type.
    if (index < 0 || stack.operands.empty())
        return;
    const F& entry = kFunctions[static_cast<size_t>(index)];
    // Also reached after a wrong argument count: YEAR with two arguments leaves its first argument
    // converted to a whole number. Functions marked FormulaKeepType, such as abs, keep the type
    // their routine left.
    if (entry.resultType != FormulaKeepType)
        stack.operands.back() = ConvertFormulaToken(ctx, stack.operands.back(), entry.resultType);
    // The flag describes the call completed last. In YEAR(CURDATE()) the inner call clears it and
    // the outer one sets it again.
    if (entry.parameterCount > 0)
        stack.flags |= kFormulaFlagUsesParameters;
    else
        stack.flags &= ~kFormulaFlagUsesParameters;
}
