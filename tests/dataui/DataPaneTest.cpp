// The "Delimited Data" pane: which fields get a line, how a line is drawn
// (names, values, hex), scrolling, and the mouse: a click makes a field the
// current one, a dragged line becomes a data box on the form or a reference
// in the open editor.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "dataui/CDelimitedDataWnd.h"
#include "model/CFormDataBox.h"
#include "model/Grids.h"
#include "data/ui/CFieldList.h"
#include "model/ModelFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Utf.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "model/DataFileFormat.h"

namespace {

// A row with neither dataField nor variable set is still a valid case: it stands for an area. The
// search-area mark comes last, after the flags, so a caller that needs it must pass the flags too.
dataTable PaneRow(const char* name, int dataField, int variable, uint32_t flags = 0, int searchArea = 0)
{
    dataTable row;
    SetRowName(row, name);
    row.isDataField = dataField;
    row.isVariable = variable;
    row.isSearchArea = searchArea;
    row.flags = flags;
    return row;
}

class DataPane : public ModelFixture {
protected:
    // Leaves the pane attached, filled and painted once, so that a test can start with a gesture.
    // There are three fields but only two values, which leaves Zip without one. The client size
    // given to the scroll bars matches the 400 by 300 of the recording surface. EXPECT is used
    // because the fatal ASSERT macros cannot be used in a constructor.
    DataPane()
    {
        Doc().DesignPageSize = {1050, 600};
        EXPECT_TRUE(view_.Create(nullptr, 59648));
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomFactor(1.0);
        view_.viewPlanes = 0x57;
        auto& rows = Doc().DataState.fields.rows;
        rows.Add(PaneRow("Name", 1, 0));
        rows.Add(PaneRow("City:", 1, 0));
        rows.Add(PaneRow("Zip", 1, 0));
        pane_.Attach(Doc(), &view_, frame_);
        pane_.SetValues({u"Ann", u"Oslo"}, dc_);
        pane_.UpdateScrollBars({400, 300});
        Paint();
    }

    // Clearing first keeps the recorded calls to a single painting, so that texts and lines can be
    // counted.
    void Paint()
    {
        surface_->Clear();
        pane_.OnPaint(dc_);
    }
    // The texts come in drawing order, so comparing the list also checks that each name is drawn
    // before its value.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& call : surface_->Calls())
            if (call.kind == platform::DrawKind::Text)
                texts.push_back(platform::Utf16ToUtf8(call.text));
        return texts;
    }
    // The client point in the middle of line k.
    CPoint Line(int k) const { return {20, 2 + k * pane_.m_cellHeight + pane_.m_cellHeight / 2}; }
    // The client pixel of a page dot in the view.
    CPoint ViewPixel(int x, int y) const
    {
        // The view sets up the mapping of this context, and LPtoDP then applies it. Tests can thus
        // name a drop point in page dots and need not know the scroll position or margins.
        CDC dc;
        view_.OnPrepareDC(dc);
        POINT p{x, y};
        dc.LPtoDP(&p);
        return {p.x, p.y};
    }
    // A drag takes two presses: the first click selects the line, and the second press and release
    // carry the selected line to viewClient. An empty viewClient means the button was released
    // outside the view.
    void Drag(int line, std::optional<CPoint> viewClient)
    {
        pane_.OnLButtonDown(Line(line));
        pane_.OnLButtonUp(Line(line), std::nullopt);
        pane_.OnLButtonDown({Line(line).x + 1, Line(line).y});
        pane_.OnLButtonUp({Line(line).x + 1, Line(line).y}, viewClient);
    }

    // The order of these members matters. They are built from top to bottom and destroyed in
    // reverse, so the session finds its host, and dc_ its surface, already there and still alive
    // at the end.
    platform::HeadlessUiHost ui_;
    platform::UiSession uiSession_{ui_};
    std::shared_ptr<platform::RecordingSurface> surface_ =
        std::make_shared<platform::RecordingSurface>(platform::DeviceCaps{96, 96, 400, 300});
    CDC dc_{surface_};
    CDravikView view_;
    CDelimitedDataWnd pane_;
};

