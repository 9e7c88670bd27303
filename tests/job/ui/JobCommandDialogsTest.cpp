/*
 * Drives the commands that make and change a job, with HeadlessUiHost answering their dialogs from
 * scripts, and checks the job, the document, the window and the files on disk afterwards. The
 * first tests turn project settings or an ImportTemplateStructure into a job, and several write
 * that job to a file and read it into a fresh CVplJob to compare. The later ones run
 * OnMultiUpSettings on a two-form job and check confirmed, cancelled and previewed changes.
 * Scripts and message box answers are queued before the command runs, because it goes through its
 * dialogs within the one call.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../JobWindowFixture.h"
#include "model/PaperSizes.h"
#include "model/ProjectFolders.h"
#include "dataui/CDefineDataRepeat.h"
#include "files/DesignFileIo.h"
#include "files/ui/CNameJob.h"
#include "job/ImportTemplateStructure.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "files/AddNewForm.h"
#include "files/TemplateBackSide.h"
#include "files/TemplateNewJob.h"
#include "job/UpdateAllFormsInJob.h"
#include "job/ui/MultiUpSettingsCommand.h"
#include "job/ui/NewProjectCommand.h"
#include "job/ui/TemplateFinishing.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Utf.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "wizard/CIdentifyProject.h"
#include "workspace/SettingsSection.h"
#include "workspace/WindowRequests.h"

namespace {

// The job window's fixture with dialogs answered by a script.
class JobCommandDialogs : public JobWindowFixture {
protected:
    CString FormsFolder() { return GetFormsFolder(*document, false); }

    // Keeps the forms in job order, so one comparison of the result checks which forms there are
    // and how they are sorted. UTF-8 lets the expected lists be plain string literals.
    static std::vector<std::string> Names(const std::vector<_form_record>& forms)
    {
        std::vector<std::string> names;
        for (const _form_record& form : forms)
            names.push_back(platform::Utf16ToUtf8(form.name));
        return names;
    }

    // Writes the job to Saved.hvj in the Forms folder and reads it into a new CVplJob, so what the
    // caller checks has come through the file and not from the job in memory. The checks are
    // EXPECT because gtest's ASSERT cannot be used in a function that returns a value; the result
    // is therefore never null, even when reading failed.
    std::unique_ptr<CVplJob> SavedAndReadBack(const CVplJob& made)
    {
        const CString path = FormsFolder() + u"Saved.hvj";
        std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
        EXPECT_TRUE(made.WriteJobFile(document.get(), path));
        auto read = std::make_unique<CVplJob>();
        EXPECT_TRUE(read->ReadJobFile(document.get(), path, CVplJob::kReadQuiet));
        return read;
    }

    // A 3 x 4 postcard sheet on US letter without data, with bleed and cut
    // marks, printed duplex.
    static ImportTemplateStructure Postcards()
    {
        // Lengths are in thousandths of a dot at 300 dots to the inch: 3300000 is 3300 dots or 11
        // inches, 2550000 is 8.5 inches, and the bleed of 12500 is 12.5 dots. The tests change
        // single fields of this template, so a changed value here moves the numbers they expect.
        ImportTemplateStructure t;
        t.type = kTemplateVoruVod;
        t.wizardJobName = u"Postcards";
        t.multiUpMode = kMultiUpRows;
        t.upRows = 3;
        t.upColumns = 4;
        t.dataRepeat = 1;
        t.hasPaperSize = 1;
        t.paperOrientation = 0;
        t.paperWidth = 3300000;
        t.paperHeight = 2550000;
        t.hasBleed = 1;
        t.bleed = 12500;
        t.hasCropMarks = 1;
        t.duplexMode = 1;
        // The 400000 stands behind a zero on purpose: code that skipped zeros instead of stopping
        // at the first one would carry it into the job's cutter list.
        t.creases = {100000, 200000, 0, 400000, 0, 0};
        return t;
    }

    platform::HeadlessUiHost ui_;
    // Built from a reference to ui_, so it has to be declared after it; members are destroyed in
    // reverse order, and the session goes before its host.
    platform::UiSession uiSession_{ui_};
};

// Follows one project through three commands: the settings dialog makes Cards.dtd and the job's
// first form, a second form is added, and a new paper size goes to both. The job is then saved and
// read again, and must have the same job sets, form names and second names as before.
TEST_F(JobCommandDialogs, NewProjectFromTheSettingsDialogThenAddFormAndPaperForAllFormsReopens)
{
    document->Job = &job;
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    ui_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) {
        d.Type(CIdentifyProject::kName, u"Cards").Type(CIdentifyProject::kWidth, u"11");
        d.Type(CIdentifyProject::kHeight, u"8.5").Click(IDOK);
    });
    // An ASSERT, because the steps below need the job set and the form that the confirmed dialog
    // has made.
    ASSERT_TRUE(AskNewProjectSettings(frame_, *document, false));
    EXPECT_TRUE(ui_.Failures().empty());
    EXPECT_EQ(frame_.m_ProjectName, u"Cards");
    EXPECT_TRUE(std::filesystem::exists(platform::Utf16ToUtf8(FormsFolder() + u"Cards.dtd")));

    window.job = &job;
    window.BuildJobTreeForJob(job);
    AddFormToJobWindow(window, u"Insert.dtd");
    ASSERT_EQ(Names(job.jobSets[0].forms), (std::vector<std::string>{"Cards.dtd", "Insert.dtd"}));
    // Starts from the document's own page setup, so the size is the one thing that differs. At 300
    // dots to the inch, 3508 x 2480 dots is A4 in landscape: 297 mm / 25.4 x 300 gives 3508.
    MultiUpSettings_record a4 = document->PageSetup;
    a4.pageWidthDots = 3508;
    a4.pageHeightDots = 2480;
    UpdatePaperSizeInAllFormsInJob(window, a4);
    // The update over the forms must not leave the window in its quiet or all-forms state, or
    // later commands in the same window would run in it too.
    EXPECT_FALSE(window.quiet);
    EXPECT_FALSE(window.allForms);

    const auto read = SavedAndReadBack(job);
    // The sizes are compared with ASSERT before the first job set of the read job is indexed.
    ASSERT_EQ(read->jobSets.size(), job.jobSets.size());
    EXPECT_EQ(Names(read->jobSets[0].forms), Names(job.jobSets[0].forms));
    for (size_t i = 0; i < job.jobSets[0].forms.size(); ++i)
        EXPECT_EQ(read->jobSets[0].forms[i].secondName, job.jobSets[0].forms[i].secondName);
}

TEST_F(JobCommandDialogs, CancelledSettingsDialogMakesNoProject)
{
    document->Job = &job;
    const CString path = document->DocumentPath;
    ui_.OnDialog(CIdentifyProject::IDD, [](platform::DialogDriver& d) { d.Click(IDCANCEL); });
    EXPECT_FALSE(AskNewProjectSettings(frame_, *document, false));
    EXPECT_EQ(document->DocumentPath, path);
    // Either no job set was made or the first one has no forms; the order of the two tests keeps
    // jobSets[0] from being read on an empty list.
    EXPECT_TRUE(job.jobSets.empty() || job.jobSets[0].forms.empty());
}

// Takes the postcard template all the way to a finished job. The 3 x 4 sheet gives 12 records
// without data, the bleed becomes the page margins, and the duplex setting adds a second form
// whose design is written to disk. The job file must then bring back the forms, the rows and
// columns, the duplex mode and the count of 12.
TEST_F(JobCommandDialogs, TemplateJobWithoutDataTakesTheSheetAndReopens)
{
    ImportTemplateStructure t = Postcards();
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    // The front form takes its name from this path, and the back adds "_back" before the
    // extension: Postcards.dtd and Postcards_back.dtd.
    document->DocumentPath = FormsFolder() + u"Postcards.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    CVplJob* made = document->Job;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, u"Postcards");
    // One record per copy on the sheet.
    EXPECT_EQ(document->NoDataRecordCount, 12);
    EXPECT_EQ(made->noDataCount, 12);
    EXPECT_TRUE(made->multiUp);
    EXPECT_EQ(made->sheet.multiUp.rows, 3);
    EXPECT_EQ(made->sheet.multiUp.columns, 4);
    // A bleed of 12.5 dots: the margins in hundredths.
    EXPECT_EQ(document->PageSetup.margins[0], 1250);
    EXPECT_TRUE(document->PageSetup.options & MultiUpSettings_record::kMarginHundredths);
    EXPECT_EQ(GetPaperSizeCode(made->pageSetup, false), 0);
    EXPECT_EQ(made->duplex, kJobDuplex);
    EXPECT_TRUE(made->options.cropMarks.on);
    // Cutter values end at the first zero.
    EXPECT_EQ(made->options.cutterLists[0], (std::vector<int32_t>{100000, 200000}));
    // Duplex: the back is a form of its own, its design written.
    ASSERT_EQ(made->jobSets.size(), 1u);
    const std::vector<std::string> forms{"Postcards.dtd", "Postcards_back.dtd"};
    EXPECT_EQ(Names(made->jobSets[0].forms), forms);
    EXPECT_TRUE(std::filesystem::exists(platform::Utf16ToUtf8(FormsFolder() + u"Postcards_back.dtd")));
    // The template brings its job name along, so the name dialog has no reason to open. Compare
    // the PDF template without a name further down.
    EXPECT_TRUE(ui_.Dialogs().empty());

    const auto read = SavedAndReadBack(*made);
    EXPECT_EQ(Names(read->jobSets[0].forms), forms);
    EXPECT_TRUE(read->multiUp);
    EXPECT_EQ(read->rows, 3);
    EXPECT_EQ(read->columns, 4);
    EXPECT_EQ(read->duplex, kJobDuplex);
    // Filled in by IsNoDataJob, which reports through its result whether the job runs without data
    // and through this argument how many records it prints.
    int count = 0;
    EXPECT_TRUE(IsNoDataJob(*read, count));
    EXPECT_EQ(count, 12);
}

// With stackMarkB set and a stack count of 4, the back does not become a second form: the job
// lists Card.dtd alone, and that form carries job conditions instead. A Card_back.dtd that is
// already in the folder must come through untouched. The job file has to keep the number of
// conditions.
TEST_F(JobCommandDialogs, ABackSharingTheFrontsDataIsItsConditionAndAnExistingBackIsKept)
{
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    const std::string back = platform::Utf16ToUtf8(FormsFolder() + u"Card_back.dtd");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the template is processed.
    std::ofstream(back) << "mine";
    ImportTemplateStructure t = Postcards();
    t.wizardJobName = u"Card";
    t.stackMarkB = 1;
    t.stackCount = 4;  // a Z-sort stack: without data the records take one place each
    document->DocumentPath = FormsFolder() + u"Card.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    CVplJob* made = document->Job;
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->jobSets.size(), 1u);
    EXPECT_EQ(Names(made->jobSets[0].forms), (std::vector<std::string>{"Card.dtd"}));
    ASSERT_FALSE(made->jobSets[0].forms[0].jobConditions.empty());
    std::ifstream in(back);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "mine");
    // An empty template is enough here: the name is then the front's with "_back" put before the
    // extension.
    EXPECT_EQ(TemplateBackFormName(ImportTemplateStructure{}, u"Card.dtd"), u"Card_back.dtd");
    EXPECT_EQ(made->sheet.multiUp.stack, 1);

    const auto read = SavedAndReadBack(*made);
    ASSERT_EQ(read->jobSets.size(), 1u);
    ASSERT_FALSE(read->jobSets[0].forms.empty());
    EXPECT_EQ(read->jobSets[0].forms[0].jobConditions.size(), made->jobSets[0].forms[0].jobConditions.size());
}

// The orientation sits in bits 26 and 27 of the page setup's flags, hence the shift by 26 and the
// mask of 3. With backOrientation 1 the back design must hold 1 there, while the front must hold
// something else.
TEST_F(JobCommandDialogs, TheBackDesignTakesTheTemplatesBackOrientationAndTheFrontKeepsItsOwn)
{
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    ImportTemplateStructure t = Postcards();
    t.backOrientation = 1;
    document->DocumentPath = FormsFolder() + u"Postcards.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    const uint32_t front = document->PageSetup.flags;
    EXPECT_NE((front >> 26) & 3u, 1u);
    // A separate document loaded from the written file, so the test sees what was saved for the
    // back and not the front document's state.
    CDravikDoc back;
    back.InitDefaults(&frame_, 1);
    ASSERT_EQ(LoadDesignFile(back, FormsFolder() + u"Postcards_back.dtd"), DesignLoadResult::Loaded);
    EXPECT_EQ((back.PageSetup.flags >> 26) & 3u, 1u);
    EXPECT_EQ(back.PageSetup.flags & 3u, 3u);  // the low bit of the side, and bit 1
}

// The counterpart of the Z-sort test: the same stackMarkB, but no stackCount. The back is then an
// ordinary second form, and the front gets no conditions.
TEST_F(JobCommandDialogs, ABackSharingDataNeedsAStack)
{
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    ImportTemplateStructure t = Postcards();
    t.wizardJobName = u"Flyer";
    t.stackMarkB = 1;  // asked for, but the template does not stack
    document->DocumentPath = FormsFolder() + u"Flyer.dtd";
    ASSERT_EQ(FinishTemplateProcessing(t, *document, frame_), 1);
    ASSERT_NE(document->Job, nullptr);
    EXPECT_EQ(Names(document->Job->jobSets[0].forms), (std::vector<std::string>{"Flyer.dtd", "Flyer_back.dtd"}));
    EXPECT_TRUE(document->Job->jobSets[0].forms[0].jobConditions.empty());
}

// The multi-up mode decides which fields count: 3 rows x 4 columns give 12, the custom mode takes
// the 7 entries of customUps although rows and columns are still set, and without multi-up it is
// one record.
TEST_F(JobCommandDialogs, NoDataRecordsOfATemplate)
{
    ImportTemplateStructure t = Postcards();
    EXPECT_EQ(TemplateNoDataRecordCount(t), 12);
    t.multiUpMode = kMultiUpCustom;
    t.customUps.resize(7);
    EXPECT_EQ(TemplateNoDataRecordCount(t), 7);
    t.multiUpMode = kMultiUpNone;
    EXPECT_EQ(TemplateNoDataRecordCount(t), 1);
}

// A repeat that equals the copies on the sheet is taken as it is: 2 x 2 copies and a repeat of 4
// ask nothing. A repeat of 3 brings up a message box; Yes keeps the 3, No opens the dialog, where
// 2 is typed and becomes the job's repeat.
TEST_F(JobCommandDialogs, ADataRepeatOtherThanTheCopiesIsAsked)
{
    struct Case {
        int32_t repeat;
        int answer;          // 0: nothing asked
        const char16_t* typed;
        int16_t expected;
    };
    const Case cases[] = {
        {4, 0, nullptr, 4},        // 2 x 2: the copies, nothing asked
        {3, IDYES, nullptr, 3},    // kept
        {3, IDNO, u"2", 2},        // another entered
    };
    for (const Case& c : cases) {
        ImportTemplateStructure t = Postcards();
        t.upRows = 2;
        t.upColumns = 2;
        t.dataRepeat = c.repeat;
        if (c.answer)
            ui_.AnswerMessageBox(c.answer);
        if (c.typed)
            ui_.OnDialog(CDefineDataRepeat::IDD, [&](platform::DialogDriver& d) {
                d.Type(CDefineDataRepeat::kRepeatEdit, c.typed).Click(IDOK);
            });
        // The host keeps its list of message boxes over the passes of the loop, so each pass
        // counts from where the one before it stopped.
        const size_t boxes = ui_.MessageBoxes().size();
        CVplJob target;
        ApplyTemplateToNewJob(t, *document, target, ConfirmTemplateDataRepeat, {});
        EXPECT_EQ(target.DataRepeat(), c.expected) << c.repeat;
        EXPECT_EQ(ui_.MessageBoxes().size() - boxes, c.answer ? 1u : 0u);
    }
    EXPECT_TRUE(ui_.Failures().empty());
}

// Runs the name dialog twice. Keeping the proposed name uses it up and moves JobCount on by one;
// typing "Statements" instead leaves the counter where it was, so the same proposal stays free for
// the next project.
TEST_F(JobCommandDialogs, APdfTemplateWithoutANameAsksForOne)
{
    struct Case {
        const char16_t* typed;  // null: the proposal kept
        bool counterMoves;
    };
    for (const Case c : {Case{nullptr, true}, Case{u"Statements", false}}) {
        ImportTemplateStructure t;
        t.type = kTemplatePdf;
        const uint16_t before = frame_.m_Preferences.JobCount;
        CString proposed;
        ui_.OnDialog(CNameJob::IDD, [&](platform::DialogDriver& d) {
            // Read before anything is typed, because typing replaces the proposal that the job's
            // name is compared with.
            proposed = d.Text(CNameJob::kNameEdit);
            if (c.typed)
                d.Type(CNameJob::kNameEdit, c.typed);
            d.Click(IDOK);
        });
        auto doc = std::make_unique<CDravikDoc>();
        doc->InitDefaults(&frame_, 1);
        ASSERT_EQ(FinishTemplateProcessing(t, *doc, frame_), 1);
        ASSERT_NE(doc->Job, nullptr);
        EXPECT_EQ(doc->Job->name, c.typed ? CString(c.typed) : proposed);
        EXPECT_EQ(frame_.m_Preferences.JobCount, before + (c.counterMoves ? 1 : 0));
        // The pass's document goes out of scope here, so the window must not carry its job into
        // the next pass.
        window.job = nullptr;
    }
    EXPECT_TRUE(ui_.Failures().empty());
}

// A job of two 3.5 x 2 inch cards without data on a landscape letter
// sheet, its form shown.
class MultiUpCommand : public JobCommandDialogs {
protected:
    // Ties the fixture's job, document and window together before each test. The card is 3.5 x 2
    // inches, given once in thousandths of a dot (1050000 x 600000) and once in whole dots (1050 x
    // 600); the sheet is 11 x 8.5 inches. Multi-up is still off and there is one record, so a test
    // that needs a laid-out sheet sets it up itself.
    MultiUpCommand()
    {
        job.name = u"Cards";
        job.jobSets.push_back({u"Cards", {Form(u"A.dtd"), Form(u"B.dtd")}});
        job.noDataCount = 1;
        RegisterForms({u"A.dtd", u"B.dtd"});
        window.job = &job;
        window.BuildJobTreeForJob(job);
        document->Job = &job;
        document->NoDataRecordCount = 1;
        document->PageWidth = 1050000;
        document->PageHeight = 600000;
        document->PageSetup.pageWidthDots = 1050;
        document->PageSetup.pageHeightDots = 600;
        job.paperWidth = 3300000;
        job.paperHeight = 2550000;
    }
};

TEST_F(MultiUpCommand, ABleedFromTheDialogReachesTheJobAndEveryForm)
{
    job.multiUp = true;
    // The layout is kept in the sheet and in the job's own rows and columns, so both are set to
    // the same numbers, and both record counts to 2 x 3 = 6.
    job.sheet.multiUp.rows = job.rows = 2;
    job.sheet.multiUp.columns = job.columns = 3;
    job.noDataCount = document->NoDataRecordCount = 6;
    // 3 x 3.5 in across 11 in, 2 x 2 in down 8.5 in.
    int32_t (&margins)[7] = job.sheet.multiUp.measures;
    // What the cards leave free, halved: across (3300000 - 3 x 1050000) / 2 = 75000, a quarter
    // inch, and down (2550000 - 2 x 600000) / 2 = 675000, the 2.25 inches that the dialog shows at
    // the top.
    margins[0] = margins[2] = 75000;
    margins[1] = margins[3] = 675000;
    ui_.OnDialog(CMultiUpSettings::IDD, [](platform::DialogDriver& d) {
        // The job's layout as the dialog shows it, in inches.
        EXPECT_EQ(d.Text(CMultiUpSettings::kSheetWidth), u"11");
        EXPECT_EQ(d.Text(CMultiUpSettings::kTop), u"2.25");
        EXPECT_EQ(d.Text(CMultiUpSettings::kPitchH), u"3.5");
        EXPECT_EQ(d.Text(CMultiUpSettings::kRows), u"2");
        EXPECT_EQ(d.Text(CMultiUpSettings::kColumns), u"3");
        d.Check(CMultiUpSettings::kBleed);
        // 0.0625 inch x 300 dots is 18.75 dots, which is the 18750 expected in the job's bleed.
        d.Type(CMultiUpSettings::kBleedValue, u"0.0625").Wait(1000);
        d.Click(IDOK);
    });
    const size_t snapshots = window.snapshots.size();
    EXPECT_EQ(OnMultiUpSettings(window, *document), MultiUpSettingsOutcome::Changed);
    EXPECT_TRUE(ui_.Failures().empty()) << (ui_.Failures().empty() ? "" : ui_.Failures()[0]);
    EXPECT_EQ(job.options.bleed, 18750);
    EXPECT_TRUE(job.multiUp);
    EXPECT_EQ(job.sheet.multiUp.rows, 2);
    EXPECT_EQ(job.sheet.multiUp.columns, 3);
    EXPECT_EQ(job.noDataCount, 6);
    // Every form took the shown form's page: margins of the bleed.
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        // The frame's records of the open forms have page setups of their own. B.dtd is not the
        // shown form, so its margins show that the change went beyond the document.
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->PageSetup.margins[0], document->PageSetup.margins[0]) << platform::Utf16ToUtf8(name);
    }
    EXPECT_EQ(window.snapshots.size(), snapshots + 1);  // the command's snapshot stays for undo
    EXPECT_FALSE(window.quiet);
    EXPECT_FALSE(window.allForms);
}

// Multi-up is off in this job, so the command begins with a message box, and no dialog script is
// needed. Cancelling it must leave no trace, including no extra snapshot and no extra tree entry.
TEST_F(MultiUpCommand, CancelLeavesTheJobTheFormAndTheTreeAsTheyWere)
{
    ui_.AnswerMessageBox(IDCANCEL);  // multiple-up is not active: Cancel ends the dialog
    const MultiUpSettings_record form = document->PageSetup;
    const size_t snapshots = window.snapshots.size();
    const int treeSize = window.tree.GetSize();
    EXPECT_EQ(OnMultiUpSettings(window, *document), MultiUpSettingsOutcome::Unchanged);
    EXPECT_TRUE(ui_.Failures().empty()) << (ui_.Failures().empty() ? "" : ui_.Failures()[0]);
    EXPECT_FALSE(job.multiUp);
    EXPECT_EQ(job.sheet.multiUp.rows, 1);
    EXPECT_EQ(job.noDataCount, 1);
    EXPECT_EQ(window.snapshots.size(), snapshots);
    EXPECT_EQ(window.tree.GetSize(), treeSize);
    // Compares the whole record byte for byte, so a change in a field that no test names is
    // noticed as well.
    EXPECT_EQ(std::memcmp(&document->PageSetup, &form, sizeof form), 0);
}

// Apply puts the new bleed into effect while the dialog is open, so the Cancel that follows has
// something to undo. The outcome is PreviewWithdrawn and not Unchanged, which tells the caller
// that the form was altered in between and has to be shown again. Bleed, page setup and the number
// of snapshots must be back at their old values.
TEST_F(MultiUpCommand, CancelAfterAnAppliedPreviewPutsEverythingBackAndAsksForTheFormAgain)
{
    job.multiUp = true;
    job.sheet.multiUp.rows = job.rows = 2;
    job.sheet.multiUp.columns = job.columns = 3;
    job.noDataCount = document->NoDataRecordCount = 6;
    int32_t (&margins)[7] = job.sheet.multiUp.measures;
    margins[0] = margins[2] = 75000;
    margins[1] = margins[3] = 675000;
    const MultiUpSettings_record form = document->PageSetup;
    const int32_t bleed = job.options.bleed;
    const size_t snapshots = window.snapshots.size();
    ui_.OnDialog(CMultiUpSettings::IDD, [](platform::DialogDriver& d) {
        d.Check(CMultiUpSettings::kBleed);
        d.Type(CMultiUpSettings::kBleedValue, u"0.0625").Wait(1000);
        d.Click(CMultiUpSettings::kApply);
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDYES);  // the changes are given up
    EXPECT_EQ(OnMultiUpSettings(window, *document), MultiUpSettingsOutcome::PreviewWithdrawn);
    EXPECT_TRUE(ui_.Failures().empty()) << (ui_.Failures().empty() ? "" : ui_.Failures()[0]);
    EXPECT_EQ(job.options.bleed, bleed);
    EXPECT_EQ(std::memcmp(&document->PageSetup, &form, sizeof form), 0);
    EXPECT_EQ(window.snapshots.size(), snapshots);
}

}  // namespace

namespace {

// Counts the record display's refreshes.
class RecordDisplayWindows : public WindowRequests {
public:
    int refreshed = 0;
    void UpdateRecordIndicators(CDravikDoc*, CView*) override { ++refreshed; }
};

TEST_F(MultiUpCommand, ThePreviewSwitchComesFromTheSettingsAndIsWrittenBack)
{
    // A store with a folder of its own under the test's directory, so the switch starts from its
    // default.
    platform::ProfileStore store(u"Torvanis test");
    store.SetFolder(WidePath("settings"));
    frame_.m_SettingsStore = &store;
    RecordDisplayWindows windows;
    frame_.SetWindows(&windows);
    job.multiUp = true;
    job.sheet.multiUp.rows = job.rows = 2;
    job.sheet.multiUp.columns = job.columns = 3;
    job.noDataCount = document->NoDataRecordCount = 6;
    int32_t (&margins)[7] = job.sheet.multiUp.measures;
    margins[0] = margins[2] = 75000;
    margins[1] = margins[3] = 675000;
    bool previewShown = false;
    ui_.OnDialog(CMultiUpSettings::IDD, [&](platform::DialogDriver& d) {
        previewShown = d.Dialog().IsDlgButtonChecked(CMultiUpSettings::kShowPreview) != 0;
        d.Check(CMultiUpSettings::kShowPreview, false);
        d.Check(CMultiUpSettings::kBleed);
        d.Type(CMultiUpSettings::kBleedValue, u"0.0625").Wait(1000);
        d.Click(IDOK);
    });
    EXPECT_EQ(OnMultiUpSettings(window, *document), MultiUpSettingsOutcome::Changed);
    EXPECT_TRUE(ui_.Failures().empty()) << (ui_.Failures().empty() ? "" : ui_.Failures()[0]);
    EXPECT_TRUE(previewShown);  // the setting's default
    // The fallback passed here is 1, so a 0 can come from nothing but the value that the dialog
    // wrote.
    EXPECT_EQ(store.GetProfileInt(g_SettingsSection, u"Show Template Preview", 1), 0);
    // The counts stayed: the record display has nothing new to show.
    EXPECT_EQ(windows.refreshed, 0);
    // Both pointers lead to locals of this test, so they are cleared before those go out of scope;
    // the frame belongs to the fixture and is still there afterwards.
    frame_.SetWindows(nullptr);
    frame_.m_SettingsStore = nullptr;
}

}  // namespace

namespace {

// A laid-out 2 x 3 sheet of a job of the template kind `kind`, whose form
// was made from a template of that kind when `templateForm` is set.
struct TemplateSaveCase {
    // Becomes the last part of the test's name, so gtest requires it to be unique and made of
    // letters, digits or underscores.
    const char* what;
    uint32_t kind;
    bool templateForm;
    // True ends the dialog with OK, false with Cancel and a Yes to giving up the changes.
    bool confirmed;
    // The expected result: whether the save callback runs.
    bool saved;
};

class MultiUpTemplateSave : public MultiUpCommand, public ::testing::WithParamInterface<TemplateSaveCase> {};

// The template is saved again when three things come together: a cutter kind, a form made from
// that template, and a confirmed dialog. Taking away any one of them must leave the count of saves
// at 0, as the other three cases do.
TEST_P(MultiUpTemplateSave, AChangedCutterTemplateIsSavedAgainAndTheJobKeepsItsFrontForm)
{
    const TemplateSaveCase& c = GetParam();
    job.multiUp = true;
    job.sheet.multiUp.rows = job.rows = 2;
    job.sheet.multiUp.columns = job.columns = 3;
    job.noDataCount = document->NoDataRecordCount = 6;
    int32_t (&margins)[7] = job.sheet.multiUp.measures;
    margins[0] = margins[2] = 75000;
    margins[1] = margins[3] = 675000;
    job.sheet.templ.name = u"Cards";
    job.sheet.templ.number = c.kind;
    job.sheet.templ.minor = 2;  // a ManuSet number
    // Zero marks a form that comes from no template, even though the job itself still names one.
    document->TemplateType = c.templateForm ? static_cast<int32_t>(c.kind) : 0;
    if (c.templateForm && c.kind == kTemplateCards)
        document->Title = u"Template: Cards";
    bool shownAsManuSet = false;
    ui_.OnDialog(CMultiUpSettings::IDD, [&](platform::DialogDriver& d) {
        // The cast holds because the script is registered under this dialog class's IDD.
        auto& dialog = static_cast<CMultiUpSettings&>(d.Dialog());
        shownAsManuSet = dialog.NoConversionNeeded;
        d.Check(CMultiUpSettings::kBleed);
        d.Type(CMultiUpSettings::kBleedValue, u"0.0625").Wait(1000);
        d.Click(c.confirmed ? IDOK : IDCANCEL);
    });
    if (!c.confirmed)
        ui_.AnswerMessageBox(IDYES);  // the changes are given up
    int saves = 0;
    const CString front = job.sheet.multiUp.names[0];
    // Stands in for the real save and overwrites the sheet's first form name as a side effect. The
    // command has to put the name back, which the comparison with `front` checks.
    const auto save = [&] {
        ++saves;
        job.sheet.multiUp.names[0] = u"Other.dtd";
    };
    OnMultiUpSettings(window, *document, save);
    EXPECT_TRUE(ui_.Failures().empty()) << (ui_.Failures().empty() ? "" : ui_.Failures()[0]);
    EXPECT_EQ(saves, c.saved ? 1 : 0);
    EXPECT_EQ(job.sheet.multiUp.names[0], front);
    // Depends on the job's template kind alone: the job with a plain form is shown as ManuSet too,
    // although its template is not saved.
    const bool cutter = c.kind == kTemplateVoruVod || c.kind == kTemplateTriumph;
    EXPECT_EQ(shownAsManuSet, cutter);
}

// The first case is the one that saves; the others each change one condition: the dialog
// cancelled, a form without a template, and a kind that is no cutter's.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MultiUpTemplateSave,
    ::testing::Values(TemplateSaveCase{"Triumph", kTemplateTriumph, true, true, true},
                      TemplateSaveCase{"TriumphCancelled", kTemplateTriumph, true, false, false},
                      TemplateSaveCase{"TriumphJobOfAPlainForm", kTemplateTriumph, false, true, false},
                      TemplateSaveCase{"Cards", kTemplateCards, true, true, false}),
    [](const ::testing::TestParamInfo<TemplateSaveCase>& info) { return std::string(info.param.what); });

}  // namespace
