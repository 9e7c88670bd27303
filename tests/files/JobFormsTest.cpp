/*
 * Tests the steps that join a form document to a job: handing out the frame's job, settling the
 * page setup, taking over the job's data settings, fetching its data file and building records of
 * its design files. The tests put state straight onto the fixture's frame and document, call the
 * function and read back what it left there. Pages have to be written to disk before records can
 * be built from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "JobPagesFixture.h"
#include "model/PaperSizes.h"
#include "files/FormRecordBuild.h"
#include "files/JobPageSetup.h"
#include "files/ProjectCommands.h"
#include "files/SaveForms.h"
#include "data/CVplJob.h"
#include "data/_form_record.h"
#include "platform/text/FixedField.h"
#include "platform/ui/Messages.h"

namespace {

class JobForms : public JobPagesFixture {
protected:
    // Passes a null pointer, which asks for a job; a pointer already set would be left as it is.
    // The job is also entered in the frame's m_AllJobs.
    CVplJob& NewJob()
    {
        CVplJob* job = nullptr;
        EXPECT_FALSE(AllocateVplJob(&frame_, job));
        return *job;
    }
};

TEST_F(JobForms, TheFramesJobIsHandedOutOnceThenNewJobsAreMade)
{
    CVplJob* cached = &NewJob();
    frame_.m_VplJob = cached;
    // The flag marks the job as still to be handed out. The next call returns it and clears the
    // flag, so a later request has to make a new job.
    frame_.m_OwnsVplJob = true;

    CVplJob* first = nullptr;
    EXPECT_FALSE(AllocateVplJob(&frame_, first));
    EXPECT_EQ(first, cached);
    EXPECT_FALSE(frame_.m_OwnsVplJob);

    CVplJob* kept = first;
    EXPECT_FALSE(AllocateVplJob(&frame_, kept));
    EXPECT_EQ(kept, cached);

    CVplJob* second = nullptr;
    EXPECT_FALSE(AllocateVplJob(&frame_, second));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, cached);
    EXPECT_EQ(frame_.m_AllJobs.size(), 2u);
}

TEST_F(JobForms, PageSetupComesFromTheBlockOrDefaultsToPortraitLetter)
{
    const PaperSides a4 = PaperSizeFromIndex(9);
    struct Case {
        uint32_t flags;
        uint32_t orientation;
        int32_t paper;
        int32_t width, height;
        uint32_t wantOrientation;
        int32_t wantWidth, wantHeight;
    };
    for (const Case& c : {
             // Letter is 8.5 by 11 inches, so these sizes count 300000 units to the inch. Without
             // its valid flag a value is ignored: the first case has orientation 0 yet ends as 1.
             // A custom size is scaled by 1000 and not turned. For a listed paper, orientation 0
             // puts the long side across and 3 the short side.
             Case{0, 0, 0, 0, 0, 1, 2550000, 3300000},
             Case{PageSetupBlock::kOrientationValid, 0, 0, 0, 0, 0, 2550000, 3300000},
             Case{PageSetupBlock::kPaperValid, 0, kPaperCustom, 1000, 600, 1, 1000000, 600000},
             Case{PageSetupBlock::kPaperValid | PageSetupBlock::kOrientationValid, 0, 9, 0, 0, 0, a4.longSide,
                  a4.shortSide},
             Case{PageSetupBlock::kPaperValid | PageSetupBlock::kOrientationValid, 3, 9, 0, 0, 3, a4.shortSide,
                  a4.longSide},
         }) {
        CDravikDoc page;
        page.PageSetupSettings = {c.flags, c.orientation, c.paper, c.width, c.height};
        ApplyJobPageSetup(page, nullptr);
        EXPECT_EQ(page.PageSetup.Orientation(), c.wantOrientation);
        EXPECT_EQ(page.PageSetup.IsPortrait(), c.wantOrientation == 1 || c.wantOrientation == 3);
        EXPECT_EQ(page.PageWidth, c.wantWidth);
        EXPECT_EQ(page.PageHeight, c.wantHeight);
        EXPECT_TRUE(page.PageSetup.pageWidth.IsResolved());
    }
}

TEST_F(JobForms, OwnPageSetupOfTheFormOrAFixedPageSetupWins)
{
    _form_record form;
    form.ownPageSetup = true;
    form.pageSetup.margins[0] = 77;
    // A width of 5 serves as a marker: it survives if the sizes are not worked out again.
    doc().PageWidth = 5;
    ApplyJobPageSetup(doc(), &form);
    EXPECT_EQ(doc().PageSetup.margins[0], 77);
    EXPECT_EQ(doc().PageWidth, 5);

    doc().PageSetup.flags |= 1u << 24;
    ApplyJobPageSetup(doc(), nullptr);
    EXPECT_EQ(doc().PageWidth, 5);
}

TEST_F(JobForms, JobSettingsReplaceTheFormsDataDefinitionAndItsRows)
{
    CVplJob& job = NewJob();
    job.dataFileName = u"people.csv";
    job.noDataCount = 4;
    job.dataDefinition.delimiter = ';';
    job.dataDefinition.lineLength = 900;
    // Rows are put on both sides first, so the zero counts below show that old rows are dropped
    // and not merged.
    doc().DataState.fields.rows.Add(dataTable{});
    doc().DataSettings.definition.fields.Add(dataTable{});
    ApplyJobSettings(doc(), job);
    EXPECT_EQ(doc().DataState.dataFileName, u"people.csv");
    EXPECT_EQ(doc().DataState.fieldDelimiter, ';');
    EXPECT_EQ(doc().DataState.recordLength, 900);
    EXPECT_EQ(doc().NoDataRecordCount, 4);
    EXPECT_EQ(doc().DataState.fields.Count(), 0);
    EXPECT_EQ(doc().DataSettings.definition.fields.GetSize(), 0);
    EXPECT_EQ(doc().PageHeight, 3300000);
}

TEST_F(JobForms, FramePageSizeFollowsOnlyAFormWithData)
{
    doc().PageWidth = 1000000;
    doc().PageHeight = 2000000;
    UpdatePageSize(doc(), &frame_, false);
    EXPECT_EQ(frame_.m_PageWidth, 0);
    doc().DataState.dataFileName = u"people.csv";
    UpdatePageSize(doc(), &frame_, true);
    EXPECT_EQ(frame_.m_PageWidth, 1000000);
    EXPECT_EQ(frame_.m_PageHeight, 2000000);
    // A dot is 1000 units, so a width of 1000000 gives 1000 dots.
    EXPECT_EQ(doc().PageWidthDots, 1000);
    EXPECT_EQ(doc().PageHeightDots, 2000);
}

TEST_F(JobForms, TheOpenedJobsDataComesIntoTheFormsDataFolder)
{
    CVplJob& job = NewJob();
    job.filePath = Wide("Jobs/W.hvj");
    WriteFile("Jobs/Data/people.csv", "NAME\nAnn\n");
    WriteFile("Data/kept.csv", "mine");
    WriteFile("Jobs/Data/kept.csv", "theirs");
    frame_.m_VplJob = &job;
    // The job's data is looked for in the Data folder beside its file. One name is there alone,
    // one is in both folders and one in neither.
    for (const char16_t* name : {u"people.csv", u"kept.csv", u"absent.csv"}) {
        doc().DataState.dataFileName = name;
        UpdatePageSize(doc(), &frame_, false);
    }
    EXPECT_EQ(ReadFile("Data/people.csv"), "NAME\nAnn\n");
    EXPECT_EQ(ReadFile("Data/kept.csv"), "mine");  // a copy there is kept
    EXPECT_FALSE(Exists("Data/absent.csv"));
}

TEST_F(JobForms, RecordsAreBuiltOncePerDesignFileFromTheLocalFormsFolder)
{
    WritePage(u"front", 2);
    WritePage(u"back", 1);
    CVplJob& job = NewJob();
    WriteFile("Images/logo.png", "png");
    // Six entries give two records: front and front.dtd are one design file once the extension is
    // added, the None entry has no page, and pictures get no record.
    job.formEntries = {{u"front", u""}, {u"back.dtd", u""}, {u"<None>", u""}, {u"photo.jpg", u""},
                       {u"front.dtd", u""}, {u"logo.png", u""}};
    BuildFormRecords(doc(), job, &frame_, false, true);
    ASSERT_EQ(job.formRecords.size(), 2u);
    // A picture page not in the images folder is offered as missing.
    ASSERT_EQ(doc().MissingResources.GetSize(), 1);
    EXPECT_EQ(platform::FieldText(doc().MissingResources[0].name), u"photo.jpg");
    EXPECT_EQ(job.formRecords[0]->name, u"front.dtd");
    EXPECT_EQ(job.formRecords[0]->boxes.size(), 2u);
    EXPECT_EQ(job.formRecords[1]->boxes.size(), 1u);
    EXPECT_TRUE(job.formRecords[0]->inUse[0]);
    ASSERT_TRUE(job.formRecords[0]->document);
    EXPECT_EQ(job.formRecords[0]->pageWidthDots, 2550);

    job.formRecords[0]->counters[0] = 99;  // marks the record built first
    // With false the record built before is kept, so its 99 stays; with true it is built anew and
    // the counter is 0 again. The count stays 2 because a rebuilt record replaces the old one.
    BuildFormRecords(doc(), job, &frame_, false, false);
    EXPECT_EQ(job.formRecords.size(), 2u);
    EXPECT_EQ(job.FindFormRecord(u"front.dtd")->counters[0], 99);
    BuildFormRecords(doc(), job, &frame_, true, false);
    EXPECT_EQ(job.formRecords.size(), 2u);
    EXPECT_EQ(job.FindFormRecord(u"front.dtd")->counters[0], 0);
}

TEST_F(JobForms, APageThatCannotBeReadGetsNoRecord)
{
    // The length is given because the text holds zero bytes; without it the string would end after
    // the first byte.
    WriteFile("Forms/broken.dtd", std::string("\x11\x00\x05\x00", 4));
    host_.AnswerMessageBox(IDOK);
    CVplJob& job = NewJob();
    job.formEntries = {{u"broken.dtd", u""}, {u"missing.dtd", u""}};
    BuildFormRecords(doc(), job, &frame_, false, false);
    EXPECT_TRUE(job.formRecords.empty());
    EXPECT_FALSE(host_.MessageBoxes().empty());
}

}  // namespace
