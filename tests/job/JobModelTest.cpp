/*
 * Checks the rule that makes a job one without data, the text forms of its numbers and hours, and
 * the lookup of colours by name. The tests call free functions on values built on the spot and
 * compare the results.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/CoreFixture.h"
#include "core/LocaleSwitches.h"
#include "data/CVplJob.h"
#include "job/JobNumberForms.h"

namespace {

class JobModel : public CoreFixture {};

TEST_F(JobModel, NoDataJobs)
{
    struct Row {
        const char16_t* dataFile;
        int32_t noDataCount;
        bool noData;
        int count;
    };
    // A data file name goes before the stored count: people.csv with a count of 7 is no such job,
    // and the 7 is used where the name is empty.
    const Row rows[] = {
        {u"NO DATA:25", 0, true, 25},
        {u"no data: 3", 0, true, 3},
        {u"NO DATA:0", 0, false, 0},
        {u"NO DATA:-4", 0, false, 0},
        {u"NO DATA:x", 0, false, 0},
        // Past 32 bits the count saturates instead of turning negative.
        {u"NO DATA:99999999999", 0, true, INT32_MAX},
        {u"", 7, true, 7},
        {u"", 0, false, 0},
        {u"people.csv", 7, false, 0},
    };
    for (const Row& row : rows) {
        CVplJob job;
        job.dataFileName = row.dataFile;
        job.noDataCount = row.noDataCount;
        // Starts at -1 so that the rows expecting 0 prove that the count is written even when the
        // answer is false.
        int count = -1;
        EXPECT_EQ(IsNoDataJob(job, count), row.noData) << std::u16string(row.dataFile).size();
        EXPECT_EQ(count, row.count);
    }
}

TEST_F(JobModel, NumberFormsIgnoreTheUsersDecimalComma)
{
    // The plain locale runs first, because the characters set for the second round would otherwise
    // still be in force.
    for (const bool comma : {false, true}) {
        SCOPED_TRACE(comma ? "comma locale" : "C locale");
        if (comma)
            SetNumberCharacters(u',', u'.');
        EXPECT_EQ(FormatThousandths(12500), u"12.5");
        EXPECT_EQ(FormatThousandths(3000), u"3");
        EXPECT_EQ(FormatThousandths(0), u"0");
        EXPECT_EQ(FormatThousandths(-1250), u"-1.25");
        EXPECT_EQ(FormatJobDecimal(2.5), u"2.5");
        EXPECT_DOUBLE_EQ(ParseJobDecimal(u"12.5"), 12.5);
        EXPECT_DOUBLE_EQ(ParseJobDecimal(u" 3x"), 3.0);
        // The fraction is minutes over 60 with four decimals: 3 minutes are 0.0500 and 30 are
        // 0.5000.
        EXPECT_EQ(FormatSplitHours({2, 3}), u"2.0500");
        EXPECT_EQ(FormatSplitHours({1, 30}), u"1.5000");
        EXPECT_EQ(ParseSplitHours(u"2.0500"), (SplitTime{2, 3}));
        // Begins at 9 so that the failing parse below must overwrite it with 0. The 12 returned
        // first is the index of '=' behind the twelve letters of the key.
        double value = 9;
        EXPECT_EQ(ParseDecimalValue(u"PDFSPLITTIME= 1.25 ", value), 12);
        EXPECT_DOUBLE_EQ(value, 1.25);
        EXPECT_EQ(ParseDecimalValue(u"PDFSPLITTIME", value), -1);
        EXPECT_EQ(value, 0);
    }
    // Every minute reads back as written (a truncated fraction lost one).
    for (int minutes = 0; minutes < 60; ++minutes)
        EXPECT_EQ(ParseSplitHours(FormatSplitHours({5, minutes})), (SplitTime{5, minutes})) << minutes;
}

TEST_F(JobModel, NamedColours)
{
    // Red sits in the low byte. An unknown name gives 0, the same as black, so a caller cannot
    // tell the two apart by the result.
    EXPECT_EQ(LookupNamedColor(u"RED"), 0x0000FFu);
    EXPECT_EQ(LookupNamedColor(u"xlight"), 0xDEDEDEu);
    EXPECT_EQ(LookupNamedColor(u"Black"), 0u);
    EXPECT_EQ(LookupNamedColor(u"chartreuse"), 0u);
}

}  // namespace
