// Line spacing of a selected text: the factor entries, their check marks
// and the "Indents and Spacing" dialog.

#include <gtest/gtest.h>

#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CLineSpacingOptions.h"

namespace {

using D = CLineSpacingOptions;
using platform::DialogDriver;

// Checks() reports in this order, so entry i of its result belongs to the factor at index i.
constexpr UINT kFactorIds[] = {ID_TOOLBAR_LINESPACING_1, ID_TOOLBAR_LINESPACING_115, ID_TOOLBAR_LINESPACING_15,
                               ID_TOOLBAR_LINESPACING_2, ID_TOOLBAR_LINESPACING_25, ID_TOOLBAR_LINESPACING_3};

class LineSpacingCommands : public TextCommandsFixture {
protected:
    // Every test starts with one selected text of a single run, which the commands act on.
    LineSpacingCommands() { text_ = AddSelectedText({Run(u"aa", dravis_)}); }

    // Sets the spacing directly on the text, past the commands, so no undo step or modified flag
    // comes from it. The value is in thousandths of a dot: 75000 is 75 dots.
    void SetCustom(int32_t spacing)
    {
        text_->customLineSpacingOn = 1;
        text_->lineSpacing = value_unit::Resolved(spacing, UnitInch);
    }

    // Returns seven values: the six factors in kFactorIds order, then the options entry, which
    // stands for a custom spacing. Each is asked for afresh, so the result follows the text's
    // present state.
    std::vector<int> Checks()
    {
        std::vector<int> checks;
        for (UINT id : kFactorIds)
            checks.push_back(Update(id).GetCheck());
        checks.push_back(Update(ID_TOOLBAR_LINESPACING_OPTIONS).GetCheck());
        return checks;
    }

    // The row index is compared with the D mode constants, so the combo's rows must stay in the
    // order of those constants.
    static int Mode(DialogDriver& d) { return static_cast<CComboBox&>(d.Control(D::kSpacingCombo)).GetCurSel(); }

