// The data state an up is drawn over: it stands at the up's record, reads
// and writes nothing of the walk's, and what it changed that the walk must
// see is made on the walk's state when the up is taken back.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "data/UpEffects.h"
#include "data/UpFields.h"
#include "data/UpRecord.h"
#include "model/SystemVariables.h"
#include "model/dataTable.h"

namespace {

class UpFieldsTest : public RecordFieldsFixture {
protected:
    UpFieldsTest()
    {
        system_.runDate = &date_;
        fields_.systemVariables = &system_;
    }

    RunDate date_{2020, 5, 6};
    SystemVariableSources system_;
    ConditionFrameState state_;
};

TEST_F(UpFieldsTest, DrawingTouchesNothingOfTheWalkUntilItsEffectsAreMade)
{
    OpenNames();
    // A calculation that moves the run date, and one whose result kind is
    // not yet known.
    const int date = AddVariable("DATE", kRowCalculation, "SETDATE(2001,2,3)");
    const int calc = AddVariable("CALC", kRowCalculation | (3u << kRowResultTypeShift), "1+1");
    const int note = AddVariable("NOTE", 0);
    GoTo(2);
    state_.pageFlags = 0x4;
    UpFields up(fields_, state_);
    UpRecord zoe = TakeUpRecord(fields_, state_);
    up.Follow(fields_);

    GoTo(0);
    state_.pageFlags = 0;
    const RecordValues walkValues = fields_.Values();
    const uint32_t walkFlags = Row(calc).flags;

    up.StandAt(zoe);
    UpFields worker(up);  // a worker thread's copy stands alike
    for (UpFields* fields : {&up, &worker}) {
        ConditionEvaluator& conditions = fields->Conditions();
        EXPECT_TRUE(conditions.TestCondition(u"NAME", true, u"=", u"Zoe", false, true, false, false, false, false));
        EXPECT_TRUE(conditions.TestCondition(u"", false, u"EJ", u"", false, false, false, false, false, false));
    }
    up.Fields().GetFieldValue(date);
    up.Fields().GetFieldValue(calc);
    CString value = u"kept";
    up.Fields().AssignVariableValue(note, value);

    // The walk stands as it did.
    EXPECT_EQ(fields_.currentRecord, 0);
    EXPECT_EQ(fields_.Values(), walkValues);
    EXPECT_EQ(Row(calc).flags, walkFlags);
    EXPECT_EQ(date_, (RunDate{2020, 5, 6}));
    EXPECT_FALSE(runVariables_.FindRunVariableByName(u"NOTE"));
    EXPECT_EQ(state_.pageFlags, 0u);

    const UpEffects effects = up.TakeEffects();
    MakeUpEffects(effects, fields_);
    EXPECT_EQ(date_, (RunDate{2001, 2, 3}));
    EXPECT_EQ(RowResultType(Row(calc).flags), 0);
    ASSERT_TRUE(runVariables_.FindRunVariableByName(u"NOTE"));
    EXPECT_EQ(runVariables_.ValueAt(*runVariables_.FindRunVariableByName(u"NOTE")), u"kept");
    // Taken once: nothing is made twice.
    EXPECT_TRUE(up.TakeEffects().empty());
}

// The up's values are read where the up holds them while it is drawn; once
// it is let go nothing reads them, so a copy made then (a worker's) reads
// nothing of an up that may be gone.
TEST_F(UpFieldsTest, AnUpIsReadInPlaceUntilLetGo)
{
    OpenNames();
    UpFields up(fields_, state_);
    GoTo(1);
    auto drawn = std::make_unique<UpRecord>(TakeUpRecord(fields_, state_));
    up.StandAt(*drawn);
    EXPECT_EQ(drawn->values.use_count(), 1);  // no share taken: the walk's count is not written
    EXPECT_EQ(up.Fields().Values(), *drawn->values);
    ASSERT_NE(drawn->previous, nullptr);
    EXPECT_EQ(drawn->previous.use_count(), 1);
    up.Leave();
    drawn.reset();  // its values and previous record freed

    UpFields worker(up);
    GoTo(2);
    const UpRecord next = TakeUpRecord(fields_, state_);
    worker.StandAt(next);
    EXPECT_EQ(worker.Fields().Values(), ReadDataRecord(frameData_, doc_, 2));
    EXPECT_TRUE(worker.Conditions().TestCondition(u"NAME", true, u"=", u"Zoe", false, true, false, false, false,
                                                  false));
}

TEST_F(UpFieldsTest, TakenInTurnEachUpComparesWithTheRecordBeforeIt)
{
    OpenNames();
    UpRecordTaker taker;
    // In order, an up again (a copy), back to an earlier record; the ups are
    // held while more are taken, then let go and their values' room taken
    // again: no up's values change under it.
    const std::vector<int> order{0, 1, 1, 2, 1, 2};
    for (int round = 0; round < 2; ++round) {
        std::vector<UpRecord> held;
        for (const int record : order) {
            GoTo(record);
            held.push_back(taker.Take(fields_, state_));
        }
        for (size_t i = 0; i < order.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "round " << round << " up " << i);
            const int record = order[i];
            const UpRecord& up = held[i];
            ASSERT_NE(up.values, nullptr);
            EXPECT_EQ(*up.values, ReadDataRecord(frameData_, doc_, record));
            if (record == 0) {
                EXPECT_EQ(up.previous, nullptr);
                continue;
            }
            ASSERT_NE(up.previous, nullptr);
            EXPECT_EQ(*up.previous, ReadDataRecord(frameData_, doc_, record - 1));
        }
    }
    state_.noPreviousRecord = true;
    EXPECT_EQ(taker.Take(fields_, state_).previous, nullptr);
}

