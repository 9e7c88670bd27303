// Commands of the view that reach the in-place editor while a text is edited
// there: the clipboard, the text colour and the editor's right click.

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "model/DocColorSlots.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontSlots.h"
#include "model/CFormText.h"
#include "platform/richedit/RichDocument.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "model/TextRecordDefaults.h"
#include "view/ViewClipboard.h"
#include "view/ViewCommandIds.h"
#include "view/ViewMouseFixture.h"

namespace {

// "Hello" in 12-point Arial, open in the view's editor.
class ViewSeams2 : public ViewMouseFixture {
protected:
    // Builds the font, the colours, the text object and the selection by hand, then starts the
    // edit, so each test begins with the editor open. A test that wants to draw a new text has to
    // end this edit first.
    ViewSeams2()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());  // until the fonts are read
        // The metrics list only the space and the letter a, none of the letters in Hello, so the
        // tests compare text and fonts rather than measured widths.
        std::ofstream(Path("Arial.afm")) << "StartFontMetrics 4.1\nFontName Arial\nWeight Medium\n"
                                          << "FontBBox -50 -210 1000 790\nStartCharMetrics 2\n"
                                          << "C 32 ; WX 250 ; N space ;\nC 97 ; WX 500 ; N a ;\n"
                                          << "EndCharMetrics\nEndFontMetrics\n";
        EXPECT_TRUE(ReadAfmFile(Doc(), WidePath("Arial.afm"), nullptr, false));
        AddDefaultDocColors(Doc());
        const int font = DefineFontSlot(Doc(), u"Arial12-L", true, false, true);
        text_ = Doc().AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, u"Hello");
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font);
        text_->runs.Add(run);
        // Positions are in thousandths of a dot, so 100 * 1000 agrees with the 100 in displayRect.
        // The :: picks the global At that makes a form value; the plain At used below packs a
        // point for a mouse message.
        text_->x = ::At(100 * 1000);
        text_->y = ::At(100 * 1000);
        text_->displayRect = {100, 100, 300, 150};
        view_.selectedObject = text_;
        view_.selectedKind = KindText;
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.inPlaceText.StartTextEdit(dc, Doc(), KindText, text_);
        EXPECT_TRUE(view_.editingInPlace);
    }
    // Runs while window_, a member of the base fixture, still exists, so nothing put on the object
    // clipboard outlives the test.
    ~ViewSeams2() override { ClearClipboard(window_.m_ObjectClipboard); }

    platform::RichEditControl& Editor() { return view_.inPlaceText.inPlaceEditor.Control(); }
    // Sends the command's update through the view, as a menu about to open would, and reads back
    // the resulting state.
    bool Enabled(UINT id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(view_, true);
        return ui.IsEnabled();
    }

    CFormText* text_ = nullptr;
};

TEST_F(ViewSeams2, CutCopyAndPasteWhileEditingMoveTheEditorsTextNotObjects)
{
    // The arguments are line and character of the start, then of the end, with the end left out:
    // this selects "Hel".
    Editor().Select(0, 0, 0, 3);
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));
    // True cuts and false copies. Cutting "Hel" from "Hello" leaves "lo" and an empty selection,
    // which is why Cut is disabled afterwards.
    view_.clipboard.CutOrCopySelection(true);
    EXPECT_EQ(Editor().Text(), u"lo");
    EXPECT_FALSE(ObjectClipboardHasContent(window_.m_ObjectClipboard)) << "no object went to the clipboard";
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u) << "the edited text stays on the form";
    EXPECT_FALSE(Enabled(ID_EDIT_CUT)) << "nothing selected in the editor";

    // The caret goes behind "lo", so pasting "Hel" there gives "loHel".
    Editor().SetCaret(0, 2);
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));
    view_.clipboard.OnEditPaste();
    EXPECT_EQ(Editor().Text(), u"loHel");

    Editor().Select(0, 0, 0, 2);
    // The copy leaves the text alone and replaces the clipboard's "Hel" with "lo", so pasting at
    // the start gives "loloHel".
    view_.clipboard.CutOrCopySelection(false);
    Editor().SetCaret(0, 0);
    view_.clipboard.OnEditPaste();
    EXPECT_EQ(Editor().Text(), u"loloHel");
}

