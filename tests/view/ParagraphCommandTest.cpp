// The Paragraph command on a selected text: the dialog opens on the text's
// settings and OK writes them back.

#include <gtest/gtest.h>

#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "richtext/ui/CTextSpacing.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"

namespace {

using D = CTextSpacing;
using platform::DialogDriver;

// Each test sets fields on the selected text, registers a script for the dialog and only then
// sends the command. The script has to be in place first, because it answers the dialog while the
// command runs.
class ParagraphCommand : public TextCommandsFixture {
protected:
    ParagraphCommand()
    {
        text_ = AddSelectedText({Run(u"aa", dravis_, text_data_record::kHardLineEnd),
                                 Run(u"la", 0, text_data_record::kHardLineEnd)});
    }

    // The cast is unchecked, so the id must belong to a combo box.
    static int Selected(DialogDriver& d, UINT id) { return static_cast<CComboBox&>(d.Control(id)).GetCurSel(); }

    CFormText* text_ = nullptr;
};

TEST_F(ParagraphCommand, TheDialogOpensOnTheTextsSettings)
{
    text_->alignment = 1;  // right
    text_->customLineSpacingOn = 1;
    // Lengths are held in thousandths of a dot at 300 dots to the inch: 76000 is 76 dots, and 76 /
    // 300 shows as 0.2533.
    text_->lineSpacing = value_unit::Resolved(76000, UnitInch);  // 1.5 lines of 50 dots, within two dots
    text_->interwordSpacing = 1200;
    // 25 dots are 25 / 300 * 72 = 6 points.
    text_->spaceBefore = value_unit::Resolved(25000, UnitPoint);
    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        // The list position differs from the stored code: code 1 is entry 2.
        EXPECT_EQ(Selected(d, D::kAlignmentId), 2);
        EXPECT_EQ(Selected(d, D::kLineId), 1);
        EXPECT_EQ(Selected(d, D::kSpacingUnitId), 0);
        EXPECT_EQ(d.Text(D::kCustomLineId), u"0.2533");
        EXPECT_EQ(d.Text(D::kInterwordId), u"120");
        EXPECT_EQ(d.Text(D::kBeforeId), u"6");
        EXPECT_FALSE(d.IsEnabled(D::kColumnWidthId));
        d.Click(IDCANCEL);
    });
    Command(ID_FORMAT_PARAGRAPH);
    EXPECT_EQ(text_->alignment, 1);
    EXPECT_FALSE(Doc().IsModified());
}

TEST_F(ParagraphCommand, OkWritesAlignmentSpacingColumnAndIndentation)
{
    text_->activeColumnWidth = 600;
    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        d.Select(D::kAlignmentId, 3).Check(D::kLastLineJustifiedId);
        d.Select(D::kLineId, 2);  // double: 100 dots in inches
        EXPECT_EQ(d.Text(D::kCustomLineId), u"0.3333");
        d.Click(D::kActiveColumnWidthId).Type(D::kColumnWidthId, u"1.5");
        d.Type(D::kIndentId, u"0.25").Type(D::kAfterId, u"12");
        d.Click(IDOK);
    });
    Command(ID_FORMAT_PARAGRAPH);
    EXPECT_EQ(text_->alignment, 5);
    EXPECT_TRUE(text_->customLineSpacingOn);
    // The result comes from the four-digit text, not from the exact double spacing: 0.3333 * 300 *
    // 1000 = 99990 instead of 100000.
    EXPECT_EQ(text_->lineSpacing.value, 99990);
    EXPECT_TRUE(text_->columnWidthOn);
    // Stops the test before a null column record is dereferenced below.
    ASSERT_TRUE(text_->columns);
    EXPECT_EQ(text_->columns->flags & (text_column_record::kIndentation | text_column_record::kJustifyLastLine),
              text_column_record::kIndentation | text_column_record::kJustifyLastLine);
    // 0.25 inch is 75 dots; the 12 points checked next are 50 dots.
    EXPECT_EQ(text_->columns->indentation.value, 75000);
    EXPECT_EQ(text_->spaceAfter.value, 50000);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());
}

TEST_F(ParagraphCommand, OkWithoutAChangeTakesNoUndoStep)
{
    // OK is clicked with no control touched, so the values written back equal the old ones.
    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) { d.Click(IDOK); });
    Command(ID_FORMAT_PARAGRAPH);
    EXPECT_FALSE(Doc().IsModified());
    EXPECT_FALSE(Update(ID_EDIT_UNDO).IsEnabled());
}

TEST_F(ParagraphCommand, AVerticalTextTakesItsOwnAlignmentCodesAndLosesWrapping)
{
    text_->direction = 1;
    text_->columnWidthOn = 1;
    // Wrapping is set up beforehand so that the checks at the end show OK removing it.
    text_->SetColumnWidth(Doc(), 600, UnitInch);
    dialogs_.OnDialog(D::IDD, [](DialogDriver& d) {
        d.Select(D::kAlignmentId, 2).Click(IDOK);
    });
    Command(ID_FORMAT_PARAGRAPH);
    // Entry 2 is stored as 4 here, while in horizontal text the same entry stands for 1.
    EXPECT_EQ(text_->alignment, 4);
    EXPECT_FALSE(text_->columnWidthOn);
    EXPECT_FALSE(text_->columns);
}

}  // namespace
