/*
 * Checks the rules that combine forms into one run: how often records repeat, what totals the run
 * ends up with, the added entire-record field and which records a form's element sets call for.
 * DataRepeatTimes gives a factor, RepeatedRecordOrder lays out an order for a factor, and
 * ApplyDataRepeat changes the data and the run totals together. The tests work on plain values,
 * without a document or fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DataFileState.h"
#include "model/DataFieldTable.h"
#include "model/dataTable.h"
#include "pdf/run/FormObjectSets.h"
#include "pdf/run/JobFormComposition.h"

namespace {

using RecordOrder = std::vector<int>;

TEST(JobFormComposition, DataRepeatRepeatsTheListOrEachRecord)
{
    // With the whole list the order starts over after the last record; otherwise each record's
    // copies stay side by side. A factor of 0 or -2 leaves the order as it was and does not empty
    // it.
    const struct {
        int32_t times;
        bool wholeList;
        RecordOrder order;
    } rows[] = {
        {3, true, {1, 2, 1, 2, 1, 2}},
        {3, false, {1, 1, 1, 2, 2, 2}},
        {1, true, {1, 2}},
        {0, false, {1, 2}},
        {-2, false, {1, 2}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(RepeatedRecordOrder(RecordOrder{1, 2}, row.times, row.wholeList), row.order)
            << row.times << (row.wholeList ? " whole list" : " in place");
}

TEST(JobFormComposition, ARepeatNeedsAWorkedOutStackOrTheWholeListAndAFactorInForce)
{
    // A result of 0 means no repeat, which is also what a factor of 1 gives. Where a factor was
    // applied before, the larger one counts: 2 against an applied 4 gives 4, and 3 against an
    // applied 2 gives 3.
    const struct {
        JobDataRepeat repeat;
        int32_t factorApplied;
        bool addedByRun;
        int32_t times;
    } rows[] = {
        {{3, true, 0, false}, 1, false, 3},
        {{2, true, 0, false}, 4, false, 4},   // the larger factor already applied
        {{3, false, -1, false}, 1, false, 3},
        {{3, false, 0, false}, 1, false, 0},  // neither a worked-out stack nor the whole list
        {{3, true, 0, true}, 1, false, 0},    // no data
        {{3, true, 0, false}, 1, true, 0},    // a form the run added
        {{3, true, 0, false}, 2, true, 3},    // ... unless a factor was applied before
        {{1, true, 0, false}, 1, false, 0},
    };
    for (const auto& row : rows)
        EXPECT_EQ(DataRepeatTimes(row.repeat, row.factorApplied, row.addedByRun), row.times);
}

TEST(JobFormComposition, ARepeatedOrderGivesTheRunItsRecordCount)
{
    DataFileState data;
    data.recordStarts = {10, 20};
    data.recordFlags = {0, 1};
    data.recordCount = 2;
    JobFormRunTotals totals;
    totals.TakeForm(10, false);
    totals.TakeForm(25, false);
    // The larger count wins and the counts are not added: 10 and then 25 give 25, not 35.
    EXPECT_EQ(totals.recordCount, 25);
    EXPECT_FALSE(totals.noDataRun);

    ApplyDataRepeat(data, 3, true, totals);
    // Starts and flags are parallel lists and must repeat in the same order, or a record would get
    // another record's flag. Two records times 3 give 6, and that also replaces the 25 in the
    // totals.
    EXPECT_EQ(data.recordStarts, (std::vector<uint64_t>{10, 20, 10, 20, 10, 20}));
    EXPECT_EQ(data.recordFlags, (std::vector<uint32_t>{0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(data.recordCount, 6);
    EXPECT_EQ(totals.recordCount, 6);
    EXPECT_EQ(totals.repeatFactor, 3);
    EXPECT_TRUE(totals.repeatApplied);

    // A form without data sets the flag but does not lower the count of 6.
    totals.TakeForm(0, true);
    EXPECT_TRUE(totals.noDataRun);
    EXPECT_EQ(totals.recordCount, 6);
}

TEST(JobFormComposition, OnlyOneEntireRecordField)
{
    DataFieldTable fields;
    dataTable name;
    SetRowName(name, "NAME");
    fields.rows.Add(name);
    // The new row goes in front and moves NAME to index 1. Its increment of 81 is one more than
    // the 80 passed in, and both start and current take the 2.
    ASSERT_TRUE(InsertEntireRecordField(fields, 1, 80, 2));
    ASSERT_EQ(fields.Count(), 2);
    const dataTable& entire = fields.rows[0];
    EXPECT_EQ(RowName(entire), "EntireRecord");
    EXPECT_EQ(entire.start, 2);
    EXPECT_EQ(entire.width, 1);
    EXPECT_EQ(entire.increment, 81);
    EXPECT_EQ(entire.current, 2);
    EXPECT_EQ(RowName(fields.rows[1]), "NAME");

    // The second call is refused because the field is already there. Its different values show
    // that the first row stays untouched, with increment 81.
    EXPECT_FALSE(InsertEntireRecordField(fields, 0, 132, 1));
    EXPECT_EQ(fields.Count(), 2);
    EXPECT_EQ(fields.rows[0].increment, 81);
}

TEST(JobFormComposition, AFormGetsARecordPerSetAndAVariableOneWhenNoneElse)
{
    using Set = IsolatedFormElements::Set;
    // The variable record is the fallback when neither the static nor the background set is
    // filled. The Fifth set earns no record of its own, so a form with that set alone still gets
    // the variable one.
    const struct {
        std::vector<Set> filled;
        bool staticRecord, variableRecord, backgroundRecord, tintedRecord;
    } rows[] = {
        {{IsolatedFormElements::Static}, true, false, false, false},
        {{}, false, true, false, false},
        {{IsolatedFormElements::Variable, IsolatedFormElements::Tinted}, false, true, false, true},
        {{IsolatedFormElements::BackgroundImages}, false, false, true, false},
        {{IsolatedFormElements::Fifth}, false, true, false, false},
    };
    for (const auto& row : rows) {
        // One default element is enough to make a set count as filled; the sets are fresh for each
        // row.
        IsolatedFormElements sets;
        for (const Set set : row.filled)
            sets.sets[set].Add(s_FormArrayElements{});
        const FormSetRecordChoice choice = ChooseFormSetRecords(sets);
        EXPECT_EQ(choice.staticRecord, row.staticRecord);
        EXPECT_EQ(choice.variableRecord, row.variableRecord);
        EXPECT_EQ(choice.backgroundRecord, row.backgroundRecord);
        EXPECT_EQ(choice.tintedRecord, row.tintedRecord);
    }
}

}  // namespace
