/*
 * Scans a formula text one character at a time: the current state and the class of the character
 * pick a transition, whose action builds up a name, number, string or operator until it sets a
 * token code. The token under construction lives in locals, while position, lookahead and state
 * stay in the object between calls. Illegal characters are reported and skipped inside the same
 * call. A finished name may still turn into a boolean or a marked field reference.
 */
#include "formula/FormulaLexer.h"

#include <array>

#include "core/HexDigits.h"
#include "model/DataFieldTable.h"
#include "model/FieldReferences.h"
#include "formula/FormulaContext.h"
#include "formula/FormulaFunctions.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaValueReaders.h"
#include "platform/text/Numbers.h"

namespace {

// The order is the column order of kTransitions; ClassCount only sizes its rows.
enum CharClass : int {
    ClassOther,
    ClassBlank,
    ClassLetter,
    ClassDigit,
    ClassBracket,
    ClassDecimal,
    ClassUnderscore,
    ClassQuote,
    ClassEquals,
    ClassOperator,
    ClassRelational,
    ClassEnd,
    ClassSeparator,
    ClassCount
};

enum Action : int {
    Illegal, Skip, OperatorAction, RelationalStart, RelationalEquals, Finish, NameStart, NameCharacter, NameEnd,
    NumberStart, RealStart, Digit, DecimalAction, NumberEnd, LetterAfterNumber, HexDigit, StringStart,
    StringCharacter, Quote, EndAction,
};

// With keep set the character is not used up: the next state reads it again, in this call or,
// after a finished token, in the following one.
struct Transition {
    int next;
    Action action;
    bool keep;
};

constexpr Transition T(int next, Action action, bool keep = false) { return {next, action, keep}; }

// (state, class) -> next state and action.
constexpr std::array<std::array<Transition, ClassCount>, 6> kTransitions{{
    // start
    {{T(0, Illegal), T(0, Skip), T(2, NameStart), T(3, NumberStart), T(0, Illegal), T(3, RealStart),
      T(2, NameStart), T(4, StringStart), T(0, OperatorAction), T(0, OperatorAction), T(1, RelationalStart),
      T(0, EndAction), T(0, OperatorAction)}},
    // after a relational character
    {{T(0, Illegal), T(0, Finish), T(2, Finish, true), T(0, Finish, true), T(0, Finish, true), T(3, Finish, true),
      T(2, Finish, true), T(0, Finish, true), T(0, RelationalEquals), T(0, Finish, true), T(0, Illegal),
      T(0, Finish, true), T(0, Finish, true)}},
    // in a name
    {{T(0, Illegal), T(0, NameEnd), T(2, NameCharacter), T(2, NameCharacter), T(2, NameCharacter),
      T(2, NameCharacter), T(2, NameCharacter), T(0, NameEnd, true), T(0, NameEnd, true), T(0, NameEnd, true),
      T(0, NameEnd, true), T(0, NameEnd, true), T(2, NameCharacter)}},
    // in a number
    {{T(0, Illegal), T(0, NumberEnd), T(0, LetterAfterNumber), T(3, Digit), T(0, Illegal), T(3, DecimalAction),
      T(0, Illegal), T(0, NumberEnd, true), T(0, NumberEnd, true), T(0, NumberEnd, true), T(0, NumberEnd, true),
      T(0, NumberEnd, true), T(0, NumberEnd, true)}},
    // in a string
    {{T(4, StringCharacter), T(4, StringCharacter), T(4, StringCharacter), T(4, StringCharacter),
      T(4, StringCharacter), T(4, StringCharacter), T(4, StringCharacter), T(0, Quote), T(4, StringCharacter),
      T(4, StringCharacter), T(4, StringCharacter), T(0, StringCharacter), T(4, StringCharacter)}},
    // in a hexadecimal number
    {{T(0, Illegal), T(0, NumberEnd), T(5, HexDigit), T(5, HexDigit), T(0, Illegal), T(0, Illegal), T(0, Illegal),
      T(0, NumberEnd, true), T(0, NumberEnd, true), T(0, NumberEnd, true), T(0, NumberEnd, true),
      T(0, NumberEnd, true), T(0, NumberEnd, true)}},
}};

constexpr size_t kMaxNameLength = 127;
// A string this long is dropped at its closing quote, so the longest literal has 254 characters.
constexpr size_t kMaxStringHeld = 255;

// In comma mode '.' has a class of its own rather than ClassOperator, because it may join a name,
// while the ',' of the other mode ends one.
CharClass TableClass(char16_t c, bool commaMode)
{
    // NextFormulaCharacter returns zero past the end, so a zero inside the text ends the formula
    // too.
    if (c == 0)
        return ClassEnd;
    if (c >= 0x80)
        return ClassLetter;
    if (c == u'\t' || c == u'\n' || c == u' ')
        return ClassBlank;
    if (c < 0x20 || c == 0x7F)
        return ClassOther;
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'$' || c == u'^')
        return ClassLetter;
    if (c >= u'0' && c <= u'9')
        return ClassDigit;
    switch (c) {
    case u'[': case u']': return ClassBracket;
    case u'.': return commaMode ? ClassSeparator : ClassDecimal;
    case u',': return commaMode ? ClassDecimal : ClassOperator;
    case u'_': return ClassUnderscore;
    case u'"': case u'\'': return ClassQuote;
    case u'=': return ClassEquals;
    case u'(': case u')': case u'*': case u'+': case u'-': case u'/': return ClassOperator;
    case u'!': case u'<': case u'>': return ClassRelational;
    default: return ClassOther;
    }
}