    CFormText* text_ = nullptr;
};

TEST_F(LineSpacingCommands, TheLineHeightComesFromTheFirstRunsFont)
{
    int32_t h = 0, spacing = 0;
    uint32_t unit = 0;
    // The font's line height of 50 dots gives a single spacing of 50000, and the factors below
    // multiply that number.
    view_.textFormatting.GetSelectionLineSpacing(h, spacing, unit);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(spacing, 50000);

    // A font without an entry: no height, and every factor matches.
    text_->runs[0].fontNumber = 40;
    view_.textFormatting.GetSelectionLineSpacing(h, spacing, unit);
    // With no line height there is nothing to compare against, and -1 marks the spacing as
    // undetermined.
    EXPECT_EQ(h, 0);
    EXPECT_EQ(spacing, -1);
    EXPECT_EQ(Checks(), (std::vector<int>{1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(LineSpacingCommands, AFactorEntryStoresItsSpacingAndIsTheOnlyOneChecked)
{
    Command(ID_TOOLBAR_LINESPACING_15);
    EXPECT_TRUE(text_->customLineSpacingOn);
    // 1.5 * 50000 = 75000.
    EXPECT_EQ(text_->lineSpacing.value, 75000);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 1, 0, 0, 0, 0}));

    // 52000 is 2000 from the single spacing of 50000, which still counts as a match; 80000 below
    // is 5000 from the nearest factor, 75000, and does not.
    SetCustom(52000);
    EXPECT_EQ(Checks(), (std::vector<int>{1, 0, 0, 0, 0, 0, 0})) << "within two dots of single";
    SetCustom(80000);
    EXPECT_EQ(Checks(), (std::vector<int>{0, 0, 0, 0, 0, 0, 1})) << "no factor: custom";

    // Single is stored by switching the custom spacing off, not as a factor of one.
    Command(ID_TOOLBAR_LINESPACING_1);
    EXPECT_FALSE(text_->customLineSpacingOn);
}

TEST_F(LineSpacingCommands, SingleOnATextWithoutCustomSpacingTakesNoUndoStep)
{
    // Custom spacing is already off, so the command has nothing to change and must leave both the
    // undo list and the document alone.
    Doc().SetModifiedFlag(false);
    Command(ID_TOOLBAR_LINESPACING_1);
    EXPECT_FALSE(Update(ID_EDIT_UNDO).IsEnabled());
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(LineSpacingCommands, TheDialogOpensOnTheModeTheSpacingMatches)
{
    struct Case {
        int32_t spacing;
        int mode;
        const char16_t* at;  // null: not checked
    } const cases[] = {
        {52000, D::Single, nullptr}, {75000, D::OneAndAHalf, nullptr}, {100000, D::Double, nullptr},
        {150000, D::Multiple, u"3"}, {151000, D::Multiple, u"3"},      {125000, D::Exactly, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spacing);
        SetCustom(c.spacing);
        int mode = -1;
        CString at;
        bool atEnabled = true;
        // Registered before the command, which runs the dialog to its end. Values are copied out
        // here because the dialog is gone once the command returns.
        dialogs_.OnDialog(D::IDD, [&](DialogDriver& d) {
            mode = Mode(d);
            at = d.Text(D::kAtEdit);
            atEnabled = d.IsEnabled(D::kAtEdit);
            d.Click(IDCANCEL);
        });
        Command(ID_TOOLBAR_LINESPACING_OPTIONS);
        EXPECT_EQ(mode, c.mode);
        if (c.at) {
            EXPECT_EQ(at, c.at);
        }
        // Relies on the numeric order of the modes: the edit is enabled from Exactly upwards, so
        // renumbering the constants changes this check.
        EXPECT_EQ(atEnabled, c.mode >= D::Exactly);
        EXPECT_EQ(text_->lineSpacing.value, c.spacing) << "cancel changes nothing";
    }
}

TEST_F(LineSpacingCommands, MultipleOfOneLeavesTheSpacingOffAndExactlyTakesTheTypedValue)
{
    SetCustom(125000);
    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        d.Select(D::kSpacingCombo, D::Multiple);
        // Choosing Multiple fills in 1, and accepting that equals single spacing, so the custom
        // spacing of 125000 is switched off.
        EXPECT_EQ(d.Text(D::kAtEdit), u"1");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_LINESPACING_OPTIONS);
    EXPECT_FALSE(text_->customLineSpacingOn);

    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        d.Select(D::kSpacingCombo, D::Multiple);
        d.Type(D::kAtEdit, u"4");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_LINESPACING_OPTIONS);
    EXPECT_TRUE(text_->customLineSpacingOn);
    // 4 * 50000 = 200000.
    EXPECT_EQ(text_->lineSpacing.value, 200000);

    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        d.Select(D::kSpacingCombo, D::Exactly);
        d.Type(D::kAtEdit, u"0.5");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_LINESPACING_OPTIONS);
    // At 300 dots to the inch, 0.5 inch is 150 dots, stored as 150000.
    EXPECT_EQ(text_->lineSpacing.value, 150000) << "half an inch";
}

TEST_F(LineSpacingCommands, TheAlignmentListWritesTheCodeOfTheChosenEntry)
{
    text_->alignment = 1;  // right
    CString shown;
    dialogs_.OnDialog(D::IDD, [&](DialogDriver& d) {
        shown = d.Text(D::kAlignmentCombo);
        // Chosen by its text. The code stored for it is 5, which the dialog must look up from the
        // entry chosen.
        d.Select(D::kAlignmentCombo, u"Justified");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_LINESPACING_OPTIONS);
    EXPECT_EQ(shown, u"Right");
    EXPECT_EQ(text_->alignment, 5);

    // A vertical text turned by a quarter offers the long list.
    text_->rotation = 1;
    // Rotation, direction and alignment are set before the dialog opens, as it picks its list and
    // the entry shown from them. Alignment 8 must then come up as "Tate".
    text_->direction = 0;
    text_->alignment = 8;
    int rows = 0;
    dialogs_.OnDialog(D::IDD, [&](DialogDriver& d) {
        rows = static_cast<CComboBox&>(d.Control(D::kAlignmentCombo)).GetCount();
        shown = d.Text(D::kAlignmentCombo);
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_LINESPACING_OPTIONS);
    EXPECT_EQ(rows, 5);
    EXPECT_EQ(shown, u"Tate");
}

}  // namespace
