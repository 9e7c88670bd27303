// The "Change Font" command: what it shows of the selection and what it
// changes after OK.

#include <gtest/gtest.h>

#include <cstring>

#include "model/dataTable.h"
#include "model/CFormDataBox.h"

#include "fonts/ui/CFormatFont.h"
#include "platform/gdi/CDC.h"
#include "platform/richedit/RichEditControl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/FontDialogCommand.h"
#include "view/TextCommandsFixture.h"
#include "view/ViewCommandIds.h"

namespace {

using platform::DialogDriver;
using R = text_data_record;

// Runs the font command on a selected text, an open in-place editor or a data box, and checks what
// the dialog shows and what OK or Cancel leaves behind. Each test registers a dialog handler
// before it sends the command, because the dialog is answered while the command runs. The handler
// reads or fills the controls and clicks a button. Afterwards the test looks at the runs, the undo
// state, the frame's current font values or the message boxes.
class FontDialogCommand : public TextCommandsFixture {};

TEST_F(FontDialogCommand, StyleNamesFollowWeightAndItalic)
{
    // The cases sit on both sides of the limits: 9 is Regular and 10 is bold, 4 is Light and 5 is
    // not. The way back yields two flags only, so "Light" returns as neither bold nor italic and
    // its weight is lost.
    const struct {
        uint32_t weight;
        bool italic;
        const char16_t* name;
    } cases[] = {{12, false, u"Bold"},  {10, true, u"Bold-Italic"}, {4, false, u"Light"}, {0, true, u"Light-Italic"},
                 {5, true, u"Italic"}, {9, false, u"Regular"}};
    for (const auto& c : cases) {
        EXPECT_EQ(FontStyleNameOf(c.weight, c.italic), c.name);
        bool bold = false, italic = false;
        FontStyleFlagsOf(c.name, bold, italic);
        EXPECT_EQ(bold, c.weight >= 10);
        EXPECT_EQ(italic, c.italic);
    }
}

TEST_F(FontDialogCommand, ABulletedTextShowsItsFirstParagraphsFontAndCancelChangesNothing)
{
    const int wingdings = DefineFontSlot(Doc(), u"Wingdings20-P", true, false, true);
    // The first run is the bullet, closed by a soft line end, and the second is the paragraph's
    // own text. The dialog has to pass over the first to find the font to show.
    CFormText* text = AddSelectedText({Run(u"l ", wingdings, R::kSoftLineEnd), Run(u"aa", dravis_)});
    text->bulleted = 1;
    CString size;
    dialogs_.OnDialog(CFormatFont::IDD, [&](DialogDriver& d) {
        size = d.Text(CFormatFont::kSizeEdit);
        d.Click(IDCANCEL);
    });
    Command(ID_FORMAT_FONT);
    EXPECT_EQ(size, u"12") << "not the bullet's 20 points";
    // Cancel must not leave an undo step behind, even though the dialog was opened.
    EXPECT_FALSE(Update(ID_EDIT_UNDO).IsEnabled());
    EXPECT_EQ(text->runs[1].fontNumber, dravis_);
}

TEST_F(FontDialogCommand, WhileEditingTheDialogShowsTheFontAtTheCaret)
{
    CFormText* text = AddSelectedText({Run(u"abcd", dravis_)});
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.inPlaceText.StartTextEdit(dc, Doc(), KindText, text);
    ASSERT_TRUE(view_.editingInPlace);
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    // The formats below apply to the selected characters, so all four are selected first. The
    // caret then goes between the second and third, and the dialog has to read the font there
    // without a selection.
    control.Select(0, 0, 0, 4);
    control.SetTypeface(u"Times");
    // A point has 20 twips, so 360 twips appear as 18 points in the dialog.
    control.SetSizeTwips(360);
    control.SetStyle(platform::kRichBold, true);
    control.SetCaret(0, 2);
    CString face, size, style;
    // Registers a handler and opens the dialog again on each call, overwriting the three strings
    // with what it shows.
    const auto describe = [&] {
        dialogs_.OnDialog(CFormatFont::IDD, [&](DialogDriver& d) {
            face = d.Text(CFormatFont::kFontEdit);
            size = d.Text(CFormatFont::kSizeEdit);
            style = d.Text(CFormatFont::kStyleEdit);
            d.Click(IDCANCEL);
        });
        Command(ID_FORMAT_FONT);
    };
    describe();
    EXPECT_EQ(face, u"Times");
    EXPECT_EQ(size, u"18");
    EXPECT_EQ(style, u"Bold");

    // A face the form holds is described by its own record: Dravis has no bold.
    control.Select(0, 0, 0, 4);
    // Only the typeface changes. The bold set earlier is not cleared, yet the style is expected to
    // come from the form's font.
    control.SetTypeface(u"Dravis");
    control.SetCaret(0, 2);
    describe();
    EXPECT_EQ(face, u"Dravis");
    EXPECT_EQ(style, u"Regular");
    view_.inPlaceText.inPlaceEditor.DestroyWindow();
}

// The face goes through SetCurrentFont, which knows only the frame's fonts;
// the size becomes the frame's current size and the step can be undone.
TEST_F(FontDialogCommand, ANewSizeBecomesCurrentAfterOk)
{
    AddSelectedText({Run(u"aa", dravis_)});
    dialogs_.OnDialog(CFormatFont::IDD, [](DialogDriver& d) {
        d.Type(CFormatFont::kSizeEdit, u"14");
        d.Click(IDOK);
    });
    Command(ID_FORMAT_FONT);
    // The frame holds sizes in hundredths of a point, so 14 points become 1400.
    EXPECT_EQ(frame_.m_CurrentFontSize, 1400);
    EXPECT_TRUE(Update(ID_EDIT_UNDO).IsEnabled());
}

// The reverse-background box stays hidden: the text's own (clear) flag holds.
TEST_F(FontDialogCommand, ReverseAndMirrorBecomeTheFramesCurrentEffects)
{
    AddSelectedText({Run(u"aa", dravis_)});
    // Both flags start opposite to the expected result, so the checks pass only if OK has written
    // them.
    frame_.m_CurrentReverse = true;
    frame_.m_CurrentMirror = false;
    dialogs_.OnDialog(CFormatFont::IDD, [](DialogDriver& d) {
        d.Check(CFormatFont::kMirrorCheck);
        d.Click(IDOK);
    });
    Command(ID_FORMAT_FONT);
    EXPECT_FALSE(frame_.m_CurrentReverse);
    EXPECT_TRUE(frame_.m_CurrentMirror);
    // A second round clears the box, which shows that an unchecked state is written too and not
    // just a checked one.
    dialogs_.OnDialog(CFormatFont::IDD, [](DialogDriver& d) {
        d.Check(CFormatFont::kMirrorCheck, false);
        d.Click(IDOK);
    });
    Command(ID_FORMAT_FONT);
    EXPECT_FALSE(frame_.m_CurrentMirror);
}

// The warning only warns: the new size stays applied either way.
TEST_F(FontDialogCommand, ABarcodeTransformThatDoesNotMatchTheBarcodeFontIsReported)
{
    dataTable row;
    std::strcpy(row.name, "ZIP");
    row.isDataField = 1;
    Doc().DataState.fields.rows.Add(row);
    CFormDataBox* box = Doc().AddNewDataBox(0);
    // The new box's runs are replaced, so the field reference in the plain font is its whole
    // content.
    box->runs.RemoveAll();
    box->runs.Add(Run(u"$$ZIP.", dravis_));
    view_.selectedKind = KindDataBox;
    view_.selectedObject = box;
    const auto changeSize = [&](const char16_t* size, bool warned) {
        dialogs_.OnDialog(CFormatFont::IDD, [size](DialogDriver& d) {
            d.Type(CFormatFont::kSizeEdit, size);
            d.Click(IDOK);
        });
        // The answer is queued only where a warning is expected, and before the command that
        // raises it.
        if (warned)
            dialogs_.AnswerMessageBox(IDOK);
        Command(ID_FORMAT_FONT);
    };
    changeSize(u"14", false);  // no transform: nothing to match
    EXPECT_TRUE(dialogs_.MessageBoxes().empty());

    Doc().DataState.fields.rows[0].flags |= 1u << 3;  // transform 1, not the plain font's group
    changeSize(u"16", true);
    // The first change raised no message, so this one belongs to the second. The size is asserted
    // before element 0 is read.
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs_.MessageBoxes()[0].request.text, u"Barcode transform not defined or matching barcode font used");
    EXPECT_EQ(frame_.m_CurrentFontSize, 1600);
}

}  // namespace
