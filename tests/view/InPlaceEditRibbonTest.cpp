/*
 * Checks what the ribbon's font combos and the Undo and Redo commands do while a text is edited in
 * place. The fixture builds a main frame, fills its two font combos, and opens the editor on a
 * text "abcd" in a view. Tests then change the selection or formatting in the rich edit control,
 * send the view the selection-changed message, and read the result back from the frame. Changing
 * the control alone is not relied on to update the ribbon.
 */
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/gdi/CDC.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"

namespace {

// The ribbon shows the font of the editor's selection: a name or size that
// differs within it is cleared.
class InPlaceEditRibbon : public AppFixture {
protected:
    InPlaceEditRibbon()
    {
        // The frame is registered as the main frame and its combos are filled before the editor
        // opens, so the view finds a ribbon to write to.
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        SetMainFrame(&frame);
        frame.FillRibbonCombo(ID_SELECT_FONT, {u"Arial", u"Times"});
        frame.FillRibbonCombo(ID_SELECT_FONT_SIZE, {u"10", u"12"});
        frame_ = &frame;
        doc_.DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&doc_);
        CFormText* text = doc_.AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"abcd");
        text->runs.Add(run);
        text->displayRect = {100, 100, 300, 150};
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.inPlaceText.StartTextEdit(dc, doc_, KindText, text);
        EXPECT_TRUE(view_.editingInPlace);
    }
    // The editor window is destroyed here, while the view, document and frame it works with still
    // exist; members are torn down only after this body.
    ~InPlaceEditRibbon() override { view_.inPlaceText.inPlaceEditor.DestroyWindow(); }

    void SelectionChanged(int first, int last)
    {
        view_.inPlaceText.inPlaceEditor.Control().Select(0, first, 0, last);
        // SendMessage returns after the handler has run, so the ribbon can be checked straight
        // away.
        view_.SendMessage(ViewInPlaceText::kEditorSelectionChanged, 0, 0);
    }

    CMainFrame* frame_ = nullptr;
    CDravikDoc doc_;
    CDravikView view_;
};

TEST_F(InPlaceEditRibbon, MixedFontsClearTheRibbonsNameAndMixedSizesItsSize)
{
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    control.Select(0, 0, 0, 2);
    control.SetTypeface(u"Times");
    // There are 20 twips to a point, so 200 twips is the "10" expected in the size combo.
    control.SetSizeTwips(200);

    SelectionChanged(0, 2);
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT), u"Times");
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE), u"10");

    // The selection now also takes in "cd", which still has the original face and size, so both
    // combos go blank.
    SelectionChanged(0, 4);
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT), u"");
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE), u"");

    // Giving "cd" 10 points as well leaves only the face mixed, which shows that name and size are
    // cleared independently.
    control.Select(0, 2, 0, 4);
    control.SetSizeTwips(200);
    SelectionChanged(0, 4);
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT), u"");
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE), u"10") << "one size across two faces";
}

TEST_F(InPlaceEditRibbon, TheCaretsFontShowsWithoutASelectionAndBoldFollowsIt)
{
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    control.Select(0, 0, 0, 4);
    control.SetStyle(platform::kRichBold, true);
    // Setting the caret drops the selection, so the ribbon must now go by the character format at
    // position 2.
    control.SetCaret(0, 2);
    view_.SendMessage(ViewInPlaceText::kEditorSelectionChanged, 0, 0);
    EXPECT_TRUE(frame_->m_Workspace.m_CurrentBold);
    EXPECT_EQ(frame_->GetRibbonComboText(ID_SELECT_FONT_SIZE), u"12");
}

// Edit ▸ Undo while a text is edited in place takes back the editor's last
// typing, not a change of the form; Redo waits until the edit ends.
TEST_F(InPlaceEditRibbon, UndoWhileEditingRunsTheEditorsUndo)
{
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    CCmdUI undo(ID_EDIT_UNDO);
    undo.DoUpdate(view_, true);
    EXPECT_FALSE(undo.IsEnabled()) << "nothing typed yet";
    control.SetCaret(0, 4);
    ASSERT_TRUE(control.InsertText(u"ef"));
    // Only the start of the text is compared, so anything the control keeps after the typed
    // characters does not matter.
    ASSERT_EQ(control.Text().substr(0, 6), u"abcdef");
    undo.DoUpdate(view_, true);
    EXPECT_TRUE(undo.IsEnabled());
    CCmdUI redo(ID_EDIT_REDO);
    redo.DoUpdate(view_, true);
    EXPECT_FALSE(redo.IsEnabled());
    view_.SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(control.Text().substr(0, 4), u"abcd");
    EXPECT_EQ(control.Text().find(u"ef"), std::u16string::npos);
    EXPECT_TRUE(view_.editingInPlace);
}

}  // namespace