TEST(DataPaneTexts, LinesAreLabelledAndValuesShownInHex)
{
    // A name that already ends in a colon does not get a second one, so both forms give the same
    // label.
    EXPECT_EQ(DataPaneLabel(u"Name"), u"Name: ");
    EXPECT_EQ(DataPaneLabel(u"Name:"), u"Name: ");
    struct Case {
        const char16_t* value;
        const char16_t* hex;
        int length;
    };
    // Each character gives two hex digits, with a blank after every second character. ABC has 6
    // digits and 1 blank, length 7. ABCD has 8 digits and 2 blanks, length 10, so an even count
    // ends in a blank that belongs to the length.
    for (const Case& c : {Case{u"ABC", u"4142 43", 7}, Case{u"ABCD", u"4142 4344 ", 10}, Case{u"", u"", 0}}) {
        EXPECT_EQ(DataPaneHexText(c.value), c.hex);
        EXPECT_EQ(DataPaneDisplayLength(c.value, true), c.length);
        // The drawn part is the display length: no trailing blank for three letters.
        EXPECT_EQ(DataPaneHexText(c.value).substr(0, static_cast<size_t>(c.length)), c.hex);
    }
}

TEST(DataPaneTexts, SystemVariablesAndDelimitedPiecesOfVariablesAreNotListed)
{
    struct Case {
        dataTable row;
        bool listed;
    };
    // The system flag keeps even a data field out. A row that is only a variable is left out with
    // or without a calculation, while one that is also a data field is listed, unless it is a
    // piece of a delimited line. The area, neither field nor variable, is listed.
    const Case cases[] = {
        {PaneRow("field", 1, 0), true},
        {PaneRow("plain variable", 0, 1), false},
        {PaneRow("counter", 0, 1, kRowCalculation), false},
        {PaneRow("area", 0, 0), true},
        {PaneRow("piece", 1, 1, kRowDelimitedLineField), false},
        {PaneRow("field variable", 1, 1), true},
        {PaneRow("system", 1, 0, kRowSystemVariable), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataPaneListsRow(c.row), c.listed) << RowName(c.row);
}

TEST_F(DataPane, EachListedFieldGetsALineAndMissingValuesStayEmpty)
{
    // Zip is the third field and only two values were set, so its name is drawn with no value text
    // after it.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Name: ", "Ann", "City: ", "Oslo", "Zip: "}));
    EXPECT_EQ(pane_.m_lineCount, 3);
    // The other lines are shorter: Name gives 4 + 2 + 3 = 9 and Zip, without a value, 3 + 2 = 5.
    EXPECT_EQ(pane_.m_longestLine, 11);  // "City:" + 2 + "Oslo"
    ASSERT_GT(pane_.m_cellHeight, 0);

    // The names in the name colour, the values in the value colour, and the
    // grid lines below each line, the magenta border at the right.
    const auto& calls = surface_->Calls();
    const auto name = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == platform::DrawKind::Text && c.text == u"Name: ";
    });
    const auto value = std::find_if(calls.begin(), calls.end(), [](const auto& c) {
        return c.kind == platform::DrawKind::Text && c.text == u"Ann";
    });
    // Both searches must have found their text before the iterators are dereferenced below, hence
    // ASSERT here and EXPECT afterwards.
    ASSERT_NE(name, calls.end());
    ASSERT_NE(value, calls.end());
    EXPECT_EQ(name->textColour, RGB(255, 0, 0));
    EXPECT_EQ(value->textColour, RGB(0, 0, 0));
    int grey = 0, magenta = 0;
    for (const auto& c : calls) {
        if (c.kind != platform::DrawKind::Polyline)
            continue;
        // Each comparison adds 1 when the pen has that colour and 0 otherwise.
        grey += c.pen.colour == RGB(192, 192, 192);
        magenta += c.pen.colour == RGB(255, 0, 255);
    }
    // Three lines need four grey strokes: one above the first line and one below each.
    EXPECT_EQ(grey, 4);  // k = 0 to the line count
    EXPECT_EQ(magenta, 2);
}

TEST_F(DataPane, HexModeDrawsTheCodesThenTheValueInItsOwnColour)
{
    pane_.OnShowHex();
    Paint();
    const auto texts = Texts();
    // The hex text is a separate draw call between name and value. Ann has three letters and ends
    // without a blank, Oslo has four and keeps the trailing one. Zip has no value, so it gets
    // neither text.
    EXPECT_EQ(texts, (std::vector<std::string>{"Name: ", "416E 6E", "Ann",
                                               "City: ", "4F73 6C6F ", "Oslo", "Zip: "}));
    for (const auto& c : surface_->Calls())
        if (c.kind == platform::DrawKind::Text && c.text == u"Oslo")
            EXPECT_EQ(c.textColour, RGB(255, 0, 191));
}

