// The Formula Editor: its text operations on the formula, and the dialog
// driven as a user would.

#include <optional>

#include <gtest/gtest.h>

#include "app/CViewFile.h"
#include "dataui/DataUiFixture.h"
#include "core/LocaleSwitches.h"
#include "formula/FormulaFunctions.h"
#include "formula/ui/CDataFormulaDlg.h"
#include "formula/ui/FormulaEditText.h"
#include "model/CDravikDoc.h"
#include "platform/text/Utf.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"

namespace {

using E = CDataFormulaDlg;

// The caret is a start and end position, with -1 for none. A position past the end must append and
// not index outside the text, as {5, 5} on the two characters "12" shows.
TEST(FormulaEditText, CharactersGoWhereTheCaretWas)
{
    struct Case {
        const char16_t* formula;
        FormulaEditCaret caret;
        const char16_t* text;
        const char16_t* result;
    };
    const Case cases[] = {
        {u"12", {-1, -1}, u"+3", u"12+3"},   // no caret: at the end
        {u"1234", {1, 3}, u"xy", u"1xy4"},   // the selection replaced, then after it
        {u"1234", {2, 2}, u"+", u"12+34"},   // at the caret
        {u"12", {5, 5}, u"9", u"129"},       // past the end
    };
    for (const Case& c : cases) {
        // The function changes both the formula and the caret in place, so each case works on
        // copies.
        CString formula = c.formula;
        FormulaEditCaret caret = c.caret;
        InsertFormulaText(formula, caret, c.text);
        EXPECT_EQ(formula, c.result) << platform::Utf16ToUtf8(c.result);
    }
}

TEST(FormulaEditText, UndoAndParenthesesWorkOnTheEndOrTheSelection)
{
    // One step removes a trailing number together with the operator before it, so "12+3.5" becomes
    // "12", while "12+" loses only its operator. A formula ending in a parenthesis stays as it is.
    const std::pair<const char16_t*, const char16_t*> undo[] = {
        {u"12+", u"12"}, {u"12+3.5", u"12"}, {u"42", u""}, {u"A)", u"A)"}, {u"", u""},
    };
    for (const auto& [before, after] : undo) {
        CString formula = before;
        // The decimal character is passed in so that "3.5" is taken off as one number and not just
        // its last digits.
        UndoFormulaEnd(formula, u'.');
        EXPECT_EQ(formula, after) << platform::Utf16ToUtf8(before);
    }
    struct Paren {
        FormulaEditCaret caret;
        const char16_t* result;
    };
    // In "1+2*3" the range {2, 5} covers "2*3". An empty selection at 2 wraps from there to the
    // end, which gives the same text. No caret, or one past the end, wraps the whole formula.
    const Paren parens[] = {
        {{-1, -1}, u"(1+2*3)"}, {{2, 5}, u"1+(2*3)"}, {{2, 2}, u"1+(2*3)"}, {{9, 9}, u"(1+2*3)"},
    };
    for (const Paren& p : parens) {
        CString formula = u"1+2*3";
        FormulaEditCaret caret = p.caret;
        ParenthesizeFormula(formula, caret);
        EXPECT_EQ(formula, p.result);
        EXPECT_EQ(caret.start, -1) << "the caret is forgotten";
    }
}

TEST(FormulaEditText, FunctionTemplatesWrapTheSelection)
{
    struct Case {
        const char16_t* function;
        const char16_t* formula;
        FormulaEditCaret caret;
        const char16_t* result;
    };
    // A selection becomes the first argument. The number 12 is put in quotes for CASEUP, while a
    // field such as $$NAME. and the word Smith go in as they are. Arguments without a selection
    // get a placeholder: empty quotes, or for FORMAT a ready-made picture.
    const Case cases[] = {
        {u"CASEUP", u"$$NAME.", {0, 7}, u"CASEUP($$NAME.)"},
        {u"CASEUP", u"Smith", {0, 5}, u"CASEUP(Smith)"},
        {u"CASEUP", u"12", {0, 2}, u"CASEUP('12')"},
        {u"REPLACE", u"", {-1, -1}, u"REPLACE('','','')"},
        {u"FORMAT", u"$$PRICE.", {0, 8}, u"FORMAT($$PRICE.,'$-@,@@@,@@#.##')"},
    };
    FormulaTemplateSettings settings;
    for (const Case& c : cases) {
        const int index = FindFormulaFunction(c.function);
        // A negative index means that the name is not in the function table; it must not reach the
        // template call.
        ASSERT_GE(index, 0) << platform::Utf16ToUtf8(c.function);
        CString formula = c.formula;
        FormulaEditCaret caret = c.caret;
        InsertFunctionTemplate(formula, caret, index, settings);
        EXPECT_EQ(formula, c.result) << platform::Utf16ToUtf8(c.function);
    }
}

// SSIZE's font: none in the document, the chosen or only font, Cancel.
TEST(FormulaEditText, SsizeTemplateTakesTheFontChoice)
{
    struct Case {
        std::optional<CString> font;
        const char16_t* result;
    };
    // No value means that the document has no font and leaves empty quotes to fill in. An empty
    // name stands for Cancel and puts 0 in the font's place.
    const Case cases[] = {
        {std::nullopt, u"SSIZE('Dear','')"},
        {CString(u"Arial"), u"SSIZE('Dear','Arial')"},
        {CString(), u"SSIZE('Dear',0)"},
    };
    const int index = FindFormulaFunction(u"SSIZE");
    ASSERT_GE(index, 0);
    for (const Case& c : cases) {
        FormulaTemplateSettings settings;
        int asked = 0;
        // Captures the counter and the current case by reference, which holds because the settings
        // live no longer than this pass of the loop. The count shows that the font is asked for
        // once, also when the choice is cancelled.
        settings.chooseFont = [&]() { ++asked; return c.font; };
        CString formula = u"Dear";
        FormulaEditCaret caret{0, 4};
        InsertFunctionTemplate(formula, caret, index, settings);
        EXPECT_EQ(formula, c.result);
        EXPECT_EQ(asked, 1);
    }
}

class FormulaEditor : public DataUiFixture {
protected:
    CDravikDoc form_;
};

// The keypad composes "1+2"; a second operator is taken once, then the
// plus and minus keys wait for a digit.
TEST_F(FormulaEditor, KeypadComposesAndGuardsOperators)
{
    // The steps must be registered before DoModal, which runs them while the dialog is open and
    // returns only after a button closes it.
    ui_.OnDialog(E::IDD, [](platform::DialogDriver& d) {
        d.Click(E::kFirstDigitKey).Click(E::kPlusKey);
        EXPECT_TRUE(d.IsEnabled(E::kMinusKey));
        // A minus after the plus is accepted, as it can be the sign of the next number, and the
        // text is now "1+-". From here both keys stay disabled until a digit is typed.
        d.Click(E::kMinusKey);
        EXPECT_FALSE(d.IsEnabled(E::kPlusKey));
        EXPECT_FALSE(d.IsEnabled(E::kMinusKey));
        d.Click(E::kFirstDigitKey + 1);
        EXPECT_TRUE(d.IsEnabled(E::kPlusKey));
        d.Click(E::kDecimalKey);
        // The number being typed already has its decimal character, so a second one is blocked.
        EXPECT_FALSE(d.IsEnabled(E::kDecimalKey));
        d.Click(E::kZeroKey);
        EXPECT_EQ(d.Text(E::kFormulaEdit), u"1+-2.0");
        EXPECT_EQ(d.Text(E::kResultEdit), u"") << "the keypad does not refresh the result";
        d.Click(IDOK);
    });
    E dialog;
    dialog.m_document = &form_;
    dialog.m_workspace = &frame_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_formula, u"1+-2.0");
}

