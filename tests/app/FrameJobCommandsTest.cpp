/*
 * Checks the frame commands that act on a form's job: crop marks, background forms, closing, the
 * data view and pane, job deletion, tab switches and view options. The fixture starts the
 * application, opens a form and attaches a job that the fixture itself owns, so a command's effect
 * is read back from that job and from the document's modified flag. Answers to dialogs and message
 * boxes are queued on the host before the command that opens them. Steps inside a test build on
 * the state the earlier steps left.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/FormWindows.h"
#include "app/FrameCommandIds.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ui/CCropMarks.h"

namespace {

class FrameJobCommands : public AppFixture {
protected:
    // A form of a job in a project, in a tab of the started program.
    CDravikDoc& Form(const char16_t* path = u"/forms/Front.dtd")
    {
        // EXPECT_TRUE is used because the ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(StartApp());
        CMainFrame& frame = Frame();
        frame.m_Workspace.m_Preferences.OptionWords[2] &= ~Preferences_record::kShowStartupScreen;
        // The mask keeps the low 28 bits and clears the top four: 0xA0000005 becomes 0x00000005.
        frame.m_Workspace.m_Preferences.OptionWords[0] &= 0x0FFFFFFFu;  // form unit inches
        frame.m_Workspace.m_ProjectOpen = true;
        CDravikDoc* document = frame.CreateNewFormDocument();
        document->DocumentPath = path;
        document->Job = &job_;
        // Cleared last, so that a later IsModified() tells only of the command under test and not
        // of this setup.
        document->SetModifiedFlag(false);
        return *document;
    }
    // Usable only after StartApp() has made the main frame, since the pointer is not checked here.
    CMainFrame& Frame() { return *app_.MainFrame(); }
    // The forms hold plain pointers to job_, which dies with this fixture, so every window still
    // open has its pointer cleared first. The frame may be absent, hence the check.
    ~FrameJobCommands() override
    {
        if (app_.MainFrame())
            for (const auto& window : app_.MainFrame()->m_FormWindows)
                window->document->Job = nullptr;
    }

    CVplJob job_;
};

TEST_F(FrameJobCommands, CropMarkCountsSwitchMarksOnOrOff)
{
    CDravikDoc& document = Form();
    JobCropMarks& marks = job_.options.cropMarks;
    // The dialog opens with the marks off and both counts 0; choosing two
    // counts switches them on, with the thickness code of the index.
    host_.OnDialog(CCropMarks::IDD, [](platform::DialogDriver& d) {
        EXPECT_EQ(d.Dialog().IsDlgButtonChecked(CCropMarks::kOff), 1u);
        // Thickness is picked by list position and stored as a code: position 1 becomes 4. The
        // counts are stored as chosen, 3 and 2.
        d.Select(CCropMarks::kHorizontalCount, 3).Select(CCropMarks::kVerticalCount, 2).Select(CCropMarks::kThickness, 1);
        d.Click(IDOK);
    });
    Frame().OnEditCropMarks();
    EXPECT_EQ(host_.PendingSteps(), 0u);
    EXPECT_TRUE(marks.on);
    EXPECT_EQ(marks.horizontal, 3);
    EXPECT_EQ(marks.vertical, 2);
    EXPECT_EQ(marks.thickness, 4);
    EXPECT_TRUE(document.IsModified());
    EXPECT_TRUE(host_.MessageBoxes().empty());

    // One count alone: the message, and the marks go off.
    host_.OnDialog(CCropMarks::IDD, [](platform::DialogDriver& d) {
        // Horizontal is still 3 from the first round, so setting vertical to 0 leaves exactly one
        // count.
        d.Select(CCropMarks::kVerticalCount, 0).Click(IDOK);
    });
    host_.AnswerMessageBox(IDOK);
    Frame().OnEditCropMarks();
    EXPECT_FALSE(marks.on);
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Horizontal or Vertical lines must be defined to enable Crop-Marks");

    // Both counts 0 while on: off without a message.
    marks.on = true;
    marks.vertical = 2;
    host_.OnDialog(CCropMarks::IDD, [](platform::DialogDriver& d) { d.Check(CCropMarks::kOff).Click(IDOK); });
    Frame().OnEditCropMarks();
    EXPECT_FALSE(marks.on);
    // Still the one message from the step before, so switching off raised none.
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);

    // Cancel changes nothing.
    document.SetModifiedFlag(false);
    host_.OnDialog(CCropMarks::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    Frame().OnEditCropMarks();
    EXPECT_FALSE(marks.on);
    EXPECT_FALSE(document.IsModified());
}

TEST_F(FrameJobCommands, CropMarksSetAsDefaultAreWrittenAtOnce)
{
    Form();
    job_.options.cropMarks.on = true;
    job_.options.cropMarks.horizontal = 4;
    job_.options.cropMarks.vertical = 4;
    job_.options.cropMarks.thickness = 8;
    // Only the colour is chosen in the dialog. The 4 and 8 found in the settings afterwards are
    // the job's own values, which shows that the default is written from the whole set and not
    // just from what was changed.
    host_.OnDialog(CCropMarks::IDD, [](platform::DialogDriver& d) {
        d.Select(CCropMarks::kColour, u"red").Check(CCropMarks::kSetAsDefault).Click(IDOK);
    });
    Frame().OnEditCropMarks();
    EXPECT_EQ(job_.options.cropMarks.colour, u"red");
    EXPECT_EQ(GetInt(u"CropMarkHor"), 4);
    EXPECT_EQ(GetInt(u"CropMarkLineThick"), 8);
    EXPECT_EQ(app_.Profile().GetProfileString(g_SettingsSection, u"CropMarkColor", u""), u"red");
}

TEST_F(FrameJobCommands, RemoveCropMarksAsksFirst)
{
    CDravikDoc& document = Form();
    JobCropMarks& marks = job_.options.cropMarks;
    marks.on = true;
    // The refusal is tried first, while the marks are on, so the same command can then be seen to
    // work once the answer is yes.
    host_.AnswerMessageBox(IDNO);
    Frame().OnRemoveCropMarks();
    EXPECT_TRUE(marks.on);
    EXPECT_FALSE(document.IsModified());
    host_.AnswerMessageBox(IDYES);
    Frame().OnRemoveCropMarks();
    EXPECT_FALSE(marks.on);
    // Removal does more than clear the on flag: it also leaves these two set.
    EXPECT_TRUE(marks.third && marks.hideTopMarks);
    EXPECT_TRUE(document.IsModified());
}

TEST_F(FrameJobCommands, EditCropMarksNeedsAJobWithUps)
{
    Form();
    EXPECT_TRUE(Frame().UpdateCommand(ID_EDIT_CROP_MARKS).IsEnabled());
    // Zero rows leave the grid without ups, which disables the command. Custom ups of 2 and 1
    // count as well and bring it back, with rows still 0. An open project is needed on top of
    // that, as the last check shows.
    job_.rows = 0;
    EXPECT_FALSE(Frame().UpdateCommand(ID_EDIT_CROP_MARKS).IsEnabled());
    job_.customUps[0] = 2;
    job_.customUps[1] = 1;
    EXPECT_TRUE(Frame().UpdateCommand(ID_EDIT_CROP_MARKS).IsEnabled());
    Frame().m_Workspace.m_ProjectOpen = false;
    EXPECT_FALSE(Frame().UpdateCommand(ID_EDIT_CROP_MARKS).IsEnabled());
}

TEST_F(FrameJobCommands, TheRibbonSetsTheFormsBackgroundOnItsSide)
{
    CDravikDoc& document = Form();
    job_.formRecords.push_back(std::make_shared<_form_record>());
    // The record's name differs from the form's path "/forms/Front.dtd" in folder and case, yet
    // the commands below still reach it.
    job_.formRecords.back()->name = u"front.dtd";
    job_.formRecords.back()->secondName = u"<None>";
    _form_record& record = *job_.formRecords.back();
    job_.duplex = kJobDuplex;

    // An empty box against "<None>" is no change.
    Frame().SetBackgroundForm(ID_FRONT_BACKGROUND_FORM);
    EXPECT_FALSE(document.IsModified());
    // SetBackgroundForm gets only the command id and takes the name from that ribbon box, so the
    // box has to be filled first.
    Frame().SelectRibbonComboText(ID_FRONT_BACKGROUND_FORM, u"Under.dtd", true);
    Frame().SetBackgroundForm(ID_FRONT_BACKGROUND_FORM);
    EXPECT_EQ(record.secondName, u"Under.dtd");
    EXPECT_TRUE(document.IsModified());
    // The same name in other letters changes nothing.
    document.SetModifiedFlag(false);
    // The box still says "Under.dtd", so now only the case differs between box and record.
    record.secondName = u"UNDER.DTD";
    Frame().SetBackgroundForm(ID_FRONT_BACKGROUND_FORM);
    EXPECT_FALSE(document.IsModified());

    // The first form of a duplex job is a front side: only the front command.
    EXPECT_TRUE(Frame().UpdateCommand(ID_FRONT_BACKGROUND_FORM).IsEnabled());
    EXPECT_FALSE(Frame().UpdateCommand(ID_BACK_BACKGROUND_FORM).IsEnabled());
    Frame().m_Workspace.m_ProjectOpen = false;
    EXPECT_FALSE(Frame().UpdateCommand(ID_FRONT_BACKGROUND_FORM).IsEnabled());
}

TEST_F(FrameJobCommands, CloseNeedsOneTabOrAProjectWithItsPdf)
{
    CDravikDoc& document = Form();
    EXPECT_TRUE(Frame().UpdateCommand(ID_FILE_CLOSE).IsEnabled());
    // With a second tab open, Close is off even though the project is open. It comes back once
    // LastPDFPath is filled, with both tabs still there.
    Frame().CreateNewFormDocument()->Job = &job_;
    EXPECT_FALSE(Frame().UpdateCommand(ID_FILE_CLOSE).IsEnabled());
    Frame().m_Workspace.LastPDFPath = u"/out/Front.pdf";
    EXPECT_TRUE(Frame().UpdateCommand(ID_FILE_CLOSE).IsEnabled());
    (void)document;
}

TEST_F(FrameJobCommands, DataViewShowsOnceAndLaysOutEachTime)
{
    CDravikDoc& document = Form();
    CMainFrame& frame = Frame();
    // A baseline, so layouts made while starting and opening the form stay out of the counts
    // below.
    const int layouts = frame.m_LayoutRecalcCount;
    frame.UpdateDataView(&document, 0);
    frame.UpdateDataView(&document, 0);
    EXPECT_TRUE(frame.m_DataViewShown);
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts + 2);
    // Mode 3 meets a shown view and hides it; mode 4 then leaves it hidden.
    frame.UpdateDataView(&document, 3);
    EXPECT_FALSE(frame.m_DataViewShown);
    frame.UpdateDataView(&document, 4);
    EXPECT_FALSE(frame.m_DataViewShown);
    // Without a view nothing is shown and nothing laid out.
    CDravikDoc alone;
    frame.UpdateDataView(&document, 1);
    // Mode 0 showed the view at the start of the test, so the flag staying false here means that
    // the document without a view was ignored.
    frame.UpdateDataView(&alone, 0);
    EXPECT_FALSE(frame.m_DataViewShown);
    // Five calls had a view, with modes 0, 0, 3, 4 and 1, and each laid out once; the call for the
    // other document adds nothing.
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts + 5);
}

TEST_F(FrameJobCommands, ANoDataFormNeverShowsTheDataPane)
{
    CDravikDoc& document = Form();
    CMainFrame& frame = Frame();
    document.NoDataRecordCount = 25;  // no data file: the form runs 25 records without data
    // Guards the premise: without no-data mode the checks below would say nothing about such
    // forms.
    ASSERT_TRUE(document.IsNoDataMode());
    const int layouts = frame.m_LayoutRecalcCount;
    frame.m_DataPane.visible = false;
    for (const int mode : {0, 3}) {  // 3 on a hidden pane is 0
        frame.UpdateDataPane(&document, mode);
        EXPECT_FALSE(frame.m_DataPane.visible) << mode;
        // The data window takes the document even though the pane stays hidden.
        EXPECT_EQ(frame.m_DataWnd.m_document, &document) << mode;
    }
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts);  // hidden, nothing laid out
    frame.m_DataPane.visible = true;
    frame.UpdateDataPane(&document, 4);  // the view holds no data
    EXPECT_FALSE(frame.m_DataPane.visible);
    frame.UpdateDataPane(&document, 1);
    EXPECT_EQ(frame.m_DataWnd.m_document, nullptr);
    // Modes 4 and 1 account for one layout each; the two calls on the hidden pane added none.
    EXPECT_EQ(frame.m_LayoutRecalcCount, layouts + 2);
}

TEST_F(FrameJobCommands, DeletingTheJobLeavesNoReferenceToIt)
{
    CDravikDoc& document = Form();
    CMainFrame& frame = Frame();
    Workspace& workspace = frame.m_Workspace;
    // The list owns the job. The two forms, m_VplJob and the job window only point to it, so the
    // deletion has to clear each of them or they would dangle.
    workspace.m_AllJobs.push_back(std::make_shared<CVplJob>());
    CVplJob* job = workspace.m_AllJobs.back().get();
    CDravikDoc& second = *frame.CreateNewFormDocument();
    document.Job = job;
    second.Job = job;
    workspace.m_VplJob = job;
    workspace.m_OwnsVplJob = true;
    workspace.m_JobWindow.job = job;
    const size_t jobs = workspace.m_AllJobs.size();
    // DeleteVplJob sets the caller's pointer to null, which is why a separate variable is passed
    // and can be passed again as the null case.
    CVplJob* pointer = job;
    frame.DeleteVplJob(pointer);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_EQ(document.Job, nullptr);
    EXPECT_EQ(second.Job, nullptr);
    EXPECT_EQ(workspace.m_VplJob, nullptr);
    EXPECT_EQ(workspace.m_JobWindow.job, nullptr);
    EXPECT_EQ(workspace.m_AllJobs.size(), jobs - 1);
    frame.DeleteVplJob(pointer);  // nothing to delete
    EXPECT_EQ(workspace.m_AllJobs.size(), jobs - 1);

    // Closing the program deletes through the frame's own pointer, which the
    // deletion itself clears.
    workspace.m_AllJobs.push_back(std::make_shared<CVplJob>());
    workspace.m_VplJob = workspace.m_AllJobs.back().get();
    document.Job = workspace.m_VplJob;
    workspace.m_JobWindow.job = workspace.m_VplJob;
    // A page of the job held as a record only lets it go too.
    OrvexDoc_struct* page = workspace.AllocateOrvexDoc();
    workspace.RegisterRecordPath(page, u"PAGE.dtd");
    page->Job = workspace.m_VplJob;
    // Argument and member are one variable here. Once m_VplJob is cleared the argument is null
    // too, so code that still compared against it would miss the page, the form or the job window.
    frame.DeleteVplJob(workspace.m_VplJob);
    EXPECT_EQ(page->Job, nullptr);
    EXPECT_EQ(workspace.m_VplJob, nullptr);
    EXPECT_EQ(document.Job, nullptr);
    EXPECT_EQ(workspace.m_JobWindow.job, nullptr);
    EXPECT_EQ(workspace.m_AllJobs.size(), jobs - 1);
}

TEST_F(FrameJobCommands, ATabSwitchCarriesTheViewsDisplay)
{
    CDravikDoc& first = Form();
    CMainFrame& frame = Frame();
    frame.CreateNewFormDocument()->Job = &job_;
    // Windows stand in opening order: index 1 is the second form, now in front, and index 0 the
    // first one.
    auto& shown = static_cast<CDravikView&>(*frame.m_FormWindows[1]->view);
    auto& next = static_cast<CDravikView&>(*frame.m_FormWindows[0]->view);
    shown.zoomFactor = 2.0;
    shown.scrollPosition = {40, 60};
    shown.rendering.cropMarksShown = false;
    CDravikDoc* activated = nullptr;
    ASSERT_TRUE(frame.ActivateDocumentTab(&activated, 0, true));
    EXPECT_EQ(activated, &first);
    EXPECT_EQ(next.zoomFactor, 2.0);
    EXPECT_EQ(next.scrollPosition.y, 60);
    EXPECT_FALSE(next.rendering.cropMarksShown);
    EXPECT_EQ(frame.m_CurrentDesignView, &next);
    // Without carrying, the display stays the view's own.
    next.zoomFactor = 0.5;
    ASSERT_TRUE(frame.ActivateDocumentTab(&activated, 1, false));
    EXPECT_EQ(shown.zoomFactor, 2.0);
    // Only two tabs exist, so index 5 is refused.
    EXPECT_FALSE(frame.ActivateDocumentTab(&activated, 5, true));
}

TEST_F(FrameJobCommands, ViewOptionsShowTheirPreferenceAndPaperCutsNeedUps)
{
    Form();
    CMainFrame& frame = Frame();
    Preferences_record& prefs = frame.m_Workspace.m_Preferences;
    prefs.OptionWords[0] |= Preferences_record::kShowGrid;
    prefs.OptionWords[0] &= ~Preferences_record::kShowZeroLines;
    prefs.OptionWords[2] |= Preferences_record::kShowFifthColourMagenta;
    EXPECT_EQ(frame.UpdateCommand(ID_SHOW_MAGENTA).GetCheck(), 1);

    EXPECT_FALSE(frame.UpdateCommand(ID_SHOW_PAPER_CUTS).IsEnabled());
    job_.multiUp = true;
    job_.rows = 2;
    job_.columns = 3;
    EXPECT_TRUE(frame.UpdateCommand(ID_SHOW_PAPER_CUTS).IsEnabled());
    // A job without a cutter template shows no cuts, and says why.
    host_.AnswerMessageBox(IDOK);
    // Counted before the command, so the check below sees only the message it adds.
    const size_t boxes = host_.MessageBoxes().size();
    frame.OnViewPaperCuts();
    EXPECT_TRUE(host_.Dialogs().empty());
    ASSERT_EQ(host_.MessageBoxes().size(), boxes + 1);
    EXPECT_NE(host_.MessageBoxes().back().request.text.find(u"no cut lists"), CString::npos);

    // Without a view: the grid needs one; the margins are always offered.
    frame.m_Workspace.m_ProjectOpen = false;
    ASSERT_TRUE(frame.CloseFormWindow(frame.m_FormWindows[0]->document.get()));
    // The margins row works out its check mark from bit 10, because this test does not set that
    // bit; the other rows have fixed answers.
    const struct {
        UINT id;
        bool enabled;
        int check;
    } rows[] = {
        {ID_SHOW_GRID, false, 1},
        {ID_SHOW_INVISIBLE_LINES, true, 0},
        {ID_SHOW_MAGENTA, true, 1},
        {ID_SHOW_MARGINS, true, (prefs.OptionWords[0] & (1u << 10)) ? 1 : 0},
    };
    for (const auto& row : rows) {
        const CCmdUI state = frame.UpdateCommand(row.id);
        EXPECT_EQ(state.IsEnabled(), row.enabled) << row.id;
        EXPECT_EQ(state.GetCheck(), row.check) << row.id;
    }
}

}  // namespace
