/*
 * Walks a job page by page and compares the pages with short strings such as "front: Ann #001".
 * SetUp opens a five-record file, adds the counter N and one data box, and ties job, window and
 * walk together. A test then alters job_ or hangs condition trees on its forms, and Rewind starts
 * the walk again with those changes in force. The moves share walkState_, fields_ and the window,
 * so their order within a test matters. Some tests set that state by hand and call the sequence or
 * the record loader directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/ShownRuns.h"
#include "model/MergedRecord.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "data/RecordWalk.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CFormDataBox.h"
#include "model/TextRecordDefaults.h"

namespace {

job_condition Always()
{
    job_condition node;
    node.SetCondition(u"", u"", u"", 0);  // an empty condition holds
    return node;
}

job_condition When(const char16_t* field, const char16_t* op, const char16_t* value)
{
    job_condition node;
    // The flag makes the first operand a field name, so When(u"NAME", u"=", u"Ann") compares the
    // current record's value and not the word NAME.
    node.SetCondition(field, op, value, kCondOperand1Field);
    return node;
}

job_condition Action(int32_t code, const char16_t* name = u"", uint32_t flags = 0)
{
    job_condition node;
    node.SetAction(code, name, flags);
    return node;
}

JobConditionTree Tree(job_condition condition, job_condition action)
{
    // The action becomes a child of the condition, so it takes effect only where the condition
    // holds. Both nodes are passed by value, so the caller's own nodes stay unchanged.
    condition.children.Create().Add(action);
    JobConditionTree tree;
    tree.Add(condition);
    return tree;
}

_form_record FormNamed(const char16_t* name)
{
    _form_record form;
    form.name = name;
    return form;
}

// A job of two forms over a file of five records, shown in one data box.
class PageSequenceTest : public RecordFieldsFixture {
protected:
    void SetUp() override
    {
        ASSERT_EQ(Open("people.csv", "NAME,COPIES\nAnn,2\nBob,x\nCy,1\nDee,3\nEve,1\n").result, 1);
        // Contents "#", value 1 and width 3 print as "#001". The increment of 1 then raises the
        // number with each new page, which makes repeated or skipped pages visible in the strings.
        counter_ = AddVariable("N", kRowTextForm, "#", 1, 3);
        Row(counter_).start = 1;
        Row(counter_).increment = 1;
        text_data_record run;
        // The full stop ends a field name and is not printed, so Ann with the counter at 1 reads
        // "Ann #001".
        InitTextDataRecord(run, u"$$NAME. $$N.");
        box_.runs.Add(run);
        job_.jobSets.push_back({u"Main", {FormNamed(u"front.dtd"), FormNamed(u"back.dtd")}});
        job_.jobSets.push_back({u"Extra", {FormNamed(u"insert.dtd")}});
        window_.job = &job_;
        walk_ = std::make_unique<RecordWalk>(fields_, conditions_, state_, walkState_, merged_,
                                             std::vector<CFormDataBox*>{&box_}, &trees_);
        walk_->job = &job_;
        walk_->jobWindow = &window_;
    }

    // Both positions count from zero and are not checked: Form(0, 1) is back.dtd and Form(1, 0) is
    // insert.dtd.
    _form_record& Form(int set, int position)
    {
        return job_.jobSets[static_cast<size_t>(set)].forms[static_cast<size_t>(position)];
    }
    // The form shown and the box: "front: Ann #001".
    std::string Page() const
    {
        const _form_record* form = window_.CurrentFormRecord();
        // The name is cut at its first full stop, so "front.dtd" gives "front"; a name without one
        // stays whole. "?" stands for a window that has no current form.
        std::string out = form ? U8(form->name).substr(0, U8(form->name).find('.')) : "?";
        out += ":";
        for (const text_data_record& r : ShownRuns(merged_, box_))
            out += " " + U8(r.text);
        return out;
    }
    std::vector<std::string> Walk(int forwards)
    {
        // The page already shown comes first, so Walk(3) gives up to four pages, and fewer when
        // Forward returns false.
        std::vector<std::string> pages{Page()};
        for (int i = 0; i < forwards && walk_->Forward(); ++i)
            pages.push_back(Page());
        return pages;
    }

    ConditionFrameState state_;
    RecordWalkState walkState_;
    // Initialised from state_, which must therefore stay declared above it.
    ConditionEvaluator conditions_{fields_, state_};
    CFormDataBox box_;
    MergedRecord merged_;
    std::vector<VarConditionTree> trees_;
    CVplJob job_;
    JobWindowState window_;
    // Declared after the members its constructor is given, so it is destroyed before them.
    std::unique_ptr<RecordWalk> walk_;
    int counter_ = -1;
};

TEST_F(PageSequenceTest, FormsOfAJobSetTakeOneRecordPerPass)
{
    ASSERT_TRUE(walk_->Rewind());
    // Front and back share Ann, and Bob comes with the next pass over the set, while the counter
    // rises on every page.
    EXPECT_EQ(Walk(3), (std::vector<std::string>{"front: Ann #001", "back: Ann #002", "front: Bob #003",
                                                 "back: Bob #004"}));
    // With data advance on every page each form takes a record.
    job_.advanceEveryPage = true;
    ASSERT_TRUE(walk_->Rewind());
    EXPECT_EQ(Walk(2), (std::vector<std::string>{"front: Ann #001", "back: Bob #002", "front: Cy #003"}));
}

TEST_F(PageSequenceTest, ThreeForwardsAndThreeBacksRestoreEveryPlace)
{
    ASSERT_TRUE(walk_->Rewind());
    std::vector<std::string> pages{Page()};
    // ppCount is kept beside each page's text because Back has to restore the page counters as
    // well as form, record and variables.
    std::vector<int> pageCounts{walkState_.pages.ppCount};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(walk_->Forward());
        pages.push_back(Page());
        pageCounts.push_back(walkState_.pages.ppCount);
    }
    for (int i = 2; i >= 0; --i) {
        ASSERT_TRUE(walk_->Back());
        EXPECT_EQ(Page(), pages[static_cast<size_t>(i)]);
        EXPECT_EQ(walkState_.pages.ppCount, pageCounts[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(Row(counter_).current, 1);
    // The walk is at its first page again, so there is no earlier place to return to.
    EXPECT_FALSE(walk_->Back());

    // Two forwards, a back and a forward: the second entry is overwritten.
    ASSERT_TRUE(walk_->Forward());
    ASSERT_TRUE(walk_->Forward());
    ASSERT_TRUE(walk_->Back());
    ASSERT_TRUE(walk_->Forward());
    // The position runs 1, 2, 1, 2 over these four moves. Back lowers the position without
    // shortening the history, and the next Forward writes over the entry there.
    EXPECT_EQ(walkState_.historyPosition, 2);
    EXPECT_EQ(walkState_.history.size(), 3u);  // the third from the first walk stays beyond the position
    EXPECT_EQ(Page(), "front: Bob #003");
}

TEST_F(PageSequenceTest, RepeatFormShowsTheFormCountTimesInAll)
{
    Form(0, 0).jobConditions.push_back(Tree(Always(), [] {
        job_condition a = Action(kJobRepeatForm);
        // The count travels as text in actionText, which Action() does not fill, so the lambda
        // sets it on the finished node.
        platform::CopyToField(a.action.actionText, u"3");
        return a;
    }()));
    ASSERT_TRUE(walk_->Rewind());
    // A count of 3 means three showings in all, not three more. The record stays at Ann until the
    // back form has been shown too, then Bob starts a new pass.
    EXPECT_EQ(Walk(4), (std::vector<std::string>{"front: Ann #001", "front: Ann #002", "front: Ann #003",
                                                 "back: Ann #004", "front: Bob #005"}));
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(PageSequenceTest, RepeatCountFromAFieldOrReportedWhenBad)
{
    Form(0, 0).jobConditions.push_back(Tree(Always(), [] {
        job_condition a = Action(kJobRepeatForm);
        // Text that names a field takes the count from the current record, so it can differ from
        // one pass to the next.
        platform::CopyToField(a.action.actionText, u"COPIES");
        return a;
    }()));
    ASSERT_TRUE(walk_->Rewind());
    // Ann's COPIES is 2; Bob's x is reported and counts as 1.
    EXPECT_EQ(Walk(4), (std::vector<std::string>{"front: Ann #001", "front: Ann #002", "back: Ann #003",
                                                 "front: Bob #004", "back: Bob #005"}));
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(18039));
    EXPECT_NE(host_.shown[0].text.find(u"(COPIES)"), CString::npos);
}

TEST_F(PageSequenceTest, IgnoreDataSkipsRecordsWhileItsConditionHolds)
{
    // With front as the set's only form, each Forward starts a new pass and so moves to another
    // record.
    job_.jobSets[0].forms.pop_back();
    Form(0, 0).jobConditions.push_back(Tree(When(u"COPIES", u"!=", u"1"), Action(kJobIgnoreData)));
    ASSERT_TRUE(walk_->Rewind());
    EXPECT_EQ(Page(), "front: Cy #001");  // Ann and Bob are skipped
    ASSERT_TRUE(walk_->Forward());
    // Dee's COPIES of 3 meets the condition, so one Forward goes from Cy to Eve. Skipped records
    // use up no counter value: Eve is #002.
    EXPECT_EQ(Page(), "front: Eve #002");
}

TEST_F(PageSequenceTest, SkipToAndInsertJobSetJumpAndAnUnknownSetIsReported)
{
    // The target is matched without regard to case: BACK.DTD finds back.dtd.
    Form(0, 0).jobConditions.push_back(Tree(When(u"NAME", u"=", u"Ann"), Action(kJobSkipTo, u"BACK.DTD")));
    Form(0, 1).jobConditions.push_back(Tree(When(u"NAME", u"=", u"Bob"), Action(kJobInsertJobSet, u"Extra")));
    Form(0, 1).jobConditions.push_back(Tree(When(u"NAME", u"=", u"Cy"), Action(kJobInsertJobSet, u"Nowhere")));
    ASSERT_TRUE(walk_->Rewind());
    // Rewind already acts on the first form's conditions. The front form is skipped for Ann and
    // takes no counter value.
    EXPECT_EQ(Page(), "back: Ann #001");
    EXPECT_EQ(Walk(2), (std::vector<std::string>{"back: Ann #001", "front: Bob #002", "insert: Bob #003"}));
    // The set that was left is remembered by name while the inserted one is shown.
    EXPECT_EQ(U8(walkState_.pages.returnJobSetName), "Main");
    EXPECT_EQ(ShownCount(), 0u);
    // Puts the window on the back form with Cy, the record at index 2, whose action names a set
    // the job does not have.
    window_.ShowSetForm({1, 2});
    fields_.currentRecord = 2;
    walk_->Sequence().AdvanceJobSequence(PageLast, 2);
    EXPECT_TRUE(Shown(18117));
}

TEST_F(PageSequenceTest, AbortBlocksEveryMove)
{
    Form(0, 1).jobConditions.push_back(Tree(Always(), Action(kJobAbort)));
    ASSERT_TRUE(walk_->Rewind());
    // The move that reaches the abort action still succeeds; the block applies from the next move
    // on.
    ASSERT_TRUE(walk_->Forward());
    EXPECT_TRUE(walkState_.pages.jobAborted);
    EXPECT_TRUE(Shown(61312));
    const std::string page = Page();
    EXPECT_FALSE(walk_->Forward());
    EXPECT_FALSE(walk_->Back());
    EXPECT_FALSE(walk_->Rewind());
    EXPECT_FALSE(walk_->Last());
    EXPECT_FALSE(walk_->GoTo(3));
    EXPECT_EQ(Page(), page);
}

TEST_F(PageSequenceTest, BackOnASimplexJobIsReportedOnceAndIsFalse)
{
    Form(0, 0).jobConditions.push_back(Tree(When(u"BACK", u"=", u"1"), Action(kJobSkipTo, u"insert.dtd")));
    ASSERT_TRUE(walk_->Rewind());
    Walk(3);
    // The front form's condition is met twice on this walk, for Ann and for Bob, yet the message
    // appears once. The condition counts as false, so the jump to insert.dtd is not taken.
    EXPECT_EQ(ShownCount(), 1u);
    EXPECT_TRUE(Shown(15360));
    EXPECT_EQ(Page(), "back: Bob #004");
}

TEST_F(PageSequenceTest, SetVariableActionGivesTheRowItsValue)
{
    const int zone = AddVariable("ZONE", kRowConcatenated);
    job_condition set = Action(kJobNextForm, u"", kJobActionSetVariable);
    // extraText7 carries the name of the variable and extraText8 the value it receives.
    platform::CopyToField(set.action.extraText7, u"ZONE");
    platform::CopyToField(set.action.extraText8, u"north");
    Form(0, 0).jobConditions.push_back(Tree(Always(), set));
    ASSERT_TRUE(walk_->Rewind());
    EXPECT_EQ(U8(fields_.GetFieldValue(zone)), "north");
}

TEST_F(PageSequenceTest, PageCountersOfAMultiUpDuplexJob)
{
    job_.duplex = kJobDuplex;
    job_.multiUp = true;
    job_.rows = job_.columns = 2;
    job_.paperWidth = 2000;
    job_.paperHeight = 3000;
    struct Case {
        int page;
        bool back;
        int ppCount, lpIndex, lpCount, sheetCount;
    };
    // Two by two ups on two sides put 8 pages on a printed sheet, even indexes in front and odd
    // ones behind. Index 5 is the back of the third pair, so sheetCount is 5 / 2 + 1 = 3 and
    // ppCount is 2. Index 8 opens the next printed sheet: ppCount 3, sheetCount 5.
    const Case cases[] = {{0, false, 1, 1, 0, 1}, {4, false, 1, 3, 2, 3}, {5, true, 2, 2, 1, 3},
                          {8, false, 3, 1, 8, 5}};
    // One sequence serves the whole test: it sees later changes to job_ and walkState_, but the
    // results change only when ComputePageCounters runs again.
    PageSequence sequence = walk_->Sequence();
    for (const Case& c : cases) {
        walkState_.pages.pageIndex = c.page;
        sequence.ComputePageCounters();
        const PageSequenceState& p = walkState_.pages;
        EXPECT_EQ(bool(p.pageFlags & kPageBackSide), c.back) << c.page;
        EXPECT_EQ(p.ppCount, c.ppCount) << c.page;
        EXPECT_EQ(p.lpIndex, c.lpIndex) << c.page;
        EXPECT_EQ(p.lpCount, c.lpCount) << c.page;
        EXPECT_EQ(p.sheetCount, c.sheetCount) << c.page;
    }
    EXPECT_EQ(walkState_.pages.sheetWidth, 2000);
    // Paper numbers 2 and 1 turn the sheet, so its width becomes the paper height of 3000.
    job_.paperNumbers[0] = 2;
    job_.paperNumbers[1] = 1;
    sequence.ComputePageCounters();
    EXPECT_EQ(walkState_.pages.sheetWidth, 3000);
    // Without multi-up the sheet is the page, upright.
    job_.multiUp = false;
    walkState_.pages.pageWidth = 900;
    walkState_.pages.pageHeight = 600;
    sequence.ComputePageCounters();
    EXPECT_EQ(walkState_.pages.sheetWidth, 600);
    EXPECT_EQ(walkState_.pages.sheetHeight, 900);
}

TEST_F(PageSequenceTest, TurningToABackSideMovesTheRecordBackByTheUps)
{
    job_.duplex = kJobDuplex;
    job_.advanceEveryPage = true;
    job_.multiUp = true;
    job_.rows = job_.columns = 2;
    job_.backSideCycle = 1;
    PageSequence sequence = walk_->Sequence();
    int record = 9;
    walkState_.pages.pageIndex = 1;
    // Works out from the odd page index that this is a back side, which StepDuplexSide relies on.
    sequence.ComputePageCounters();
    sequence.StepDuplexSide(false, record);
    // Two rows by two columns are 4 ups, so record 9 goes back to 9 - 4 = 5.
    EXPECT_EQ(record, 5);
    record = 2;
    walkState_.pages.pageIndex = 3;
    sequence.ComputePageCounters();
    sequence.StepDuplexSide(false, record);
    // 2 - 4 would lie before the first record, so the result stops at 0.
    EXPECT_EQ(record, 0);
}

TEST_F(PageSequenceTest, NoDataFormEndsAtItsCountTimesTheRepeatFactor)
{
    walk_->jobWindow = nullptr;
    walk_->job = nullptr;
    doc_.noDataMode = true;
    doc_.noDataCount = 5;
    walkState_.repeatInForce = true;
    walkState_.repeatFactor = 3;
    frameData_.outputRunActive = true;
    fields_.currentRecord = 14;
    // 5 records times a factor of 3 make 15 passes, so index 14 is the last to load and 15 is
    // refused, which also leaves the box without runs.
    EXPECT_EQ(walk_->LoadCurrentDataRecord(false, true), 1);
    fields_.currentRecord = 15;
    EXPECT_EQ(walk_->LoadCurrentDataRecord(false, true), 0);
    EXPECT_EQ(ShownRuns(merged_, box_).GetSize(), 0);
}

TEST_F(PageSequenceTest, FindStopsAtTheFirstMatchingRecord)
{
    walk_->jobWindow = nullptr;
    walk_->job = nullptr;
    ASSERT_TRUE(walk_->Rewind());
    const CStringArray names{u"NAME", u"COPIES"};
    // Either pair: Dee's COPIES holds 3 before Eve's name holds "v".
    EXPECT_TRUE(walk_->FindForward(names, {u"V", u"3"}, true, true));
    EXPECT_EQ(fields_.currentRecord, 3);
    // Both pairs, without ignoring case: no record after Dee has them.
    EXPECT_FALSE(walk_->FindForward(names, {u"V", u"1"}, false, false));
    // A failed search does not return to where it began but stays on the last record, so the next
    // search needs a Rewind first.
    EXPECT_EQ(fields_.currentRecord, 4);
    ASSERT_TRUE(walk_->Rewind());
    EXPECT_TRUE(walk_->FindForward(names, {u"v", u"1"}, false, false));
    EXPECT_EQ(U8(fields_.GetFieldValueByName(u"NAME")), "Eve");
    EXPECT_EQ(U8(walk_->GoToCountText()), "5");
}

}  // namespace