// "Validate Formula" lists what the formula language reported, and accepts
// the corrected formula.
TEST_F(FormulaEditor, ValidateRefusesAFaultyFormulaAndAcceptsTheCorrectedOne)
{
    ui_.OnDialog(E::IDD, [](platform::DialogDriver& d) {
        // The first formula has one argument too many and opens the text viewer, whose steps are
        // registered further down. The second replaces the whole text, and its validation fills
        // the result field.
        d.Type(E::kFormulaEdit, u"CASEUP('abc','x')").Click(E::kValidate);
        d.Type(E::kFormulaEdit, u"CASEUP('abc')").Click(E::kValidate);
        EXPECT_EQ(d.Text(E::kResultEdit), u"ABC");
        d.Click(IDOK);
    });
    // The messages are listed in the text viewer.
    CString listed;
    // Both handlers must be in place before the editor starts, because the viewer opens from
    // inside the editor's own steps.
    ui_.OnDialog(CViewFile::IDD, [&](platform::DialogDriver& d) {
        auto& list = *d.Dialog().GetDlgItemAs<CListBox>(CViewFile::kListId);
        // The lines are joined without a separator, so the search below finds the message wherever
        // it stands in the list.
        for (int i = 0; i < list.GetCount(); ++i)
            listed += list.GetText(i);
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDOK);
    E dialog;
    dialog.m_document = &form_;
    dialog.m_workspace = &frame_;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NE(platform::Utf16ToUtf8(listed).find("Function CASEUP takes 1 parameters, not 2"), std::string::npos);
    const std::vector<std::string> boxes = BoxTexts();
    // Exactly one box shows that the faulty formula was reported in the viewer alone, and that
    // only the corrected one brought up the success message.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Formula evaluated without issues");
    EXPECT_EQ(dialog.m_formula, u"CASEUP('abc')");
    EXPECT_FALSE(frame_.BatchCreation) << "the editor gives the batch flag back";
}

}  // namespace
