/*
 * Applies one page setup or data file to the forms of a job and checks the open records, the
 * progress shown and the state left in the job window. A test sets up the job, registers a record
 * for each form name and builds the job tree before it runs the update, which goes through the
 * forms of the tree and then the job's documents outside it. FormsProgressWindows collects the
 * statuses and plays the Cancel button. The data tests add real files in the document's data
 * folder, so importing, renaming fields and reopening the file work on actual data.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "job/JobWindowFixture.h"
#include "files/JobWindowCommands.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/ProjectFolders.h"
#include "data/DataImport.h"
#include "model/CFormDataBox.h"
#include "platform/files/Path.h"
#include "model/TextRecordDefaults.h"
#include "workspace/RunProgress.h"
#include "workspace/WindowRequests.h"

namespace {

// The windows' progress of the change: what it showed, and a Cancel
// pressed once `cancelAt` forms were shown.
class FormsProgressWindows : public WindowRequests {
public:
    int opened = 0;
    int range = 0;
    int cancelAt = -1;
    std::vector<CString> statuses;

    std::unique_ptr<RunProgress> OpenRunProgress(const CString& title, int steps) override
    {
        ++opened;
        range = steps;
        EXPECT_EQ(title, u"Updating page");
        return std::make_unique<Progress>(*this);
    }

private:
    class Progress : public RunProgress {
    public:
        explicit Progress(FormsProgressWindows& owner) : owner_(owner) {}
        void SetTitle(const CString&) override {}
        void SetRange(int) override {}
        void SetPosition(int) override {}
        void ShowStatus(const CString& status) override { owner_.statuses.push_back(status); }
        // Compared for equality with all statuses collected so far, so a test that runs a second
        // update has to clear them first for its cancelAt to count from the start.
        bool Cancelled() override { return static_cast<int>(owner_.statuses.size()) == owner_.cancelAt; }

    private:
        FormsProgressWindows& owner_;
    };
};

class UpdateAllForms : public JobWindowFixture {
protected:
    UpdateAllForms() { frame_.SetWindows(&windows_); }
    // The frame belongs to the base fixture and outlives windows_, so the pointer is taken back
    // before windows_ goes away.
    ~UpdateAllForms() override { frame_.SetWindows(nullptr); }

    // Returns the record's own page setup and not a copy, so a reference taken before an update
    // shows the values after it. A missing record fails the test but yields default settings,
    // which lets the remaining checks run.
    const MultiUpSettings_record& Page(const char16_t* name)
    {
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        EXPECT_NE(record, nullptr) << platform::Utf16ToUtf8(name);
        static const MultiUpSettings_record none;
        return record ? record->PageSetup : none;
    }
    // The update must hand the window back with its place and both switches as they were. Both are
    // expected off here, so a test that starts with quiet on cannot use this check.
    void ExpectJobWindowAsBefore(int16_t setIndex, int16_t position)
    {
        EXPECT_EQ(window.currentJobSetIndex, setIndex);
        EXPECT_EQ(window.formPosition, position);
        EXPECT_FALSE(window.quiet);
        EXPECT_FALSE(window.allForms);
    }

    FormsProgressWindows windows_;
};

TEST_F(UpdateAllForms, PaperSizeReachesEachFormOnceAndKeepsItsOwnBits)
{
    // A.dtd stands in the job twice, yet it counts once in the range, the statuses and the result:
    // 2, not 3.
    MakePlainJob({u"A.dtd", u"B.dtd", u"A.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    // Bit 31 of the flags and the hundredths option belong to the form itself. They are set before
    // the update to see that the new paper does not wipe them.
    frame_.FindOpenRecordByPath(u"A.dtd", nullptr)->PageSetup.flags = 1u << 31;
    frame_.FindOpenRecordByPath(u"B.dtd", nullptr)->PageSetup.options = MultiUpSettings_record::kMarginHundredths;
    window.BuildJobTreeForJob(job);
    window.formPosition = 7;

    MultiUpSettings_record page;
    page.pageWidthDots = 3508;
    page.pageHeightDots = 2480;
    page.margins[0] = 11;
    page.margins[2] = 99;  // not part of the paper
    page.flags = MultiUpSettings_record::kPageCodeGiven | (3u << 12);
    EXPECT_EQ(UpdatePaperSizeInAllFormsInJob(window, page), 2);

    EXPECT_EQ(windows_.opened, 1);
    EXPECT_EQ(windows_.range, 2);
    EXPECT_EQ(windows_.statuses, (std::vector<CString>{u"Updating page: A.dtd", u"Updating page: B.dtd"}));
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        const MultiUpSettings_record& form = Page(name);
        EXPECT_EQ(form.pageWidthDots, 3508);
        EXPECT_EQ(form.margins[0], 11);
        EXPECT_EQ(form.margins[2], 0);
    }
    // A ends with the paper's flags plus its own bit 31; B had no such bit and ends with the
    // paper's flags alone.
    EXPECT_EQ(Page(u"A.dtd").flags, page.flags | (1u << 31));
    EXPECT_EQ(Page(u"B.dtd").flags, page.flags);
    EXPECT_EQ(Page(u"B.dtd").options, MultiUpSettings_record::kMarginHundredths);
    ExpectJobWindowAsBefore(0, 7);
}

TEST_F(UpdateAllForms, OneFormShowsNoProgressAndQuietComesBackAsItWas)
{
    MakePlainJob({u"A.dtd"});
    RegisterForms({u"A.dtd"});
    window.BuildJobTreeForJob(job);
    // Turned on beforehand, because the update has to restore the old value and not simply switch
    // quiet off at the end.
    window.quiet = true;
    MultiUpSettings_record page;
    page.pageWidthDots = 1200;
    page.pageHeightDots = 1800;
    // 1200 x 1800 is higher than wide, hence portrait. In this call only the orientation reaches
    // the form, not the size: its own sides are swapped, and its height becomes 1000 and not 1800.
    EXPECT_EQ(UpdateMUSChangesInAllFormsInJob(window, page, 0, 1), 1);
    EXPECT_EQ(windows_.opened, 0);
    EXPECT_TRUE(window.quiet);
    EXPECT_FALSE(window.allForms);
    EXPECT_TRUE(window.formsUpdated);
    // Turned to portrait: the page of 1000 x 0 dots became 0 x 1000.
    EXPECT_EQ(Page(u"A.dtd").pageHeightDots, 1000);
    EXPECT_EQ(Page(u"A.dtd").Orientation(), 1u);
    EXPECT_TRUE(Page(u"A.dtd").IsPortrait());
}

TEST_F(UpdateAllForms, CancelAfterTheSecondOfFiveLeavesTheRestAsTheyWere)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd", u"E.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd", u"D.dtd", u"E.dtd"});
    window.BuildJobTreeForJob(job);
    window.currentJobSetIndex = 0;
    window.formPosition = 2;
    // The third status is shown before the cancel is noticed, and that form is then left alone, so
    // 3 here means two changed forms.
    windows_.cancelAt = 3;
    MultiUpSettings_record page;
    page.pageWidthDots = 4000;
    EXPECT_EQ(UpdatePaperSizeInAllFormsInJob(window, page), 2);
    EXPECT_EQ(Page(u"A.dtd").pageWidthDots, 4000);
    EXPECT_EQ(Page(u"B.dtd").pageWidthDots, 4000);
    // Registered forms have widths of 1000 plus their place in the list, counted from 0, so 1002
    // and 1004 are the untouched widths of the third and fifth.
    EXPECT_EQ(Page(u"C.dtd").pageWidthDots, 1002);
    EXPECT_EQ(Page(u"E.dtd").pageWidthDots, 1004);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Cancelled by user");
    ExpectJobWindowAsBefore(0, 2);
}

TEST_F(UpdateAllForms, EveryJobSetsFormsAreReached)
{
    MakeJobSets({{u"First", {u"A.dtd"}}, {u"Second", {u"B.dtd", u"C.dtd"}}});
    RegisterForms({u"A.dtd", u"B.dtd", u"C.dtd"});
    window.BuildJobTreeForJob(job);
    MultiUpSettings_record page;
    page.pageWidthDots = 2222;
    page.flags = 5;
    // With kJobFormsCopyPage the page width itself is carried over, unlike in the call with 1
    // above.
    EXPECT_EQ(UpdateMUSChangesInAllFormsInJob(window, page, 0, kJobFormsCopyPage), 3);
    for (const char16_t* name : {u"A.dtd", u"B.dtd", u"C.dtd"})
        EXPECT_EQ(Page(name).pageWidthDots, 2222) << platform::Utf16ToUtf8(name);
}

TEST_F(UpdateAllForms, EveryFormTakesTheJobsDataFileOrLosesIt)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    for (const char16_t* name : {u"A.dtd", u"B.dtd"})
        frame_.FindOpenRecordByPath(name, nullptr)->DataSettings.dataFileName = u"names.csv";
    window.BuildJobTreeForJob(job);

    // The window holds a full path, while each form must store only the file name, new.csv.
    window.dataFileName = u"/data/new.csv";
    // The record grouping is taken from the document, so it is set there and not in the window.
    document->DataSettings.definition.recordsPerGroup = 3;
    EXPECT_EQ(UpdateDataInAllFormsInJob(window, {}, {}), 2);
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        EXPECT_EQ(record->DataSettings.dataFileName, u"new.csv");
        EXPECT_EQ(record->DataSettings.definition.recordsPerGroup, 3);
    }
    EXPECT_TRUE(window.formsUpdated);

    // Taking the data away from a two-by-two job: every form runs on four
    // records of no data.
    job.dataFileName = u"new.csv";
    job.multiUp = true;
    // Two rows by two columns make 4, the count each form must hold once the data is gone.
    job.rows = job.columns = 2;
    RemoveDataFromJob(window);
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        EXPECT_TRUE(record->DataSettings.dataFileName.empty());
        EXPECT_EQ(record->DataSettings.definition.noDataCount, 4);
    }
}

}  // namespace

namespace {

TEST_F(UpdateAllForms, APageChangeReachesTheJobsFormsWhereverTheyAre)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    job.options.lists.documents = {u"Letter.dtd"};
    RegisterForms({u"A.dtd", u"B.dtd", u"Letter.dtd"});
    window.BuildJobTreeForJob(job);
    CDravikDoc form;
    form.InitDefaults(&frame_, 1);
    form.DocumentPath = u"A.dtd";
    MultiUpSettings_record page;
    page.pageWidthDots = 3508;
    page.pageHeightDots = 2480;

    // A form outside the job window's job changes only itself.
    EXPECT_EQ(ApplyPageRecordToJobForms(window, form, page), 0);
    form.Job = &job;

    // The job window's document shows the forms in turn; the form shows
    // itself again afterwards.
    window.document = &form;
    // The 3 are both forms of the tree plus Letter.dtd, which stands only among the job's
    // documents.
    EXPECT_EQ(ApplyPageRecordToJobForms(window, form, page), 3);
    for (const char16_t* name : {u"A.dtd", u"B.dtd", u"Letter.dtd"})
        EXPECT_EQ(Page(name).pageWidthDots, 3508) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(form.DocumentPath, u"A.dtd");
    EXPECT_EQ(form.PageSetup.pageWidthDots, 3508);

    // Each form in a window of its own: B's window and every record take
    // the paper where they are, and no form is shown in another's document.
    window.document = nullptr;
    CDravikDoc formB;
    formB.InitDefaults(&frame_, 1);
    formB.DocumentPath = u"B.dtd";
    // From here the frame knows an open document for B.dtd, so the change has to reach both that
    // document and the record of the same name.
    frame_.AddOpenDocument(&formB);
    page.pageWidthDots = 4000;
    EXPECT_EQ(ApplyPageRecordToJobForms(window, form, page), 3);
    EXPECT_EQ(formB.PageSetup.pageWidthDots, 4000);
    EXPECT_EQ(formB.DocumentPath, u"B.dtd");
    EXPECT_TRUE(formB.IsModified());
    for (const char16_t* name : {u"A.dtd", u"B.dtd", u"Letter.dtd"})
        EXPECT_EQ(Page(name).pageWidthDots, 4000) << platform::Utf16ToUtf8(name);
    EXPECT_EQ(form.DocumentPath, u"A.dtd");
    EXPECT_EQ(window.document, nullptr);
    // formB is a local and the frame outlives it, so it must leave the frame's list before the
    // function ends.
    frame_.RemoveOpenDocument(&formB);
}

}  // namespace

namespace {

TEST_F(UpdateAllForms, TheJobsDocumentsOutsideTheTreeAreReachedAfterItsForms)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    // b.DTD is the tree's B.dtd in another letter case. It must not be handled twice, so the total
    // is 3 and not 4.
    job.options.lists.documents = {u"b.DTD", u"Letter.dtd"};
    RegisterForms({u"A.dtd", u"B.dtd", u"Letter.dtd"});
    window.BuildJobTreeForJob(job);
    MultiUpSettings_record page;
    page.pageWidthDots = 3508;
    EXPECT_EQ(UpdatePaperSizeInAllFormsInJob(window, page), 3);
    EXPECT_EQ(windows_.range, 3);
    EXPECT_EQ(windows_.statuses,
              (std::vector<CString>{u"Updating page: A.dtd", u"Updating page: B.dtd", u"Updating page: Letter.dtd"}));
    EXPECT_EQ(Page(u"Letter.dtd").pageWidthDots, 3508);
    // The document is not made a form of the job.
    EXPECT_EQ(job.jobSets[0].forms.size(), 2u);

    // A cancel among the forms leaves the documents as they were.
    windows_.statuses.clear();
    // B is announced and then skipped, so only A changes, and the documents are not reached
    // because they come after the forms.
    windows_.cancelAt = 2;
    page.pageWidthDots = 4000;
    EXPECT_EQ(UpdatePaperSizeInAllFormsInJob(window, page), 1);
    EXPECT_EQ(Page(u"Letter.dtd").pageWidthDots, 3508);
}

}  // namespace

namespace {

// Data files in the document's data folder, which the frame also takes as
// its own.
class UpdateAllFormsData : public UpdateAllForms {
protected:
    UpdateAllFormsData() : dataFolder_(platform::ToOsPath(GetDataFolder(*document, false)))
    {
        std::filesystem::create_directories(dataFolder_);
        frame_.m_DataState.dataFolder = GetDataFolder(*document, false);
    }
    // Closes the data file while the frame and the document still exist; both belong to the base
    // fixture, which is destroyed after this body.
    ~UpdateAllFormsData() override { CloseDataFile(frame_.m_DataState, document->DataState); }
    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps the line ends as given. The temporary stream closes at the end of the
        // statement, so the file is complete when an import reads it.
        std::ofstream(dataFolder_ / name, std::ios::binary) << bytes;
    }
    // The design text of the first data box of a form's record.
    CString DataBoxText(const char16_t* form)
    {
        OrvexDoc_struct* record = frame_.FindOpenRecordByPath(form, nullptr);
        if (!record || record->ListOf<CFormDataBox>().Objects().empty())
            return u"<none>";
        const CFormDataBox& box = *record->ListOf<CFormDataBox>().Objects().front();
        CString text;
        for (const text_data_record& run : box.runs)
            text += run.text;
        return text;
    }

    std::filesystem::path dataFolder_;
};

// A field renamed by the import on the form shown in the job window reaches
// the job's other form, and the document ends with the new file open.
TEST_F(UpdateAllFormsData, AFieldRenamedOnImportReachesTheOtherFormsOfANamedJob)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    auto box = std::make_unique<CFormDataBox>();
    text_data_record run;
    // The dot after each name must survive the renaming: $$Name. turns into $$FullName. and
    // $$City. into $$Town.
    InitTextDataRecord(run, u"Dear $$Name. of $$City.");
    box->runs.Add(run);
    frame_.FindOpenRecordByPath(u"B.dtd", nullptr)->ListOf<CFormDataBox>().AddTail(std::move(box));
    window.BuildJobTreeForJob(job);

    Write("old.csv", "Name,City\nAnn,Oslo\n");
    Write("new.csv", "FullName,Town\nAnn,Oslo\n");
    ASSERT_TRUE(ImportDataFile(*document, frame_, u"old.csv", {}, true, {}));
    ImportRenamedFields renamed;
    // Returns the old names in their old order, which pairs them with the new columns by position:
    // Name with FullName, City with Town.
    const auto keepOrder = [](const CStringArray& oldNames, const CStringArray&) {
        return std::optional<CStringArray>(oldNames);
    };
    ASSERT_TRUE(ImportDataFile(*document, frame_, u"new.csv", {}, false, keepOrder, &renamed));
    ASSERT_EQ(renamed.current, (CStringArray{u"FullName", u"Town"}));

    // What the data choice hands the job window: the job's new data file.
    job.dataFileName = document->DataSettings.dataFileName;
    window.dataFileName = job.dataFileName;
    window.noData = false;
    EXPECT_EQ(UpdateDataInAllFormsInJob(window, renamed.previous, renamed.current), 2);

    EXPECT_EQ(DataBoxText(u"B.dtd"), u"Dear $$FullName. of $$Town.");
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"A.dtd", nullptr)->DataSettings.dataFileName, u"new.csv");
    ASSERT_NE(document->DataState.dataFile, nullptr) << "the data file is open again after the forms were shown";
    EXPECT_GE(document->FindDataFieldIndex(u"FullName"), 0);
    EXPECT_EQ(document->DataState.recordCount, 1);

    // A file that is gone is reported and leaves none open; a "NO DATA:"
    // name opens nothing and reports nothing.
    const auto shown = [this] {
        std::string texts;
        for (const auto& box : host_.shown)
            texts += platform::Utf16ToUtf8(box.text) + "|";
        return texts;
    };
    // Closed before it is removed, so the next update has to look for new.csv by name and cannot
    // go on with a file already open.
    CloseDataFile(frame_.m_DataState, document->DataState);
    std::filesystem::remove(dataFolder_ / "new.csv");
    host_.shown.clear();
    UpdateDataInAllFormsInJob(window, {}, {});
    EXPECT_EQ(document->DataState.dataFile, nullptr);
    EXPECT_NE(shown().find("new.csv"), std::string::npos) << shown();

    host_.shown.clear();
    document->DataSettings.dataFileName = u"NO DATA: 4 records";
    window.dataFileName.clear();
    UpdateDataInAllFormsInJob(window, {}, {});
    EXPECT_EQ(document->DataState.dataFile, nullptr);
    EXPECT_TRUE(host_.shown.empty()) << shown();
}

}  // namespace
