#pragma once

// Parses the token stream and evaluates while it parses: each reduction of
// an operator or call applies it to the operand stack, so that after the
// whole text the top operand is the formula's value. The grammar:
//
//   formula : END | expr END
//   expr    : sum relop sum | sum
//   sum     : sum addop term | term
//   term    : term mulop factor | factor
//   factor  : operand | LITERAL | '(' expr ')' | addop factor
//   operand : NAME | NAME '(' args ')'
//   args    : (empty) | arglist
//   arglist : arglist SEP expr | expr
//
// The first syntax error ends the parse (reported unless quiet); the
// operands computed so far stay.

#include <string_view>

struct FormulaContext;
struct expression_stack;
class FormulaLexer;

// 0 when the formula was accepted, 1 when the parse ended on an error.
int ParseFormula(FormulaContext& ctx, expression_stack& stack, FormulaLexer& lexer, std::u16string_view text);
