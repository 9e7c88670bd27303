#include <gtest/gtest.h>

#include <memory>

#include "data/BoxRunPlan.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormDataBox.h"
#include "model/DataFileFormat.h"
#include "model/TextRecordDefaults.h"

namespace {

class BoxRunPlanTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        OpenNames();
        // A value that breaks into lines, and a row a nested name reads.
        AddVariable("ADDRESS", kRowConcatenated, "$$NAME.\n$$CITY.");
        AddVariable("N", kRowConcatenated, "AME");
    }
    void Design(std::initializer_list<const char16_t*> texts)
    {
        box_.runs.RemoveAll();
        int16_t font = 3;
        for (const char16_t* text : texts) {
            text_data_record run;
            InitTextDataRecord(run, text);
            run.flags |= text_data_record::kSetsFont | text_data_record::kUnderlined;
            run.fontNumber = font++;
            run.colour = 7;
            run.attributes[2] = 11;
            box_.runs.Add(run);
        }
    }

    static std::vector<text_data_record> Runs(const OCArray<text_data_record>& runs)
    {
        return {runs.begin(), runs.end()};
    }

    CFormDataBox box_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

// Over every record, the planned merge gives what the box's merge gives,
// whatever runs the room held before.
TEST_F(BoxRunPlanTest, MergesAsTheBoxMergesIntoTheRoomOfOtherRuns)
{
    const std::vector<std::vector<const char16_t*>> designs = {
        {u"Dear $$NAME., of $$CITY."},
        {u"$$NAME.", u" ", u"$$CITY.!"},
        {u"plain text"},
        {u"$$NAME.$$NAME."},
        {u"Costs $$."},
        {u""},
    };
    for (const bool rightToLeft : {false, true}) {
        box_.rightToLeft = rightToLeft ? 1 : 0;
        for (const auto& design : designs) {
            Design({});
            for (const char16_t* text : design) {
                text_data_record run;
                InitTextDataRecord(run, text);
                run.flags |= text_data_record::kSetsFont;
                run.fontNumber = 4;
                run.attributes[1] = 9;
                box_.runs.Add(run);
            }
            BoxRunPlan plan;
            ASSERT_TRUE(plan.Make(doc_.fields, box_.runs)) << U8(design[0]);
            EXPECT_TRUE(plan.IsFor(doc_.fields, box_.runs));
            OCArray<text_data_record> room;
            text_data_record old;
            InitTextDataRecord(old, u"an earlier record's much longer value than any here");
            old.flags = 0xFFFF;
            old.colour = 99;
            for (int i = 0; i < 4; ++i)
                room.Add(old);
            for (int record = 0; record < 3; ++record) {
                GoTo(record);
                plan.MergeInto(fields_, rightToLeft, room);
                const OCArray<text_data_record> merged = MergeDataBoxRuns(fields_, conditions_, box_, box_.runs);
                EXPECT_EQ(Runs(room), Runs(merged))
                    << U8(design[0]) << " record " << record << (rightToLeft ? " right to left" : "");
            }
        }
    }
}

// What may read the record, or is told about, merges as the box does.
TEST_F(BoxRunPlanTest, LeavesToTheBoxWhatTheRecordOrItsMessagesDecide)
{
    const char16_t* const refused[] = {
        u"To: $$ADDRESS.",   // its value breaks into lines
        u"$$Gone. $$NAME.",  // names no field, and is reported
        u"x $$Gone.",        // the same where nothing follows
        u"$$NAME$$N..",      // its name is read from the record
    };
    for (const char16_t* text : refused) {
        Design({text});
        BoxRunPlan plan;
        EXPECT_FALSE(plan.Make(doc_.fields, box_.runs)) << U8(text);
        EXPECT_FALSE(plan.IsFor(doc_.fields, box_.runs)) << U8(text);
    }
    // A plan is for the runs and the field rows it scanned.
    Design({u"$$CITY."});
    BoxRunPlan plan;
    ASSERT_TRUE(plan.Make(doc_.fields, box_.runs));
    OCArray<text_data_record> other = box_.runs;
    EXPECT_FALSE(plan.IsFor(doc_.fields, other));
    AddVariable("MORE", 0);
    EXPECT_FALSE(plan.IsFor(doc_.fields, box_.runs));
}

}  // namespace
