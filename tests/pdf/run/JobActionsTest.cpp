/*
 * Checks the job actions that choose forms, repeat them, stop the run or add blank pages while
 * records are stepped. A test fills the job with named forms, hangs a condition with an action
 * below it on the first form where one is needed, and drives a RunJobActions object over the
 * fixture's four records. PrepareRecordLoop must come before the first step, since it sets up the
 * first page and already applies that page's actions. Results are read from the window's current
 * form, the record's fields, the run's error log, the message boxes, or the code of a thrown
 * RunStop.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/MergedRecord.h"
#include "data/ConditionEvaluation.h"
#include "data/RecordFieldsFixture.h"
#include "data/RecordWalk.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "pdf/run/JobActions.h"
#include "pdf/run/RunStop.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "model/TextRecordDefaults.h"
#include "workspace/Workspace.h"

namespace {

job_condition JobActionAlways()
{
    job_condition node;
    node.SetCondition(u"", u"", u"", 0);  // an empty condition holds
    return node;
}

job_condition JobActionWhen(const char16_t* field, const char16_t* value)
{
    job_condition node;
    // The flag makes the first operand a field to look up, so NAME stands for the current record's
    // name and not for the word itself.
    node.SetCondition(field, u"=", value, kCondOperand1Field);
    return node;
}

JobConditionTree JobActionTree(job_condition condition, const job_condition& action)
{
    // An action counts only as the child of a condition that holds. The condition is taken by
    // value, so adding the child leaves the caller's copy as it was.
    condition.children.Create().Add(action);
    JobConditionTree tree;
    tree.Add(condition);
    return tree;
}

// An action node: code, form name, flags, repeat count and message.
job_condition JobActionNode(int32_t code, const char16_t* name = u"", uint32_t flags = 0,
                            const char16_t* count = u"", const char16_t* message = u"")
{
    job_condition node;
    node.SetAction(code, name, flags);
    // The count travels as text because it can be a number such as 2 or the name of a field such
    // as COPIES.
    platform::CopyToField(node.action.actionText, count);
    platform::CopyToField(node.action.extraText10, message);
    return node;
}

_form_record JobActionForm(const char16_t* name)
{
    _form_record form;
    form.name = name;
    return form;
}

// A job over a file of four records; the test gives the forms of its sets
// and their conditions, and reads the pages the run's steps show.
class JobActions : public RecordFieldsFixture {
protected:
    JobActions() : session_(host_)
    {
        // The current workspace is global, so the one found here is put back by the destructor for
        // whatever runs next.
        previous_ = GetWorkspace();
        SetWorkspace(&workspace_);
    }
    ~JobActions() override { SetWorkspace(previous_); }

    void SetUp() override
    {
        // Bob's COPIES value is not a number, which the test that repeats by field value relies
        // on.
        ASSERT_EQ(Open("people.csv", "NAME,COPIES\nAnn,2\nBob,x\nCy,1\nDee,3\n").result, 1);
        counter_ = AddVariable("N", kRowTextForm, "#", 1, 1);
        Row(counter_).start = 1;
        Row(counter_).increment = 1;
        window_.job = &job_;
        walk_ = std::make_unique<RecordWalk>(fields_, conditions_, state_, walkState_, merged_,
                                             std::vector<CFormDataBox*>{}, &trees_);
        walk_->job = &job_;
        walk_->jobWindow = &window_;
        run_.advanceRecordForCell = [this](bool advance) {
            // Record numbers start at 0, so with four records the step from number 3 is refused,
            // as 3 + 1 reaches the count. False tells the caller that the record did not change.
            if (!advance || fields_.currentRecord + 1 >= walk_->GetDataRecordCount())
                return false;
            ++fields_.currentRecord;
            // The fields still hold the old record until this read, so it has to follow the change
            // of number.
            walk_->ReadCurrentRecord();
            return true;
        };
    }

    RunJobActions& Actions()
    {
        // A new object replaces the old one on each call, so no action state carries over between
        // table rows. A reference from an earlier call is no longer valid after this.
        actions_ = std::make_unique<RunJobActions>(workspace_, *walk_, window_, walkState_.pages, &job_, run_);
        return *actions_;
    }
    // "form:NAME" of each page: the first, then one per record step.
    std::vector<std::string> Pages(int steps)
    {
        RunJobActions& actions = Actions();
        const int forms = static_cast<int>(job_.jobSets.at(0).forms.size());
        std::vector<std::string> pages;
        // This also takes the walk back to the first record, so each table row begins with Ann
        // wherever the row before it ended.
        actions.PrepareRecordLoop();
        for (int i = 0;; ++i) {
            const _form_record* form = window_.CurrentFormRecord();
            // The page is noted before the step, so n steps give n + 1 pages. A question mark
            // stands for a step that left no current form.
            pages.push_back((form ? U8(form->name) : "?") + ":" + U8(fields_.GetFieldValueByName(u"NAME")));
            if (i == steps)
                break;
            actions.StepRecordWithJobActions(forms, false);
        }
        return pages;
    }
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        for (const CString& line : workspace_.RunErrors())
            lines.push_back(U8(line));
        return lines;
    }

    // The order of these members matters. The session is built on the host, and the walk and the
    // actions refer to the objects declared above them, so they must be destroyed first.
    platform::HeadlessUiHost host_;
    platform::UiSession session_;
    Workspace workspace_;
    ConditionFrameState state_;
    RecordWalkState walkState_;
    ConditionEvaluator conditions_{fields_, state_};
    std::vector<VarConditionTree> trees_;
    MergedRecord merged_;
    CVplJob job_;
    JobWindowState window_;
    std::unique_ptr<RecordWalk> walk_;
    JobActionRun run_;
    std::unique_ptr<RunJobActions> actions_;
    int counter_ = -1;

private:
    Workspace* previous_ = nullptr;
};

using JobPages = std::vector<std::string>;

TEST_F(JobActions, ActionsChooseTheFormsOfEachRecord)
{
    // This local type hides the fixture's Row() function inside this test.
    struct Row {
        const char* what;
        std::vector<_form_record> forms;
        job_condition condition;  // on the first form
        job_condition action;
        JobPages pages;
        std::vector<std::string> log;
    };
    // Repeating by COPIES gives Ann two cards, Cy one and Dee three, while Bob's x is logged and
    // counts as one. In the insert case the action replaces only the front: Ann gets extra in its
    // place, then back, then extra again as the third form of the sequence, and only then comes
    // Bob. The message case has two log lines for two pages, the first of them written before any
    // step.
    const Row rows[] = {
        {"no matching action leaves the sequence alone",
         {JobActionForm(u"front"), JobActionForm(u"back")},
         JobActionWhen(u"NAME", u"Nobody"),
         JobActionNode(kJobSkipTo, u"back"),
         {"front:Ann", "back:Ann", "front:Bob", "back:Bob", "front:Cy"},
         {}},
        {"repeat by field value",
         {JobActionForm(u"card")},
         JobActionAlways(),
         JobActionNode(kJobRepeatForm, u"", 0, u"COPIES"),
         {"card:Ann", "card:Ann", "card:Bob", "card:Cy", "card:Dee", "card:Dee", "card:Dee"},
         {"Repeat Count (COPIES) contains invalid number or misspelled field name"}},
        {"repeat by a number",
         {JobActionForm(u"card")},
         JobActionAlways(),
         JobActionNode(kJobRepeatForm, u"", 0, u"2"),
         {"card:Ann", "card:Ann", "card:Bob", "card:Bob", "card:Cy", "card:Cy"},
         {}},
        {"insert form, then back to the sequence",
         {JobActionForm(u"front"), JobActionForm(u"back"), JobActionForm(u"extra")},
         JobActionAlways(),
         JobActionNode(kJobInsertForm, u"extra"),
         {"extra:Ann", "back:Ann", "extra:Ann", "extra:Bob", "back:Bob"},
         {}},
        {"a reported message",
         {JobActionForm(u"card")},
         JobActionAlways(),
         JobActionNode(kJobNextForm, u"", 0, u"", u"Seen $$NAME."),
         {"card:Ann", "card:Bob"},
         {"PDF output reported: 'Seen Ann'", "PDF output reported: 'Seen Bob'"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        workspace_.RunErrorLog().clear();
        job_.jobSets = {{u"Main", row.forms}};
        // Assigning the sets above has dropped the conditions of the previous row, so just this
        // one tree applies.
        job_.jobSets[0].forms[0].jobConditions.push_back(JobActionTree(row.condition, row.action));
        EXPECT_EQ(Pages(static_cast<int>(row.pages.size()) - 1), row.pages);
        EXPECT_EQ(Log(), row.log);
    }
}

TEST_F(JobActions, AbortAndHeldOutputStopTheRun)
{
    struct Row {
        const char* what;
        job_condition action;
        bool mayAsk;
        std::optional<int> answer;  // the question's button, when asked
        std::optional<int32_t> stop;
        std::vector<std::string> log;
    };
    // Abort stops with -6 and a held output with -5. A hold asks only if it has a message and the
    // run may ask; otherwise it stops at once. Yes is the one answer that lets the run go on,
    // which shows as no stop code.
    const Row rows[] = {
        {"abort", JobActionNode(kJobAbort, u"no stock"), true, std::nullopt, -6,
         {"Job action caused project to abort: no stock"}},
        {"hold, no asking", JobActionNode(kJobNextForm, u"", kJobActionHold, u"", u"Check $$NAME."), false,
         std::nullopt, -5, {}},
        {"hold, No", JobActionNode(kJobNextForm, u"", kJobActionHold, u"", u"Check $$NAME."), true, IDNO, -5, {}},
        {"hold, Yes", JobActionNode(kJobNextForm, u"", kJobActionHold, u"", u"Check $$NAME."), true, IDYES,
         std::nullopt, {}},
        {"hold without a message", JobActionNode(kJobNextForm, u"", kJobActionHold), true, std::nullopt, -5, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        workspace_.RunErrorLog().clear();
        const size_t boxes = host_.MessageBoxes().size();
        // The answer has to be waiting before the step, because the question comes up in the
        // middle of it.
        if (row.answer)
            host_.AnswerMessageBox(*row.answer);
        job_.jobSets = {{u"Main", {JobActionForm(u"card")}}};
        // The condition matches Bob, the second record, so the action stays quiet during
        // PrepareRecordLoop and takes effect in the step, inside the try block.
        job_.jobSets[0].forms[0].jobConditions.push_back(JobActionTree(JobActionWhen(u"NAME", u"Bob"), row.action));
        run_.mayAsk = row.mayAsk;
        RunJobActions& actions = Actions();
        actions.PrepareRecordLoop();
        std::optional<int32_t> stop;
        try {
            actions.StepRecordWithJobActions(1, false);
        } catch (const RunStop& stopped) {
            stop = stopped.code;
        }
        EXPECT_EQ(stop, row.stop);
        EXPECT_EQ(Log(), row.log);
        // A question that was not expected fails here too, and the check guards the read of the
        // last box below.
        ASSERT_EQ(host_.MessageBoxes().size() - boxes, row.answer ? 1u : 0u);
        if (row.answer) {
            EXPECT_EQ(U8(host_.MessageBoxes().back().request.text),
                      "PDF output held: 'Check Bob'; Continue to produce output?");
        }
    }
}

TEST_F(JobActions, CountersGoOnCountingInTheNextForm)
{
    dataTable systemRow;
    SetRowName(systemRow, "PAGE");
    systemRow.isVariable = 1;
    // The flag marks the row as a value the form works out itself, which keeps it out of both the
    // carrying and the restoring.
    systemRow.flags = kRowSystemVariable;
    systemRow.current = 7;
    doc_.fields.rows.Add(systemRow);
    Row(counter_).current = 5;

    // The next form's own table: the same counter starts again at 1.
    DataFieldTable next;
    // Copying the row keeps the name and definition the same, so that only the current value
    // differs between the two tables.
    dataTable counter = Row(counter_);
    counter.current = 1;
    next.rows.Add(counter);
    dataTable page = systemRow;
    page.current = 1;
    next.rows.Add(page);

    job_.jobSets = {{u"Main", {JobActionForm(u"card")}}};
    RunJobActions& actions = Actions();
    actions.CarryRunVariables(next);
    EXPECT_EQ(next.rows[0].current, 5);
    EXPECT_EQ(next.rows[1].current, 1);  // worked out by the form, not carried

    // What the next form counted comes back to the working document.
    actions.DataFields[0].current = 9;
    actions.RestoreRunVariables();
    EXPECT_EQ(Row(counter_).current, 9);
    // PAGE was added right after the counter, so it is the next row. It keeps its 7, although the
    // next form's table holds 1.
    EXPECT_EQ(Row(counter_ + 1).current, 7);
}

}  // namespace

namespace {

TEST_F(JobActions, DuplexActionsKeepPagesOnTheirSide)
{
    struct Row {
        uint32_t flags;
        int mode;
        int32_t pages;  // in the output before the action
        int32_t added;
        bool blankSide;
        bool pendingBlank;
    };
    // An even page count means that the next page is a front. The back side action therefore adds
    // a blank at 2 pages and nothing at 3, and the odd-count action adds one at 3 and nothing at
    // 2. In start mode no page is added; the blank is only noted as pending. The pending action
    // notes its blank at 2 pages but not at 3, except in start mode, where 3 pages give one as
    // well.
    const Row rows[] = {
        {kJobActionBackSide, kJobActionsRecord, 2, 1, true, false},
        {kJobActionBackSide, kJobActionsRecord, 3, 0, false, false},
        {kJobActionBlankWhenOdd, kJobActionsRecord, 3, 1, false, false},
        {kJobActionBlankWhenOdd, kJobActionsStart, 3, 0, false, true},
        {kJobActionBlankWhenOdd, kJobActionsRecord, 2, 0, false, false},
        {kJobActionPendingBlank, kJobActionsRecord, 2, 0, false, true},
        {kJobActionPendingBlank, kJobActionsRecord, 3, 0, false, false},
        {kJobActionPendingBlank, kJobActionsStart, 3, 0, false, true},
    };
    job_.duplex = kJobDuplex;
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << std::hex << row.flags << " mode " << row.mode << " pages " << row.pages);
        int32_t pages = row.pages;
        // Both callbacks refer to this row's local counter, so they are set again for each row and
        // must not be called after its end.
        run_.outputPageCount = [&pages] { return pages; };
        run_.addOutputPage = [&pages] { ++pages; };
        job_.jobSets = {{u"Main", {JobActionForm(u"card")}}};
        RunJobActions& actions = Actions();
        actions.PrepareRecordLoop();
        // The condition is added only after PrepareRecordLoop, which would otherwise have applied
        // the action once already and changed the page count before the call under test.
        job_.jobSets[0].forms[0].jobConditions.push_back(
            JobActionTree(JobActionAlways(), JobActionNode(kJobNextForm, u"", row.flags)));
        actions.ApplyJobActions(row.mode, 1, false);
        EXPECT_EQ(pages - row.pages, row.added);
        EXPECT_EQ(actions.blankSide, row.blankSide);
        EXPECT_EQ(actions.pendingBlankPage, row.pendingBlank);
    }
}

}  // namespace

namespace {

TEST_F(JobActions, AfterARestartTheNextRecordBeginsAtTheFirstForm)
{
    job_.jobSets = {{u"Main", {JobActionForm(u"front"), JobActionForm(u"back"), JobActionForm(u"third")}}};
    RunJobActions& actions = Actions();
    actions.PrepareRecordLoop();
    actions.StepRecordWithJobActions(3, false);
    // One step has moved from front to back, so the third form would be next if nothing else
    // happened.
    ASSERT_EQ(window_.nextJobFormPosition, 2);
    walkState_.pages.restartJobSet = true;
    // The flag makes this step leave out the third form: it goes on to Bob's front instead of
    // Ann's third, and clears the flag so that the restart happens once.
    actions.StepRecordWithJobActions(3, false);
    EXPECT_EQ(U8(window_.CurrentFormRecord()->name), "front");
    EXPECT_EQ(U8(fields_.GetFieldValueByName(u"NAME")), "Bob");
    EXPECT_FALSE(walkState_.pages.restartJobSet);
}

}  // namespace