int HexValue(char16_t c)
{
    return HexDigitValue(c, -1);
}

}  // namespace

// Holds a reference and a view, so the context and the text must outlive the lexer.
FormulaLexer::FormulaLexer(const FormulaContext& ctx, std::u16string_view text, bool commaMode)
    : ctx_(ctx), text_(text), commaMode_(commaMode)
{
}

char16_t FormulaLexer::NextFormulaCharacter()
{
    if (position_ >= text_.size())
        return 0;
    return text_[position_++];
}

// Built-in functions come first: a field with the name of a function is not taken for a field
// here.
bool FormulaLexer::IsBareFieldName(const CString& name) const
{
    if (FieldReferenceLength(name) > 0 || FindFormulaFunction(name) >= 0)
        return false;
    return ctx_.fields && ctx_.fields->FindDataFieldIndex(name) >= 0;
}

// state_ can be 2 or 3 on entry, when a relational operator was directly followed by a letter or
// decimal character, so a token may start without NameStart or RealStart. For "<.5" with a decimal
// point, the second call opens in state 3, DecimalAction makes the initial zero a real, and the
// digit yields 0.5.
int FormulaLexer::NextFormulaToken(expression_token& value)
{
    value = expression_token{};
    char16_t c = lookahead_;
    if (state_ == 0) {
        while (c == u' ' || c == u'\t' || c == u'\n')
            c = NextFormulaCharacter();
    }
    CString name;
    CString string;
    char16_t quote = 0;
    bool dollar = false;
    bool referenceMode = false;
    bool commaDot = false;
    bool lastWasNameCharacter = false;
    bool first = true;
    bool isReal = false;
    uint32_t intValue = 0;
    double wholeValue = 0.0;  // the decimal digits read so far, exactly
    double realValue = 0.0;
    double divisor = 10.0;
    int token = -1;

    while (token < 0) {
        CharClass cls = (c == u' ' && referenceMode) ? ClassLetter : TableClass(c, commaMode_);
        // In comma mode a ',' that opens a token separates arguments, so from the start state ",5"
        // gives a separator and then 5.
        if (first && commaMode_ && c == u',') {
            cls = ClassOperator;
            c = u'.';
        } else if (commaDot) {
            // Comma mode takes one dot into a name, but the second of two ends it: "A..B" splits
            // into "A.", a separator and "B".
            if (cls == ClassSeparator)
                cls = ClassOperator;
            commaDot = false;
        } else if (lastWasNameCharacter && c == u'@') {
            // '@' may follow NameCharacter but not NameStart: "ab@c" is one name, while "a@c"
            // reports the '@' and loses the "a".
            cls = ClassLetter;
        }
        first = false;

        Transition tr;
        // Inside a "$$" reference the table is bypassed, so blanks, quotes and operators join the
        // name up to the closing dot. The end of the text or a full name returns to the table.
        if (referenceMode && cls != ClassEnd && name.size() < kMaxNameLength) {
            tr = T(state_, NameCharacter);
        } else {
            referenceMode = false;
            tr = kTransitions[static_cast<size_t>(state_)][cls];
        }
        state_ = tr.next;
        bool keep = tr.keep;
        lastWasNameCharacter = false;

        switch (tr.action) {
        case Skip:
            break;
        case Illegal:
            // What was collected so far is lost as well: in "a<>b" the '>' is reported and the '<'
            // yields no token.
            ReportFormulaMessage(ctx_, FormulaReportStyle::Numbered, 5052, u"", c);
            name.clear();
            value = expression_token{};
            state_ = 0;
            break;
        case OperatorAction:
            switch (c) {
            case u'+': value.type = FormulaArithmeticOp; value.arithmeticOp = ArithAdd; token = TokenPlus; break;
            case u'-': value.type = FormulaArithmeticOp; value.arithmeticOp = ArithSubtract; token = TokenMinus; break;
            case u'*': value.type = FormulaArithmeticOp; value.arithmeticOp = ArithMultiply; token = TokenTimes; break;
            case u'/': value.type = FormulaArithmeticOp; value.arithmeticOp = ArithDivide; token = TokenDivide; break;
            case u'=': value.type = FormulaRelationalOp; value.relationalOp = RelEqual; token = TokenEqual; break;
            case u'(': value.type = FormulaOpenParen; token = TokenOpen; break;
            case u')': value.type = FormulaCloseParen; token = TokenClose; break;
            default: value.type = FormulaSeparator; token = TokenSeparator; break;
            }
            break;
        case RelationalStart:
            value.type = FormulaRelationalOp;
            // '!' alone already means not equal; a following '=' is used up without changing it.
            value.relationalOp = c == u'<' ? RelLess : c == u'>' ? RelGreater : RelNotEqual;
            break;
        case RelationalEquals:
            if (value.relationalOp == RelLess)
                value.relationalOp = RelLessEqual;
            else if (value.relationalOp == RelGreater)
                value.relationalOp = RelGreaterEqual;
            [[fallthrough]];
        case Finish:
            token = value.relationalOp == RelLess ? TokenLess
                : value.relationalOp == RelLessEqual ? TokenLessEqual
                : value.relationalOp == RelGreater ? TokenGreater
                : value.relationalOp == RelGreaterEqual ? TokenGreaterEqual
                : TokenNotEqual;
            break;
        case NameStart:
            name.assign(1, c);
            dollar = c == u'$';
            break;
        case NameCharacter:
            lastWasNameCharacter = true;
            if (c == u'$' && dollar) {
                referenceMode = true;
                dollar = false;
            }
            if (name.size() < kMaxNameLength)
                name.push_back(c);
            // Four characters mean at least one between the marks, so "$$a." ends here and "$$."
            // reads on. The boolean and field checks of NameEnd do not apply.
            if (c == u'.' && referenceMode && name.size() >= 4) {
                referenceMode = false;
                state_ = 0;
                value = expression_token::Name(name);
                token = TokenName;
            } else if (commaMode_ && cls == ClassSeparator) {
                commaDot = true;
            }
            break;
        case NameEnd:
            if (IsTrueFormulaText(name)) {
                value = expression_token::Boolean(true);
                token = TokenLiteral;
            } else if (name == u"false") {
                value = expression_token::Boolean(false);
                token = TokenLiteral;
            } else {
                // Adds the marks so that a bare field name leaves in the same form as a typed
                // reference, if the three extra characters fit.
                if (name.size() + 3 <= kMaxNameLength && IsBareFieldName(name))
                    name = u"$$" + name + u".";
                value = expression_token::Name(name);
                token = TokenName;
            }
            break;
        case NumberStart:
            isReal = false;
            intValue = static_cast<uint32_t>(c - u'0');
            wholeValue = c - u'0';
            break;
        case RealStart:
            isReal = true;
            realValue = 0.0;
            divisor = 10.0;
            break;
        case Digit:
            if (isReal) {
                // For 3.25 realValue goes 3, 3.2, 3.25 while divisor goes 10, 100, 1000.
                realValue += (c - u'0') / divisor;
                divisor *= 10.0;
            } else {
                intValue = intValue * 10u + static_cast<uint32_t>(c - u'0');
                wholeValue = wholeValue * 10.0 + (c - u'0');
            }
            break;
        case DecimalAction:
            if (!isReal) {
                isReal = true;
                realValue = wholeValue;
                divisor = 10.0;
            }
            break;
        case NumberEnd:
            // Whole numbers keep 32-bit arithmetic (2147483648 is the lowest
            // int once negated); one past 32 bits is read as a real.
            if (!isReal && wholeValue > 4294967295.0)
                value = expression_token::Real(wholeValue);
            else
                value = isReal ? expression_token::Real(realValue)
                               : expression_token::Int(static_cast<int32_t>(intValue));
            token = TokenLiteral;
            break;
        case LetterAfterNumber:
            // Just a whole zero opens the hexadecimal form. wholeValue then stays 0, so NumberEnd
            // takes the int path and 0xFFFFFFFF becomes -1.
            if (!isReal && intValue == 0 && (c == u'x' || c == u'X')) {
                state_ = 5;
            } else {
                // 2OF5 and 12abc are names; leading zeros are lost.
                const int32_t whole = isReal ? static_cast<int32_t>(realValue) : static_cast<int32_t>(intValue);
                name = platform::FormatInteger(whole);
                state_ = 2;
                // The letter is not stored yet; state 2 reads it again, so "007A" starts as "7"
                // and becomes "7A".
                keep = true;
            }
            break;
        case HexDigit: {
            const int digit = HexValue(c);
            if (digit < 0) {
                ReportFormulaMessage(ctx_, FormulaReportStyle::Numbered, 5052, u"", c);
                state_ = 0;
            } else {
                intValue = intValue * 16u + static_cast<uint32_t>(digit);
            }
            break;
        }
        case StringStart:
            quote = c;
            string.clear();
            break;
        case StringCharacter:
            // An unclosed string gives no token of its own: state 0 reads the kept zero next and
            // returns TokenEnd.
            if (cls == ClassEnd) {
                keep = true;  // the string is dropped; the end comes next
                string.clear();
            } else if (string.size() < kMaxStringHeld) {
                string.push_back(c);
            }
            break;
        case Quote:
            // The other kind of quote is plain text within a string.
            if (c != quote) {
                state_ = 4;
                if (string.size() < kMaxStringHeld)
                    string.push_back(c);
            } else if (string.size() < kMaxStringHeld) {
                value = expression_token::String(string);
                token = TokenLiteral;
            } else {
                string.clear();  // too long: dropped, reading goes on
            }
            break;
        // The zero is kept, so each further call returns TokenEnd again.
        case EndAction:
            value.type = FormulaInt;
            token = TokenEnd;
            keep = true;
            break;
        }
        if (!keep)
            c = NextFormulaCharacter();
    }
    // Already taken from the text, so the next call must start with it instead of reading on.
    lookahead_ = c;
    return token;
}
