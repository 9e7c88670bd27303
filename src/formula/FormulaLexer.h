#pragma once

// Turns a formula text into tokens, one per call, by a table-driven state
// machine over character classes. A token that ends on a character of the
// next one leaves that character (and the state to read it in) for the next
// call.

#include <cstddef>
#include <string_view>

#include "model/expression_token.h"
#include "platform/text/CString.h"

struct FormulaContext;

// Token codes of the lexer.
enum FormulaTokenCode : int {
    TokenEnd = 0,
    TokenPlus = 1,
    TokenMinus = 2,
    TokenTimes = 3,
    TokenDivide = 4,
    TokenLess = 5,
    TokenLessEqual = 6,
    TokenEqual = 7,
    TokenNotEqual = 8,
    TokenGreater = 9,
    TokenGreaterEqual = 10,
    TokenOpen = 11,
    TokenClose = 12,
    TokenSeparator = 13,
    TokenLiteral = 14,
    TokenName = 15,
};

class FormulaLexer {
public:
    // Comma mode: ',' is the decimal character and '.' the list separator.
    FormulaLexer(const FormulaContext& ctx, std::u16string_view text, bool commaMode);

    // The next token's code; its value in `value`.
    int NextFormulaToken(expression_token& value);

private:
    const FormulaContext& ctx_;
    std::u16string_view text_;
    bool commaMode_;
    size_t position_ = 0;
    char16_t lookahead_ = u' ';
    int state_ = 0;

    char16_t NextFormulaCharacter();
    bool IsBareFieldName(const CString& name) const;
};
