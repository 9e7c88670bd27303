/*
 * Runs the whole life of an in-place text edit: opening the editor over a text object, typing and
 * formatting in it, and storing the result when it closes. Closing writes the content back as
 * runs, removes an emptied text, or turns a field reference into a data box, and the tests check
 * the document, selection and modified flag afterwards. Others look at the window's placement and
 * growth, and at how font settings pass between ribbon and editor. The fixture supplies one font
 * and one text "Hello"; Open must come before Type or Close, since those act on the view's current
 * editor.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "model/dataTable.h"
#include "fonts/AcceptingType1Fonts.h"
#include "fonts/AfmReader.h"
#include "fonts/FontSlots.h"
#include "model/MeasurementValues.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/ComputeTextObjectExtent.h"
#include "view/AttachedFollow.h"
#include "model/CFormText.h"
#include "platform/richedit/RichDocument.h"
#include "platform/ui/KeyState.h"
#include "richtext/EditorFonts.h"
#include "model/TextRecordDefaults.h"
#include "view/ViewMouseFixture.h"

namespace {

// A text of one run in 12-point Arial on a business card, in a view.
class InPlaceEdit : public ViewMouseFixture {
protected:
    InPlaceEdit()
    {
        AcceptingType1Fonts accepting(frame_, window_, Doc());  // until the fonts are read
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before ReadAfmFile opens it. It gives widths only for the space and "a", so
        // tests that compare measured widths type those characters.
        std::ofstream(Path("Arial.afm")) << "StartFontMetrics 4.1\nFontName Arial\nWeight Medium\n"
                                          << "FontBBox -50 -210 1000 790\nStartCharMetrics 2\n"
                                          << "C 32 ; WX 250 ; N space ;\nC 97 ; WX 500 ; N a ;\n"
                                          << "EndCharMetrics\nEndFontMetrics\n";
        EXPECT_TRUE(ReadAfmFile(Doc(), WidePath("Arial.afm"), nullptr, false));
        font_ = DefineFontSlot(Doc(), u"Arial12-L", true, false, true);
        // Constructors cannot use the ASSERT macros, which return from the function, so a failed
        // setup is reported here but the test body still runs.
        EXPECT_GT(font_, 0);
        text_ = AddText(u"Hello");
    }

    // Adds a text of one run at 100 dots right of and below the grid origin. Positions are in
    // thousandths of a dot, hence 100 * 1000, while displayRect is in whole dots; the two must
    // agree for the text to be drawn and hit where it is placed.
    CFormText* AddText(const char16_t* content)
    {
        CFormText* text = Doc().AddNewText(0);
        text_data_record run;
        InitTextDataRecord(run, content);
        run.flags = text_data_record::kSetsFont;
        run.fontNumber = static_cast<int16_t>(font_);
        text->runs.Add(run);
        text->x = ::At(100 * 1000);
        text->y = ::At(100 * 1000);
        text->displayRect = {100, 100, 300, 150};
        ComputeTextObjectExtent(Doc(), *text, 0);  // a placed text carries its measure
        return text;
    }

    // Opens the editor through the same call the view uses, with a device context prepared by the
    // view so that coordinates map as on screen. A failed ASSERT here leaves only this helper; the
    // calling test goes on.
    void Open(CFormText* text, int kind = KindText)
    {
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.inPlaceText.StartTextEdit(dc, Doc(), kind, text);
        ASSERT_TRUE(view_.editingInPlace);
    }
    // Ends the edit and stores it. Afterwards the edited text may no longer be in the document,
    // because an empty text or a field reference is removed from its list, so do not use its
    // pointer in those cases.
    void Close()
    {
        CDC dc;
        view_.OnPrepareDC(dc);
        view_.inPlaceText.EndInPlaceTextEdit(dc, Doc());
    }
    // Replaces the editor's whole content, as typing over a selection does.
    void Type(const char16_t* content)
    {
        // This changes the control directly; tests that check how the window grows send
        // kEditorContentChanged themselves.
        platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
        control.SelectAll();
        control.InsertText(content);
    }
    // Resolves the run's font number through the document's fonts, so a test can ask for bold
    // without knowing which slot was chosen.
    EditorFontLook LookOfRun(const CFormText& text, int i)
    {
        DocumentEditorFonts fonts(Doc());
        return fonts.Look(text.runs[i].fontNumber);
    }

    int font_ = 0;
    CFormText* text_ = nullptr;
};

TEST_F(InPlaceEdit, TypedTextWithABoldRunIsStoredBackAsRuns)
{
    Open(text_);
    EXPECT_EQ(view_.inPlaceText.editedObject, text_);
    EXPECT_TRUE(view_.inPlaceText.inPlaceEditor.IsWindow());
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.GetParent(), &view_);
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().Text(), u"Hello");

    Type(u"Good day");
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    // Only the first four characters, "Good", become bold, which forces the stored text to split
    // into two runs at that point.
    control.Select(0, 0, 0, 4);
    control.SetStyle(platform::kRichBold, true);
    // Cleared after typing and just before closing, so the modified flag checked below can only
    // come from storing the edit.
    Doc().SetModifiedFlag(false);
    Close();

    EXPECT_FALSE(view_.editingInPlace);
    EXPECT_FALSE(view_.inPlaceText.inPlaceEditor.IsWindow());
    EXPECT_EQ(view_.inPlaceText.editedObject, nullptr);
    ASSERT_EQ(text_->runs.GetSize(), 2);
    EXPECT_EQ(text_->runs[0].text, u"Good");
    EXPECT_EQ(text_->runs[1].text, u" day");
    EXPECT_TRUE(LookOfRun(*text_, 0).bold);
    // The second run need not name a font of its own. Its look is read only when it does, since
    // LookOfRun goes by the run's own font number.
    if (text_->runs[1].SetsFont()) {
        EXPECT_FALSE(LookOfRun(*text_, 1).bold);
    }
    EXPECT_TRUE(Doc().IsModified());
    // The edit must write into the existing object and not leave a second text beside it.
    EXPECT_EQ(Doc().ListOf<CFormText>().Objects().size(), 1u);
}

// The editor covers the text from its position by its measure, with room
// to type below and to the right.
TEST_F(InPlaceEdit, TheEditorOpensAtTheTextsPositionWithRoomAround)
{
    Open(text_);
    CDC dc;
    view_.OnPrepareDC(dc);
    // The text's measured area in page coordinates, grid origin included. LPtoDP then turns it
    // into device pixels, the units of the editor's window rectangle.
    CRect covered(Doc().GridOriginDotsX + 100, Doc().GridOriginDotsY + 100,
                  Doc().GridOriginDotsX + 100 + text_->measuredWidth,
                  Doc().GridOriginDotsY + 100 + text_->measuredHeight);
    dc.LPtoDP(&covered);
    const CRect window = view_.inPlaceText.inPlaceEditor.GetWindowRect();
    EXPECT_EQ(window.left, covered.left);
    EXPECT_EQ(window.top, covered.top);
    EXPECT_EQ(window.bottom, covered.bottom + 20);
    // The editor reaches 25 pixels past the text, but is at least 200 wide: a text 60 pixels wide
    // gets 200, one of 300 gets 325.
    EXPECT_EQ(window.right, std::max<int32_t>(covered.right + 25, covered.left + 200));
    Close();
}

TEST_F(InPlaceEdit, ClosingWithoutAChangeLeavesTheDocumentUnmodified)
{
    Open(text_);
    // Reset after opening, so the test covers closing alone.
    Doc().SetModifiedFlag(false);
    Close();
    EXPECT_EQ(text_->runs[0].text, u"Hello");
    EXPECT_FALSE(Doc().IsModified());
}

// The frame follows the measure once the text changed, and stays as it was
// (the form unmodified) when the edit changed nothing.
TEST_F(InPlaceEdit, TheFrameFollowsAChangedTextOnly)
{
    // A width set by hand and not measured, so a close that refitted the frame would overwrite it.
    text_->frameWidth = 7;
    Open(text_);
    Doc().SetModifiedFlag(false);
    Close();
    EXPECT_EQ(text_->frameWidth, 7);
    EXPECT_FALSE(Doc().IsModified());

    Open(text_);
    Type(u"aaaa aaaa");
    Close();
    EXPECT_GT(text_->measuredWidth, 0);
    // Once the content differs, the frame takes the new measure and the 7 is gone.
    EXPECT_EQ(text_->frameWidth, text_->measuredWidth);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(InPlaceEdit, AnEmptiedTextIsRemovedAndTheSelectionCleared)
{
    Open(text_);
    Type(u"");
    Close();
    EXPECT_TRUE(Doc().ListOf<CFormText>().Objects().empty());
    // The selection must be dropped together with the text, or the view would go on pointing at an
    // object that is no longer in the document.
    EXPECT_EQ(view_.selectedObject, nullptr);
    EXPECT_EQ(view_.selectedKind, KindNone);
}

TEST_F(InPlaceEdit, ATextTypedAsAFieldReferenceBecomesASelectedDataBox)
{
    // The typed reference names this row. It is marked as a data field and added before the edit
    // closes, which is when the text is turned into a data box.
    dataTable row;
    SetRowName(row, "NAME");
    row.isDataField = 1;
    Doc().DataState.fields.rows.Add(row);

    Open(text_);
    Type(u"$$NAME.");
    Close();

    EXPECT_TRUE(Doc().ListOf<CFormText>().Objects().empty());
    ASSERT_EQ(Doc().ListOf<CFormDataBox>().Objects().size(), 1u);
    CFormDataBox* box = Doc().ListOf<CFormDataBox>().Objects().front();
    EXPECT_EQ(view_.selectedKind, KindDataBox);
    EXPECT_EQ(view_.selectedObject, box);
    ASSERT_FALSE(box->runs.IsEmpty());
    // The box keeps the reference exactly as typed, with its leading "$$" and the dot.
    EXPECT_EQ(box->runs[0].text, u"$$NAME.");
    EXPECT_TRUE(Doc().IsModified());
}

// A data box left in the hidden "Data" plane offers to show the plane.
TEST_F(InPlaceEdit, ADataBoxLeftInAHiddenPlaneOffersToShowIt)
{
    dataTable row;
    SetRowName(row, "NAME");
    row.isDataField = 1;
    Doc().DataState.fields.rows.Add(row);
    // The order of the answers matters: IDNO leaves the plane hidden, IDYES shows it, and the
    // check after the loop relies on the plane still being on view.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        // Hides only the data plane and leaves the others shown. It is done in each round because
        // a Yes changes viewPlanes.
        view_.viewPlanes = kAllPlanesShown & ~kPlaneData;
        // Emptied so that the count of one below covers this round's question alone.
        host_.shown.clear();
        host_.answers.push_back({answer, false, false});
        CFormText* text = AddText(u"Hello");
        // The edit opens on the selected text (the last round left a data box selected).
        view_.selectedObject = text;
        view_.selectedKind = KindText;
        Open(text);
        Type(u"$$NAME.");
        Close();
        ASSERT_EQ(view_.selectedKind, KindDataBox);
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0].text,
                  u"Data plane is not being viewed so this text will not show after editor closes; enable this plane "
                  u"for viewing?");
        // Compares the plane's bit as a yes or no with the answer, so both rounds share one check.
        EXPECT_EQ((view_.viewPlanes & kPlaneData) != 0, answer == IDYES);
    }
    // A plane on view asks nothing.
    host_.shown.clear();
    // No answer is queued here, and the list of shown messages must stay empty.
    CFormText* shown = AddText(u"Hi");
    view_.selectedObject = shown;
    view_.selectedKind = KindText;
    Open(shown);
    Type(u"$$NAME.");
    Close();
    EXPECT_TRUE(host_.shown.empty());
}

// A text placed at the centre of a box's cell that grows while edited is
// placed in its cell again, centred.
TEST_F(InPlaceEdit, ATextInAPageCellThatGrowsIsPlacedInItsCellAgain)
{
    // The box spans 600 by 200 dots from (100, 100). It has to be in the tables before the text is
    // placed, because placing looks for the cell around the text.
    CFormBox* box = Doc().AddNewBox(0);
    box->x = ::At(100 * 1000);
    box->y = ::At(100 * 1000);
    box->width = ::At(600 * 1000);
    box->height = ::At(200 * 1000);
    box->borderWidth = 2;
    box->CalcBounds(Doc());
    box->NormalizeBounds(Doc(), true);  // enters the tables
    CFormText* text = AddText(u"aa");
    text->x = ::At(150 * 1000);
    text->y = ::At(150 * 1000);
    // Moving the text to (150, 150) leaves its earlier extent stale, so measure and bounds are
    // computed again before it is placed in the cell.
    ComputeTextObjectExtent(Doc(), *text, 0);
    text->CalcBounds(Doc());
    CDC dc;
    view_.OnPrepareDC(dc);
    view_.pageCells.PlaceTextInPageCell(dc, Doc(), *text, 4);
    ASSERT_EQ(text->frameKind, kAttachCell);
    // Resolves x to dots and adds half the measured width. If the text grows by 40 dots, x has to
    // drop by 20 for this value to stay the same.
    const auto centre = [&] { return ResolveValueUnitDots(Doc(), text->x) + text->measuredWidth / 2; };
    const int before = centre();
    const uint16_t widthBefore = text->measuredWidth;

    Open(text);
    Type(u"aaaaaaaaaaaa");
    Close();
    ASSERT_GT(text->measuredWidth, widthBefore);
    EXPECT_EQ(text->frameKind, kAttachCell);
    // The 4 given to PlaceTextInPageCell must survive the edit, as it is the placement used again
    // when the text has grown.
    EXPECT_EQ(text->value79, 4);
    // One dot of slack allows for halving an odd width.
    EXPECT_NEAR(centre(), before, 1) << "centred in its cell again";
}

TEST_F(InPlaceEdit, ADoubleClickOnATextOpensItAndAPressElsewhereStoresIt)
{
    // (150, 120) lies within the text's rectangle of 100 to 300 by 100 to 150, and the later press
    // at (900, 500) lies well outside it. That press alone has to store the edit, since Close is
    // not called.
    DoubleClick(150, 120);
    ASSERT_TRUE(view_.editingInPlace);
    EXPECT_EQ(view_.inPlaceText.editedObject, text_);
    Type(u"Changed");
    Press(900, 500);
    EXPECT_FALSE(view_.editingInPlace);
    ASSERT_EQ(text_->runs.GetSize(), 1);
    EXPECT_EQ(text_->runs[0].text, u"Changed");
}

TEST_F(InPlaceEdit, ATextTurnedAQuarterOpensUprightAndKeepsItsTurn)
{
    text_->rotation = 1;
    Open(text_);
    // Opening must leave the object's rotation alone, even though the editor itself shows the text
    // upright.
    EXPECT_EQ(text_->rotation, 1);
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().Text(), u"Hello");
    Close();
}

TEST_F(InPlaceEdit, TheEditorGrowsDownOnceItIsFixedAndInsertOnlyTogglesTheStateBit)
{
    Open(text_);
    CTer& editor = view_.inPlaceText.inPlaceEditor;
    editor.MoveWindow(CRect(10, 10, 30, 20));
    // With the width fixed, a content change can make the editor grow only downwards.
    view_.inPlaceText.editorWidthFixed = true;
    const int lineHeight = editor.Control().LineHeightPixels(0);
    view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    // The window starts 10 high, so the new height is that plus 10 and one line of the control's
    // text.
    EXPECT_EQ(editor.GetWindowRect().Height(), 10 + 10 + lineHeight);
    EXPECT_EQ(editor.GetWindowRect().Width(), 20) << "a fixed width stays";

    const uint32_t state = Doc().StateFlags;
    const CRect before = editor.GetWindowRect();
    // With Insert held, the same message only flips the lowest state bit and leaves the window as
    // it is. The key is released right after, because the held state is set through the platform
    // and not kept by this fixture.
    platform::SetKeyHeld(VK_INSERT, true);
    view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    platform::SetKeyHeld(VK_INSERT, false);
    // Exclusive or checks a toggle: the lowest bit is inverted whatever it was, and the other bits
    // stay equal.
    EXPECT_EQ(Doc().StateFlags, state ^ 1u);
    EXPECT_EQ(editor.GetWindowRect(), before);
    Close();
}

TEST_F(InPlaceEdit, AWideningLineGrowsTheEditorToTheRight)
{
    Open(text_);
    CTer& editor = view_.inPlaceText.inPlaceEditor;
    // Narrow enough that the typed line cannot fit in its 20 pixels, yet high enough that only the
    // width has to change.
    editor.MoveWindow(CRect(10, 10, 30, 40));
    Type(u"A long line of text");
    view_.SendMessage(ViewInPlaceText::kEditorContentChanged, 0, 0);
    EXPECT_GT(editor.GetWindowRect().Width(), 20);
    EXPECT_EQ(editor.GetWindowRect().Height(), 30);
    Close();
}

TEST_F(InPlaceEdit, TheEditorTypesInTheRibbonFontOrInCourierNewForAFixedPitchText)
{
    Open(text_);
    frame_.m_CurrentFontName = u"Times";
    // Sizes here are in hundredths of a point, so 1400 is 14 points, or 14 * 20 = 280 twips in the
    // control.
    frame_.m_CurrentFontSize = 1400;
    frame_.m_CurrentBold = true;
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    // The fixed-pitch round replaces only the face; size and bold still come from the ribbon.
    for (const bool fixedPitch : {false, true}) {
        control.SetCaret(0, 5);
        view_.fonts.SetEditorFont(&window_, Doc(), fixedPitch);
        control.InsertText(u"x");
        std::vector<uint16_t> ids;
        // Yields one font id per character. "Hello" fills 0 to 4, so the typed character is at
        // index 5.
        control.LineText(0, &ids);
        ASSERT_EQ(ids.size(), 6u);
        const auto typed = control.FontInfo(ids[5]);
        ASSERT_TRUE(typed.has_value());
        EXPECT_EQ(typed->face, fixedPitch ? u"Courier New" : u"Times");
        EXPECT_EQ(typed->twips, 280);
        EXPECT_TRUE(typed->styles & platform::kRichBold);
        // Removes the typed character, so the next round starts from "Hello" again.
        control.Select(0, 5, 0, 6);
        control.DeleteSelection();
    }
    // 1000 is 10 points, and text typed from now on must have 200 twips without another call to
    // SetEditorFont.
    EXPECT_TRUE(view_.fonts.SetCurrentFontSize(1000));
    control.SetCaret(0, 5);
    control.InsertText(u"y");
    std::vector<uint16_t> ids;
    control.LineText(0, &ids);
    EXPECT_EQ(control.FontInfo(ids[5])->twips, 200) << "the size follows into the open editor";
    Close();
}

TEST_F(InPlaceEdit, TheEditorTypesWithTheRibbonsUnderlineAndSubOrSuperscript)
{
    Open(text_);
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    struct Case {
        bool underline, subscript, superscript;
        uint32_t expected;
    };
    const Case cases[] = {
        {true, false, false, platform::kRichUnderline},
        {false, false, true, platform::kRichRaised},
        {false, true, true, platform::kRichLowered},  // subscript wins
        {false, false, false, 0},
    };
    // Only these three effects are compared, so bold or other styles in the current font do not
    // disturb a case.
    constexpr uint32_t kEffects = platform::kRichUnderline | platform::kRichRaised | platform::kRichLowered;
    for (const Case& c : cases) {
        frame_.m_CurrentUnderline = c.underline;
        frame_.m_CurrentSubscript = c.subscript;
        frame_.m_CurrentSuperscript = c.superscript;
        control.SetCaret(0, 5);
        view_.fonts.SetEditorFont(&window_, Doc(), false);
        control.InsertText(u"x");
        std::vector<uint16_t> ids;
        control.LineText(0, &ids);
        ASSERT_EQ(ids.size(), 6u);
        EXPECT_EQ(control.FontInfo(ids[5])->styles & kEffects, c.expected);
        control.Select(0, 5, 0, 6);
        control.DeleteSelection();
    }
    Close();
}

TEST_F(InPlaceEdit, RulersToggleTheEditorsOwnRulerAndLeaveThePreference)
{
    Open(text_);
    const uint32_t before = frame_.m_Preferences.OptionWords[0];
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    view_.selectionFormat.OnShowRulers();
    EXPECT_TRUE(control.IsCommandChecked(platform::kRichCommandRuler));
    // With an editor open the command acts on the editor's ruler only; the stored preference word
    // must be the same as before.
    EXPECT_EQ(frame_.m_Preferences.OptionWords[0], before);
    view_.selectionFormat.OnShowRulers();
    EXPECT_FALSE(control.IsCommandChecked(platform::kRichCommandRuler));
    Close();
}

TEST_F(InPlaceEdit, AnUnderlinedSelectionSetsTheRibbonsUnderline)
{
    Open(text_);
    platform::RichEditControl& control = view_.inPlaceText.inPlaceEditor.Control();
    control.Select(0, 0, 0, 5);
    control.SetStyle(platform::kRichUnderline, true);
    view_.inPlaceText.OnEditorSelectionChanged(0, 0);
    EXPECT_TRUE(frame_.m_CurrentUnderline);
    control.Select(0, 3, 0, 5);
    control.SetStyle(platform::kRichUnderline, false);
    // The handler goes by the current selection, so all five characters are selected again after
    // the last two lost their underline.
    control.Select(0, 0, 0, 5);
    view_.inPlaceText.OnEditorSelectionChanged(0, 0);
    EXPECT_FALSE(frame_.m_CurrentUnderline) << "not uniform";
    Close();
}

}  // namespace
