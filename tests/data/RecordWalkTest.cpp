/*
 * Steps a RecordWalk through small data files and compares what the boxes then show. A step
 * changes the current record, the counter and the variables set by conditions, and merges the
 * boxes' text into a MergedRecord, from which the tests read the result back. Fields, condition
 * state and merged text are shared between fixture and walk, so a test can alter them between two
 * calls. Separate fixtures cover lines left empty by a merge and a file whose index grows while it
 * is walked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/ShownRuns.h"
#include "model/MergedRecord.h"
#include "data/ConditionEvaluation.h"
#include "data/DataBoxMerge.h"
#include "data/RecordFieldsFixture.h"
#include "data/RecordWalk.h"
#include "model/CFormDataBox.h"
#include "model/TextRecordDefaults.h"

namespace {

text_data_record MakeRun(const char16_t* text)
{
    text_data_record run;
    InitTextDataRecord(run, text);
    return run;
}

// The flags say how the operands are read: kCondOperand1Field makes the left one a field name,
// while 0 leaves both as plain text.
var_condition Cond(const char16_t* left, const char16_t* op, const char16_t* right, uint32_t flags)
{
    var_condition node;
    node.SetCondition(left, op, right, flags);
    return node;
}

// A small form: a box of a name and a counter, a conditional box and a box
// of a variable set by a condition tree, over a file of four records.
class RecordWalkTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Open("people.csv", "NAME,CITY\nAnn,Oslo\nBob,Rome\nCy,Oslo\nDee,Rome\n").result, 1);
        // Shown as "#001": the prefix, then the count filled up to three digits.
        counter_ = AddVariable("N", kRowTextForm, "#", 1, 3);
        Row(counter_).start = 1;
        Row(counter_).increment = 1;
        AddVariable("ZONE", kRowConcatenated);  // empty until a condition sets it

        plain_.runs.Add(MakeRun(u"$$NAME."));
        plain_.runs.Add(MakeRun(u" $$N."));

        conditional_.conditionalText = 1;
        text_condition north;
        north.SetCondition(u"CITY", u"=", u"Oslo", kCondOperand1Field);
        text_condition northText;
        northText.node_type = kNodeTextRuns;
        northText.text_runs.Create().Add(MakeRun(u"North"));
        north.children.Create().Add(northText);
        conditional_.textConditions.Add(north);
        text_condition otherwise;
        // An empty condition holds whenever the one before it failed, so records outside Oslo get
        // this text.
        otherwise.SetCondition(u"", u"", u"", 0);
        text_condition southText;
        southText.node_type = kNodeTextRuns;
        southText.text_runs.Create().Add(MakeRun(u"South of $$NAME."));
        otherwise.children.Create().Add(southText);
        conditional_.textConditions.Add(otherwise);

        zone_.runs.Add(MakeRun(u"[$$ZONE.]"));

        // If CITY = Rome: ZONE = far
        var_condition rome = Cond(u"CITY", u"=", u"Rome", kCondOperand1Field);
        var_condition set;
        set.node_type = kNodeSetVariable;
        platform::CopyToField(set.variable_name, u"ZONE");
        platform::CopyToField(set.variable_value, u"far");
        // No branch covers other cities, so ZONE is not cleared on an Oslo record: it keeps what
        // an earlier Rome record gave it.
        rome.children.Create().Add(set);
        VarConditionTree tree;
        tree.Add(rome);
        trees_.push_back(tree);
        // The walk gets the addresses of the boxes and of trees_, not their contents, so a test
        // can put other trees in place after this.
        walk_ = std::make_unique<RecordWalk>(fields_, conditions_, state_, walkState_, merged_,
                                             std::vector<CFormDataBox*>{&plain_, &conditional_, &zone_}, &trees_);
    }

    // Joins the merged runs of the three boxes with " | ", so one string shows the name and
    // counter, the conditional text and ZONE together.
    std::string Shown() const
    {
        std::string out;
        for (const CFormDataBox* box : {&plain_, &conditional_, &zone_}) {
            if (box != &plain_)
                out += " | ";
            for (const text_data_record& run : ShownRuns(merged_, *box))
                out += U8(run.text);
        }
        return out;
    }

    ConditionFrameState state_;
    RecordWalkState walkState_;
    ConditionEvaluator conditions_{fields_, state_};
    CFormDataBox plain_, conditional_, zone_;
    std::vector<VarConditionTree> trees_;
    MergedRecord merged_;
    // Declared after the boxes, trees and merged text it works on, so it is destroyed before them.
    std::unique_ptr<RecordWalk> walk_;
    int counter_ = -1;
};

TEST_F(RecordWalkTest, ShowsEachRecordForwardBackAndAfterAJump)
{
    walk_->Rewind();
    EXPECT_EQ(Shown(), "Ann #001 | North | []");
    ASSERT_TRUE(walk_->Forward());
    EXPECT_EQ(Shown(), "Bob #002 | South of Bob | [far]");
    ASSERT_TRUE(walk_->Last());
    EXPECT_EQ(fields_.currentRecord, 3);
    // A jump does not count the records it passes: the counter stays at 2, where single steps to
    // this record would give #004.
    EXPECT_EQ(Shown(), "Dee #002 | South of Dee | [far]");
    EXPECT_FALSE(walk_->Forward());  // past the end nothing moves
    EXPECT_EQ(fields_.currentRecord, 3);
    // Back from a jump steps one record back; the counter steps back with it
    // and ZONE keeps the value last set.
    ASSERT_TRUE(walk_->Back());
    EXPECT_EQ(Shown(), "Cy #001 | North | [far]");
    ASSERT_TRUE(walk_->Back());
    // The counter goes down by its increment even below its start value: 1 becomes 0.
    EXPECT_EQ(Shown(), "Bob #000 | South of Bob | [far]");
    // The place the first forward step left is restored exactly.
    ASSERT_TRUE(walk_->Back());
    EXPECT_EQ(Shown(), "Ann #001 | North | []");
    EXPECT_FALSE(walk_->Back());
    ASSERT_TRUE(walk_->GoTo(2));
    // The jump again leaves the counter at 1, and as Cy is in Oslo nothing sets ZONE, which the
    // steps back had emptied.
    EXPECT_EQ(Shown(), "Cy #001 | North | []");
}

TEST_F(RecordWalkTest, ThreeForwardsAndThreeBacksRestoreEverything)
{
    walk_->Rewind();
    const std::string start = Shown();
    const int runVariables = runVariables_.Count();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(walk_->Forward());
    // Three single steps take the counter from 1 to 4. ZONE is set at Bob, kept over Cy and set
    // again at Dee.
    EXPECT_EQ(Shown(), "Dee #004 | South of Dee | [far]");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(walk_->Back());
    EXPECT_EQ(Shown(), start);
    EXPECT_EQ(Row(counter_).current, 1);
    // A run variable that a forward step added must not outlive the steps back.
    EXPECT_EQ(runVariables_.Count(), runVariables);
    // A back then a forward takes the same step again.
    ASSERT_TRUE(walk_->Forward());
    ASSERT_TRUE(walk_->Back());
    ASSERT_TRUE(walk_->Forward());
    EXPECT_EQ(Shown(), "Bob #002 | South of Bob | [far]");
}

TEST_F(RecordWalkTest, UnchangedRecordIsNotLoadedTwiceWithoutFlags)
{
    walk_->Rewind();
    // Empties the shown text of one box as a marker: if the next load merged again, the runs would
    // come back.
    merged_.Show(plain_, {});
    EXPECT_EQ(walk_->LoadCurrentDataRecord(false, false), 0);
    EXPECT_EQ(ShownRuns(merged_, plain_).GetSize(), 0);
    // The second argument forces the merge although the record is the same. The counter still
    // shows #001, so loading again does not count.
    EXPECT_EQ(walk_->LoadCurrentDataRecord(false, true), 1);
    EXPECT_EQ(Shown(), "Ann #001 | North | []");
}

TEST_F(RecordWalkTest, OutputRunPastTheDataEmptiesTheBoxes)
{
    walk_->Rewind();
    frameData_.outputRunActive = true;
    // One past the last index, 3. With an output run active the load returns 0 and clears the
    // boxes instead of leaving Ann's text, so Shown() gives its separators alone.
    fields_.currentRecord = 4;
    EXPECT_EQ(walk_->LoadCurrentDataRecord(true, true), 0);
    EXPECT_EQ(Shown(), " |  | ");
}

TEST_F(RecordWalkTest, NonNumericRunValueOfACounterKeepsPrefixAndCount)
{
    walk_->Rewind();
    // A tree whose condition fails passes over a Set Variable node of N.
    VarConditionTree tree;
    // Compares the plain texts 1 and 2, so it fails on every record and its child node is never
    // carried out.
    var_condition never = Cond(u"1", u"=", u"2", 0);
    var_condition set;
    set.node_type = kNodeSetVariable;
    platform::CopyToField(set.variable_name, u"N");
    never.children.Create().Add(set);
    tree.Add(never);
    trees_ = {tree};
    Row(counter_).flags = 0;  // a plain counter
    SetRowText(Row(counter_).contents, sizeof Row(counter_).contents, "A-");
    Row(counter_).current = 7;
    runVariables_.Store(u"N", u"x", 0);
    walk_->LoadCurrentDataRecord(true, true);
    // "x" is no number to count from, so the count stays at 7 and the run value is replaced by
    // prefix and count, here without leading zeros.
    EXPECT_EQ(U8(runVariables_.ValueAt(*runVariables_.FindRunVariableByName(u"N"))), "A-7");

    runVariables_.Store(u"N", u"12", 0);
    walk_->LoadCurrentDataRecord(true, true);
    // A numeric run value is taken over as the count and stepped by the increment, 12 + 1 = 13;
    // the run variable is then gone, so it cannot be applied a second time.
    EXPECT_EQ(Row(counter_).current, 13);
    EXPECT_FALSE(runVariables_.FindRunVariableByName(u"N"));
}

}  // namespace

namespace {

class EmptyLineTest : public RecordFieldsFixture {
protected:
    // Merges a box of three one-run lines, the first of which sets font 1, and returns the text of
    // each run left, with "@" and the font number where the run sets a font.
    std::vector<std::string> Merge(bool columns)
    {
        CFormDataBox box;
        box.columnWidthOn = columns ? 1 : 0;
        auto add = [&](const char16_t* text, uint32_t flags, int16_t font) {
            text_data_record run;
            InitTextDataRecord(run, text);
            run.flags = flags;
            run.fontNumber = font;
            box.runs.Add(run);
        };
        add(u"$$NAME.", text_data_record::kSetsFont | text_data_record::kHardLineEnd, 1);
        add(u"$$CITY.", text_data_record::kHardLineEnd, 0);
        add(u"Dear $$NAME.", text_data_record::kHardLineEnd, 0);
        MergedRecord merged;
        MergeDataIntoDataBox(fields_, conditions_, merged, box, false);
        std::vector<std::string> out;
        for (const text_data_record& run : ShownRuns(merged, box))
            out.push_back(U8(run.text) + (run.SetsFont() ? "@" + std::to_string(run.fontNumber) : ""));
        return out;
    }
    ConditionFrameState state_;
    ConditionEvaluator conditions_{fields_, state_};
};

TEST_F(EmptyLineTest, EmptyFieldLinesDisappearOnlyInFittedBoxes)
{
    OpenNames();
    GoTo(1);  // NAME is empty
    // Without column width the empty NAME line stays as an empty run that still sets its font.
    EXPECT_EQ(Merge(false), (std::vector<std::string>{"@1", "Bergen", "Dear "}));
    // The font of the dropped line carries over; a line with other text stays.
    EXPECT_EQ(Merge(true), (std::vector<std::string>{"Bergen@1", "Dear "}));
}

}  // namespace

namespace {

// A file longer than one index step: opening indexes its first 1,000
// records, and the walk indexes the rest as it goes past them.
class LongFileWalkTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        std::string bytes = "NUMBER\n";
        for (int i = 1; i <= kRecords; ++i)
            bytes += std::to_string(i) + "\n";
        ASSERT_EQ(Open("numbers.csv", bytes).result, 1);
        // Opening stops at the first index step, so the count is 1000 although the file holds 1500
        // records. The tests below rely on starting from this partial index.
        ASSERT_EQ(doc_.recordCount, 1000);
        walk_ = std::make_unique<RecordWalk>(fields_, conditions_, state_, walkState_, merged_, std::vector<CFormDataBox*>{},
                                             &trees_);
        walk_->Rewind();
    }
    // Records are numbered from 1 in the file but indexed from 0, so index 1000 reads "1001".
    std::string CurrentNumber() { return Record(fields_.currentRecord).at(0); }

    static constexpr int kRecords = 1500;
    ConditionFrameState state_;
    RecordWalkState walkState_;
    ConditionEvaluator conditions_{fields_, state_};
    std::vector<VarConditionTree> trees_;
    MergedRecord merged_;
    std::unique_ptr<RecordWalk> walk_;
};

TEST_F(LongFileWalkTest, ForwardPastTheFirstStepCountsTheRecordsIndexed)
{
    // Places the fields on the last indexed record without the walk, so the Forward below is what
    // has to extend the index. The next step reaches the end of the file, which makes the count
    // 1500.
    GoTo(999);
    ASSERT_TRUE(walk_->Forward());
    EXPECT_EQ(walk_->GetDataRecordCount(), kRecords);
    EXPECT_EQ(fields_.currentRecord, 1000);
    EXPECT_EQ(CurrentNumber(), "1001");
    EXPECT_EQ(U8(walk_->GoToCountText()), "1500");
}

TEST_F(LongFileWalkTest, GoToAndLastReachRecordsBeyondTheFirstStep)
{
    // Index 1200 lies beyond the 1000 records indexed so far, so the jump has to index further
    // before it can land.
    ASSERT_TRUE(walk_->GoTo(1200));
    EXPECT_EQ(walk_->GetDataRecordCount(), kRecords);
    EXPECT_EQ(CurrentNumber(), "1201");
    ASSERT_TRUE(walk_->Last());
    EXPECT_EQ(fields_.currentRecord, kRecords - 1);
    EXPECT_EQ(CurrentNumber(), "1500");
    EXPECT_FALSE(walk_->CanGoForward());
}

}  // namespace
