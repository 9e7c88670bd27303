// The job's data settings pushed into every form of the job.

#include <gtest/gtest.h>

#include "model/DataFileState.h"
#include "job/JobDataSettings.h"
#include "data/ui/SelectDataFile.h"
#include "job/JobWindowFixture.h"

namespace {

// Checks how a job's data settings spread to its form records, to the frame's open form records
// and to the active document. One test pushes a file name, delimiter and group size with
// ApplyJobDataSettingsToAllForms. The other calls ShowJobDataSource for removed data, generated
// records and a named file in turn, each step starting from the state the last one left, and reads
// the job window as well as the forms.
class JobDataSettingsForms : public JobWindowFixture {};

TEST_F(JobDataSettingsForms, EveryFormWithDataTakesTheJobsSettingsOnce)
{
    // A.dtd is listed twice on purpose: three job records, but only two distinct forms to visit.
    MakePlainJob({u"A.dtd", u"B.dtd", u"A.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    // Every record starts with a data file, as the push is for forms that have data.
    for (_form_record& form : job.jobSets[0].forms)
        form.data.dataFileName = u"old.csv";
    job.dataFileName = u"new.csv";
    job.dataDefinition.delimiter = ';';
    job.dataDefinition.recordsPerGroup = 2;

    ApplyJobDataSettingsToAllForms(frame_, job, *document);
    // The first record of each name takes them.
    for (int i : {0, 1}) {
        const _form_record& form = job.jobSets[0].forms[static_cast<size_t>(i)];
        EXPECT_EQ(form.data.dataFileName, u"new.csv");
        EXPECT_EQ(form.data.delimiter, ';');
        EXPECT_EQ(form.data.recordsPerGroup, 2);
    }
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        // The lookup can return null, hence the fatal check before the record is read.
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->DataSettings.dataFileName, u"new.csv");
        EXPECT_EQ(record->DataSettings.definition.delimiter, ';');
    }
    // The keys are counted by form and not by job record, so the second A.dtd adds none.
    EXPECT_EQ(frame_.m_DataState.visitedJobFormKeys.size(), 2u) << "each open form is visited once";
    // The document in use holds its own copy of the settings in DataState, which has to follow
    // too.
    EXPECT_EQ(document->DataState.dataFileName, u"new.csv");
    EXPECT_EQ(document->DataState.fieldDelimiter, ';');

    // A form already in line is not visited again.
    ApplyJobDataSettingsToAllForms(frame_, job, *document);
    EXPECT_EQ(frame_.m_DataState.visitedJobFormKeys.size(), 2u);
}

TEST_F(JobDataSettingsForms, JobWindowShowsTheSourceAndFormsDropOrCountTheirData)
{
    MakePlainJob({u"A.dtd", u"B.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
    // Both open forms start with a file, so that the removal below has something to clear.
    for (const char16_t* name : {u"A.dtd", u"B.dtd"})
        frame_.FindOpenRecordByPath(name, nullptr)->DataSettings.dataFileName = u"names.csv";
    window.BuildJobTreeForJob(job);
    // ShowJobDataSource acts only in job mode, as the last step of this test shows.
    frame_.m_DataState.jobMode = true;
    document->Job = &job;

    // Remove Data: the forms lose their data links.
    ShowJobDataSource(frame_, *document, 0, true);
    EXPECT_TRUE(window.noData);
    EXPECT_TRUE(window.dataFileName.empty());
    for (const char16_t* name : {u"A.dtd", u"B.dtd"})
        EXPECT_TRUE(frame_.FindOpenRecordByPath(name, nullptr)->DataSettings.dataFileName.empty());

    // Records without data: the count reaches every form and the window.
    document->DataSettings.definition.noDataCount = 12;
    ShowJobDataSource(frame_, *document, 12);
    EXPECT_EQ(window.dataFileName, u"NO DATA: 12 records");
    for (const char16_t* name : {u"A.dtd", u"B.dtd"}) {
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        // Generated records and a file exclude each other, so the name stays empty while the count
        // is set.
        EXPECT_TRUE(record->DataSettings.dataFileName.empty());
        EXPECT_EQ(record->DataSettings.definition.noDataCount, 12);
    }

    // A named source again.
    job.dataFileName = u"people.csv";
    ShowJobDataSource(frame_, *document, 0);
    // Naming a file ends the no-data state that the two steps before had left in the window.
    EXPECT_FALSE(window.noData);
    EXPECT_EQ(frame_.FindOpenRecordByPath(u"B.dtd", nullptr)->DataSettings.dataFileName, u"people.csv");

    // Outside job mode nothing is shown or changed.
    frame_.m_DataState.jobMode = false;
    job.dataFileName = u"other.csv";
    ShowJobDataSource(frame_, *document, 0);
    // The window keeps people.csv although the job already names other.csv.
    EXPECT_EQ(window.dataFileName, u"people.csv");
    // Takes back the job pointer that this test gave the document.
    document->Job = nullptr;
}

}  // namespace
