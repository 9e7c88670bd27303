/*
 * Runs the view's data commands on a form over a small CSV file and checks the merged text, the
 * window flags, the command states and the repainted area. The frame holds the open file and the
 * record last read, the document holds the data file's name and kind, and the view holds what is
 * switched on. Commands are called directly or sent through OnCmdMsg, and their state is read back
 * through a CCmdUI. The file has to be open before a record can be chosen, so the fixture opens it
 * first and closes it at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ShownRuns.h"
#include "app/FrameCommandIds.h"
#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "model/DataFileFormat.h"

namespace {

// A form over a three-record data file, with a data box greeting the
// record's name, shown in a design view; the second record is current.
class ViewDataCommands : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\nCy,Kiev\n");
        // The data folder has to be known before the file is opened, since the form names the file
        // without a path.
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        doc_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, doc_.DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME.");
        box->runs.Add(run);
        // The document's list takes over the box; box_ only points at it.
        box_ = doc_.ListOf<CFormDataBox>().AddTail(std::move(box));
        view_.SetDocument(&doc_);
        doc_.SetFirstView(&view_);
        // The commands write the record position and count into these two ribbon boxes, so the
        // boxes must exist for the tests to read them back.
        for (UINT id : {ID_DATA_POSITION, ID_LAST_DATA_RECORD})
            window_.m_Ribbon.editBoxes.push_back({id, {}});
        // Records are counted from 0, so 1 is Bob's record, shown to the user as 2.
        DocumentRecord(doc_, frame_).Walk().GoTo(1);
    }
    // googletest calls this even when an assertion in SetUp has failed, so it can run after a
    // failed open.
    void TearDown() override { CloseDataFile(frame_.m_DataState, doc_.DataState); }

    // Returns the text of the first run only, or an empty string when the box shows no runs.
    std::string Shown() const
    {
        const OCArray<text_data_record>& shown = ShownRuns(doc_, *box_);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

    CCmdUI Update(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state;
    }

    CDravikDoc doc_;
    CDravikView view_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(ViewDataCommands, DataWindowTogglesTheWindowOfTheFormsDataKindAndClearsTheOther)
{
    struct Case {
        bool lineData;
        bool lineBefore, delimitedBefore;
        bool lineAfter, delimitedAfter;
    };
    // The first case is a delimited form with only the line window on: the command turns the
    // delimited window on and the line window off. In the second both are on, and both end up off.
    // The last two cases mirror this for line data.
    for (const Case& c : {Case{false, true, false, false, true}, Case{false, true, true, false, false},
                          Case{true, false, true, true, false}, Case{true, true, true, false, false}}) {
        CDravikDoc form;
        SetLineData(form.DataState, c.lineData);
        CDravikView view;
        view.SetDocument(&form);
        view.lineDataWindowShown = c.lineBefore;
        view.delimitedDataWindowShown = c.delimitedBefore;
        view.recordDisplay.OnViewDataWindow();
        EXPECT_EQ(view.lineDataWindowShown, c.lineAfter) << c.lineData << c.lineBefore << c.delimitedBefore;
        EXPECT_EQ(view.delimitedDataWindowShown, c.delimitedAfter) << c.lineData << c.lineBefore << c.delimitedBefore;
    }
}

TEST_F(ViewDataCommands, DataWindowReadsTheCurrentRecordAgain)
{
    // With both stores emptied, Bob's name can only come from reading the record again.
    frame_.m_ShownRecord.values.clear();
    frame_.m_DataState.cachedValues.clear();
    view_.recordDisplay.OnViewDataWindow();
    EXPECT_TRUE(view_.delimitedDataWindowShown);
    ASSERT_EQ(frame_.m_ShownRecord.values.size(), 2u);
    EXPECT_EQ(frame_.m_ShownRecord.values[0], u"Bob");
}

TEST_F(ViewDataCommands, DataWindowIsOfferedForFormsWithDataAndCheckedWhileShown)
{
    struct Case {
        const char16_t* fileName;
        bool xml;
        const char16_t* nameInForce;  // "NO DATA:" names put the form in no-data mode
        bool enabled;
    };
    // XML data counts as data even without a file name, while a "NO DATA:" name does not, although
    // it is not empty.
    for (const Case& c : {Case{u"people.csv", false, u"", true}, Case{u"", true, u"", true},
                          Case{u"", false, u"", false}, Case{u"NO DATA:5", false, u"NO DATA:5", false}}) {
        CDravikDoc form;
        form.DataState.dataFileName = c.fileName;
        SetXmlData(form.DataState, c.xml);
        form.Strings[6] = c.nameInForce;
        CDravikView view;
        view.SetDocument(&form);
        // None of these forms has line data, yet this flag alone gives the check mark, so either
        // window counts. Where the command is disabled the mark is dropped although the flag stays
        // set.
        view.lineDataWindowShown = true;
        CCmdUI state(ID_VIEW_DATA_WINDOW);
        state.DoUpdate(view, true);
        EXPECT_EQ(state.IsEnabled(), c.enabled) << platform::Utf16ToUtf8(c.fileName);
        EXPECT_EQ(state.GetCheck(), c.enabled ? 1 : 0) << platform::Utf16ToUtf8(c.fileName);
    }
    EXPECT_EQ(Update(ID_VIEW_DATA_WINDOW).GetCheck(), 0);
    view_.OnCmdMsg(ID_VIEW_DATA_WINDOW, 0, nullptr);
    EXPECT_EQ(Update(ID_VIEW_DATA_WINDOW).GetCheck(), 1);
}

TEST_F(ViewDataCommands, FieldNamesReplaceTheRecordInDataBoxesUntilSwitchedBack)
{
    ASSERT_EQ(Shown(), "Dear Bob");
    // Emptied so that the "2" expected below must be written by the command.
    window_.SetRibbonEditText(ID_DATA_POSITION, u"");
    view_.recordDisplay.OnViewFieldNames();
    EXPECT_TRUE(view_.fieldNamesShown);
    EXPECT_EQ(Shown(), "Dear $$NAME.");
    EXPECT_EQ(window_.GetRibbonEditText(ID_DATA_POSITION), u"2");
    EXPECT_EQ(window_.GetRibbonEditText(ID_LAST_DATA_RECORD), u"of 3");
    // A record step keeps the names shown.
    EXPECT_TRUE(DocumentRecord(doc_, frame_).Walk().Forward());
    EXPECT_EQ(Shown(), "Dear $$NAME.");
    view_.OnCmdMsg(ID_VIEW_DATA_SELECTIONS, 0, nullptr);
    EXPECT_FALSE(view_.fieldNamesShown);
    // The step taken while the names were shown did move the record, so switching back gives Cy
    // and not Bob.
    EXPECT_EQ(Shown(), "Dear Cy");
    view_.OnCmdMsg(ID_VIEW_FIELD_NAMES, 0, nullptr);
    EXPECT_EQ(Shown(), "Dear $$NAME.");
}

TEST_F(ViewDataCommands, OutputRunsMergeTheRecordWhileTheViewShowsFieldNames)
{
    view_.recordDisplay.OnViewFieldNames();
    ASSERT_EQ(Shown(), "Dear $$NAME.");
    frame_.m_DataState.outputRunActive = true;
    // The output flag makes this load merge the record although the view still shows names. The
    // merged runs are kept, so the text is still there after the flag is cleared.
    doc_.LoadCurrentDataRecord(false, true);
    frame_.m_DataState.outputRunActive = false;
    EXPECT_EQ(Shown(), "Dear Bob");
}

TEST_F(ViewDataCommands, FieldNamesAreOfferedWithDataAndNotWhileEditingInPlace)
{
    const CCmdUI plain = Update(ID_VIEW_FIELD_NAMES);
    EXPECT_TRUE(plain.IsEnabled());
    EXPECT_EQ(plain.GetCheck(), 0);
    view_.fieldNamesShown = true;
    EXPECT_EQ(Update(ID_VIEW_FIELD_NAMES).GetCheck(), 1);
    view_.editingInPlace = true;
    const CCmdUI editing = Update(ID_VIEW_FIELD_NAMES);
    EXPECT_FALSE(editing.IsEnabled());
    // The check mark goes as well, although fieldNamesShown is still true.
    EXPECT_EQ(editing.GetCheck(), 0);
    view_.editingInPlace = false;
    doc_.DataState.dataFileName.clear();
    EXPECT_FALSE(Update(ID_VIEW_FIELD_NAMES).IsEnabled());
}

TEST_F(ViewDataCommands, FieldNamesWithoutAFormOnlySwitch)
{
    CDravikView view;
    // The view has no document here, so the command may change only the view's own flag.
    view.recordDisplay.OnViewFieldNames();
    EXPECT_TRUE(view.fieldNamesShown);
    CCmdUI state(ID_VIEW_FIELD_NAMES);
    view.recordDisplay.OnUpdateViewFieldNames(state);
    EXPECT_FALSE(state.IsEnabled());
}

TEST_F(ViewDataCommands, InvalidatedAreasCoverBothRectanglesWithRoomForHandles)
{
    view_.MoveWindow(CRect(0, 0, 800, 600));
    const RECT box{100, 200, 300, 250};
    const RECT line{400, 90, 350, 90};  // a bare horizontal line, drawn right to left
    // At 100 % on a 96-dpi screen a dot is 0.32 pixel, the page 16 pixels in.
    view_.rendering.InvalidateRects(&box, nullptr);
    // The left edge is 100 * 0.32 + 16 = 48 and the bottom 250 * 0.32 + 16 = 96; each side then
    // gets 32 pixels more for the handles.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(48 - 32, 80 - 32, 112 + 32, 96 + 32));
    EXPECT_TRUE(view_.UpdateErases());
    // Update areas add up until validated, so the earlier one is cleared before the next call is
    // measured.
    view_.ValidateRect();
    view_.rendering.InvalidateRects(&box, &line);
    // The union of both: the line's left value 400 is its larger one and gives the right edge,
    // 144; its height 90 gives 44.8, rounded to 45, as the top.
    EXPECT_EQ(view_.GetUpdateRect(), CRect(48 - 32, 45 - 32, 144 + 32, 96 + 32));
    view_.ValidateRect();
    view_.rendering.InvalidateRects(&line, nullptr);
    // Two null rectangles mean the whole view, which takes in the line's area still pending.
    view_.rendering.InvalidateRects(nullptr, nullptr);
    EXPECT_EQ(view_.GetUpdateRect(), CRect(0, 0, 800, 600));
}

}  // namespace

TEST_F(ViewDataCommands, DataWindowShowsAndHidesThePaneOrTheDataViewOfTheFormsKind)
{
    // Only an increase is checked below, so the command may lay out the frame more than once.
    const int layouts = window_.m_LayoutRecalcCount;
    view_.recordDisplay.OnViewDataWindow();
    EXPECT_TRUE(window_.m_DataPane.visible);
    EXPECT_FALSE(window_.m_DataViewShown);
    EXPECT_GT(window_.m_LayoutRecalcCount, layouts);
    view_.recordDisplay.OnViewDataWindow();
    EXPECT_FALSE(window_.m_DataPane.visible);

    // Line data: the data view instead, and the pane stays hidden.
    SetLineData(doc_.DataState, true);
    view_.recordDisplay.OnViewDataWindow();
    EXPECT_TRUE(window_.m_DataViewShown);
    EXPECT_FALSE(window_.m_DataPane.visible);
    view_.recordDisplay.OnViewDataWindow();
    EXPECT_FALSE(window_.m_DataViewShown);
    SetLineData(doc_.DataState, false);

    // A form without a named data file shows no pane.
    doc_.DataState.dataFileName.clear();
    view_.recordDisplay.OnViewDataWindow();
    // The view's flag still switches on; only the pane depends on the file name.
    EXPECT_TRUE(view_.delimitedDataWindowShown);
    EXPECT_FALSE(window_.m_DataPane.visible);
    // The name is put back so that TearDown closes the file with the form's data state as it was
    // when opened.
    doc_.DataState.dataFileName = u"people.csv";
}
