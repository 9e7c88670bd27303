/*
 * Edits formulas as plain strings without touching a control; the caller passes the formula and
 * the remembered caret, and both are updated together. Inserted characters move the caret along,
 * whereas adding parentheses or a function template resets it, so that later input goes to the
 * end. Templates are built separately for a selection, which becomes the first argument, and for a
 * bare caret, where placeholders fill the arguments. The tests on text shape decide whether a
 * selection needs quotes; they do not parse the formula.
 */
#include "formula/ui/FormulaEditText.h"

#include <algorithm>

#include "formula/FormulaFunctions.h"

namespace {

constexpr uint32_t kFormulaTextArgument = 8;

bool IsAsciiLetterOf(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// Counting the decimal character as part of the run makes "12.5" one number for UNDO.
bool IsFormulaDigitRun(char16_t c, char16_t decimal) { return (c >= u'0' && c <= u'9') || c == decimal; }

CString EmptyArgument(uint32_t type) { return type == kFormulaTextArgument ? CString(u"''") : CString(u"0"); }

CString Quoted(const CString& text) { return u"'" + text + u"'"; }

// The selection's text as a first argument of a function of one parameter.
CString SingleArgument(const CString& selected, uint32_t type)
{
    if (type == kFormulaTextArgument) {
        // These forms already stand for text, and quotes would turn a reference into a literal.
        // "AB 12" matches none of them and becomes 'AB 12'.
        if (LooksLikeFieldReference(selected) || LooksLikeFunctionCall(selected) || IsQuotedText(selected))
            return selected;
        return Quoted(selected);
    }
    // A selected single blank would leave the argument without a value, so 0 takes its place.
    return selected == u" " ? CString(u"0") : selected;
}

CString TemplateWithSelection(const formula_function& f, const CString& selected,
                              const FormulaTemplateSettings& settings)
{
    const CString name(f.name);
    const CString separator(1, settings.listSeparator);
    // There is no argument to hold the selection, so it is dropped when the call replaces it.
    if (f.parameterCount == 0)
        return name + u"()";
    if (f.parameterCount == 1)
        return name + u"(" + SingleArgument(selected, f.argumentTypes[0]) + u")";
    CString first = selected;
    CString second = EmptyArgument(f.argumentTypes[1]);
    if (name == u"FORMAT") {
        // The picture must use the decimal character of the settings, so its two separators swap
        // roles with a decimal comma.
        second = settings.decimal == u'.' ? u"'$-@,@@@,@@#.##'" : u"'$-@.@@@.@@#,##'";
    } else if (name == u"SSIZE") {
        if (!first.empty() && first[0] != u'\'' && first[0] != u'"')
            first = Quoted(first);
        // May open a dialog, so it is called for SSIZE only. Without a callback or a font, the
        // placeholder stays.
        const std::optional<CString> font = settings.chooseFont ? settings.chooseFont() : std::nullopt;
        if (font)
            second = font->empty() ? CString(u"0") : Quoted(*font);
    } else {
        // The second argument is the divisor here, and the usual placeholder 0 would make the new
        // call divide by zero.
        if (name == u"Remainder" || name == u"Quotient")
            second = u"1";
        if (f.argumentTypes[0] == kFormulaTextArgument && !LooksLikeFieldReference(first) && !IsQuotedText(first))
            first = Quoted(first);
    }
    CString call = name + u"(" + first + separator + second;
    if (f.parameterCount >= 3)
        call += separator + EmptyArgument(f.argumentTypes[2]);
    return call + u")";
}

// With no parameters both additions below are skipped and the result is the name with "()".
CString TemplateWithoutSelection(const formula_function& f, const FormulaTemplateSettings& settings)
{
    CString call = CString(f.name) + u"(";
    if (f.parameterCount == 1)
        return call + EmptyArgument(f.argumentTypes[0]) + u")";
    if (f.parameterCount >= 2)
        call += EmptyArgument(f.argumentTypes[0]) + CString(1, settings.listSeparator) +
                EmptyArgument(f.argumentTypes[1]);
    if (f.parameterCount >= 3)
        call += CString(1, settings.listSeparator) + EmptyArgument(f.argumentTypes[2]);
    return call + u")";
}

}  // namespace

void InsertFormulaCharacter(CString& formula, FormulaEditCaret& caret, char16_t c)
{
    const int length = static_cast<int>(formula.size());
    // The caret stays at -1, so the following characters are appended as well.
    if (caret.start < 0) {
        formula.push_back(c);
        return;
    }
    if (caret.start < length && caret.start < caret.end) {
        formula.replace(static_cast<size_t>(caret.start), static_cast<size_t>(caret.end - caret.start), 1, c);
        // Collapses the selection so that the steps below land after the new character. In "12+34"
        // with selection 1 to 3, inserting 9 gives "1934" and caret 2.
        caret.end = caret.start;
    } else if (caret.start < length) {
        formula.insert(static_cast<size_t>(caret.start), 1, c);
    } else {
        formula.push_back(c);
    }
    ++caret.start;
    ++caret.end;
}

void InsertFormulaText(CString& formula, FormulaEditCaret& caret, std::u16string_view text)
{
    // The first character replaces any selection and the rest follow it. An empty text leaves the
    // selection untouched.
    for (const char16_t c : text)
        InsertFormulaCharacter(formula, caret, c);
}

void ParenthesizeFormula(CString& formula, FormulaEditCaret& caret)
{
    const int length = static_cast<int>(formula.size());
    if (caret.start >= 0 && caret.start < length) {
        const size_t from = static_cast<size_t>(caret.start);
        // Without a selection the group runs to the end: caret 2 in "1+2*3" gives "1+(2*3)".
        const size_t to = caret.start < caret.end ? std::min(static_cast<size_t>(caret.end), formula.size())
                                                  : formula.size();
        // The closing parenthesis goes in first, because inserting the opening one would shift the
        // end position.
        formula.insert(to, 1, u')');
        formula.insert(from, 1, u'(');
    } else {
        formula = u"(" + formula + u")";
    }
    caret = {};
}

void UndoFormulaEnd(CString& formula, char16_t decimal)
{
    if (formula.empty())
        return;
    const char16_t last = formula.back();
    if (last == u'+' || last == u'-' || last == u'*' || last == u'/') {
        formula.pop_back();
        return;
    }
    if (!IsFormulaDigitRun(last, decimal))
        return;
    size_t start = formula.size();
    while (start > 0 && IsFormulaDigitRun(formula[start - 1], decimal))
        --start;
    // Starts one character before the number to take its operator too: "12+34" becomes "12". A
    // number that fills the whole formula leaves it empty.
    formula.erase(start == 0 ? 0 : start - 1);
}

bool LooksLikeFieldReference(std::u16string_view text)
{
    // Four characters are the minimum: "$$", at least one for the name, and the final dot.
    return text.size() >= 4 && text.substr(0, 2) == u"$$" && text.back() == u'.';
}

bool LooksLikeFunctionCall(std::u16string_view text)
{
    const std::u16string_view head = text.substr(0, text.find(u'('));
    if (head.empty())
        return false;
    for (const char16_t c : head) {
        if (!IsAsciiLetterOf(c))
            return false;
    }
    return true;
}

bool IsQuotedText(std::u16string_view text)
{
    // Requires matching outer quotes with something between them; the inside is not examined.
    return text.size() >= 3 && (text[0] == u'\'' || text[0] == u'"') && text.back() == text[0];
}

void InsertFunctionTemplate(CString& formula, FormulaEditCaret& caret, int index,
                            const FormulaTemplateSettings& settings)
{
    if (index < 0 || index >= kFormulaFunctionCount)
        return;
    const formula_function& f = FormulaFunctionAt(index);
    const int length = static_cast<int>(formula.size());
    if (caret.start >= 0 && caret.start < length && caret.start < caret.end) {
        const size_t from = static_cast<size_t>(caret.start);
        // The end is limited to the formula's length, so a remembered selection reaching past it
        // still gives a valid range.
        const size_t to = std::min(static_cast<size_t>(caret.end), formula.size());
        const CString call = TemplateWithSelection(f, formula.substr(from, to - from), settings);
        formula.replace(from, to - from, call);
    } else {
        InsertFormulaText(formula, caret, TemplateWithoutSelection(f, settings));
    }
    caret = {};
}
