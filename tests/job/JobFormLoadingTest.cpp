#include <gtest/gtest.h>

#include <algorithm>

#include "core/FileNames.h"
#include "job/JobFormLookups.h"
#include "data/RecordWalk.h"
#include "job/JobWindowFixture.h"

namespace {

class JobFormLoading : public JobWindowFixture {};

TEST_F(JobFormLoading, FormRecordsByPlaceAndByNumber)
{
    MakeJobSets({{u"First", {u"A.dtd", u"B.dtd"}}, {u"Second", {u"C.dtd", u"A.dtd"}}});
    job.jobSets[0].forms[0].formNumber = 0;
    job.jobSets[0].forms[1].formNumber = 1;
    job.jobSets[1].forms[0].formNumber = 2;
    job.jobSets[1].forms[1].formNumber = -1;
    job.additionalPages = {Form(u"P.dtd"), Form(u"Q.dtd")};
    job.additionalPages[0].formNumber = 5;
    job.additionalPages[1].formNumber = 2;
    _form_record* const a = &job.jobSets[0].forms[0];
    const struct {
        int position;
        int set;
        const _form_record* lookup;  // LookupJobFormRecord
        const _form_record* shown;   // GetJobFormRecord
    } rows[] = {
        {1, 0, &job.jobSets[0].forms[1], &job.jobSets[0].forms[1]},
        {1, 1, &job.jobSets[1].forms[1], &job.jobSets[1].forms[1]},
        {-1, 0, nullptr, nullptr},
        // Past the set's end: an additional page of that number, or none.
        {5, 1, &job.additionalPages[0], &job.additionalPages[0]},
        {4, 0, nullptr, nullptr},
        // A set outside the job: the search by number, the form list first.
        {2, 7, &job.jobSets[1].forms[0], &job.jobSets[1].forms[0]},
        {0, -1, a, a},
        {5, 9, &job.additionalPages[0], &job.additionalPages[0]},
        {-3, 9, nullptr, nullptr},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LookupJobFormRecord(job, row.position, row.set), row.lookup) << row.position << "," << row.set;
        EXPECT_EQ(GetJobFormRecord(job, row.position, row.set), row.shown) << row.position << "," << row.set;
    }
    // Number 0 also finds the first record without a number.
    job.jobSets[0].forms[0].formNumber = 8;
    EXPECT_EQ(FindFormRecordByNumber(job, 0), &job.jobSets[1].forms[1]);
    // The additional pages are searched from the last.
    job.additionalPages[0].formNumber = 7;
    job.additionalPages[1].formNumber = 7;
    EXPECT_EQ(FindFormRecordByNumber(job, 7), &job.additionalPages[1]);

    std::vector<_form_record*> entries;
    CollectJobSetEntries(job, 1, entries);
    CollectJobSetEntries(job, 2, entries);
    EXPECT_EQ(entries, (std::vector<_form_record*>{&job.jobSets[1].forms[0], &job.jobSets[1].forms[1]}));
}

TEST_F(JobFormLoading, ANestedLoadIsRefusedAndAFailedOneLeavesNoGuard)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    window.BuildJobTreeForJob(job);
    const JobTreeDataCommandLine b = window.tree[2];

    window.loadingJobForm = true;
    window.formPosition = 5;
    EXPECT_FALSE(window.LoadJobFormIntoDocument(shown, &b, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(window.formPosition, 5);
    EXPECT_EQ(shown->DocumentPath, u"");
    window.loadingJobForm = false;

    const JobTreeDataCommandLine missing = Entry(7, 7, 0, 0, 3, u"Z.dtd");
    EXPECT_FALSE(window.LoadJobFormIntoDocument(shown, &missing, nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(window.loadingJobForm);
    // Without an entry outside an output run there is nothing to load.
    EXPECT_FALSE(window.LoadJobFormIntoDocument(shown, nullptr, nullptr, nullptr, nullptr, false));

    _form_record* loaded = nullptr;
    OrvexDoc_struct* record = nullptr;
    EXPECT_TRUE(window.LoadJobFormIntoDocument(shown, &b, nullptr, &loaded, &record, true));
    EXPECT_EQ(loaded, &job.jobSets[0].forms[1]);
    EXPECT_EQ(record, frame_.FindOpenRecordByPath(u"B.dtd", nullptr));
    EXPECT_EQ(shown->PageSetup.pageWidthDots, 1001);
    EXPECT_EQ(window.formPosition, 2);  // activated: one past the entry's position
    EXPECT_FALSE(window.loadingJobForm);
}

TEST_F(JobFormLoading, TheShownFormGoesBackIntoItsRecordBeforeAnotherIsShown)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    window.BuildJobTreeForJob(job);
    CDravikDoc*& slot = window.document;
    const JobTreeDataCommandLine a = window.tree[1];
    const JobTreeDataCommandLine b = window.tree[2];
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &a, nullptr, nullptr, nullptr, false));
    slot->PageSetup.pageWidthDots = 2222;  // an edit of A
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &b, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"A.dtd", nullptr)->PageSetup.pageWidthDots, 2222);
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &a, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(slot->PageSetup.pageWidthDots, 2222);
    // Showing the form already shown changes nothing.
    slot->PageSetup.pageWidthDots = 3333;
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &a, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(slot->PageSetup.pageWidthDots, 3333);
}

