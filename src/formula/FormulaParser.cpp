/*
 * Recursive descent over one token of lookahead: Advance fills token_ and value_, and the grammar
 * methods from Expr down to Factor push operands and call ApplyFormulaOperator as soon as an
 * operator's operands are parsed. Precedence comes from which method calls which. Errors leave by
 * throwing ParseAbort, which Run alone turns into a return value, so the methods in between need
 * no error checks. Pending objects keep a running count of symbols, which limits nesting without a
 * real state stack.
 */
#include "formula/FormulaParser.h"

#include "model/NumberedMessages.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaLexer.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaOperators.h"
#include "formula/expression_stack.h"

namespace {

// Entries the state stack of the table-driven form of this grammar may hold.
constexpr int kParserStackLimit = 150;

struct ParseAbort {};

class Parser {
public:
    Parser(FormulaContext& ctx, expression_stack& stack, FormulaLexer& lexer, std::u16string_view text)
        : ctx_(ctx), stack_(stack), lexer_(lexer), text_(text)
    {
    }

    int Run()
    {
        try {
            Advance();
            // An empty text is accepted with nothing pushed, so the caller finds no new operand on
            // the stack.
            if (token_ != TokenEnd) {
                Expr();
                // Expr takes one comparison at most, so in 1 < 2 < 3 the second < is left over and
                // ends here.
                if (token_ != TokenEnd)
                    SyntaxError();
            }
            return 0;
        } catch (const ParseAbort&) {
            return 1;
        }
    }

private:
    FormulaContext& ctx_;
    expression_stack& stack_;
    FormulaLexer& lexer_;
    std::u16string_view text_;
    int token_ = TokenEnd;
    // Overwritten by Advance, so a method that needs an operator or name afterwards copies it
    // first.
    expression_token value_;
    int symbols_ = 0;  // symbols the table-driven form would hold on its stack

    // Symbols waiting on the stack while the right side is parsed.
    class Pending {
    public:
        Pending(Parser& parser, int count) : parser_(parser), count_(count)
        {
            parser_.symbols_ += count_;
            // With n brackets around a literal the innermost Factor brings the count to n + 1, so
            // 148 levels pass and the 149th overflows. A throw here skips the destructor and
            // leaves the count raised, which is harmless because the abort ends this Parser's only
            // run.
            if (parser_.symbols_ + 1 > kParserStackLimit)
                parser_.Overflow();
        }
        ~Pending() { parser_.symbols_ -= count_; }
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        Parser& parser_;
        int count_;
    };

    void Advance() { token_ = lexer_.NextFormulaToken(value_); }

    [[noreturn]] void SyntaxError()
    {
        // In quiet mode the caller learns of the error only through the bit set here and the
        // return value.
        if (ctx_.compileFlags && (*ctx_.compileFlags & kCompileQuiet))
            *ctx_.compileFlags |= kCompileErrorSeen;
        else
            ReportFormulaMessage(ctx_, FormulaReportStyle::Numbered, 18085, text_);
        throw ParseAbort{};
    }

    [[noreturn]] void Overflow()
    {
        // Unlike SyntaxError, this does not look at kCompileQuiet.
        if (ctx_.record && !ctx_.runActive)
            ReportError(*ctx_.record, 6074);
        else
            ReportFormulaMessage(ctx_, FormulaReportStyle::Numbered, 6074);
        throw ParseAbort{};
    }

    // Relies on the relational tokens being numbered without a gap between these two.
    static bool IsRelop(int t) { return t >= TokenLess && t <= TokenGreaterEqual; }
    static bool IsAddop(int t) { return t == TokenPlus || t == TokenMinus; }
    static bool IsMulop(int t) { return t == TokenTimes || t == TokenDivide; }

    void Expr()
    {
        Sum();
        if (!IsRelop(token_))
            return;
        const expression_token op = value_;
        Pending pending(*this, 2);
        Advance();
        Sum();
        ApplyFormulaOperator(ctx_, stack_, OperatorKind::Relational, op);
    }

    void Sum()
    {
        Term();
        // The loop groups from the left: 10 - 4 - 3 is (10 - 4) - 3 = 3. Pending ends with each
        // round, so a long sum does not use up the limit.
        while (IsAddop(token_)) {
            const expression_token op = value_;
            Pending pending(*this, 2);
            Advance();
            Term();
            ApplyFormulaOperator(ctx_, stack_, OperatorKind::Arithmetic, op);
        }
    }

    void Term()
    {
        Factor();
        while (IsMulop(token_)) {
            const expression_token op = value_;
            Pending pending(*this, 2);
            Advance();
            Factor();
            ApplyFormulaOperator(ctx_, stack_, OperatorKind::Arithmetic, op);
        }
    }

    void Factor()
    {
        // Held for the whole factor, so nested signs, brackets and calls add up towards the limit.
        Pending self(*this, 1);
        if (IsAddop(token_)) {
            const expression_token op = value_;
            Advance();
            // A run of signs is applied innermost first, and a sign binds tighter than '*': -2 * 3
            // is (-2) * 3.
            Factor();
            ApplyFormulaOperator(ctx_, stack_, OperatorKind::Unary, op);
        } else if (token_ == TokenLiteral) {
            stack_.operands.push_back(value_);
            Advance();
        } else if (token_ == TokenOpen) {
            Advance();
            Expr();
            if (token_ != TokenClose)
                SyntaxError();
            Advance();
        } else if (token_ == TokenName) {
            const expression_token name = value_;
            Advance();
            if (token_ == TokenOpen)
                Call(name);
            else
                stack_.operands.push_back(name);
        } else {
            SyntaxError();
        }
    }

    void Call(const expression_token& name)
    {
        OpenCall(name);
        Pending pending(*this, 1);
        Advance();
        // Kept by reference while the arguments are parsed, so nested calls, which use the levels
        // above, must not move this entry.
        auto& level = stack_.levels[static_cast<size_t>(stack_.depth)];
        if (token_ != TokenClose) {
            Expr();
            level.argumentCount = 1;
            while (token_ == TokenSeparator) {
                Pending separator(*this, 2);
                Advance();
                Expr();
                ++level.argumentCount;
            }
            if (token_ != TokenClose)
                SyntaxError();
        }
        Advance();
        // A call without arguments still leaves one operand, a marker, while its count stays 0.
        if (level.argumentCount == 0) {
            expression_token empty;
            empty.type = FormulaEmptyArguments;
            stack_.operands.push_back(empty);
        }
        // Runs before depth is lowered, because until then depth selects this call's level.
        ApplyFormulaOperator(ctx_, stack_, OperatorKind::FunctionCall, name);
        if (stack_.depth >= 0)
            --stack_.depth;
    }

    // A 17th open call ends the evaluation of the formula.
    void OpenCall(const expression_token& name)
    {
        // Tested before the increment, so depth never indexes a level at or past the limit.
        if (stack_.depth + 1 >= kMaxOpenCalls) {
            ReportFormulaMessage(ctx_, FormulaReportStyle::Numbered, 19005);
            throw ParseAbort{};
        }
        ++stack_.depth;
        auto& level = stack_.levels[static_cast<size_t>(stack_.depth)];
        level.argumentCount = 0;
        level.function = FindFormulaFunction(name.text);
        // A name that is not found has a negative index; its arguments are parsed all the same.
        if (level.function >= 0)
            stack_.flags |= kFormulaFlagUsesParameters;
    }
};

}  // namespace

int ParseFormula(FormulaContext& ctx, expression_stack& stack, FormulaLexer& lexer, std::u16string_view text)
{
    return Parser(ctx, stack, lexer, text).Run();
}