TEST_F(DataPane, WhileRecordsAreSteppedOnlyTheBackgroundIsPainted)
{
    pane_.m_paintRows = false;
    Paint();
    EXPECT_TRUE(Texts().empty());
    // The background has to be there before the first call can be looked at; front() on an empty
    // list would be undefined.
    ASSERT_FALSE(surface_->Calls().empty());
    EXPECT_EQ(surface_->Calls().front().kind, platform::DrawKind::FillRect);
}

TEST_F(DataPane, ScrollBarsAreDisabledWhenTheLinesFitAndTopAndBottomMoveOneLine)
{
    EXPECT_FALSE(pane_.m_verticalBar.enabled);
    EXPECT_FALSE(pane_.m_horizontalBar.enabled);
    EXPECT_EQ(pane_.m_scrollY, 0);

    // Shrinking the client area to 20 pixels in height leaves too little room for the three lines
    // and enables the vertical bar.
    pane_.UpdateScrollBars({40, 20});
    ASSERT_TRUE(pane_.m_verticalBar.enabled);
    const int h = pane_.m_cellHeight;
    // The scroll range is the height of the three lines plus 30 extra pixels, less the client
    // height of 20, which makes 3 * h + 10.
    const int limit = 3 * h + 30 - 20;
    pane_.ScrollVertically(SB_BOTTOM);
    EXPECT_EQ(pane_.m_scrollY, h);
    pane_.ScrollVertically(SB_PAGEDOWN);
    // A page is the client height, 20 pixels, not a number of lines. From h this leads to h + 20,
    // held at the limit when the lines are very low.
    EXPECT_EQ(pane_.m_scrollY, std::min(h + 20, limit));
    pane_.ScrollVertically(SB_TOP);
    EXPECT_EQ(pane_.m_scrollY, std::min(h + 20, limit) - h);
    // Tracking the thumb sets the position directly, here to 5. The page up that follows would
    // lead to 5 - 20 = -15 and is held at 0.
    pane_.ScrollVertically(SB_THUMBTRACK, 5);
    EXPECT_EQ(pane_.m_scrollY, 5);
    pane_.ScrollVertically(SB_PAGEUP);
    EXPECT_EQ(pane_.m_scrollY, 0);
    pane_.ScrollVertically(SB_ENDSCROLL);
    EXPECT_EQ(pane_.m_scrollY, 0);
    // Twenty steps are more than enough to reach the limit: 20 * h exceeds 3 * h + 10 for every
    // height of at least one pixel. The position must stop there and not run on.
    for (int i = 0; i < 20; ++i)
        pane_.ScrollVertically(SB_LINEDOWN);
    EXPECT_EQ(pane_.m_scrollY, limit);
}

// The table of gestures: pane state, gesture, result.
TEST_F(DataPane, AClickMakesTheLinesFieldCurrentAndBelowTheLinesChangesNothing)
{
    // A name that no row has makes it visible whether the gesture wrote the current field at all.
    frame_.m_CurrentFieldName = u"Before";
    pane_.OnLButtonDown(Line(1));
    pane_.OnLButtonUp(Line(1), std::nullopt);
    EXPECT_EQ(frame_.m_CurrentFieldName, u"City:");
    EXPECT_EQ(pane_.m_selection.top, 2 + pane_.m_cellHeight);
    EXPECT_EQ(pane_.m_selection.bottom, 2 + 2 * pane_.m_cellHeight);

    frame_.m_CurrentFieldName = u"Before";
    pane_.OnLButtonDown(Line(7));
    pane_.OnLButtonUp(Line(7), std::nullopt);
    EXPECT_EQ(frame_.m_CurrentFieldName, u"Before");
    EXPECT_TRUE(pane_.m_selection.IsRectEmpty());  // shrunk to a grid crossing
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0);
}

