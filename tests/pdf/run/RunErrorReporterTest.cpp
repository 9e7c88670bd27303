/*
 * Checks the path of a run error from report to log. A message becomes stamped lines, is compared
 * with the log, may be put to the user as a question, and is then listed and counted. Errors met
 * while drawing a sheet are kept in SheetDrawingErrors with their own page and record, and reach
 * the same reporter when the sheet is handed over. The log, its count and the current place belong
 * to the workspace, which finds the reporter through its error sink. The last test holds the
 * indexed duplicate search against the plain one.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/DrawingMessageKeeper.h"
#include "pdf/run/RunErrorReporter.h"
#include "pdf/run/RunStop.h"
#include "workspace/Preferences.h"
#include "workspace/RunMessageKeeper.h"

namespace {

class RunErrorReporting : public RunFixture {
protected:
    // Constructing the reporter makes it the workspace's error sink. The workspace is a base class
    // member, so it is built before the reporter and outlives it.
    RunErrorReporting() : reporter_(workspace_) {}

    // The record is an index from 0, while the stamp counts from 1: index 0 is logged as Data#:1.
    void At(uint32_t page, int32_t recordIndex)
    {
        workspace_.RunPageNumber = page;
        workspace_.m_DataRun.currentRecord = recordIndex;
    }

    RunErrorReporter reporter_;
};

TEST_F(RunErrorReporting, MessagesBecomeStampedLines)
{
    struct Case {
        const char16_t* text;
        CStringArray lines;
    };
    // CR, LF and CR LF each end a line. Blank lines are dropped and trailing blanks and tabs cut;
    // the first line left gets the stamp, later ones a tab. A message of line breaks alone gives
    // no lines at all.
    const Case cases[] = {
        {u"A\r\nB", {u"P A", u"\tB"}},
        {u"\n\nA  \n", {u"P A"}},
        {u"A\rB\nC", {u"P A", u"\tB", u"\tC"}},
        {u"A\n\n\nB \t", {u"P A", u"\tB"}},
        {u"\r\n\r\n", {}},
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunErrorLines(c.text, u"P "), c.lines) << platform::Utf16ToUtf8(c.text);
}

TEST_F(RunErrorReporting, LogsAndCountsOncePerPageAndRecord)
{
    At(3, 0);
    workspace_.ReportRunError(u"A\r\nB");
    EXPECT_EQ(workspace_.RunErrors(), (CStringArray{u"Page#:3 Data#:1  A", u"\tB"}));
    workspace_.ReportRunError(u"A\r\nB");
    EXPECT_EQ(workspace_.RunErrors().size(), 2u);
    EXPECT_EQ(workspace_.RunErrorCount(), 1) << "the same error again is not another";
    At(4, 0);
    workspace_.ReportRunError(u"A\r\nB");
    EXPECT_EQ(workspace_.RunErrors().size(), 4u) << "another page is another line";
    // A message without text yields no lines, so neither the log nor the count moves.
    workspace_.ReportRunError(u"\r\n");
    EXPECT_EQ(workspace_.RunErrors().size(), 4u);
    EXPECT_EQ(workspace_.RunErrorCount(), 2);

    // Without the stamp the page no longer tells two reports apart, so equal texts are duplicates
    // wherever they occur.
    workspace_.RunNoPrefix = true;
    workspace_.ReportRunError(u"Prepared");
    workspace_.ReportRunError(u"Prepared");
    EXPECT_EQ(workspace_.RunErrors().back(), u"Prepared");
    EXPECT_EQ(workspace_.RunErrors().size(), 5u);
    EXPECT_EQ(workspace_.RunErrorCount(), 3);
}

// Without a reporter (between runs) the workspace counts as it lists, too.
TEST_F(RunErrorReporting, TheWorkspaceAloneCountsWhatItLists)
{
    // The stamp comes from the reporter: with no sink the text is listed bare, although
    // RunNoPrefix is not set. Duplicates and empty messages are still left out of the count.
    workspace_.SetRunErrorSink(nullptr);
    workspace_.ReportRunError(u"Font missing");
    workspace_.ReportRunError(u"Font missing");
    workspace_.ReportRunError(u"\n");
    workspace_.SetRunErrorSink(&reporter_);
    EXPECT_EQ(workspace_.RunErrors(), CStringArray{u"Font missing"});
    EXPECT_EQ(workspace_.RunErrorCount(), 1);
}

TEST_F(RunErrorReporting, DuplicatesNeedEveryLineInPlace)
{
    struct Case {
        const char* label;
        CStringArray log;
        CStringArray lines;
        bool logged;
    };
    // The search takes the first place where the first line matches and compares the rest there.
    // It does not try later places: in "first match decides" the full message stands at index 2,
    // but the mismatch after index 0 settles it.
    const Case cases[] = {
        {"one line found", {u"x", u"A"}, {u"A"}, true},
        {"all lines follow", {u"A", u"\tB", u"y"}, {u"A", u"\tB"}, true},
        {"second line differs", {u"A", u"\tC"}, {u"A", u"\tB"}, false},
        {"log ends first", {u"x", u"A"}, {u"A", u"\tB"}, false},
        {"first match decides", {u"A", u"\tC", u"A", u"\tB"}, {u"A", u"\tB"}, false},
        {"not found", {u"B"}, {u"A"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLoggedRunError(c.log, c.lines), c.logged) << c.label;

    // A message logged again adds all its lines at the end.
    workspace_.RunNoPrefix = true;
    // The logged A has no second line after it, so the message counts as new.
    workspace_.RunErrorLog() = {u"A"};
    workspace_.ReportRunError(u"A\nB");
    EXPECT_EQ(workspace_.RunErrors(), (CStringArray{u"A", u"A", u"\tB"}));
}

TEST_F(RunErrorReporting, TheUserMayStopTheRunAtAnError)
{
    workspace_.RunAskOnError = true;
    At(1, 1);
    // The answers are used in the order given: the first error is declined and logged, the second
    // stops the run.
    host_.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    workspace_.ReportRunError(u"Font missing");
    EXPECT_EQ(workspace_.RunErrors(), CStringArray{u"Page#:1 Data#:2  Font missing"});
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    // The box shows the message without its page and record stamp.
    EXPECT_EQ(host_.MessageBoxes()[0].request.text, u"Font missing\nStop creation of PDF document?");
    EXPECT_EQ(host_.MessageBoxes()[0].request.icon, platform::MessageIcon::Question);

    // Stays false if the report throws. Without it, a report that simply returned would skip the
    // catch block and pass unnoticed.
    bool returned = false;
    try {
        workspace_.ReportRunError(u"Image missing");
        returned = true;
    } catch (const RunStop& stop) {
        EXPECT_EQ(stop.code, -1);
    }
    EXPECT_FALSE(returned);
    EXPECT_EQ(workspace_.RunErrors().size(), 1u) << "a stop logs nothing";
    EXPECT_EQ(workspace_.RunErrorCount(), 1);
}

TEST_F(RunErrorReporting, ADrawingErrorIsLoggedAsTheWorkspaceWouldAtItsPlace)
{
    // Drawn on the run's own thread: the place is where the workspace stands.
    At(3, 0);
    const uint64_t handedOver = workspace_.RunErrorsHandedOver();
    reporter_.ReportDrawingError({{3, 0}, u"A\r\nB"});
    // The drawing error at page 3, index 0 gets the same stamp, so this is a duplicate: one entry
    // and one count.
    workspace_.ReportRunError(u"A\r\nB");
    EXPECT_EQ(workspace_.RunErrors(), (CStringArray{u"Page#:3 Data#:1  A", u"\tB"}));
    EXPECT_EQ(workspace_.RunErrorCount(), 1);
    // This counter follows reports rather than log entries, so the duplicate raises it too.
    EXPECT_EQ(workspace_.RunErrorsHandedOver(), handedOver + 2);

    // A sheet drawn away from the run names its own up, wherever the run
    // stands when it takes the sheet.
    SheetDrawingErrors sheet;
    sheet.ReportDrawingError({{4, 6}, u"Image 'a.bmp' not found"});
    sheet.ReportDrawingError({{4, 7}, u"Font missing\nsecond line"});
    EXPECT_EQ(workspace_.RunErrors().size(), 2u) << "kept, not reported";
    At(9, 20);
    sheet.HandTo(reporter_);
    EXPECT_TRUE(sheet.Errors().empty());
    EXPECT_EQ(workspace_.RunErrors(),
              (CStringArray{u"Page#:3 Data#:1  A", u"\tB", u"Page#:4 Data#:7  Image 'a.bmp' not found",
                            u"Page#:4 Data#:8  Font missing", u"\tsecond line"}));
    EXPECT_EQ(workspace_.RunErrorCount(), 3);
    workspace_.ReportRunError(u"Paper size");
    // Handing over the sheet used places on page 4, but the workspace's own place is still page 9,
    // index 20.
    EXPECT_EQ(workspace_.RunErrors().back(), u"Page#:9 Data#:21  Paper size");
}

TEST_F(RunErrorReporting, AStopAtAKeptErrorLeavesTheRestAndTheWorkspacesPlace)
{
    workspace_.RunAskOnError = true;
    At(5, 0);
    host_.AnswerMessageBox(IDYES).AnswerMessageBox(IDNO);
    SheetDrawingErrors sheet;
    sheet.ReportDrawingError({{2, 1}, u"Image missing"});
    sheet.ReportDrawingError({{2, 2}, u"Font missing"});
    // The first kept error gets the answer Yes and throws out of HandTo. The second is neither
    // asked about nor logged, and the sheet is empty afterwards, so a stopped sheet can't be
    // handed over again.
    EXPECT_THROW(sheet.HandTo(reporter_), RunStop);
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_TRUE(sheet.Errors().empty());
    // The stopped error's place is not left behind for the next report.
    workspace_.ReportRunError(u"Output not written");
    EXPECT_EQ(workspace_.RunErrors(), CStringArray{u"Page#:5 Data#:1  Output not written"});
}

TEST_F(RunErrorReporting, MessagesKeptWithASheetCountOnlyWhenHandedOverInOrder)
{
    workspace_.OutputRunActive = true;
    workspace_.m_Preferences.OptionWords[0] |= Preferences::kShowWarnings;
    doc_->InOutputRun = 1;
    At(9, 20);
    // The sheet starts from the run's count so far, here 0, and adds what it keeps. It can thus
    // give a running total while the workspace's own count stands still.
    SheetDrawingErrors sheet(workspace_.RunErrorCount());
    DrawingErrorSink* sink = &sheet;
    RunErrorPlace drawn{4, 6};
    DrawingMessageKeeper keeper(sink, drawn);
    // While this object lives, messages raised through the document or the workspace go to the
    // keeper instead of the log.
    const KeepingRunMessages keeping(&keeper);
    ReportError(*doc_, 8066, 4);
    workspace_.ReportRunError(u"Image 'a.bmp' not found");
    // The keeper was built before this change yet stamps the next message with index 7: it reads
    // the place at the time of each message, so the variable has to outlive it.
    drawn.record = 7;
    ReportWarning(*doc_, 8067, 12);
    EXPECT_EQ(sheet.RunErrorCount(), 3);
    EXPECT_TRUE(workspace_.RunErrors().empty());
    EXPECT_EQ(workspace_.RunErrorCount(), 0);
    EXPECT_EQ(doc_->MessageNumber, 0);
    EXPECT_EQ(doc_->HighestSeverity, SeverityWarning);
    ASSERT_EQ(sheet.Errors().size(), 3u);
    // A numbered message remembers the document it counts on, a plain text holds null. That is why
    // MessageNumber ends at 2 although three messages are logged.
    EXPECT_EQ(sheet.Errors()[0].numberedOn, doc_.get());
    EXPECT_EQ(sheet.Errors()[1].numberedOn, nullptr);

    // Handed over while the thread still keeps: they reach the run and do
    // not come back to a sheet.
    sheet.HandTo(reporter_);
    EXPECT_TRUE(sheet.Errors().empty());
    EXPECT_EQ(doc_->MessageNumber, 2);
    // The document's severity reaches SeverityError at the hand-over, not when the error is
    // raised.
    EXPECT_EQ(doc_->HighestSeverity, SeverityError);
    EXPECT_EQ(workspace_.RunErrorCount(), 3);
    const CStringArray& log = workspace_.RunErrors();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].rfind(u"Page#:4 Data#:7  Maximum 3 column", 0), 0u) << platform::Utf16ToUtf8(log[0]);
    EXPECT_EQ(log[1], u"Page#:4 Data#:7  Image 'a.bmp' not found");
    EXPECT_EQ(log[2].rfind(u"Page#:4 Data#:8  ", 0), 0u) << platform::Utf16ToUtf8(log[2]);
}

TEST_F(RunErrorReporting, TheReporterServesOnlyWhileItLives)
{
    {
        RunErrorReporter inner(workspace_);
        EXPECT_EQ(workspace_.GetRunErrorSink(), &inner);
    }
    // The inner reporter took over as sink and gives the place back to the one before it, so
    // reporters have to end in reverse order of their construction.
    EXPECT_EQ(workspace_.GetRunErrorSink(), &reporter_);
}

}  // namespace

TEST(RunErrorLogIndexTest, AnswersAsTheSearchWhileTheLogGrowsAndIsReplaced)
{
    // Each step: the log as it stands, then the lines asked for.
    struct Step {
        CStringArray log;
        CStringArray lines;
    };
    // One index serves all steps, so what it remembers from one log can spoil the next answer.
    // Steps 5 and 6 both have four lines: the length alone does not reveal the replacement, and a
    // stale index would still find x.
    const Step steps[] = {
        {{}, {u"A"}},
        {{u"A"}, {u"A"}},
        {{u"A", u"\tB"}, {u"A", u"\tB"}},
        {{u"A", u"\tC", u"A", u"\tB"}, {u"A", u"\tB"}},
        {{}, {u"A"}},                           // emptied by a new run
        {{u"x", u"y", u"z", u"A"}, {u"A"}},      // replaced by a longer log
        {{u"q", u"r", u"s", u"A"}, {u"x"}},      // replaced by one as long
        {{u"q", u"r", u"s", u"A", u"x"}, {u"x"}},
    };
    RunErrorLogIndex index;
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(index.IsLogged(steps[i].log, steps[i].lines), IsLoggedRunError(steps[i].log, steps[i].lines))
            << "step " << i;
}
