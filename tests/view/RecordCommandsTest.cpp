/*
 * Drives the record commands of a design view over a single form and a file of five people, then
 * checks the record number, the merged text and the enabled states. SetUp opens the file, adds a
 * data box and rewinds, so every test starts on Ann, record 0. Commands are routed by id as from a
 * menu; a test that opens a dialog must register its script before sending the command. Record
 * numbers in the frame count from 0, those in the go-to dialog from 1.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ShownRuns.h"
#include "workspace/Workspace.h"
#include "model/DataFileState.h"
#include "data/RecordWalk.h"
#include "data/DataFixture.h"
#include "data/WalkProgress.h"
#include "dataui/CDataFindContents.h"
#include "dataui/CDataGoto.h"
#include "fonts/MeasuredFontFixture.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "model/TextRecordDefaults.h"
#include "view/CDravikView.h"
#include "view/ReplaceFonts.h"
#include "view/ViewCommandIds.h"

namespace {

// Takes the place of the progress display so that walks over the file need no window. Step gives
// the same answer for every count.
class SilentProgress : public WalkProgress {
public:
    bool Step(int) override { return false; }
    void StepBar() override {}
    void Restart() override {}
    void Finish(bool) override {}
};

// A form with one data box over a file of five people, shown in a design
// view; the commands go through the view's routing by id and the dialogs
// are answered by the test's script.
class RecordCommandsTest : public DataFixture {
protected:
    using G = CDataGoto;
    using F = CDataFindContents;

    void SetUp() override
    {
        // Eve has no city, which gives the search for an empty text its one match.
        Write("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\nCy,Oslo\nDee,Rome\nEve,\n");
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        // A new object is made for each request and its ownership passes to the caller.
        frame_.m_RecordWalk.makeProgress = [](const WalkProgressRequest&) {
            return std::make_unique<SilentProgress>();
        };
        form_.InitDefaults(&frame_, 1);
        GiveTheFormAFont();
        form_.DataState.dataFileName = u"people.csv";
        ASSERT_EQ(OpenDataFile(frame_.m_DataState, form_.DataState, true, true).result, 1);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, u"Dear $$NAME.");
        box->runs.Add(run);
        // The form's list owns the box; box_ only points to it and is valid as long as the box
        // stays in that list.
        box_ = form_.ListOf<CFormDataBox>().AddTail(std::move(box));
        view_.SetDocument(&form_);
        form_.SetFirstView(&view_);
        Run(ID_INSERT_DATAREWIND);
    }
    // One measured font in slots 0 and 1, for the boxes laid out after a merge.
    void GiveTheFormAFont() { GiveDocumentMeasuredFont(form_); }
    void TearDown() override
    {
        // Undoes the link made in SetUp while both objects are still alive.
        form_.SetFirstView(nullptr);
        CloseDataFile(frame_.m_DataState, form_.DataState);
    }

    void Run(UINT id) { ASSERT_TRUE(view_.RouteCommand(id)); }
    bool Enabled(UINT id)
    {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        return state.IsEnabled();
    }
    int Record() const { return frame_.m_DataRun.currentRecord; }
    std::string Shown() const
    {
        // The box keeps its template "Dear $$NAME." while the merged runs are fetched separately,
        // so this reads "Dear Ann" on the first record.
        const OCArray<text_data_record>& shown = ShownRuns(form_, *box_);
        return shown.GetSize() ? platform::Utf16ToUtf8(shown[0].text) : "";
    }

    // Answers the go-to dialog with `typed`; returns what its record box
    // then shows.
    CString GoTo(const CString& typed, int answer = IDOK)
    {
        CString shown;
        // The script captures locals by reference, which works because it runs within the command
        // sent below.
        ui_.OnDialog(G::IDD, [&](platform::DialogDriver& d) {
            d.Type(G::kRecordEdit, typed);
            // Read back after typing and before the click, to catch the number as the dialog has
            // corrected it.
            shown = d.Text(G::kRecordEdit);
            d.Click(answer);
        });
        Run(ID_DATA_GOTO);
        return shown;
    }

    platform::HeadlessUiHost ui_;
    // Refers to ui_ and must stay declared after it, since members are initialised in order of
    // declaration.
    platform::UiSession uiSession_{ui_};
    CDravikDoc form_;
    CDravikView view_;
    CFormDataBox* box_ = nullptr;
};

TEST_F(RecordCommandsTest, ForwardBackLastAndRewindMoveTheRecordAndTheBox)
{
    EXPECT_EQ(Shown(), "Dear Ann");
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(Record(), 1);
    EXPECT_EQ(Shown(), "Dear Bob");
    Run(ID_INSERT_DATAEND);
    EXPECT_EQ(Record(), 4);
    EXPECT_EQ(Shown(), "Dear Eve");
    // Tried on record 4, the last of the five.
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(Record(), 4) << "past the end nothing moves";
    Run(ID_INSERT_DATABACK);
    EXPECT_EQ(Shown(), "Dear Dee");
    Run(ID_INSERT_DATAREWIND);
    EXPECT_EQ(Record(), 0);
    EXPECT_EQ(Shown(), "Dear Ann");
    // The frame follows the view and the move is over.
    EXPECT_EQ(window_.m_CurrentDesignView, &view_);
    EXPECT_EQ(frame_.m_CurrentDocument, &form_);
    EXPECT_FALSE(frame_.m_RecordWalk.navigationActive);
    EXPECT_FALSE(frame_.m_RecordWalk.lastActive);
    EXPECT_TRUE(window_.m_DataPane.needsRedraw);
}

TEST_F(RecordCommandsTest, AskedForRewindAndAPendingRecordComeFirst)
{
    // Starting from the far end tells the two outcomes apart: without the rewind, forward would
    // stay on 4; with it, the walk goes to 0 and then 1.
    Run(ID_INSERT_DATAEND);
    frame_.m_RecordWalk.rewindRequested = true;
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(Record(), 1) << "rewound, then one forward";
    EXPECT_FALSE(frame_.m_RecordWalk.rewindRequested);
    frame_.m_RecordWalk.rewindRequested = true;
    Run(ID_INSERT_DATABACK);
    EXPECT_EQ(Record(), 0) << "back only rewinds";
    // The pending record is taken as the starting point and the step is added to it: 2, then 3.
    // Afterwards it is reset to -1, meaning none is waiting.
    frame_.m_RecordWalk.pendingRecord = 2;
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(Record(), 3);
    EXPECT_EQ(Shown(), "Dear Dee");
    EXPECT_EQ(frame_.m_RecordWalk.pendingRecord, -1);
}

TEST_F(RecordCommandsTest, CommandStatesFollowThePositionAndStayDuringAnOutputRun)
{
    // Expected state of each command on the first and on the last record; go-to and find do not
    // depend on the position.
    struct Case {
        UINT command;
        bool atFirst;
        bool atLast;
    };
    const Case cases[] = {
        {ID_INSERT_DATAREWIND, false, true},
        {ID_INSERT_DATABACK, false, true},
        {ID_INSERT_DATAFORWARD, true, false},
        {ID_INSERT_DATAEND, true, false},
        {ID_DATA_GOTO, true, true},
        {ID_DATA_FIND, true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Enabled(c.command), c.atFirst) << c.command;
    Run(ID_INSERT_DATAEND);
    for (const Case& c : cases)
        EXPECT_EQ(Enabled(c.command), c.atLast) << c.command;
    // The view is still on the last record, where the table has both of these commands greyed.
    // Finding them enabled shows that the handler ran but left the state untouched.
    frame_.OutputRunActive = true;
    for (const UINT id : {ID_INSERT_DATAFORWARD, ID_INSERT_DATAEND}) {
        CCmdUI state(id);
        state.DoUpdate(view_, true);
        EXPECT_TRUE(state.WasHandled());
        EXPECT_TRUE(state.IsEnabled()) << "left as it was: " << id;
    }
}

TEST_F(RecordCommandsTest, PlacementModeGreysLastButNotForwardOutsideAJob)
{
    view_.multiUpPlacementMode = true;
    EXPECT_FALSE(Enabled(ID_INSERT_DATAEND));
    EXPECT_TRUE(Enabled(ID_INSERT_DATAFORWARD));
    // Rewind is greyed on the first record in any case, so the test moves on before asking about
    // it.
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_TRUE(Enabled(ID_INSERT_DATAREWIND)) << "only a job's rewind waits for placement to end";
    view_.multiUpPlacementMode = false;
    EXPECT_TRUE(Enabled(ID_INSERT_DATAEND));
}

TEST_F(RecordCommandsTest, GoToTakesTheNumberTypedCountedFromOne)
{
    CString count;
    CString start;
    ui_.OnDialog(G::IDD, [&](platform::DialogDriver& d) {
        count = d.Text(G::kCountEdit);
        start = d.Text(G::kRecordEdit);
        // Typing 3 leads to record 2, as the frame counts from 0.
        d.Type(G::kRecordEdit, u"3").Click(IDOK);
    });
    Run(ID_DATA_GOTO);
    EXPECT_EQ(count, u"5") << "the whole file was indexed first: no '+'";
    EXPECT_EQ(start, u"1");
    EXPECT_EQ(Record(), 2);
    EXPECT_EQ(Shown(), "Dear Cy");
    EXPECT_FALSE(frame_.m_RecordWalk.goToActive);

    struct Case {
        const char16_t* typed;
        const char16_t* shown;
        int record;
    };
    // The order matters at the end: the last case leaves the view on record 1, which the cancel
    // check below relies on.
    const Case cases[] = {
        {u"0", u"1", 0},    // 0 and below become the first record
        {u"-4", u"1", 0},
        {u"x", u"1", 0},
        {u"9", u"5", 4},    // the count is final: the last record at most
        {u"2", u"2", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GoTo(c.typed), c.shown) << platform::Utf16ToUtf8(c.typed);
        EXPECT_EQ(Record(), c.record) << platform::Utf16ToUtf8(c.typed);
    }
    GoTo(u"4", IDCANCEL);
    EXPECT_EQ(Record(), 1) << "cancel goes nowhere";
}

TEST_F(RecordCommandsTest, GoToRecordBeyondAFullyIndexedFileDoesNothing)
{
    CDravikDoc* doc = &form_;
    // Called directly, the function takes numbers from 0, so 3 is Dee and 5 is one past the last
    // record. Too high a number is refused and the position kept, while a negative one is taken as
    // 0.
    EXPECT_TRUE(view_.recordDisplay.GoToRecord(doc, window_, 3));
    EXPECT_EQ(Record(), 3);
    EXPECT_FALSE(view_.recordDisplay.GoToRecord(doc, window_, 5));
    EXPECT_EQ(Record(), 3);
    EXPECT_EQ(Shown(), "Dear Dee");
    EXPECT_TRUE(view_.recordDisplay.GoToRecord(doc, window_, -2));
    EXPECT_EQ(Record(), 0);
    // With a single form, the document pointer handed to the calls must still be the same.
    EXPECT_EQ(doc, &form_);
}

TEST_F(RecordCommandsTest, FindWithTwoPairsAndMatchAnyStopsWhereEitherHolds)
{
    ui_.OnDialog(F::IDD, [](platform::DialogDriver& d) {
        EXPECT_FALSE(d.IsEnabled(IDOK)) << "no field chosen yet";
        // Typed in capitals on purpose: "Rome" matches only because ignoring case is ticked
        // further down.
        d.Select(F::kNameLists[0], u"CITY").Type(F::kContentEdits[0], u"ROME");
        d.Check(F::kUseBoxes[1]).Select(F::kNameLists[1], u"NAME").Type(F::kContentEdits[1], u"Cy");
        d.Check(F::kIgnoreCaseBox).Check(F::kMatchAnyBox);
        EXPECT_EQ(d.Text(F::kUseBoxes[1]), u"or");
        d.Click(IDOK);
    });
    Run(ID_DATA_FIND);
    EXPECT_EQ(Record(), 1) << "Bob lives in Rome";
    // The pairs are stored as they were typed, in two lists that run in parallel: name 0 belongs
    // to text 0.
    EXPECT_EQ(view_.recordDisplay.lastFindNames, (CStringArray{u"CITY", u"NAME"}));
    EXPECT_EQ(view_.recordDisplay.lastFindTexts, (CStringArray{u"ROME", u"Cy"}));
    EXPECT_TRUE(GetWorkspace()->m_Preferences.FindIgnoreCase);
    EXPECT_TRUE(GetWorkspace()->m_Preferences.FindMatchAny);

    // The dialog comes back with the last search; the next match is Cy.
    ui_.OnDialog(F::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Text(F::kNameLists[1]), u"NAME");
        EXPECT_EQ(d.Text(F::kContentEdits[1]), u"Cy");
        EXPECT_TRUE(d.IsEnabled(F::kUseBoxes[1]));
        EXPECT_TRUE(d.IsEnabled(F::kUseBoxes[2]));
        d.Click(IDOK);
    });
    // The search resumes after the current record. Bob still matches on record 1, so starting
    // there would find him again; Cy on record 2 matches by name, although his city is Oslo.
    Run(ID_DATA_FIND);
    EXPECT_EQ(Record(), 2);
    EXPECT_EQ(Shown(), "Dear Cy");
    EXPECT_FALSE(frame_.m_DataState.outputRunActive);
}

TEST_F(RecordCommandsTest, FindOfAnEmptyTextStopsWhereTheFieldIsEmpty)
{
    ui_.OnDialog(F::IDD, [](platform::DialogDriver& d) {
        // The content box is left empty, which asks for records whose CITY is empty and does not
        // make the pair invalid.
        d.Select(F::kNameLists[0], u"CITY");
        // Ticked but left unnamed: dropped from the search.
        d.Check(F::kUseBoxes[1]).Type(F::kContentEdits[1], u"Bob");
        d.Click(IDOK);
    });
    Run(ID_DATA_FIND);
    EXPECT_EQ(Record(), 4);
    EXPECT_EQ(Shown(), "Dear Eve");
    // A pair without a name is not remembered either.
    EXPECT_EQ(view_.recordDisplay.lastFindNames, (CStringArray{u"CITY"}));
}

TEST_F(RecordCommandsTest, AfterAnAbortingJobActionNothingMoves)
{
    // Two steps lead to Cy in the middle of the file, where each of the four commands would
    // otherwise have somewhere to go.
    Run(ID_INSERT_DATAFORWARD);
    Run(ID_INSERT_DATAFORWARD);
    frame_.m_RecordWalk.pages.jobAborted = true;
    for (const UINT id : {ID_INSERT_DATAREWIND, ID_INSERT_DATABACK, ID_INSERT_DATAFORWARD, ID_INSERT_DATAEND}) {
        // Run also requires that the command is accepted, so a refused move still counts as
        // handled.
        Run(id);
        EXPECT_EQ(Record(), 2) << id;
    }
    GoTo(u"5");
    EXPECT_EQ(Record(), 2);
    ui_.OnDialog(F::IDD, [](platform::DialogDriver& d) {
        d.Select(F::kNameLists[0], u"NAME").Type(F::kContentEdits[0], u"Eve").Click(IDOK);
    });
    Run(ID_DATA_FIND);
    EXPECT_EQ(Record(), 2);
    EXPECT_EQ(Shown(), "Dear Cy");
}

// A font exchanged in a data box stays when the box shows the next record:
// the template it is merged from takes the font too.
TEST_F(RecordCommandsTest, AFontReplacedInADataBoxStaysForTheNextRecord)
{
    // Slot 2 gets a copy of the same font, so the replacement changes the number in the runs and
    // not their measurements.
    form_.FontTable.fontSlots[2] = form_.FontTable.fontSlots[1];
    form_.FontTable.fontCount = 2;
    unsigned counter = 0;
    ASSERT_TRUE(ReplaceFontInDocument(&view_, form_, 1, 2, counter));
    EXPECT_EQ(Shown(), "Dear Ann");
    // The merged runs on display change at once, without a move to another record.
    EXPECT_EQ(ShownRuns(form_, *box_)[0].fontNumber, 2);
    Run(ID_INSERT_DATAFORWARD);
    EXPECT_EQ(Shown(), "Dear Bob");
    // This text was merged anew for Bob, so the number can only have come from the template.
    EXPECT_EQ(ShownRuns(form_, *box_)[0].fontNumber, 2);
}

}  // namespace
