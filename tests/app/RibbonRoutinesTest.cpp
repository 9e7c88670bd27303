/*
 * Checks the main frame's ribbon handlers against a frame built by the fixture. Tests put text
 * into a ribbon element, call the handler a user's action would reach, and read back the element,
 * the document or the workspace. They cover combo lookup, the data file and field lists, the
 * selected item's kind, fonts and the record boxes. Field buttons carry row positions in their
 * command ids, so the tests that add or remove fields check ids as well as texts.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "DesignViewFrame.h"
#include "app/FrameCommandIds.h"
#include "model/dataTable.h"
#include "fonts/FrameFontTables.h"
#include "fonts/TrueTypeTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CView.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

class RibbonRoutines : public AppFixture {
protected:
    // Each call builds a frame and runs OnCreate on it, so a test calls this once and keeps the
    // reference. Settings and files that the frame reads while being built have to be in place
    // before the call.
    CMainFrame& Frame()
    {
        CMainFrame& frame = BuildFrame();
        frame.OnCreate();
        return frame;
    }

    // A nonzero hidden value goes into isSearchArea, which keeps the row out of the field buttons;
    // flags can mark it as a system variable.
    static dataTable Row(const char* name, int32_t hidden = 0, uint32_t flags = 0)
    {
        dataTable row;
        SetRowName(row, name);
        row.isSearchArea = hidden;
        row.flags = flags;
        return row;
    }
};

TEST_F(RibbonRoutines, ComboRoutinesSearchFromTheEndAndAppendMissingTexts)
{
    CMainFrame& frame = Frame();
    frame.FillRibbonCombo(IDC_DATA_FILENAME, {u"a.csv", u"B.csv", u"b.csv"});
    // The search runs from the last item to the first. Ignoring case, B.CSV matches both index 1
    // and index 2, and the later one wins; with exact case only index 1 matches.
    EXPECT_EQ(frame.FindRibbonComboItem(IDC_DATA_FILENAME, u"B.CSV", true), 2);
    EXPECT_EQ(frame.FindRibbonComboItem(IDC_DATA_FILENAME, u"B.csv", false), 1);
    // The missing text is appended as the fourth item. The result 1 reports success and is not the
    // index, which is read back below as 3.
    EXPECT_EQ(frame.SelectRibbonComboText(IDC_DATA_FILENAME, u"new.csv", true), 1);
    // Starting from -2, a value no lookup here returns, shows that the call really wrote the
    // index.
    int index = -2;
    EXPECT_EQ(frame.GetRibbonComboTextAndIndex(IDC_DATA_FILENAME, index), u"new.csv");
    EXPECT_EQ(index, 3);
    // With true the items go but the typed text stays, so the text then has no index and -1 comes
    // back.
    frame.ResetRibbonCombo(IDC_DATA_FILENAME, true);
    EXPECT_EQ(frame.GetRibbonComboTextAndIndex(IDC_DATA_FILENAME, index), u"new.csv");
    EXPECT_EQ(index, -1);

    // An id of no element, or of an element of another kind, does nothing.
    EXPECT_EQ(frame.SelectRibbonComboText(4711, u"x", false), 0);
    EXPECT_EQ(frame.FindRibbonComboItem(ID_DATA_POSITION, u"x", false), -1);
    EXPECT_EQ(frame.GetRibbonEditText(4711), u"");
    EXPECT_FALSE(frame.SetRibbonEditText(4711, u"x"));
    EXPECT_EQ(frame.GetRibbonColorButtonColor(4711), 0u);
    frame.ShowConditionalType();
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"Conditional");
}

TEST_F(RibbonRoutines, DelimiterBoxShowsTheDocumentsDelimiter)
{
    CMainFrame& frame = Frame();
    CDravikDoc doc;
    doc.DataState.dataFileName = u"people.csv";
    struct Case {
        uint8_t delimiter;
        int selected;
        std::u16string_view text;
    };
    // Delimiters in the list select their entry, such as tab at 0 and the bar at 8. Others leave
    // the index at -1 and appear as typed text: # as itself, and the unprintable code 27 as a
    // backslash with its decimal value.
    for (const Case& c : {Case{'\t', 0, u"Tab"}, Case{'|', 8, u"|"}, Case{'#', -1, u"#"}, Case{27, -1, u"\\27"}}) {
        doc.DataState.fieldDelimiter = c.delimiter;
        // The box is emptied before each case so that index and text can come only from the call
        // that follows.
        frame.ResetRibbonCombo(IDC_DATA_DELIMITER, false);
        frame.ShowDataFileInRibbon(nullptr, doc);
        int index = -2;
        EXPECT_EQ(frame.GetRibbonComboTextAndIndex(IDC_DATA_DELIMITER, index), c.text) << int(c.delimiter);
        EXPECT_EQ(index, c.selected);
    }
    EXPECT_EQ(frame.GetRibbonComboText(IDC_DATA_FILENAME), u"people.csv");
    EXPECT_EQ(frame.m_DataPane.caption, u"Delimited Data [people.csv]");

    // Line data has no field delimiter, so the box has to lose the text left by the last case, and
    // the caption changes with the format.
    SetLineData(doc.DataState, true);
    frame.ShowDataFileInRibbon(nullptr, doc);
    EXPECT_EQ(frame.m_DataPane.caption, u"Line-Data/Print Ready [people.csv]");
    EXPECT_EQ(frame.GetRibbonComboText(IDC_DATA_DELIMITER), u"");
}

TEST_F(RibbonRoutines, FieldButtonsListAtMost160RowsAndKeepRowIds)
{
    CMainFrame& frame = Frame();
    CDravikDoc doc;
    // Row 3 is hidden and row 5 is a system variable; neither gets a button, so button positions
    // and row numbers drift apart from row 3 on.
    for (int i = 0; i < 200; ++i)
        doc.DataState.fields.rows.Add(Row(("F" + std::to_string(i)).c_str(), i == 3 ? 1 : 0,
                                          i == 5 ? kRowSystemVariable : 0));
    EXPECT_TRUE(frame.BuildChangingFieldsDropDown(doc));
    // This pointer is read again after every change below, so adding, removing and clearing must
    // update the same drop-down in place.
    const RibbonDropDown* first = frame.m_Ribbon.FindDropDown(ID_FIELD_SELECTION);
    ASSERT_NE(first, nullptr);
    // The limit of 160 counts rows, not buttons: rows 0 to 159 less the two skipped ones leave
    // 158.
    ASSERT_EQ(first->items.size(), 158u);
    // The button at position 3 belongs to row 4, because an id is the first id plus the row number
    // and not the button's position.
    EXPECT_EQ(first->items[3].id, ID_DATA_FIELD_FIRST + 4);
    EXPECT_EQ(first->items[3].text, u"F4");
    EXPECT_EQ(first->items.back().id, ID_DATA_FIELD_FIRST + 159);
    EXPECT_EQ(frame.m_Ribbon.FindDropDown(ID_SELECT_FIELD)->items.size(), 158u);

    // A new field goes before the system variables; the rows after it, and
    // their buttons, move up one.
    EXPECT_EQ(frame.AddLDataName(doc, Row("Extra")), 5);
    ASSERT_EQ(first->items.size(), 159u);
    EXPECT_EQ(first->items[4].id, ID_DATA_FIELD_FIRST + 7);  // F6
    // The new button is appended at the end although its row is in the middle; only its id tells
    // the row.
    EXPECT_EQ(first->items.back().id, ID_DATA_FIELD_FIRST + 5);
    EXPECT_EQ(first->items.back().text, u"Extra");

    // Row 4 is F4. Its button goes, and the ids of later rows drop by one, so that F6's button
    // still reaches F6.
    frame.RemoveDataName(doc, 4);
    EXPECT_EQ(first->items.size(), 158u);
    EXPECT_EQ(first->items[3].id, ID_DATA_FIELD_FIRST + 6);  // was row 7, now row 6
    EXPECT_EQ(first->items[3].text, u"F6");
    frame.ClearDataNames(doc);
    EXPECT_TRUE(first->items.empty());
    EXPECT_EQ(doc.DataState.fields.rows.GetSize(), 0);
}

// A duplicate name is reported and made unique; the rows after it, with
// their buttons, move up.
TEST_F(RibbonRoutines, AnAddedDuplicateFieldIsReportedAndRenamed)
{
    CMainFrame& frame = Frame();
    CDravikDoc doc;
    doc.DataState.fields.rows.Add(Row("A"));
    doc.DataState.fields.rows.Add(Row("B"));
    frame.BuildChangingFieldsDropDown(doc);
    // The answer is queued first because the message box opens inside AddLDataName. OK accepts the
    // renaming, while Cancel would keep the duplicate.
    host_.AnswerMessageBox(IDOK);
    EXPECT_EQ(frame.AddLDataName(doc, Row("A")), 1);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text,
              u"Duplicate data field name 'A' encountered; click Cancel to keep duplicate names");
    // The new row is the one renamed; the existing A at row 0 keeps its name, so references to it
    // still hold.
    EXPECT_EQ(RowName(doc.DataState.fields.rows[1]), "AA");
    const RibbonDropDown* first = frame.m_Ribbon.FindDropDown(ID_FIELD_SELECTION);
    ASSERT_EQ(first->items.size(), 3u);
    EXPECT_EQ(first->items[1].text, u"B");
    // B was at row 1 and is pushed to row 2 by the insertion. Its button keeps its place in the
    // list and only the id changes.
    EXPECT_EQ(first->items[1].id, ID_DATA_FIELD_FIRST + 2);
    EXPECT_EQ(first->items[2].text, u"AA");
    EXPECT_EQ(first->items[2].id, ID_DATA_FIELD_FIRST + 1);
}

// The field-name box lists every "$$name." of the item's text.
TEST_F(RibbonRoutines, SelectedFieldNamesAreTheReferencesOfTheText)
{
    CMainFrame& frame = Frame();
    // The name is longer than the 128 characters kept of one, so it tests the cut as well as the
    // search going on behind it.
    const std::u16string longName(130, u'x');
    struct Case {
        std::u16string text;
        CStringArray items;
    };
    // A single dollar sign starts no reference, a name without its closing dot is taken up to the
    // end of the text, and an empty name is left out. After the overlong name is cut to 128
    // characters, Next must still be found.
    for (const Case& c : {Case{u"Dear $$Name. $$City.", {u"Name", u"City"}}, Case{u"$Name. $$City.", {u"City"}},
                          Case{u"$$Zip", {u"Zip"}}, Case{u"x$$" + longName + u".$$Next.", {longName.substr(0, 128), u"Next"}},
                          Case{u"x$$.", {}}}) {
        frame.ClassifyFieldName(c.text, 1);
        const RibbonComboBox* combo = frame.m_Ribbon.FindCombo(ID_DATA_SELECTED);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->items, c.items) << platform::Utf16ToUtf8(c.text);
        // The list holds just the names, while the box itself shows the whole text of the item.
        EXPECT_EQ(frame.GetRibbonComboText(ID_DATA_SELECTED), c.text);
    }
}

TEST_F(RibbonRoutines, SelectedItemKinds)
{
    CMainFrame& frame = Frame();
    // An empty text is no item at all and gives 0, even with the kind that otherwise makes it
    // conditional.
    EXPECT_EQ(frame.ClassifyFieldName(u"", 2), 0);
    EXPECT_EQ(frame.ClassifyFieldName(u"Price > 10", 2), 10);
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"Conditional");
    EXPECT_EQ(frame.m_Workspace.m_CurrentFieldName, u"Price > 10");
    // A lone reference is sorted by its name: BACK is a known system variable, and a name that is
    // not counts as the user's. The marks around the name are stripped for the box.
    frame.ClassifyFieldName(u"$$BACK.", 0);
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"System variable");
    EXPECT_EQ(frame.GetRibbonComboText(ID_DATA_SELECTED), u"BACK");
    frame.ClassifyFieldName(u"$$Mine.", 0);
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_SELECTED_TYPE), u"User variable(s)");
}

TEST_F(RibbonRoutines, FontSizeBoxTakesHundredthsOfAPoint)
{
    CMainFrame& frame = Frame();
    frame.SetRibbonEditText(ID_SELECT_FONT_SIZE, u"10.5");
    frame.OnRibbonFontSize();
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontSize, 1050);
    // An empty box must not turn into size 0; the last valid size, 1050 for 10.5 points, stays.
    frame.SetRibbonEditText(ID_SELECT_FONT_SIZE, u"");
    frame.OnRibbonFontSize();
    EXPECT_EQ(frame.m_Workspace.m_CurrentFontSize, 1050);
}

// The font box goes back to the face saved with the settings, except while
// an output run shows its own work.
TEST_F(RibbonRoutines, FontBoxTakesBackTheSavedFace)
{
    // The setting is written before the frame is built, so that it is there whenever the frame
    // reads it.
    SetText(u"Font Name", u"Times");
    CMainFrame& frame = Frame();
    RibbonComboBox* box = frame.m_Ribbon.FindCombo(106);
    ASSERT_NE(box, nullptr);
    box->text = u"Courier";
    // During an output run the call must leave the box alone, so Courier stays until the flag is
    // cleared.
    frame.m_Workspace.OutputRunActive = true;
    frame.RestoreRibbonFontName();
    EXPECT_EQ(box->text, u"Courier");
    frame.m_Workspace.OutputRunActive = false;
    frame.RestoreRibbonFontName();
    EXPECT_EQ(box->text, u"Times");
}

// Filling the box and refreshing it after the system fonts were listed give
// the same list: the installed families with the standard ones merged in.
// Only the refresh waits while an output run shows its own work.
TEST_F(RibbonRoutines, FontBoxListsTheInstalledFamiliesWithTheStandardOnes)
{
    SetText(u"Font Name", u"Verdana");
    CMainFrame& frame = Frame();
    // The fonts of the machine running the test are dropped, which makes the expected list the
    // same everywhere.
    frame.m_Workspace.m_SystemFontNames.clear();
    for (const char16_t* face : {u"Verdana", u"Courier", u"Arial"}) {
        SystemFontNames entry;
        platform::CopyToField(entry.faceName, face);
        frame.m_Workspace.m_SystemFontNames.push_back(entry);
    }
    // The three installed faces, given unsorted, come out in alphabetical order together with the
    // four standard ones that are not installed, each once.
    const CStringArray expected{u"Arial", u"Courier", u"Helvetica", u"Symbol",
                                u"Times", u"Verdana", u"ZapfDingbats"};
    RibbonComboBox& box = frame.m_Ribbon.Combo(106);

    box.items.clear();
    frame.FillRibbonFontBox();
    EXPECT_EQ(box.items, expected);
    EXPECT_EQ(box.text, u"Verdana");

    // The list is emptied so that a refresh that runs and one that is held back can be told apart.
    box.items.clear();
    frame.m_Workspace.OutputRunActive = true;
    frame.RefreshRibbonFontList();
    EXPECT_TRUE(box.items.empty());
    frame.m_Workspace.OutputRunActive = false;
    frame.RefreshRibbonFontList();
    EXPECT_EQ(box.items, expected);
}

class RecordBoxes : public RibbonRoutines {
protected:
    CDravikDoc& Doc(CMainFrame& frame) { return *frame.GetActiveDocAndView(nullptr); }
    CString Count(CMainFrame& frame) { return frame.GetRibbonEditText(ID_LAST_DATA_RECORD); }
    // Stands for the user typing a text and confirming it: the box gets the text first, then the
    // handler reads it from there and may write it back in normal form.
    void Type(CMainFrame& frame, std::u16string_view text)
    {
        frame.SetRibbonEditText(ID_LAST_DATA_RECORD, text);
        frame.OnRecordCount();
    }
};

TEST_F(RecordBoxes, TypedCountsSetTheNoDataCount)
{
    CMainFrame& frame = Frame();
    CDravikDoc& doc = Doc(frame);
    // The handler takes the number out of the displayed form, so an unedited text such as "of 25+"
    // can be confirmed again. The plus sign is kept for display only.
    Type(frame, u"of 25+");
    EXPECT_EQ(doc.NoDataRecordCount, 25);
    EXPECT_EQ(Count(frame), u"of 25+");
    Type(frame, u"25");
    EXPECT_EQ(Count(frame), u"of 25");
    Type(frame, u"OF 7");
    EXPECT_EQ(doc.NoDataRecordCount, 7);
    EXPECT_EQ(Count(frame), u"of 7");
    // A count below one is raised to 1, so the document always has a record to show.
    Type(frame, u"0");
    EXPECT_EQ(doc.NoDataRecordCount, 1);
    EXPECT_EQ(Count(frame), u"of 1");
    // A text without digits changes nothing, and the box returns to the count in force.
    Type(frame, u"lots");
    EXPECT_EQ(Count(frame), u"of 1");
    EXPECT_EQ(doc.NoDataRecordCount, 1);
}

TEST_F(RecordBoxes, IndicatorsMarkCountsThatMayGrow)
{
    CMainFrame& frame = Frame();
    CDravikDoc& doc = Doc(frame);
    CView view;
    struct Case {
        int records;
        bool allCounted;
        std::u16string_view shown;
    };
    // The plus sign needs both a count of 200 and counting not yet finished; 199 unfinished or 200
    // finished goes without it. An empty file is shown as one record.
    for (const Case& c : {Case{200, false, u"of 200+"}, Case{199, false, u"of 199"}, Case{200, true, u"of 200"},
                          Case{1, true, u"of 1"}, Case{0, true, u"of 1"}}) {
        doc.DataState.recordCount = c.records;
        doc.DataState.endOfDataReached = c.allCounted;
        frame.UpdateRecordIndicators(&doc, &view);
        EXPECT_EQ(Count(frame), c.shown) << c.records;
    }
    // The current record counts from 0 and the box from 1, so 4 is shown as 5.
    frame.m_Workspace.m_DataRun.currentRecord = 4;
    frame.UpdateRecordIndicators(&doc, &view);
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_POSITION), u"5");
    // Without a view the count is emptied rather than left showing the former form's number.
    frame.UpdateRecordIndicators(&doc, nullptr);
    EXPECT_EQ(Count(frame), u"");
}

TEST_F(RecordBoxes, PositionBoxWithoutDigitsShowsTheCurrentRecord)
{
    CMainFrame& frame = Frame();
    frame.m_Workspace.m_DataRun.currentRecord = 2;
    frame.SetRibbonEditText(ID_DATA_POSITION, u"abc");
    frame.OnRecordPosition();
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_POSITION), u"3");
    // Position 0 does not exist for the user, who counts from 1, so it ends at the first record.
    frame.SetRibbonEditText(ID_DATA_POSITION, u"0");
    frame.OnRecordPosition();
    EXPECT_EQ(frame.GetRibbonEditText(ID_DATA_POSITION), u"1");
    CCmdUI state(ID_DATA_POSITION);
    frame.OnUpdateRecordPosition(state);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(RecordBoxes, CreatePdfNeedsAViewWithObjects)
{
    CMainFrame& frame = Frame();
    CCmdUI state(ID_CREATE_PDF);
    frame.OnUpdateCreatePdf(state);
    EXPECT_FALSE(state.IsEnabled());
    frame.OnCreatePdf();  // without a view nothing happens
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

}  // namespace

namespace {

TEST_F(RibbonRoutines, TheFrameReadsTheTrueTypeTableWhenBuilt)
{
    // The file has to exist before the frame is built. The line starting with a percent sign is a
    // comment, and the rows keep the order of the file, so Zeta stays ahead of Alpha.
    WriteFile("user/TrueType.tbl", "% faces\nZeta,0\nAlpha,1,1252\n");
    const CMainFrame& frame = Frame();
    const std::vector<TrueTypeTableRow>& rows = frame.m_Workspace.m_FontTables.trueTypeTable;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(std::u16string_view(rows[0].faceName), u"Zeta");
    EXPECT_EQ(rows[0].embeddable, 0);
    EXPECT_EQ(rows[1].codePage, 1252);
    // A row without a code page, like that of Zeta, is accepted without a message.
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

}  // namespace

namespace {

using RibbonFontBoxes = DesignViewFrame;

// The font boxes serve texts: on while a text-carrying object is current or
// in the group, off when any selected text is drawn as a barcode.
TEST_F(RibbonFontBoxes, FollowTheSelectionsTextsAndBarcodes)
{
    CFormText* text = AddText(u"abc");
    CCmdUI state(ID_SELECT_FONT);
    // Each call runs the update handler anew, so every check sees the state set just before it.
    const auto enabled = [&] {
        frame_->OnUpdateRibbonFontCombo(state);
        return state.IsEnabled();
    };
    EXPECT_FALSE(enabled());
    view_->selectedKind = KindText;
    view_->selectedObject = text;
    EXPECT_TRUE(enabled());
    // The same selected text switches the boxes off as soon as it is drawn as a barcode, since a
    // font would have no effect on it.
    text->qrCode = 1;
    EXPECT_FALSE(enabled());
    text->qrCode = 0;
    view_->selectedKind = KindLine;
    view_->selectedObject = nullptr;
    EXPECT_FALSE(enabled());
    // The group counts on its own: no object is current and the kind is still a line, yet the text
    // in the group is enough.
    doc_->GroupMembers[0].Add(s_FormGroupElements{text, KindText, {}});
    EXPECT_TRUE(enabled());
    text->qrCode = 1;
    EXPECT_FALSE(enabled());
    doc_->GroupMembers[0].RemoveAll();
    view_->selectedKind = KindNone;
    // An armed text tool also enables the boxes with nothing selected, so that a font can be
    // chosen before the text is placed.
    view_->tools.ArmTool(KindText);
    EXPECT_TRUE(enabled());
}

}  // namespace
