#pragma once

// One token of the lexer and one value of the operand stack. A string or
// name owns its text; the other fields are plain values. Tokens live only
// while one formula is evaluated and are never stored in files.

#include <cstdint>

#include "platform/text/CString.h"

// Type codes of tokens, values and results.
enum FormulaType : int {
    FormulaArithmeticOp = 0,
    FormulaRelationalOp = 1,
    FormulaSeparator = 2,
    FormulaOpenParen = 3,
    FormulaCloseParen = 4,
    FormulaInt = 5,
    FormulaReal = 6,
    FormulaBoolean = 7,
    FormulaString = 8,
    FormulaName = 9,
    FormulaEmptyArguments = 11,
    FormulaKeepType = 12,      // function table only: the value keeps its type
    FormulaDateSetting = 13,   // sets the run date; carries no value
};

// Relational operator codes.
enum RelationalOp : int { RelLess = 1, RelLessEqual = 2, RelEqual = 3, RelNotEqual = 4, RelGreater = 5, RelGreaterEqual = 6 };
// Arithmetic operator codes.
enum ArithmeticOp : int { ArithAdd = 1, ArithSubtract = 2, ArithMultiply = 3, ArithDivide = 4 };

struct expression_token {
    int32_t intValue = 0;       // int, and boolean as 0 or 1
    double realValue = 0.0;
    CString text;               // string and name
    int type = FormulaInt;
    int referencedType = 0;     // set by conversion to the name type
    int relationalOp = 0;
    int arithmeticOp = 0;

    bool IsTextual() const { return type == FormulaString || type == FormulaName; }
    bool BooleanValue() const { return intValue != 0; }

    static expression_token Int(int32_t value) { expression_token t; t.type = FormulaInt; t.intValue = value; return t; }
    static expression_token Real(double value) { expression_token t; t.type = FormulaReal; t.realValue = value; return t; }
    static expression_token Boolean(bool value) { expression_token t; t.type = FormulaBoolean; t.intValue = value ? 1 : 0; return t; }
    static expression_token String(CString value) { expression_token t; t.type = FormulaString; t.text = std::move(value); return t; }
    static expression_token Name(CString value) { expression_token t; t.type = FormulaName; t.text = std::move(value); return t; }
};
