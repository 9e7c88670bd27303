#pragma once

// The text operations of the Formula Editor on a formula and the selection
// its edit had when it last lost the focus (start -1: none remembered).

#include <functional>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

struct FormulaEditCaret {
    int start = -1;
    int end = -1;
};

// One character at the remembered caret: at the end without one, else in
// place of the selection or at the caret; the caret then moves past it.
void InsertFormulaCharacter(CString& formula, FormulaEditCaret& caret, char16_t c);
void InsertFormulaText(CString& formula, FormulaEditCaret& caret, std::u16string_view text);

// "(  )": the selection, the part from the caret, or the whole formula in
// parentheses; the caret is forgotten.
void ParenthesizeFormula(CString& formula, FormulaEditCaret& caret);

// "UNDO": a final operator, or a final number with the character before it.
void UndoFormulaEnd(CString& formula, char16_t decimal);

bool LooksLikeFieldReference(std::u16string_view text);
bool LooksLikeFunctionCall(std::u16string_view text);
bool IsQuotedText(std::u16string_view text);

// What a function template needs to know of its surroundings.
struct FormulaTemplateSettings {
    char16_t decimal = u'.';
    char16_t listSeparator = u',';
    // The second argument of SSIZE: a font name; empty after Cancel ("0");
    // nullopt when the document has no font ("''").
    std::function<std::optional<CString>()> chooseFont;
};

// The call template of function `index` of the function table, replacing
// the selection (which becomes its first argument) or inserted at the
// caret; the caret is forgotten.
void InsertFunctionTemplate(CString& formula, FormulaEditCaret& caret, int index,
                            const FormulaTemplateSettings& settings);