// Each up's rows stand at its own counters and result kinds, whatever the
// up drawn before wrote, its effects taken or not; what drawing wrote
// comes back as the up's effects.
TEST_F(UpFieldsTest, EachUpsRowsStandAtItsOwnCountersWhateverTheUpBeforeWrote)
{
    OpenNames();
    const int count = AddVariable("COUNT", 0);
    const int calc = AddVariable("CALC", kRowCalculation | (3u << kRowResultTypeShift), "1+1");
    UpFields up(fields_, state_);
    up.Follow(fields_);
    std::vector<UpRecord> ups;
    for (const int current : {5, 6, 6, 7}) {
        Row(count).current = current;
        ups.push_back(TakeUpRecord(fields_, state_));
    }
    const auto stood = [&up](int row) -> const dataTable& { return up.Fields().Doc().fields.rows[row]; };
    const auto draw = [&](const char16_t* counter) {
        CString value = counter;
        up.Fields().AssignVariableValue(count, value);
        up.Fields().GetFieldValue(calc);
    };

    up.StandAt(ups[0]);
    EXPECT_EQ(stood(count).current, 5);
    draw(u"40");
    UpEffects effects = up.TakeEffects();
    EXPECT_EQ(effects.counters, (std::vector<std::pair<int, int32_t>>{{count, 40}}));
    ASSERT_EQ(effects.rowFlags.size(), 1u);
    EXPECT_EQ(effects.rowFlags[0].first, calc);
    EXPECT_EQ(RowResultType(effects.rowFlags[0].second), 0);
    up.Leave();

    up.StandAt(ups[1]);
    EXPECT_EQ(stood(count).current, 6);
    EXPECT_EQ(RowResultType(stood(calc).flags), 3);
    draw(u"50");
    effects = up.TakeEffects();
    EXPECT_EQ(effects.counters, (std::vector<std::pair<int, int32_t>>{{count, 50}}));
    up.Leave();

    // The same counter as the up before was handed, which drawing moved.
    up.StandAt(ups[2]);
    EXPECT_EQ(stood(count).current, 6);
    EXPECT_EQ(RowResultType(stood(calc).flags), 3);
    EXPECT_TRUE(up.TakeEffects().counters.empty());
    up.Leave();

    // Drawn again without its effects taken (a stop): the next up stands
    // at its own all the same.
    up.StandAt(ups[2]);
    draw(u"70");
    up.StandAt(ups[3]);
    EXPECT_EQ(stood(count).current, 7);
    EXPECT_EQ(RowResultType(stood(calc).flags), 3);
    EXPECT_TRUE(up.TakeEffects().empty());
}

TEST_F(UpFieldsTest, FollowsTheWalkIntoAnotherFormAndBack)
{
    OpenNames();
    UpFields up(fields_, state_);
    DataFileState other;
    dataTable row;
    SetRowName(row, "OTHER");
    other.fields.rows.Add(row);

    fields_.BindDocument(other);  // a job step shows another form
    up.Follow(fields_);
    EXPECT_GE(up.Fields().Doc().fields.FindDataFieldIndex(u"OTHER"), 0);
    EXPECT_LT(up.Fields().Doc().fields.FindDataFieldIndex(u"NAME"), 0);
    fields_.BindDocument(doc_);
    AddVariable("ADDED", 0);  // rows added since the form was copied
    up.Follow(fields_);
    EXPECT_GE(up.Fields().Doc().fields.FindDataFieldIndex(u"NAME"), 0);
    EXPECT_GE(up.Fields().Doc().fields.FindDataFieldIndex(u"ADDED"), 0);
    EXPECT_NE(&up.Fields().Doc(), &doc_);
}

}  // namespace
