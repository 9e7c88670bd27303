// The view's text format commands on the selected text: alignment by the
// text's turn, a data box that may not take it, underline in the view's
// style, and lowered text on every run.

#include <gtest/gtest.h>

#include "app/FrameCommandIds.h"
#include "commands/FormatCommandIds.h"
#include "commands/ResolveStyledFont.h"
#include "richtext/ui/CUnderlineOptions.h"
#include "model/CFormDataBox.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "view/TextCommandsFixture.h"

namespace {

class ViewFormatCommands : public TextCommandsFixture {};

TEST_F(ViewFormatCommands, AlignmentFollowsTheTurnAndADataBoxWithoutAColumnRefusesIt)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    text->rotation = 3;
    Command(ID_ALIGN_LEFT);
    EXPECT_EQ(text->alignment, 4);
    EXPECT_EQ(text->direction, 1) << "vertical at a quarter turn";
    EXPECT_TRUE(Update(ID_ALIGN_LEFT).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_ALIGN_RIGHT).GetCheck() != 0);
    Command(ID_ALIGN_RIGHT);
    EXPECT_EQ(text->alignment, 3);
    EXPECT_TRUE(Doc().IsModified());

    CFormDataBox* box = Doc().AddNewDataBox(0);
    ASSERT_NE(box, nullptr);
    view_.selectedKind = KindDataBox;
    view_.selectedObject = box;
    dialogs_.AnswerMessageBox(IDOK);
    Command(ID_ALIGN_CENTER);
    EXPECT_EQ(box->alignment, 0);
    ASSERT_EQ(dialogs_.MessageBoxes().size(), 1u);
    EXPECT_EQ(dialogs_.MessageBoxes()[0].request.text,
              u"Data block must have a column width defined before alignments are permitted");
    EXPECT_FALSE(Update(ID_ALIGN_CENTER).IsEnabled());
    EXPECT_TRUE(Update(ID_ALIGN_LEFT).IsEnabled());
}

TEST_F(ViewFormatCommands, UnderlineTakesTheViewsStyleAndLoweredMarksEveryRun)
{
    CFormText* text = AddSelectedText({Run(u"all", dravis_), Run(u"la", 0)});
    // Double - Solid Line while underline is off: underlined, double.
    Command(ID_TOOLBAR_UNDERLINE_DOUBLESOLID);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    for (const text_data_record& run : text->runs)
        EXPECT_NE(run.flags & text_data_record::kUnderlined, 0u);
    EXPECT_TRUE(Update(ID_UNDERLINE).GetCheck() != 0);
    EXPECT_TRUE(Update(ID_TOOLBAR_UNDERLINE_DOUBLESOLID).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_TOOLBAR_UNDERLINE_SINGLESOLID).GetCheck() != 0);
    // A single solid style restyles the record in place.
    Command(ID_TOOLBAR_UNDERLINE_SINGLESOLID);
    EXPECT_EQ(text->underline->flags & 1, 0u);
    Command(ID_UNDERLINE);
    for (const text_data_record& run : text->runs)
        EXPECT_EQ(run.flags & text_data_record::kUnderlined, 0u);

    Command(ID_SUBSCRIPT);
    for (const text_data_record& run : text->runs)
        EXPECT_NE(run.flags & text_data_record::kSubscript, 0u);
    EXPECT_TRUE(Update(ID_SUBSCRIPT).GetCheck() != 0);
    Command(ID_SUBSCRIPT);
    for (const text_data_record& run : text->runs)
        EXPECT_EQ(run.flags & text_data_record::kSubscript, 0u);
}

// While a text is edited the commands go to the editor: the alignment
// chosen is stored with the text when the edit ends, and underlining gives
// the text a record in the view's style.
TEST_F(ViewFormatCommands, WhileEditingTheEditorTakesTheCommands)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    text->displayRect = {100, 100, 600, 200};
    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    ASSERT_TRUE(view_.OpenEditorOver(*dc, Doc(), KindText, *text));
    Command(ID_ALIGN_CENTER);
    EXPECT_EQ(view_.pendingAlignment, 2);
    EXPECT_TRUE(Update(ID_ALIGN_CENTER).GetCheck() != 0);
    EXPECT_FALSE(Update(ID_ALIGN_LEFT).GetCheck() != 0);
    view_.inPlaceEditor.SelectRange(0, -1, 0);
    Command(ID_TOOLBAR_UNDERLINE_DOUBLESOLID);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    view_.EndInPlaceTextEdit(*dc, Doc());
    EXPECT_EQ(text->alignment, 2);
    EXPECT_EQ(view_.pendingAlignment, 9);
}

// Bold restyles the selected text's font and the frame's state follows it;
// a size step changes the frame's size and the text's.
TEST_F(ViewFormatCommands, BoldAndSizeStepsGoToTheSelectedText)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    frame_.m_CurrentFontName = u"Dravis";  // as the ribbon shows the selected text's font
    Command(ID_BOLD);
    EXPECT_TRUE(frame_.m_CurrentBold);
    EXPECT_TRUE(StyleOfFont(Doc(), text->runs[0].fontNumber).bold);
    EXPECT_TRUE(Update(ID_BOLD).GetCheck() != 0);
    Command(ID_BOLD);
    EXPECT_FALSE(frame_.m_CurrentBold);
    EXPECT_FALSE(StyleOfFont(Doc(), text->runs[0].fontNumber).bold);

    const int32_t size = frame_.m_CurrentFontSize;
    Command(ID_FONT_INCREASE);
    EXPECT_EQ(frame_.m_CurrentFontSize, size + 100);
    EXPECT_EQ(StyleOfFont(Doc(), text->runs[0].fontNumber).pointSize, size + 100);
    EXPECT_TRUE(Update(ID_FONT_DECREASE).IsEnabled());
}

// Underline Options sets the view's style; with underline off the text is
// underlined in it.
TEST_F(ViewFormatCommands, UnderlineOptionsSetTheViewsStyleAndUnderline)
{
    CFormText* text = AddSelectedText({Run(u"alla", dravis_)});
    dialogs_.OnDialog(CUnderlineOptions::IDD, [](platform::DialogDriver& d) {
        d.Click(CUnderlineOptions::kDoubleId);
        d.Type(CUnderlineOptions::kThicknessId, u"2");
        d.Click(IDOK);
    });
    Command(ID_TOOLBAR_UNDERLINE_OPTIONS);
    EXPECT_TRUE(view_.underlineDouble);
    EXPECT_EQ(view_.underlineThickness, 8);
    ASSERT_TRUE(text->underline);
    EXPECT_EQ(text->underline->flags & 1, 1u);
    EXPECT_NE(text->runs[0].flags & text_data_record::kUnderlined, 0u);
}

}  // namespace
