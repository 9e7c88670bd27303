#pragma once

// The table of the 103 built-in functions, sorted by name in UTF-16 code
// units (names are case-sensitive: ROUND and round differ), the lookup and
// the closing of a function call: arity check, reports, dispatch and the
// conversion of the value to the declared result type.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/expression_token.h"

struct FormulaContext;
struct expression_stack;

// Declared argument types, as bit masks.
inline constexpr uint32_t kArgInt = 1;
inline constexpr uint32_t kArgReal = 2;
inline constexpr uint32_t kArgNumber = 3;
inline constexpr uint32_t kArgString = 8;
inline constexpr uint32_t kArgStringOrInt = 9;
inline constexpr uint32_t kArgStringOrReal = 10;

// A built-in's arguments (copies, string arguments with their references
// expanded) and the operand slot its value goes into.
struct BuiltinCall {
    FormulaContext& ctx;
    expression_stack& stack;
    std::span<expression_token> args;
    int argumentCount;
    size_t slot;
    std::u16string_view name;

    expression_token& Result();
};

using BuiltinRoutine = void (*)(BuiltinCall& call);

struct formula_function {
    std::u16string_view name;
    uint8_t parameterCount = 0;
    uint8_t alternativeCount = 0;  // a second accepted number of arguments
    uint8_t flags = 0;
    int resultType = FormulaInt;
    std::array<uint32_t, 3> argumentTypes{};
    BuiltinRoutine routine = nullptr;
};

inline constexpr int kFormulaFunctionCount = 103;

// The index of the function, or -1.
int FindFormulaFunction(std::u16string_view name);
const formula_function& FormulaFunctionAt(int index);
std::span<const formula_function> FormulaFunctions();

// The parser closes a call with the name token: the arguments collapse into
// one operand, the call's value.
void ApplyFunctionCall(FormulaContext& ctx, expression_stack& stack, const expression_token& name);
