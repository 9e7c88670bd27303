/*
 * Checks the commands of the job window: adding and opening forms, starting, saving and prompting
 * for a job, removing its data, and choosing entries in the job tree. A test usually builds a job,
 * registers its forms as open records, sets the window's fields, such as the current form name and
 * the last loaded position, and then runs one command. The commands read their input from those
 * fields, so they must be set first. Results are checked in the job's sets, in the tree, in the
 * open records, and in job files written and read back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "model/dataTable.h"
#include "files/AddNewForm.h"
#include "job/JobFormLookups.h"
#include "job/JobTreeSelection.h"
#include "files/JobWindowCommands.h"
#include "job/JobWindowFixture.h"
#include "files/NewJob.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Utf.h"

namespace {

class JobCommands : public JobWindowFixture {
protected:
    CString FormsFolder() { return GetFormsFolder(*document, false); }
    void Touch(const CString& path)
    {
        // An output stream does not create missing folders, so the parent folder has to exist
        // before the file is opened.
        std::filesystem::create_directories(std::filesystem::path(platform::Utf16ToUtf8(path)).parent_path());
        std::ofstream(platform::Utf16ToUtf8(path)) << "x";
    }
    static std::vector<std::string> Names(const std::vector<_form_record>& forms)
    {
        std::vector<std::string> names;
        for (const _form_record& form : forms)
            names.push_back(platform::Utf16ToUtf8(form.name));
        return names;
    }
    // A plain job of A and B, A shown.
    void ShowFirstOfPlainJob()
    {
        MakePlainJob({u"A.dtd", u"B.dtd"});
        RegisterForms({u"A.dtd", u"B.dtd"});
        window.BuildJobTreeForJob(job);
        // Entry 0 of the tree is a header, so the first form is entry 1. It is copied, so the
        // pointer passed to the load does not point into the tree itself.
        const JobTreeDataCommandLine a = window.tree[1];
        // A failed ASSERT leaves only this helper; the calling test goes on, so later failures
        // there may have their cause here.
        ASSERT_TRUE(window.LoadJobFormIntoDocument(window.document, &a, nullptr, nullptr, nullptr, false));
        window.lastLoaded = {0, 0, 0, 0};
    }
    // Writes the job to a file and returns a new job read from it, so a test can compare what
    // survives a save. EXPECT is used because ASSERT cannot be used in a function that returns a
    // value.
    std::unique_ptr<CVplJob> SavedAndReadBack(const CVplJob& made)
    {
        const CString path = FormsFolder() + u"Saved.hvj";
        std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
        EXPECT_TRUE(made.WriteJobFile(document.get(), path));
        auto read = std::make_unique<CVplJob>();
        EXPECT_TRUE(read->ReadJobFile(document.get(), path, CVplJob::kReadQuiet));
        return read;
    }
};

TEST_F(JobCommands, AddNewFormPutsTheFormAfterTheShownOne)
{
    struct Case {
        const char* label;
        int16_t shownPosition;
        std::u16string name;
        std::vector<int> answers;  // to "Add duplicate page"
        std::vector<std::string> after;
        int questions;
    };
    // The duplicate rows show that names are compared without regard to case: b.DTD counts as a
    // duplicate of B.dtd. Yes keeps the name as typed, and No puts the generated Job0001.dtd in
    // its place. An empty name adds nothing and asks nothing.
    const Case cases[] = {
        {"after the first", 0, u"C.dtd", {}, {"A.dtd", "C.dtd", "B.dtd"}, 0},
        {"after the last", 1, u"C.dtd", {}, {"A.dtd", "B.dtd", "C.dtd"}, 0},
        {"a path", 0, u"/somewhere/else/C.dtd", {}, {"A.dtd", "C.dtd", "B.dtd"}, 0},
        {"duplicate kept", 0, u"b.DTD", {IDYES}, {"A.dtd", "b.DTD", "B.dtd"}, 1},
        {"duplicate renamed", 0, u"B.dtd", {IDNO}, {"A.dtd", "Job0001.dtd", "B.dtd"}, 1},
        {"blank page", 0, u"BlankPage_2", {}, {"A.dtd", "BlankPage_2", "B.dtd"}, 0},
        {"no name", 0, u"", {}, {"A.dtd", "B.dtd"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one fixture, so the job, tree, open records, form count and recorded
        // boxes are reset. Otherwise a form added by one row could count as a duplicate in the
        // next.
        job = CVplJob{};
        window.tree.RemoveAll();
        frame_.ReleaseAllOpenRecords();
        frame_.m_Preferences.FormCount = 0;
        host_.shown.clear();
        ShowFirstOfPlainJob();
        // Only the remembered position moves; A stays the loaded document. That is why A is
        // expected back even in the row that adds after B.
        window.lastLoaded.position = c.shownPosition;
        for (const int answer : c.answers)
            host_.answers.push_back({answer, false, false});
        window.currentFormFileName = c.name;
        AddNewForm(window, u"");
        EXPECT_EQ(Names(job.jobSets[0].forms), c.after);
        EXPECT_EQ(static_cast<int>(host_.shown.size()), c.questions);
        if (c.questions) {
            // The question names the file part only, without any folder.
            EXPECT_EQ(host_.shown[0].text, u"Add duplicate page '" + CString(FileNamePart(c.name)) + u"'?");
        }
        // The form shown before is shown again, and the name it had.
        EXPECT_EQ(CString(FileNamePart(window.document->DocumentPath)), u"A.dtd");
        EXPECT_EQ(window.currentFormFileName, u"A.dtd");
        // The list of form entries must grow with the set, blank page included: two forms plus one
        // added give three. The row without a name adds nothing and is left out.
        if (!c.name.empty()) {
            EXPECT_EQ(job.formEntries.size(), c.after.size());
        }
    }
}

TEST_F(JobCommands, ANewFormIsAnEmptyPageOfTheShownLayoutAndABlankPageHasNoRecord)
{
    ShowFirstOfPlainJob();
    // The count is taken before the blank page is added and must be the same afterwards.
    const size_t records = static_cast<size_t>(frame_.OpenRecords().GetSize());
    window.currentFormFileName = u"BlankPage_4";
    AddNewForm(window, u"");
    EXPECT_EQ(static_cast<size_t>(frame_.OpenRecords().GetSize()), records);

    // An unusual width is set on the shown document, so finding 1234 in the new form's record
    // proves that the layout was taken from it. The document must still have that width after the
    // command.
    window.document->PageSetup.pageWidthDots = 1234;
    window.currentFormFileName = u"New.dtd";
    AddNewForm(window, u"data.csv");
    const OrvexDoc_struct* made = frame_.FindOpenRecordByPath(u"New.dtd", nullptr);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->PageSetup.pageWidthDots, 1234);
    // The new form goes directly after A, so it is at index 1, with the data file name given to
    // the command.
    EXPECT_EQ(job.jobSets[0].forms[1].data.dataFileName, u"data.csv");
    EXPECT_EQ(window.document->PageSetup.pageWidthDots, 1234);
}

TEST_F(JobCommands, AJobMadeForTheAddIsForgottenWithIt)
{
    // The window starts without a job, so the command has to work with a temporary one. Afterwards
    // the window, its document and the open records must no longer point to it, while the new
    // form's own record stays open.
    RegisterForms({u"A.dtd"});
    window.job = nullptr;
    window.quiet = true;  // a load takes the job window's job
    document->DocumentPath = u"A.dtd";
    window.currentFormFileName = u"C.dtd";
    AddNewForm(window, u"");
    EXPECT_EQ(window.job, nullptr);
    EXPECT_EQ(window.document->Job, nullptr);
    for (const OrvexDocument& entry : frame_.OpenRecords())
        EXPECT_EQ(entry.record->Job, nullptr);
    EXPECT_NE(frame_.FindOpenRecordByPath(u"C.dtd", nullptr), nullptr);
}

TEST_F(JobCommands, AFormAddedToAJobSetIsSavedInThatSet)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd"}}});
    // A page only a condition reaches stays in the file too.
    job.formEntries = {{u"A.dtd", u"<None>"}, {u"B.dtd", u"<None>"}, {u"C.dtd", u"<None>"}, {u"P.dtd", u"<None>"}};
    // The order lists hold positions in formEntries: First has 0 and 1 for A and B, Second has 2
    // for C. P, at position 3, belongs to no set.
    job.sheet.order = {{u"First", {0, 1}}, {u"Second", {2}}};
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    // The third value picks the second job set, so D must go after C and leave the first set
    // alone.
    window.lastLoaded = {0, 0, 1, 0};
    window.currentFormFileName = u"D.dtd";
    AddNewForm(window, u"");
    EXPECT_EQ(Names(job.jobSets[1].forms), (std::vector<std::string>{"C.dtd", "D.dtd"}));

    const auto read = SavedAndReadBack(job);
    ASSERT_EQ(read->jobSets.size(), 2u);
    EXPECT_EQ(Names(read->jobSets[0].forms), (std::vector<std::string>{"A.dtd", "B.dtd"}));
    EXPECT_EQ(Names(read->jobSets[1].forms), (std::vector<std::string>{"C.dtd", "D.dtd"}));
    // P is still the last entry after D was added and the job was written and read back.
    EXPECT_EQ(read->formEntries.back().name, u"P.dtd");
}

TEST_F(JobCommands, NewJobAndAddFormSaveAJobThatReadsBack)
{
    // The document's own form becomes the first form of the new job, so Card.dtd is expected ahead
    // of the inserted one.
    document->DocumentPath = FormsFolder() + u"Card.dtd";
    CVplJob* made = StartNewJob(*document, frame_);
    ASSERT_NE(made, nullptr);
    window.job = made;
    AddFormToJobWindow(window, u"Insert.dtd");
    EXPECT_EQ(Names(made->jobSets[0].forms), (std::vector<std::string>{"Card.dtd", "Insert.dtd"}));
    // The tree shows the new form.
    ASSERT_EQ(window.tree.GetSize(), 3);
    EXPECT_EQ(window.tree[2].Name(), u"Insert.dtd");

    const auto read = SavedAndReadBack(*made);
    EXPECT_EQ(Names(read->jobSets[0].forms), (std::vector<std::string>{"Card.dtd", "Insert.dtd"}));
    EXPECT_EQ(read->jobSets[0].forms[1].secondName, made->jobSets[0].forms[1].secondName);
}

TEST_F(JobCommands, PromptSaveChangedJob)
{
    struct Case {
        const char* label;
        bool changed;
        const char16_t* jobName;
        std::vector<int> answers;
        bool asked;
        const char16_t* nameAfter;  // of the job and the window
        bool written;
    };
    // The window says Cards2 throughout, while the job's name varies. Yes gives the job the
    // window's name and writes the file; No sets the window back to the job's name. When nothing
    // is asked, both end as Cards2 and no file is written.
    const Case cases[] = {
        {"saved under the window's name", true, u"Cards", {IDYES}, true, u"Cards2", true},
        {"not saved: the job's name comes back", true, u"Cards", {IDNO}, true, u"Cards", false},
        {"a job without name is not offered", true, u"", {}, false, u"Cards2", false},
        {"an unchanged job is not offered", false, u"Cards", {}, false, u"Cards2", false},
    };
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A file left by an earlier row would make the last check pass wrongly, so it is removed
        // first.
        std::filesystem::remove(platform::Utf16ToUtf8(FormsFolder() + u"Cards2.hvj"));
        host_.shown.clear();
        job.name = c.jobName;
        window.job = &job;
        window.jobName = u"Cards2";
        window.jobChanged = c.changed;
        for (const int answer : c.answers)
            host_.answers.push_back({answer, false, false});
        PromptSaveChangedJob(window);
        ASSERT_EQ(host_.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(host_.shown[0].text, u"Changes made to job 'Cards2.HVJ'.  Save?");
        }
        EXPECT_EQ(job.name, c.nameAfter);
        EXPECT_EQ(window.jobName, c.nameAfter);
        // The changed mark is cleared in each of these cases, also after No, so the same change is
        // not offered again.
        EXPECT_FALSE(window.jobChanged);
        EXPECT_EQ(platform::IsExistingFile(FormsFolder() + u"Cards2.hvj"), c.written);
    }
}

// Saving the changed job over its file: with "Create Backup" the file
// before is kept as its ".BAK"; a read-only file is replaced only after
// the user's Yes, and No keeps it as it was.
TEST_F(JobCommands, SavingAJobKeepsItsBackupAndAsksBeforeReplacingAReadOnlyFile)
{
    std::filesystem::create_directories(platform::Utf16ToUtf8(FormsFolder()));
    const std::string file = platform::Utf16ToUtf8(FormsFolder() + u"Cards.hvj");
    const std::string backup = platform::Utf16ToUtf8(FormsFolder() + u"Cards.BAK");
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each call sets the job and window up afresh as changed and queues the answers in the order
    // of the questions: first whether to save, then whether to overwrite.
    const auto save = [&](std::vector<int> answers) {
        host_.shown.clear();
        job.name = u"Cards";
        window.job = &job;
        window.jobName = u"Cards";
        window.jobChanged = true;
        for (const int answer : answers)
            host_.answers.push_back({answer, false, false});
        PromptSaveChangedJob(window);
    };
    frame_.m_Preferences.OptionWords[0] |= Preferences::kCreateBackup;
    // Plain text stands in for the earlier job, so the backup can be told from the newly written
    // file, which contains the job header line.
    std::ofstream(file, std::ios::binary) << "the job before";
    save({IDYES});
    EXPECT_EQ(read(backup), "the job before");
    EXPECT_NE(read(file).find("// Job Setup File"), std::string::npos);

    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // Yes agrees to the save and No declines the overwrite, so neither the job file nor its backup
    // may change.
    save({IDYES, IDNO});
    ASSERT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(host_.shown[1].text, u"File '" + FormsFolder() + u"Cards.hvj' has read-only status.  Overwrite?");
    EXPECT_NE(read(file).find("// Job Setup File"), std::string::npos);
    EXPECT_EQ(read(backup), "the job before") << "a job kept is not backed up";

    // Write permission has to come back before the file can be truncated and filled again below.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    frame_.m_Preferences.OptionWords[0] &= ~Preferences::kCreateBackup;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "no backup of this one";
    save({IDYES});
    // With the option off, the backup still holds the first text and not the one just replaced.
    EXPECT_EQ(read(backup), "the job before");
}

TEST_F(JobCommands, RemoveDataFromJobLeavesAMultipleUpJobOneRecordACopy)
{
    MakePlainJob({u"A.dtd"});
    job.dataFileName = u"names.csv";
    job.multiUp = true;
    job.rows = 4;
    job.columns = 3;
    job.sheet.multiUp.numberUp = 6;
    job.sheet.multiUp.gang = 1;
    // Two data fields stand on either side of a plain variable, so the removal must pick out
    // fields by their flag and keep the one in the middle.
    dataTable field{};
    field.isDataField = 1;
    dataTable variable{};
    DataDefinition& definition = document->DataSettings.definition;
    definition.fields.Add(field);
    definition.fields.Add(variable);
    definition.fields.Add(field);
    document->DataSettings.dataFileName = u"names.csv";
    definition.isPdfAsData = 1;

    RemoveDataFromJob(window);
    EXPECT_EQ(definition.isPdfAsData, 0);
    EXPECT_EQ(definition.fields.GetSize(), 1);
    EXPECT_EQ(definition.fields[0].isDataField, 0);
    EXPECT_TRUE(document->DataSettings.dataFileName.empty());
    EXPECT_TRUE(job.dataFileName.empty());
    int count = 0;
    EXPECT_TRUE(IsNoDataJob(job, count));
    // With one record a copy, 4 rows of 3 columns give 12 records. The same number must reach the
    // job, the data definition and the document.
    EXPECT_EQ(job.noDataCount, 12);
    EXPECT_EQ(definition.noDataCount, 12);
    EXPECT_EQ(job.sheet.multiUp.numberUp, 1);
    EXPECT_EQ(job.sheet.multiUp.gang, 0);
    EXPECT_EQ(document->NoDataRecordCount, 12);

    // Rows and columns still hold 4 and 3, but without multiple-up they no longer count, so the
    // number falls to 0.
    job.multiUp = false;
    job.imageData = job.imageNoAdvance = true;  // PDF pages placed on fronts only
    RemoveDataFromJob(window);
    EXPECT_EQ(job.noDataCount, 0);
    EXPECT_EQ(document->NoDataRecordCount, 0);
    EXPECT_FALSE(job.imageNoAdvance);
}

TEST_F(JobCommands, DesignFileNamesByExtension)
{
    // The extension comes back in upper case whatever the name uses. It is also filled in for a
    // file that is not a design, such as a PDF, and is empty when the name has none.
    const struct {
        const char16_t* name;
        bool design;
        const char16_t* extension;
    } cases[] = {
        {u"Card.DTD", true, u"DTD"}, {u"card.dtd", true, u"DTD"}, {u"x/Card.fsl", true, u"FSL"},
        {u"Card.pdf", false, u"PDF"}, {u"Card", false, u""},
    };
    for (const auto& c : cases) {
        CString extension;
        EXPECT_EQ(IsJobDesignFileName(c.name, extension), c.design) << platform::Utf16ToUtf8(c.name);
        EXPECT_EQ(extension, c.extension);
    }
}

TEST_F(JobCommands, OpenFormInJobWindowTakesTheDocumentsOrTheJobsData)
{
    ShowFirstOfPlainJob();
    document->Job = &job;
    job.dataFileName = u"job.csv";
    Touch(FormsFolder() + u"Insert.dtd");

    // The name is given without an extension, yet the file on disk is Insert.dtd and the form must
    // still be added. The document has no data file of its own here, so the job's is used.
    window.currentFormFileName = u"Insert";
    EXPECT_TRUE(OpenFormInJobWindow(window, *window.document));
    ASSERT_EQ(job.jobSets[0].forms.size(), 3u);
    EXPECT_EQ(job.jobSets[0].forms[1].data.dataFileName, u"job.csv");

    window.document->DataSettings.dataFileName = u"own.csv";
    window.currentFormFileName = u"Second.dtd";
    Touch(FormsFolder() + u"Second.dtd");
    OpenFormInJobWindow(window, *window.document);
    // Each newly opened form lands directly after A, so the latest one is at index 1 and the
    // earlier ones move back.
    EXPECT_EQ(job.jobSets[0].forms[1].name, u"Second.dtd");
    // Once the document names its own data file, that name goes before the job's job.csv.
    EXPECT_EQ(job.jobSets[0].forms[1].data.dataFileName, u"own.csv");

    // A form whose records are the pages of a PDF passes on that PDF.
    window.document->DataSettings.definition.isPdfAsData = 1;
    window.document->DataSettings.pdfSourceName = u"pages.pdf";
    window.currentFormFileName = u"Third.dtd";
    Touch(FormsFolder() + u"Third.dtd");
    OpenFormInJobWindow(window, *window.document);
    EXPECT_EQ(job.jobSets[0].forms[1].name, u"Third.dtd");
    EXPECT_EQ(job.jobSets[0].forms[1].data.dataFileName, u"pages.pdf");
    window.document->DataSettings.definition.isPdfAsData = 0;

    // A file found nowhere leaves its name as the document's data text.
    window.currentFormFileName = u"Missing.dtd";
    OpenFormInJobWindow(window, *window.document);
    EXPECT_EQ(window.document->DataSettings.dataFileName, u"Missing.dtd");
}

TEST_F(JobCommands, ChoosingATreeEntryShowsItsFormInAnyJobSet)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"D.dtd"}}, {u"Third", {u"E.dtd"}}});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd", u"E.dtd"});
    window.BuildJobTreeForJob(job);
    // The order jumps between the job sets and goes backwards as well, so a choice cannot succeed
    // just by moving on to the next entry.
    for (const char16_t* name : {u"D.dtd", u"A.dtd", u"E.dtd", u"C.dtd", u"B.dtd"}) {
        int index = -1;
        // Headers stand among the forms in the tree, so the entry is found by its kind and name
        // and not by a computed index.
        for (int i = 0; i < window.tree.GetSize(); ++i)
            if (window.tree[i].IsForm() && window.tree[i].Name() == name)
                index = i;
        ASSERT_GE(index, 0);
        GoToJobTreeEntry(window, index);
        EXPECT_EQ(CString(FileNamePart(window.document->DocumentPath)), name);
        EXPECT_EQ(window.currentJobSetIndex, window.tree[index].jobSetIndex);
        // The chosen entry is marked as shown and the count must be 1, so the mark of the form
        // shown before has to be cleared.
        EXPECT_EQ(window.tree[index].state, kJobTreeShownState);
        EXPECT_EQ(ShownCount(), 1);
    }
    // Headers show nothing.
    GoToJobTreeEntry(window, 0);
    // This index is one past the last entry. It must be ignored like the header, which leaves B,
    // the last form chosen in the loop, on show.
    GoToJobTreeEntry(window, window.tree.GetSize());
    EXPECT_EQ(CString(FileNamePart(window.document->DocumentPath)), u"B.dtd");
}

TEST_F(JobCommands, MultiUpSettingsNeedAJob)
{
    EXPECT_FALSE(CanOpenMultiUpSettings(nullptr));
    // A document alone is not enough; the settings open only once it points to a job.
    EXPECT_FALSE(CanOpenMultiUpSettings(document.get()));
    document->Job = &job;
    EXPECT_TRUE(CanOpenMultiUpSettings(document.get()));
}

}  // namespace
