// The job's data settings pushed into every form of the job.

#include <gtest/gtest.h>

#include "data/DataFileState.h"
#include "data/JobDataSettings.h"
#include "job/JobWindowFixture.h"

namespace {

class JobDataSettingsForms : public JobWindowFixture {};

TEST_F(JobDataSettingsForms, EveryFormWithDataTakesTheJobsSettingsOnce)
{
    MakePlainJob({u"A.dtd", u"B.dtd", u"A.dtd"});
    RegisterForms({u"A.dtd", u"B.dtd"});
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
        const OrvexDoc_struct* record = frame_.FindOpenRecordByPath(name, nullptr);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->DataSettings.dataFileName, u"new.csv");
        EXPECT_EQ(record->DataSettings.definition.delimiter, ';');
    }
    EXPECT_EQ(frame_.m_DataState.visitedJobFormKeys.size(), 2u) << "each open form is visited once";
    EXPECT_EQ(document->DataState.dataFileName, u"new.csv");
    EXPECT_EQ(document->DataState.fieldDelimiter, ';');

    // A form already in line is not visited again.
    ApplyJobDataSettingsToAllForms(frame_, job, *document);
    EXPECT_EQ(frame_.m_DataState.visitedJobFormKeys.size(), 2u);
}

}  // namespace