TEST_F(ViewSeams2, TextColourWhileEditingColoursTheEditorsSelectionOnly)
{
    // Characters 1 and 2 are selected. Checking 0 and 3 as well catches a range that is off by one
    // at either end.
    Editor().Select(0, 1, 0, 3);
    EXPECT_TRUE(view_.selectionFormat.ApplyColourToSelection(Doc(), 0x0000FF, ViewSelectionFormat::kNoCmykValue, true, false, false, 0, false));
    std::vector<uint16_t> ids;
    // Fills in one font id per character, five for "Hello"; the size is asserted before the ids
    // are indexed.
    Editor().LineText(0, &ids);
    ASSERT_EQ(ids.size(), 5u);
    EXPECT_EQ(Editor().FontInfo(ids[1])->rgb, 0x0000FFu);
    EXPECT_EQ(Editor().FontInfo(ids[2])->rgb, 0x0000FFu);
    EXPECT_NE(Editor().FontInfo(ids[0])->rgb, 0x0000FFu);
    EXPECT_NE(Editor().FontInfo(ids[3])->rgb, 0x0000FFu);
    EXPECT_EQ(text_->runs.GetSize(), 1) << "the object takes the colour when the edit ends";
}

TEST_F(ViewSeams2, ARightClickInTheEditorOpensTheTextMenu)
{
    view_.MoveWindow(CRect(0, 0, 1200, 800));
    // The session refers to this host, so the host is declared first and goes last.
    platform::HeadlessUiHost menus;
    platform::UiSession scope{menus};
    // Copy from the text menu copies the editor's selection.
    menus.ChooseMenuCommand(ID_EDIT_COPY);
    Editor().Select(0, 0, 0, 2);
    // The pointer position is packed with y in the high word and x in the low word, so this click
    // is at (10, 5) inside the editor. The view adds the editor's own offset to get the context
    // point.
    view_.SendMessage(0x0AAC, ViewInPlaceText::kEditorRightClick, (5 << 16) | 10);
    // The queued choice being used up proves that a menu really opened.
    EXPECT_EQ(menus.PendingSteps(), 0u);
    EXPECT_EQ(view_.mouseTracking.contextPoint.x, view_.inPlaceText.editorOffset.x + 10);
    EXPECT_EQ(view_.mouseTracking.contextPoint.y, view_.inPlaceText.editorOffset.y + 5);
    // The caret moves to the end first, so that the copied "He" is added to the text instead of
    // replacing the selection.
    Editor().SetCaret(0, 5);
    view_.clipboard.OnEditPaste();
    EXPECT_EQ(Editor().Text(), u"HelloHe");
}

TEST_F(ViewSeams2, ANewlyDrawnTextOpensInTheEditorAndAnEmptyOneVanishes)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    // Plays a whole drag: arm the tool, press, two moves with the button held (0x0200,
    // WM_MOUSEMOVE) and the release (0x0202, WM_LBUTTONUP), which comes without a button flag.
    const auto draw = [&](int x, int y) {
        view_.tools.ArmTool(KindText);
        Press(x, y);
        view_.SendMessage(0x0200, kLeft, At(x + 100, y + 50));
        view_.SendMessage(0x0200, kLeft, At(x + 200, y + 60));
        view_.SendMessage(0x0202, 0, At(x + 200, y + 60));
    };
    draw(400, 300);
    ASSERT_TRUE(view_.editingInPlace);
    auto* drawn = static_cast<CFormText*>(view_.inPlaceText.editedObject);
    ASSERT_NE(drawn, nullptr);
    EXPECT_NE(drawn, text_);
    EXPECT_EQ(view_.selectedObject, drawn);
    Editor().InsertText(u"abc");
    view_.OnPrepareDC(dc);
    view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    // Two texts are the fixture's own and the drawn one, which stays because something was typed
    // into it.
    ASSERT_EQ(Doc().ListOf<CFormText>().Objects().size(), 2u);
    ASSERT_GE(drawn->runs.GetSize(), 1);
    EXPECT_EQ(drawn->runs[0].text, u"abc");

    draw(400, 450);
    // Without this check the count below would also hold if the drag had never created a text.
    ASSERT_TRUE(view_.editingInPlace);
    view_.OnPrepareDC(dc);
    view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 2u) << "a new text left empty is removed";
}

TEST_F(ViewSeams2, ANewlyDrawnTextReadsInTheDirectionRight2LeftChooses)
{
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    // The order of the passes matters: the option bit set in the second one is not cleared again,
    // so left to right has to come first.
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "Right 2 Left" : "left to right");
        if (rightToLeft)
            frame_.m_Preferences.OptionWords[1] |= 1u << 21;
        view_.tools.ArmTool(KindText);
        Press(400, 300);
        view_.SendMessage(0x0200, kLeft, At(600, 360));
        view_.SendMessage(0x0202, 0, At(600, 360));
        ASSERT_TRUE(view_.editingInPlace);
        const auto* drawn = static_cast<const CFormText*>(view_.inPlaceText.editedObject);
        ASSERT_NE(drawn, nullptr);
        EXPECT_EQ(drawn->rightToLeft, rightToLeft ? 1 : 0);
        view_.OnPrepareDC(dc);
        // Nothing was typed, so the text is removed here and the second pass can draw on the same
        // spot.
        view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    }
}

}  // namespace