// An edit marked as the tabs mark it (in the form's record) is still marked
// once the job window has shown another form in the same document and the
// form again: Save writes it.
TEST_F(JobFormLoading, TheShownFormsEditKeepsItsMarkWhenAnotherFormIsShown)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    window.BuildJobTreeForJob(job);
    frame_.JobOpen = true;
    CDravikDoc*& slot = window.document;
    const JobTreeDataCommandLine a = window.tree[1];
    const JobTreeDataCommandLine b = window.tree[2];
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &a, nullptr, nullptr, nullptr, false));
    ASSERT_FALSE(slot->IsModified());
    slot->PageSetup.pageWidthDots = 2222;  // an edit of A
    slot->SetModifiedFlag(true);
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &b, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"A.dtd", nullptr)->Modified, 1);
    EXPECT_FALSE(slot->IsModified()) << "B was not edited";
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &a, nullptr, nullptr, nullptr, false));
    EXPECT_TRUE(slot->IsModified());

    // Saved, A is unmarked and stays so through the next visit to B.
    slot->SetModifiedFlag(false);
    ASSERT_TRUE(window.LoadJobFormIntoDocument(slot, &b, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"A.dtd", nullptr)->Modified, 0);
    frame_.JobOpen = false;
}

TEST_F(JobFormLoading, AFormWithoutRecordGetsOneAndABlankPageNone)
{
    MakePlainJob({u"New.dtd", u"BlankPage_1"});
    RegisterForms({u"Other.dtd"});
    window.BuildJobTreeForJob(job);
    const size_t before = frame_.OpenRecords().GetSize();
    const JobTreeDataCommandLine blank = window.tree[2];
    EXPECT_FALSE(window.LoadJobFormIntoDocument(shown, &blank, nullptr, nullptr, nullptr, false));
    EXPECT_EQ(static_cast<size_t>(frame_.OpenRecords().GetSize()), before);

    const JobTreeDataCommandLine made = window.tree[1];
    frame_.m_DataRun.currentRecord = 0;
    EXPECT_TRUE(window.LoadJobFormIntoDocument(shown, &made, nullptr, nullptr, nullptr, false));
    EXPECT_NE(frame_.FindOpenRecordByPath(u"New.dtd", nullptr), nullptr);
    EXPECT_EQ(FileNamePart(shown->DocumentPath), u"New.dtd");
    EXPECT_EQ(shown->Modified, 0);
    // Met first at the first record, the form is entered among the run's forms.
    const CStringArray& visited = frame_.m_RecordWalk.visitedForms;
    EXPECT_NE(std::find(visited.begin(), visited.end(), CString(u"New.dtd")), visited.end());
}

TEST_F(JobFormLoading, MakingAJobCurrentBuildsItsTreeAndTakesTheOverrideDataFile)
{
    MakePlainJob({u"A.dtd"});
    job.dataFileName = u"c:\\data\\People.csv";
    frame_.ProjectDataFileName = u"/home/me/PEOPLE.CSV";
    window.MakeJobCurrent(job);
    EXPECT_EQ(job.dataFileName, u"c:\\data\\People.csv");
    EXPECT_FALSE(window.noData);
    EXPECT_EQ(window.tree.GetSize(), 2);
    EXPECT_EQ(window.nextFormCounter, -1);
    EXPECT_TRUE(window.refreshPending);
    // The walk stands on the form shown: the next step of a one-form job
    // begins a new record.
    EXPECT_TRUE(window.IsAtJobStart());
    EXPECT_TRUE(window.ShowNextSetForm(nullptr));

    frame_.ProjectDataFileName = u"/home/me/other.csv";
    window.MakeJobCurrent(job);
    EXPECT_EQ(job.dataFileName, u"/home/me/other.csv");
    EXPECT_EQ(window.dataFileName, u"/home/me/other.csv");
    EXPECT_TRUE(job.changed);
}

TEST_F(JobFormLoading, BackgroundImagesAreMadeOncePerName)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"C.dtd"});
    job.jobSets[0].forms[0].secondName = u"art/Logo.png";
    job.jobSets[0].forms[1].secondName = u"LOGO.jpg";  // the same name without folder and extension
    job.jobSets[0].forms[2].secondName = u"Back.dtd";
    window.BuildJobTreeForJob(job);
    ASSERT_EQ(window.backgroundImages.size(), 1u);
    EXPECT_EQ(window.backgroundImages[0]->fileName, u"art/Logo.png");
    EXPECT_EQ(window.FindDocumentRecordByFileName(u"x/logo.bmp"), 0);
    EXPECT_EQ(window.FindDocumentRecordByFileName(u"<None>"), -1);
    EXPECT_EQ(window.FindDocumentRecordByFileName(u"Back.dtd"), -2);
}

}  // namespace
