/*
 * Checks the round trip of a PDF run's options: FillPdfRunOptions gathers them from the job, the
 * workspace, the run's data file and the document, and StorePdfRunOptions writes the user's
 * changes back to the job and the workspace. The rule behind most tests is that storing an
 * untouched set alters nothing that is saved, though many values pass through rounded texts on the
 * way. Store returns whether it changed something, and the job's changed flag is checked beside
 * it. The remaining tests cover the conversions of split times, LPR queues and print sizes, and
 * the choice between a data file and a run without data.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunFixture.h"
#include "model/MeasurementTexts.h"
#include "data/CVplJob.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/run/CPDFCreationParameters.h"
#include "platform/text/Utf.h"

namespace {

// Job and document name the same data file, so the options start out as a run with data and no
// change of file.
class PdfRunOptions : public RunFixture {
protected:
    PdfRunOptions() { job_.dataFileName = u"Data.csv"; }

    // Takes a new snapshot of the current job and workspace; later changes to them do not reach a
    // set already returned.
    CPDFCreationParameters Filled()
    {
        CPDFCreationParameters options;
        data_.documentDataFile = u"Data.csv";
        FillPdfRunOptions(options, job_, workspace_, data_, *doc_);
        return options;
    }

    CVplJob job_;
    RunDataFile data_;
};

TEST_F(PdfRunOptions, AnUnfilledSetHoldsTheDefaults)
{
    const CPDFCreationParameters options;
    // Range, count and interval are held as texts, the way they are typed.
    EXPECT_EQ(options.RecordRangeStart, u"1");
    EXPECT_EQ(options.RecordRangeEnd, u"999999");
    EXPECT_EQ(options.SplitMode, kSplitNever);
    EXPECT_EQ(options.CompletionAction, kActionNothing);
    EXPECT_EQ(options.PDFQuality, 0);
    EXPECT_EQ(options.PermissionBits, 255u);
    EXPECT_EQ(options.EncryptionLevel, 3);  // AES-256
    EXPECT_TRUE(options.ShowPDFActionDisplay);
    EXPECT_EQ(options.NoDataRecordCount, u"1");
    EXPECT_EQ(options.SplitEvery, u"1");
}

TEST_F(PdfRunOptions, AJobFilledAndStoredAgainStaysUnchanged)
{
    JobOutputOptions& o = job_.options;
    o.demographics = 3;
    o.jobActionMode = kActionEmailAndPrint;
    o.email.to = u"a@b.c";
    o.email.numbers[0] = 1;
    o.email.numbers[1] = 2;
    o.email.texts[2] = u"Subject";
    o.email.lastNumbers[0] = 1;
    o.lpr.printerList = u"s1;p1~s2;p2";
    o.lpr.server = u"s1";
    o.lpr.queue = u"p1";
    o.pdfPrint.printer = u"Office";
    o.pdfPrint.numbers[1] = 9;
    o.pdfPrint.numbers[4] = 2550000;
    o.pdfPrint.numbers[5] = 3300000;
    o.pdfPrint.numbers[9] = 4;
    o.pdfOwnerPassword = u"owner";
    o.pdfUserPassword = u"open";
    o.pdfPermissions[0] = 12;
    o.pdfPermissions[1] = 3;
    o.pdfImposition = true;
    o.pdfSuppressName = true;
    o.splitMode = kSplitTimeLimit;
    o.splitHours = 1;
    o.splitMinutes = 5;
    job_.backgroundFirstPageOnly = true;

    const CPDFCreationParameters options = Filled();
    EXPECT_TRUE(options.CreateUsageReport);
    EXPECT_EQ(options.UsageReportShow, 2) << "DEMOGRAPHICS 3 is \"On Screen\"";
    // 5 minutes are 0.083 of an hour and show as .08. Back again, .08 * 60 = 4.8 has to be
    // rounded, not cut off, to give 5.
    EXPECT_EQ(options.SplitEvery, u"1.08");
    EXPECT_TRUE(options.SuppressTemplateInfo);
    EXPECT_EQ(options.PrintToValues[1], 9u);
    // The page sizes at numbers 4 and 5 are kept in PrintToSizes instead, so the later numbers
    // move down by two: 9 becomes 7.
    EXPECT_EQ(options.PrintToValues[7], 4u);

    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_FALSE(job_.changed);
    EXPECT_EQ(o.demographics, 3);
    EXPECT_EQ(o.splitMinutes, 5) << "1.08 reads back as the 5 minutes it was written from";
}

// The frame's switch suppresses the name in this run, but is no setting of
// the job: its file keeps what the user set for it.
TEST_F(PdfRunOptions, TheFramesSuppressSwitchStaysOutOfTheJob)
{
    workspace_.SuppressTemplateInfo = true;
    const CPDFCreationParameters options = Filled();
    EXPECT_TRUE(options.SuppressTemplateInfo);
    // Comparing the bytes of the whole job file also catches a change in a field this test does
    // not name.
    const std::string before = job_.JobFileBytes();
    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_FALSE(job_.options.pdfSuppressName);
    EXPECT_EQ(job_.JobFileBytes(), before);
    EXPECT_FALSE(job_.changed);
}

// The job's switch suppresses the name in its runs, but is no setting of
// the program: the frame's stays as the user left it.
TEST_F(PdfRunOptions, TheJobsSuppressSwitchStaysOutOfTheFrame)
{
    job_.options.pdfSuppressName = true;
    const CPDFCreationParameters options = Filled();
    EXPECT_TRUE(options.SuppressTemplateInfo);
    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_FALSE(workspace_.SuppressTemplateInfo);
    EXPECT_TRUE(job_.options.pdfSuppressName);
}

// A job that does not split keeps the interval its file remembers: a run
// stores nothing the user did not change.
TEST_F(PdfRunOptions, AJobThatDoesNotSplitKeepsItsRememberedInterval)
{
    struct Case {
        int32_t pages;
        SplitTime time;
        const char16_t* condition;
    };
    // Each case remembers one kind of interval and leaves the other two empty, so a loss points to
    // its kind.
    const Case cases[] = {{5, {}, u""}, {0, {1, 30}, u""}, {0, {}, u"{$$CITY.,=,'Lima',T}."}};
    for (const Case& c : cases) {
        JobOutputOptions& o = job_.options;
        o.splitMode = kSplitNever;
        o.splitPages = c.pages;
        o.splitHours = c.time.hours;
        o.splitMinutes = c.time.minutes;
        o.splitCondition = c.condition;
        job_.changed = false;
        const std::string before = job_.JobFileBytes();
        // Without this the comparison below could pass simply because the interval was never in
        // the file.
        ASSERT_NE(before.find("pdf"), std::string::npos) << "the file remembers the interval";

        EXPECT_FALSE(StorePdfRunOptions(Filled(), job_, workspace_, *doc_));
        EXPECT_EQ(job_.JobFileBytes(), before);
        EXPECT_FALSE(job_.changed);
        EXPECT_EQ(o.splitPages, c.pages);
        EXPECT_EQ((SplitTime{o.splitHours, o.splitMinutes}), c.time);
        EXPECT_EQ(o.splitCondition, c.condition);
    }
}

TEST_F(PdfRunOptions, SplitTimesShowAsHundredthsOfAnHourAndReadBackExactly)
{
    struct Case {
        SplitTime time;
        const char16_t* shown;
        SplitTime readBack;
    };
    // Minutes become hundredths of an hour and return to the nearest minute: 59 / 60 shows as .98,
    // and .98 * 60 = 58.8 gives 59 again. Whole hours show no decimals. Minutes beyond 59 carry
    // over, so 0:75 shows as 1.25 and comes back as 1:15.
    const Case cases[] = {
        {{1, 30}, u"1.50", {1, 30}},
        {{1, 5}, u"1.08", {1, 5}},
        {{2, 0}, u"2", {2, 0}},
        {{0, 1}, u"0.02", {0, 1}},
        {{1, 59}, u"1.98", {1, 59}},
        {{0, 75}, u"1.25", {1, 15}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatSplitEveryTime(c.time), c.shown);
        EXPECT_EQ(ParseSplitEveryTime(c.shown), c.readBack) << platform::Utf16ToUtf8(c.shown);
    }
    // Typed values no whole minute gives: the nearest minute.
    EXPECT_EQ(ParseSplitEveryTime(u"1.07"), (SplitTime{1, 4}));
    EXPECT_EQ(ParseSplitEveryTime(u"1.5"), (SplitTime{1, 30}));
    EXPECT_EQ(ParseSplitEveryTime(u"3"), (SplitTime{3, 0}));
}

TEST_F(PdfRunOptions, SplitModesStoreTheirIntervalAndClearTheOthers)
{
    JobOutputOptions& o = job_.options;
    o.splitMode = kSplitPageNumber;
    // A page split needs a count above 0. The remembered condition goes as well, unlike in a job
    // whose mode was "Never" from the start.
    o.splitPages = 0;
    o.splitCondition = u"A=1";
    CPDFCreationParameters options = Filled();
    // The file held no split before either: nothing for Save to write.
    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_EQ(o.splitMode, kSplitNever) << "a count of 0 returns to \"Never\"";
    EXPECT_TRUE(o.splitCondition.empty());
    EXPECT_FALSE(job_.changed);

    job_.changed = false;
    // Records share splitPages with the page count, so the mode alone tells what the 25 counts.
    options.SplitMode = kSplitDataRecord;
    options.SplitEvery = u"25";
    StorePdfRunOptions(options, job_, workspace_, *doc_);
    EXPECT_EQ(o.splitMode, kSplitDataRecord);
    EXPECT_EQ(o.splitPages, 25);

    // SplitEvery is read by the mode: here as hours, giving 1:30, and the count of 25 left from
    // the last store is reset to 0.
    options.SplitMode = kSplitTimeLimit;
    options.SplitEvery = u"1.50";
    StorePdfRunOptions(options, job_, workspace_, *doc_);
    EXPECT_EQ(o.splitPages, 0);
    EXPECT_EQ((SplitTime{o.splitHours, o.splitMinutes}), (SplitTime{1, 30}));
}

TEST_F(PdfRunOptions, LprQueuesFillAnEmptyServerAndPrinter)
{
    job_.options.lpr.printerList = u"s1;p1~s2;p2";
    const CPDFCreationParameters options = Filled();
    // A tilde separates the queues and a semicolon the server from its printer. The first queue
    // fills the two fields because the job names neither. Joining restores the text exactly, and
    // an empty text gives no queue at all, not one empty queue.
    EXPECT_EQ(options.LprQueueList, (CStringArray{u"s1;p1", u"s2;p2"}));
    EXPECT_EQ(options.LprServer, u"s1");
    EXPECT_EQ(options.LprPrinter, u"p1");
    EXPECT_EQ(JoinLprQueueList(options.LprQueueList), u"s1;p1~s2;p2");
    EXPECT_TRUE(SplitLprQueueList(u"").empty());
}

TEST_F(PdfRunOptions, TheFrameFlagsAndDeliveryActionsGoBack)
{
    // The workspace side of the options: levelC is the quality, optionB the stop on errors and,
    // further down, optionA the viewing afterwards.
    workspace_.m_PdfOptions.levelC = 1;
    workspace_.m_PdfOptions.optionB = true;
    job_.options.email.to = u"a@b.c";
    CPDFCreationParameters options = Filled();
    EXPECT_EQ(options.PDFQuality, 1);
    EXPECT_TRUE(options.StopIfErrorOccurs);

    options.PDFQuality = 3;
    options.ViewPDFAfterCreation = true;
    options.CompletionAction = kActionLpr;
    EXPECT_TRUE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_EQ(workspace_.m_PdfOptions.levelC, 3);
    EXPECT_TRUE(workspace_.m_PdfOptions.optionA);
    EXPECT_EQ(job_.options.jobActionMode, kActionLpr);
    EXPECT_TRUE(job_.options.email.to.empty()) << "a new LPR action drops the address";

    // The set from the last store is used again, so only the action and its condition differ.
    options.CompletionAction = kActionConditionally;
    options.CompletionCondition = u"IF A=1";
    StorePdfRunOptions(options, job_, workspace_, *doc_);
    EXPECT_EQ(job_.options.conditionAction, u"IF A=1");
}

TEST_F(PdfRunOptions, PrintSizesAreMeasurementTextsAndUnsetSizesStayUnset)
{
    job_.paperWidth = 2550000;
    job_.paperHeight = 3300000;
    job_.options.jobActionMode = kActionPrint;
    job_.options.pdfPrint.printer = u"Office";
    CPDFCreationParameters options = Filled();
    EXPECT_EQ(options.PrintToSizes[0], u"8.5\"") << "an unset size shows the job's page size";
    EXPECT_EQ(options.PrintToSizes[1], u"11\"");
    // The page size was shown only as a stand-by. Storing it would fix the print size, so a text
    // left as shown keeps the 0.
    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_EQ(job_.options.pdfPrint.numbers[4], 0u);

    // Typed without an inch mark. One inch is 300000 here, as 2550000 shows as 8.5, so 4.25 gives
    // 1275000.
    options.PrintToSizes[0] = u"4.25";
    EXPECT_TRUE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    EXPECT_EQ(job_.options.pdfPrint.numbers[4], 1275000u) << "read in the form unit";

    // A stored size that its text rounds keeps its exact value when untouched.
    job_.changed = false;
    job_.options.pdfPrint.numbers[4] = 1275001;
    job_.options.pdfPrint.numbers[5] = 900000;
    options = Filled();
    EXPECT_EQ(options.PrintToSizes[1], u"3\"");
    EXPECT_FALSE(StorePdfRunOptions(options, job_, workspace_, *doc_));
    // Reading the shown text back would give 1275000, so an unchanged text must not be parsed and
    // stored.
    EXPECT_EQ(job_.options.pdfPrint.numbers[4], 1275001u);
}

TEST_F(PdfRunOptions, WithoutAJobPageSizeThePrintSizesShowTheRunsPage)
{
    job_.options.jobActionMode = kActionPrint;
    int32_t width = 0;
    int32_t height = 0;
    CPDFGenerator::GetPageSizeDots(*doc_, nullptr, width, height);
    const CPDFCreationParameters options = Filled();
    EXPECT_EQ(options.PrintToSizes[0], FormatMeasurement(*doc_, width * 1000, 0, 0, true, false));
    EXPECT_EQ(options.PrintToSizes[1], FormatMeasurement(*doc_, height * 1000, 0, 1, true, false));
    // Guards the comparisons above: two sizes of 0 would match as well.
    EXPECT_GT(width, 0);
}

TEST_F(PdfRunOptions, TheDataFileDecidesWhetherTheRunHasData)
{
    struct Case {
        const char* label;
        CString jobData;
        bool pdfAsData;
        CString documentData;
        int documentRecords;
        CString name;
        bool noData;
        CString count;
        bool changed;
    };
    // The job's file name wins, and changed is set when it differs from the document's, ignoring
    // case. "NO DATA:7" carries its count in the name. A PDF used as data shows without its folder
    // and counts as a run without data; its count comes from the document's records, with 0 raised
    // to 1.
    const Case cases[] = {
        {"the job's file", u"Other.csv", false, u"Data.csv", 0, u"Other.csv", false, u"1", true},
        {"same file, other case", u"DATA.CSV", false, u"Data.csv", 0, u"DATA.CSV", false, u"1", false},
        {"no-data job", u"NO DATA:7", false, u"", 0, u"NO DATA:7", true, u"7", true},
        {"nothing at all", u"", false, u"", 0, u"", true, u"1", false},
        {"PDF as data", u"/x/pages.pdf", true, u"", 0, u"pages.pdf", true, u"1", false},
        {"PDF as data, counted", u"/x/pages.pdf", true, u"", 12, u"pages.pdf", true, u"12", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVplJob job;
        job.dataFileName = c.jobData;
        job.imageData = c.pdfAsData;
        RunDataFile data;
        data.documentDataFile = c.documentData;
        data.documentRecordCount = c.documentRecords;
        CPDFCreationParameters options;
        FillPdfRunOptions(options, job, workspace_, data, *doc_);
        EXPECT_EQ(options.DataFileName, c.name);
        EXPECT_EQ(options.NoData, c.noData);
        EXPECT_EQ(options.NoDataRecordCount, c.count);
        EXPECT_EQ(data.changed, c.changed);
        EXPECT_EQ(job.noDataCount, 0) << "the run's count is its own";
    }
}

// The save dialog's default count serves a job without data that names
// none; a count or a data file of the job's own comes first.
TEST_F(PdfRunOptions, TheRunsDefaultCountServesOnlyAJobWithoutDataOrCount)
{
    struct Case {
        const char* label;
        CString jobData;
        int32_t jobCount;
        bool noData;
        CString count;
    };
    // The default of 4 is used in the first case only. That job names no file, so the run has no
    // data although the document still names Data.csv. With a file of its own the job shows the
    // plain count of 1.
    const Case cases[] = {
        {"neither", u"", 0, true, u"4"},
        {"the job's count", u"", 7, true, u"7"},
        {"the job's file", u"Other.csv", 0, false, u"1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CVplJob job;
        job.dataFileName = c.jobData;
        job.noDataCount = c.jobCount;
        RunDataFile data;
        data.documentDataFile = u"Data.csv";
        data.noDataDefault = 4;
        CPDFCreationParameters options;
        FillPdfRunOptions(options, job, workspace_, data, *doc_);
        EXPECT_EQ(options.NoData, c.noData);
        EXPECT_EQ(options.NoDataRecordCount, c.count);
        // The default serves this run alone and must not be written into the job.
        EXPECT_EQ(job.noDataCount, c.jobCount);
    }
}

}  // namespace
