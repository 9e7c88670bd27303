// Ups taken in turn carry each field row's counter and flags as the rows
// stand when the up is taken, though the taker reads the rows again only
// after they were written.
#include <gtest/gtest.h>

#include <vector>

#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "data/UpEffects.h"
#include "data/UpRecord.h"
#include "model/dataTable.h"

namespace {

class UpRecordTest : public RecordFieldsFixture {
protected:
    void ExpectRowsAsTheyStand(const UpRecord& up)
    {
        const FieldRows& rows = doc_.fields.rows;
        ASSERT_EQ(up.counters.size(), static_cast<size_t>(rows.GetSize()));
        ASSERT_EQ(up.rowFlags.size(), static_cast<size_t>(rows.GetSize()));
        for (int i = 0; i < rows.GetSize(); ++i) {
            EXPECT_EQ(up.counters[static_cast<size_t>(i)], rows[i].current) << "row " << i;
            EXPECT_EQ(up.rowFlags[static_cast<size_t>(i)], rows[i].flags) << "row " << i;
        }
    }

    ConditionFrameState state_;
};

TEST_F(UpRecordTest, EachUpTakesTheRowsAsWrittenSinceTheUpBefore)
{
    OpenNames();
    const int counter = AddVariable("COUNT", 0, "", 1);
    const int calc = AddVariable("CALC", kRowCalculation | (3u << kRowResultTypeShift), "1+1");
    UpRecordTaker taker;
    GoTo(0);
    UpRecord up = taker.Take(fields_, state_);
    ExpectRowsAsTheyStand(up);

    // Nothing written: the same counters again, into the up's own room.
    GoTo(1);
    taker.TakeInto(up, fields_, state_);
    ExpectRowsAsTheyStand(up);

    Row(counter).current = 2;
    taker.TakeInto(up, fields_, state_);
    EXPECT_EQ(up.counters[static_cast<size_t>(counter)], 2);
    ExpectRowsAsTheyStand(up);

    // An up's effects made on the walk: a calculation's result kind.
    UpEffects effects;
    effects.rowFlags.emplace_back(calc, kRowCalculation);
    MakeUpEffects(effects, fields_);
    GoTo(2);
    const UpRecord next = taker.Take(fields_, state_);
    EXPECT_EQ(RowResultType(next.rowFlags[static_cast<size_t>(calc)]), 0);
    ExpectRowsAsTheyStand(next);

    // A row added, and the table loaded again.
    AddVariable("MORE", 0, "", 9);
    ExpectRowsAsTheyStand(taker.Take(fields_, state_));
    OCArray<dataTable> loaded = doc_.fields.rows.Rows();
    loaded[0].current = 11;
    doc_.fields.rows = loaded;
    ExpectRowsAsTheyStand(taker.Take(fields_, state_));
}

}  // namespace
