/*
 * Checks the rules behind the data output choices: advancing, duplex, quoted and trimmed fields,
 * delimited controls and paper. The functions are called directly on jobs filled by hand and on
 * the fixture's document, with no window. Many of them take a job that may be null, and the tests
 * pin down whether the job or the document then decides. Within a test the calls build on one
 * another, so an expectation often depends on the state the toggle before it left.
 */
#include <gtest/gtest.h>

#include "model/PaperSizes.h"
#include "data/ui/DataOutputSettings.h"
#include "data/ui/PaperSizeCommands.h"
#include "job/BackSideConditions.h"
#include "data/CVplJob.h"
#include "job/ParseJobConditionText.h"
#include "model/ModelFixture.h"
#include "model/DataFileFormat.h"

namespace {

class DataOutputSettings : public ModelFixture {
protected:
    // A job of one set holding the named forms.
    static void GiveForms(CVplJob& job, std::initializer_list<const char16_t*> names)
    {
        // The job's sets are replaced by one empty set, and the forms go in as listed, so index 0
        // is the first name given.
        job.jobSets.assign(1, {});
        for (const char16_t* name : names) {
            _form_record form;
            form.name = name;
            job.jobSets[0].forms.push_back(form);
        }
    }
};

TEST_F(DataOutputSettings, AdvanceWithImageDataKeepsItsCompanionOpposite)
{
    // Written as advanceEveryPage/imageNoAdvance, the toggles run off/off, off/on, on/off, off/on.
    // Both are off only before the first toggle.
    CVplJob job;
    GiveForms(job, {u"front.dtd", u"back.dtd"});
    job.imageData = true;

    ToggleAdvanceData(job);  // from both off: pages on front sides only
    EXPECT_FALSE(job.advanceEveryPage);
    EXPECT_TRUE(job.imageNoAdvance);
    ToggleAdvanceData(job);
    EXPECT_TRUE(job.advanceEveryPage);
    EXPECT_FALSE(job.imageNoAdvance);
    ToggleAdvanceData(job);
    EXPECT_FALSE(job.advanceEveryPage);
    EXPECT_TRUE(job.imageNoAdvance);

    // Without image data the first toggle turns advancing on, and the companion flag is left
    // alone.
    CVplJob plain;
    GiveForms(plain, {u"a.dtd", u"b.dtd"});
    ToggleAdvanceData(plain);
    EXPECT_TRUE(plain.advanceEveryPage);
    EXPECT_FALSE(plain.imageNoAdvance);
}

TEST_F(DataOutputSettings, AdvanceAndDuplexNeedSeveralForms)
{
    CVplJob one;
    GiveForms(one, {u"only.dtd"});
    one.jobSets[0].forms[0].name.clear();
    EXPECT_FALSE(AdvanceDataEnabled(one, false));
    EXPECT_FALSE(TumbleEnabled(one));

    CVplJob two;
    GiveForms(two, {u"a.dtd", u"b.dtd"});
    EXPECT_TRUE(AdvanceDataEnabled(two, false));
    EXPECT_FALSE(AdvanceDataEnabled(two, true));  // no-data mode
    // A cycle of two pages does not enable advancing by itself: once the forms have lost their
    // names there is nothing to advance over.
    two.pageCycle = 2;
    two.jobSets[0].forms[0].name.clear();
    two.jobSets[0].forms[1].name.clear();
    EXPECT_FALSE(AdvanceDataEnabled(two, false));  // a cycle of pages naming no form

    // Tumble is offered outside job mode, Duplex is not.
    CVplJob forms;
    GiveForms(forms, {u"a.dtd", u"b.dtd"});
    EXPECT_TRUE(TumbleEnabled(forms));
    EXPECT_FALSE(DuplexEnabled(forms, false));
    EXPECT_TRUE(DuplexEnabled(forms, true));

    EXPECT_TRUE(SimplexChecked(forms));
    // The result tells whether the mode changed, so choosing the same mode a second time returns
    // false.
    EXPECT_TRUE(SetJobDuplexMode(forms, kJobTumbleDuplex));
    EXPECT_FALSE(SetJobDuplexMode(forms, kJobTumbleDuplex));
    EXPECT_FALSE(SimplexChecked(forms));
    forms.duplex = kJobSimplexUnset;
    EXPECT_FALSE(SetJobDuplexMode(forms, kJobSimplex));  // -1 is already simplex
}

TEST_F(DataOutputSettings, QuotedFieldsAndTrimFollowTheJobWhenThereIsOne)
{
    CVplJob job;
    // Switching off does not remember the qualifier: 1 goes to 0, and switching on again gives 2.
    job.dataDefinition.textQualifier = 1;
    ToggleQuotedFields(job);
    EXPECT_EQ(job.dataDefinition.textQualifier, 0);
    ToggleQuotedFields(job);
    EXPECT_EQ(job.dataDefinition.textQualifier, 2);

    // With a job the choice is kept for the job and the document is marked through JobChanged,
    // while the document's own trim setting stays off until it is toggled with a null job.
    ToggleTrimFields(Doc(), &job);
    EXPECT_TRUE(TrimFieldsOn(Doc(), &job));
    EXPECT_FALSE(TrimFieldsOn(Doc(), nullptr));
    EXPECT_EQ(Doc().JobChanged, 1);
    ToggleTrimFields(Doc(), nullptr);
    EXPECT_TRUE(TrimFieldsOn(Doc(), nullptr));
}

TEST_F(DataOutputSettings, DelimitedControlsOnlyForDelimitedData)
{
    DataFileState& data = Doc().DataState;
    EXPECT_FALSE(DelimitedDataInUse(Doc(), nullptr));
    data.dataFileName = u"list.csv";
    EXPECT_TRUE(DelimitedDataInUse(Doc(), nullptr));
    // Line data overrides the name: list.csv is still set, yet the data no longer counts as
    // delimited.
    SetLineData(data, 1);
    EXPECT_FALSE(DelimitedDataInUse(Doc(), nullptr));

    CVplJob job;
    // The document is still set to line data here, so a true result shows that the job's own name
    // and flag decide when there is a job.
    job.dataFileName = u"list.csv";
    EXPECT_TRUE(DelimitedDataInUse(Doc(), &job));
    job.lineData = true;
    EXPECT_FALSE(DelimitedDataInUse(Doc(), &job));
    job.lineData = false;
    job.dataFileName = u"NO DATA:5";
    EXPECT_FALSE(DelimitedDataInUse(Doc(), &job));
}

TEST_F(DataOutputSettings, PaperChecksForA5AndTheAdditionalSizes)
{
    CVplJob job;
    // A job alone is not enough: until multiUp is set the document's page setup is used. The
    // addresses are compared because callers change the returned record in place.
    EXPECT_EQ(&PaperRecord(Doc(), &job), &Doc().PageSetup);
    job.multiUp = true;
    MultiUpSettings_record& record = PaperRecord(Doc(), &job);
    EXPECT_EQ(&record, &job.pageSetup);

    EXPECT_FALSE(IsA5Paper(record));
    ASSERT_TRUE(SetCustomPaperSize(Doc(), record, kA5LongSide, kA5ShortSide));
    EXPECT_TRUE(IsA5Paper(record));
    record.pageWidth.value += 4000;  // within the tolerance
    EXPECT_TRUE(IsA5Paper(record));
    // The additions mount up: 4000 over still passes as A5, and 6000 over does not.
    record.pageWidth.value += 2000;
    EXPECT_FALSE(IsA5Paper(record));

    for (int code : {10, 11, 12, 13, 16, 17, 22})
        EXPECT_TRUE(IsAdditionalPaperCode(code)) << code;
    // The additional codes are no single range; 14 and 21 lie between accepted ones.
    for (int code : {0, 3, 14, 21})
        EXPECT_FALSE(IsAdditionalPaperCode(code)) << code;
}

TEST_F(DataOutputSettings, SimplexMakesTheConditionalBackAPageOfItsOwn)
{
    CVplJob job;
    GiveForms(job, {u"front.dtd"});
    _form_record& front = job.jobSets[0].forms[0];
    AddBackSideCondition(front, u"back.dtd", -1);
    front.jobConditions.push_back({});  // a tree that does not test the back stays
    ASSERT_TRUE(ConditionsReferToBackSide(front.jobConditions));
    // This record is a copy of the form, conditions included, so removing the back side condition
    // from the set does not reach it. Both places must be cleaned, and both are checked below.
    job.formRecords.push_back(std::make_shared<_form_record>(front));
    auto back = std::make_shared<_form_record>();
    back->name = u"back.dtd";
    job.formRecords.push_back(back);
    job.duplex = kJobDuplex;

    // The set goes from one form to two, with back.dtd added as the second page. Of the front's
    // two condition trees only the one that tests the back is removed, which leaves one.
    MakeJobSimplex(job);
    EXPECT_EQ(job.duplex, kJobSimplex);
    EXPECT_TRUE(job.changed);
    ASSERT_EQ(job.jobSets[0].forms.size(), 2u);
    EXPECT_EQ(job.jobSets[0].forms[1].name, u"back.dtd");
    EXPECT_FALSE(ConditionsReferToBackSide(job.jobSets[0].forms[0].jobConditions));
    EXPECT_EQ(job.jobSets[0].forms[0].jobConditions.size(), 1u);
    EXPECT_FALSE(ConditionsReferToBackSide(job.formRecords[0]->jobConditions));

    // A job already single-sided, or of two forms, keeps its list.
    MakeJobSimplex(job);
    EXPECT_EQ(job.jobSets[0].forms.size(), 2u);
    // The set now holds two forms, so only the duplex mode changes and no page is added again.
    job.duplex = kJobTumbleDuplex;
    MakeJobSimplex(job);
    EXPECT_EQ(job.jobSets[0].forms.size(), 2u);
    EXPECT_EQ(job.duplex, kJobSimplex);
}

}  // namespace