TEST_F(DataPane, ALineDraggedOntoThePageBecomesADataBoxWithItsReference)
{
    Drag(0, ViewPixel(300, 200));
    ASSERT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 1);
    const CFormDataBox* box = Doc().ListOf<CFormDataBox>().GetHead();
    ASSERT_GT(box->runs.GetSize(), 0);
    // A reference is the field name between two dollar signs and a closing dot.
    EXPECT_EQ(box->runs[0].text, u"$$Name.");
    // Its grid is shown as the current one.
    EXPECT_EQ(Doc().CurrentGridDescription, FormatGridDescription(Doc(), box->gridNumber).substr(0, 31));
    // Box positions are stored in thousandths of a page dot, so dividing by 1000 gives back the
    // dot of the drop.
    EXPECT_EQ(box->x.value / 1000, 300);
    EXPECT_EQ(box->y.value / 1000, 200);
    // The new box is selected: the frame keeps its reference as the current field.
    EXPECT_EQ(frame_.m_CurrentFieldName, u"$$Name.");
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_EQ(view_.selectedObject, box);
    ASSERT_GT(box->runs[0].fontNumber, 0);
}

TEST_F(DataPane, ADropPastTheRightEdgeLandsTwoHundredDotsInside)
{
    // The page is 1050 dots wide, so a drop at 1200 is past its edge and the box is placed at 850.
    Drag(2, ViewPixel(1200, 100));
    ASSERT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 1);
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetHead()->x.value / 1000, 1050 - 200);
}

TEST_F(DataPane, ADropOutsideTheViewOrOfAPlaceholderPlacesNothing)
{
    Drag(0, std::nullopt);
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0);

    Doc().DataState.fields.rows[1] = PaneRow("<undefined_2>", 1, 0);
    Paint();
    Drag(1, ViewPixel(300, 200));
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0);
    EXPECT_EQ(frame_.m_CurrentFieldName, u"");
}

TEST_F(DataPane, WithTheEditorOpenADropInsertsTheReferenceAtTheCaret)
{
    view_.editingInPlace = true;
    Drag(1, ViewPixel(300, 200));
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0);
    // The reference uses the name as the row holds it, colon included, and not the label drawn in
    // the pane. No data box is made: with the editor open, the drop goes to its text.
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().LineText(0), u"$$City:.");
}

// "Insert field onto form...": the field chosen is typed into the open
// editor, or the view starts placing a data box with it; cancelled, the
// data-box tool is left.
TEST_F(DataPane, InsertFieldTypesIntoTheEditorOrStartsPlacingABox)
{
    platform::HeadlessUiHost dialogs;
    platform::UiSession session(dialogs);
    // The script has to be queued before OnInsertField is called, because the dialog opens and
    // closes inside that call.
    const auto chooseRow = [&](int row) {
        dialogs.OnDialog(CFieldList::IDD, [row](platform::DialogDriver& d) { d.ClickRow(CFieldList::kList, row).Click(IDOK); });
    };
    view_.editingInPlace = true;
    chooseRow(1);
    pane_.OnInsertField();
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().LineText(0), u"$$City:.");
    EXPECT_EQ(frame_.m_CurrentFieldName, u"City:");

    view_.editingInPlace = false;
    chooseRow(2);
    pane_.OnInsertField();
    // Choosing a field with no editor open only arms the data-box tool and remembers the field.
    // The box itself waits for a click in the view, so the form still has none at the end.
    EXPECT_EQ(view_.toolMode, KindDataBox);
    EXPECT_EQ(frame_.m_CurrentFieldName, u"Zip");
    dialogs.OnDialog(CFieldList::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    pane_.OnInsertField();
    // The tool is still armed from the previous choice, so this shows that Cancel actively leaves
    // it.
    EXPECT_NE(view_.toolMode, KindDataBox);
    EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), 0);
}

TEST_F(DataPane, InLineDataASearchAreaIsRefusedByTheEditor)
{
    SetLineData(Doc().DataState, 1);
    // The row is a search area and neither a data field nor a variable. It still gets a line in
    // the pane, so it can be dragged and is refused only at the drop.
    Doc().DataState.fields.rows[0] = PaneRow("Area", 0, 0, 0, 1);
    Paint();
    view_.editingInPlace = true;
    // The answer must be waiting before the drag, because the message box opens while the button
    // release is handled.
    ui_.AnswerMessageBox(IDOK);
    Drag(0, ViewPixel(300, 200));
    ASSERT_EQ(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(ui_.MessageBoxes()[0].request.text),
              "This field is not of a type that can be dropped into the editor");
    EXPECT_EQ(view_.inPlaceText.inPlaceEditor.Control().LineText(0), u"");
}

