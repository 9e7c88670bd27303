#pragma once

// The value rules of the operators. They depend on the type of the left
// operand first and are not symmetric. Every operator checks that the
// operands it takes are on the stack.

#include <string_view>

#include "model/expression_token.h"

struct FormulaContext;
struct expression_stack;

enum class OperatorKind { Unary, Arithmetic, Relational, FunctionCall };

void ApplyFormulaOperator(FormulaContext& ctx, expression_stack& stack, OperatorKind kind, const expression_token& op);

// Whether a name stands for a number (the '+' of two names adds instead of
// joining when either does).
bool IsNumericReference(FormulaContext& ctx, std::u16string_view name, bool acceptFields);
