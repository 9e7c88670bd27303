// An up drawn from the record the run hands it: the walk may have moved on
// to another record, and the up still shows its own, in its data boxes'
// texts, its conditions (the condition state and the previous record
// "Changed" compares with among them) and its merged texts, its counters,
// run variables and system variables.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <utility>

#include "TestFont.h"
#include "RecordingPdfCalls.h"
#include "colours/ColourConversions.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "model/CFormBox.h"
#include "model/CFormDataBox.h"
#include "model/CFormLine.h"
#include "model/DocColorSlots.h"
#include "model/FontTableBits.h"
#include "model/SystemVariables.h"
#include "model/dataTable.h"
#include "data/UpFields.h"
#include "data/UpRecord.h"
#include "model/font_record.h"
#include "pdf/render/CPDFGenerator.h"

namespace {

value_unit UpAt(int32_t internal) { return value_unit::Resolved(internal, 0); }

text_data_record ShowsName(const char16_t* text)
{
    text_data_record run;
    run.flags = text_data_record::kHardLineEnd | text_data_record::kSetsFont;
    run.fontNumber = 1;
    run.text = text;
    run.length = static_cast<uint16_t>(run.text.size());
    return run;
}

// Over the names Ann, (empty), Zoe: a data box, a box whose look Zoe's
// name chooses, and a microtext line of the record's name.
class UpRecordDrawing : public RecordFieldsFixture {
protected:
    UpRecordDrawing() : page_(std::make_unique<OrvexDoc_struct>()), generator_(pdf_, *page_)
    {
        CreateDocColorSlot(*page_, PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(*page_, PackRgb(255, 255, 255), 0, false);
        generator_.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
        generator_.elementConditions = &conditions_;
        generator_.recordFields = &fields_;
        generator_.upFields = &upFields_;
        generator_.textRun.fontOutputNames = {CString(), u"Courier"};
        PutTestFont(*page_, 1, {});

        box_.runs.Add(ShowsName(u"$$NAME."));
        box_.x = UpAt(0);
        box_.y = UpAt(0);

        cfe_condition look;
        look.node_type = kNodeElementFormat;
        look.element_visible = 1;
        look.line_thickness = 5;
        cfe_condition zoe;
        zoe.SetCondition(u"NAME", u"=", u"Zoe", kCondOperand1Field);
        zoe.children.Create().Add(look);
        shape_.x = UpAt(0);
        shape_.y = UpAt(0);
        shape_.width = UpAt(100000);
        shape_.height = UpAt(100000);
        shape_.borderWidth = 2;
        shape_.hasConditions = 1;
        shape_.conditions.Add(zoe);

        line_.x2 = UpAt(300000);
        line_.width = 1;
        line_.microtextSize = 2;
        line_.microtextRepeats = 1;
        line_.microtext = u"$$NAME.";
    }
    // The walk's merge of the box for the record it stands at.
    void Merged(const char16_t* name)
    {
        OCArray<text_data_record> runs;
        runs.Add(ShowsName(name));
        walkMerged_.Show(box_, runs);
    }
    // The up of the walk's record, as the run takes it.
    UpRecord TakeUp()
    {
        UpRecord up = TakeUpRecord(fields_, state_);
        up.merged = walkMerged_;
        upFields_.Follow(fields_);
        return up;
    }
    // The up taken where the walk stands draws as the walk drew it there,
    // once `moveOn` has changed what the walk draws (`moved`).
    void ExpectUpDrawnAsTaken(const std::function<void()>& moveOn, std::vector<std::string>& moved)
    {
        DrawWalkObjects();  // the font is added once, at its first use
        const std::vector<std::string> taken = DrawWalkObjects();
        UpRecord up = TakeUp();
        moveOn();
        moved = DrawWalkObjects();
        ASSERT_NE(moved, taken);
        std::vector<std::string> drawn;
        generator_.DrawUp(up, [&] { drawn = DrawUpObjects(); });
        EXPECT_EQ(drawn, taken);
    }
    // The objects drawn over the walk's own fields and conditions where it
    // stands, showing the walk's merge.
    std::vector<std::string> DrawWalkObjects()
    {
        UpFields* const upFields = std::exchange(generator_.upFields, nullptr);
        UpRecord walk;
        walk.merged = walkMerged_;
        std::vector<std::string> drawn;
        generator_.DrawUp(walk, [&] { drawn = DrawUpObjects(); });
        generator_.upFields = upFields;
        return drawn;
    }
    std::vector<std::string> DrawUpObjects()
    {
        pdf_.Clear();
        generator_.ResetDrawingState(true);
        CFormBox shape = shape_;
        generator_.DrawBoxObject(shape, {0, 0}, false);
        generator_.DrawLineObject(line_, {0, 0}, false);
        generator_.DrawDataBoxStep(box_, {0, 0});
        return pdf_.calls;
    }

    std::unique_ptr<OrvexDoc_struct> page_;
    RecordingPdfCalls pdf_;
    CPDFGenerator generator_;
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
    UpFields upFields_{fields_, state_};
    MergedRecord walkMerged_;
    CFormDataBox box_;
    CFormBox shape_;
    CFormLine line_;
};

TEST_F(UpRecordDrawing, AnUpHandedItsRecordDrawsItAfterTheWalkMovedOn)
{
    OpenNames();
    GoTo(2);
    Merged(u"Zoe");
    std::vector<std::string> ann;
    ASSERT_NO_FATAL_FAILURE(ExpectUpDrawnAsTaken(
        [&] {
            GoTo(0);
            Merged(u"Ann");
        },
        ann));
    // The walk's record stands again once the up is drawn.
    EXPECT_EQ(fields_.currentRecord, 0);
    EXPECT_EQ(DrawWalkObjects(), ann);
}

TEST_F(UpRecordDrawing, EachPartOfTheUpReadsTheHandedRecord)
{
    OpenNames();
    GoTo(2);
    Merged(u"Zoe");
    UpRecord up = TakeUp();
    GoTo(0);
    Merged(u"Ann");
    generator_.DrawUp(up, [&] {
        CFormBox shape = shape_;
        pdf_.Clear();
        generator_.DrawBoxObject(shape, {0, 0}, false);
        // Zoe's look: a 5-dot border.
        EXPECT_THAT(pdf_.Named("DPLSetLineWidth"), ::testing::Contains("DPLSetLineWidth 1.2"));
        pdf_.Clear();
        generator_.DrawDataBoxStep(box_, {0, 0});
        EXPECT_THAT(pdf_.Named("DPLDrawText"), ::testing::Contains(::testing::HasSubstr("Zoe")));
    });
}

TEST_F(UpRecordDrawing, TheRecordAWindowShowsNeverReachesTheDrawing)
{
    OpenNames();
    GoTo(2);
    OCArray<text_data_record> shown;
    shown.Add(ShowsName(u"Ann"));
    page_->WindowMerged().Show(box_, shown);
    // Outside an up the box draws its design; an up draws its own record.
    EXPECT_THAT(DrawUpObjects(), ::testing::Contains("DPLDrawText 0 7.2 $$NAME."));
    Merged(u"Zoe");
    UpRecord up = TakeUp();
    std::vector<std::string> drawn;
    generator_.DrawUp(up, [&] { drawn = DrawUpObjects(); });
    EXPECT_THAT(drawn, ::testing::Contains("DPLDrawText 0 7.2 Zoe"));
}

TEST_F(UpRecordDrawing, CountersAndRunAndSystemVariablesAreTheHandedRecords)
{
    OpenNames();
    const int card = AddVariable("CARD", 0, "No. ", 7);
    AddVariable("DTCOUNT", kRowSystemVariable);
    AddVariable("NOTE", 0);
    SystemVariableSources system;
    fields_.systemVariables = &system;
    // Each time the walk moves on in one way only: its counter, the record
    // number, a run variable set again.
    const struct {
        const char* title;
        const char16_t* microtext;
        std::function<void()> moveOn;
    } cases[] = {
        {"counter", u"$$CARD.", [&] { Row(card).current = 8; }},
        {"record number", u"$$DTCOUNT.", [&] { system.currentRecord = 0; }},
        {"run variable", u"$$NOTE.", [&] { runVariables_.Store(u"NOTE", u"second", 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        line_.microtext = c.microtext;
        GoTo(2);
        system.currentRecord = 2;
        Row(card).current = 7;
        runVariables_.Store(u"NOTE", u"first", 2);
        std::vector<std::string> moved;
        ASSERT_NO_FATAL_FAILURE(ExpectUpDrawnAsTaken(c.moveOn, moved));
        // The walk's stand again once the up is drawn.
        EXPECT_EQ(fields_.systemVariables, &system);
        EXPECT_EQ(DrawWalkObjects(), moved);
    }
}

TEST_F(UpRecordDrawing, ConditionsAnswerAsTheWalkStoodForTheUp)
{
    OpenNames();
    // Zoe follows an empty name: "Changed" holds for her record.
    const struct {
        const char* title;
        const char16_t* left;
        const char16_t* op;
        std::function<void()> moveOn;
    } cases[] = {
        {"changed, no previous record since", u"NAME", u"Changed", [&] { state_.noPreviousRecord = true; }},
        {"changed, data closed since", u"NAME", u"Changed", [&] { CloseDataFile(frameData_, doc_); }},
        {"end of job, cleared since", u"", u"End Job", [&] { state_.pageFlags = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        if (!doc_.dataFile)
            OpenNames();
        state_ = {};
        cfe_condition look;
        look.node_type = kNodeElementFormat;
        look.element_visible = 1;
        look.line_thickness = 5;
        cfe_condition holds;
        holds.SetCondition(c.left, c.op, u"", c.left[0] != 0 ? kCondOperand1Field : 0);
        holds.children.Create().Add(look);
        shape_.conditions.RemoveAll();
        shape_.conditions.Add(holds);
        GoTo(2);
        Merged(u"Zoe");
        state_.pageFlags = 0x4;
        std::vector<std::string> moved;
        ASSERT_NO_FATAL_FAILURE(ExpectUpDrawnAsTaken(c.moveOn, moved));
    }
}

}  // namespace