// While the frame refuses editing (both of its feedback state words set)
// the pane's press and release do nothing and its variable commands are
// grey; one word alone refuses nothing.
TEST_F(DataPane, RefusedEditingLeavesClicksDragsAndVariableCommandsOut)
{
    struct Case {
        uint32_t first, second;
        bool refused;
    };
    for (const Case& c : {Case{1, 1, true}, Case{1, 0, false}, Case{0, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        frame_.m_FeedbackStateWords[0] = c.first;
        frame_.m_FeedbackStateWords[1] = c.second;
        frame_.m_CurrentFieldName = u"Before";
        // Boxes from earlier cases stay on the form, so each case compares with the count it
        // started from.
        const int boxes = Doc().ListOf<CFormDataBox>().GetCount();
        pane_.OnLButtonDown(Line(1));
        pane_.OnLButtonUp(Line(1), std::nullopt);
        EXPECT_EQ(frame_.m_CurrentFieldName, c.refused ? u"Before" : u"City:");
        Drag(0, ViewPixel(300, 200));
        EXPECT_EQ(Doc().ListOf<CFormDataBox>().GetCount(), boxes + (c.refused ? 0 : 1));
        // The menu is built after the state words are set, since its items take their enabled
        // state when it is made.
        const CMenu menu = pane_.ContextMenu();
        EXPECT_EQ(menu.FindCommand(CDelimitedDataWnd::kDefineVariable)->enabled, !c.refused);
        EXPECT_EQ(menu.FindCommand(CDelimitedDataWnd::kEditVariables)->enabled, !c.refused);
        // Showing hex changes only the display, so it stays available while editing is refused.
        EXPECT_TRUE(menu.FindCommand(CDelimitedDataWnd::kShowHex)->enabled);
    }
    frame_.m_FeedbackStateWords[0] = frame_.m_FeedbackStateWords[1] = 0;
}

TEST_F(DataPane, TheMenuGraysVariablesForAJobWithoutDataAndKeepsTheHexCheck)
{
    // The process id keeps test runs on the same machine from sharing a settings folder.
    const auto folder = std::filesystem::temp_directory_path() / ("torvanis-pane-" + std::to_string(::getpid()));
    platform::ProfileStore store(u"Torvanis");
    store.SetFolder(platform::FromOsPath(folder.string()));
    frame_.m_SettingsStore = &store;

    CMenu menu = pane_.ContextMenu();
    // This command is missing from the menu altogether, not merely grey.
    EXPECT_EQ(menu.FindCommand(CDelimitedDataWnd::kSetVariableConditionally), nullptr);
    EXPECT_TRUE(menu.FindCommand(CDelimitedDataWnd::kDefineVariable)->enabled);
    EXPECT_FALSE(menu.FindCommand(CDelimitedDataWnd::kShowHex)->checked);

    // An open job greys the variable commands as long as the document has no data file. Naming one
    // is enough to enable them again, with the job still open.
    frame_.JobOpen = true;
    menu = pane_.ContextMenu();
    EXPECT_FALSE(menu.FindCommand(CDelimitedDataWnd::kDefineVariable)->enabled);
    EXPECT_FALSE(menu.FindCommand(CDelimitedDataWnd::kEditVariables)->enabled);
    Doc().DataState.dataFileName = u"cards.csv";
    EXPECT_TRUE(pane_.ContextMenu().FindCommand(CDelimitedDataWnd::kEditVariables)->enabled);

    // The choice is queued first because OnContextMenu shows the menu and carries out the chosen
    // command before it returns.
    ui_.ChooseMenuCommand(CDelimitedDataWnd::kShowHex);
    pane_.OnContextMenu({10, 10});
    EXPECT_TRUE(pane_.ContextMenu().FindCommand(CDelimitedDataWnd::kShowHex)->checked);
    // A pane built afterwards (a restart) starts in hex.
    CDelimitedDataWnd next;
    // The new pane was never told to show hex, so it can only have read this from the settings
    // store that the first pane wrote to.
    next.Attach(Doc(), &view_, frame_);
    EXPECT_TRUE(next.m_showHex);
    // The store is a local of this test while the frame belongs to the fixture and outlives it, so
    // the pointer has to be cleared before the store is destroyed.
    frame_.m_SettingsStore = nullptr;
    std::filesystem::remove_all(folder);
}

}  // namespace
