/*
 * Walks a job of three forms over five records and checks the form, record and counter shown after
 * each move. All three forms are shown for a record before the walk goes on to the next, and N
 * runs on from form to form, so record r, counted from 0, starts at 3r + 1. Each command goes
 * through the frame's current document, which changes as the walk passes from one form to another.
 * Progress objects come from a factory kept in the frame, which lets the tests log the steps or
 * cancel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "model/ShownRuns.h"
#include "app/CProgressDlg.h"
#include "data/DataFixture.h"
#include "data/DocumentRecord.h"
#include "data/WalkProgress.h"
#include "data/ui/WalkProgressDialog.h"
#include "data/CVplJob.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "model/TextRecordDefaults.h"

namespace {

std::string WalkU8(const CString& s) { return platform::Utf16ToUtf8(s); }

// The user presses Cancel on the `cancelAt`th step (never when 0); every
// step is kept.
struct StepLog {
    std::vector<WalkProgressRequest> opened;
    std::vector<int> records;
    int barSteps = 0;
    int restarts = 0;
    int finished = 0;
    int cancelAt = 0;
};

class LoggedProgress : public WalkProgress {
public:
    explicit LoggedProgress(StepLog& log) : log_(log) {}
    bool Step(int record) override
    {
        log_.records.push_back(record);
        // The count runs over the whole log and not over one progress object, so a test that
        // cancels must allow for steps logged earlier.
        return static_cast<int>(log_.records.size()) == log_.cancelAt;
    }
    void StepBar() override { ++log_.barSteps; }
    void Restart() override { ++log_.restarts; }
    void Finish(bool) override { ++log_.finished; }

private:
    StepLog& log_;
};

// A job of three forms in one job set, each form read into its own
// document over the same five records, each with the counter N carried
// from form to form.
class JobWalkTest : public DataFixture {
protected:
    void SetUp() override
    {
        Write("people.csv", "NAME\nAnn\nBob\nCy\nDee\nEve\n");
        // The folder must be set before MakeForm, which opens the data file by its bare name.
        frame_.m_DataState.dataFolder = frameData_.dataFolder;
        JobSet set{u"Main", {}};
        for (const char16_t* name : {u"front", u"inside", u"back"}) {
            _form_record form;
            form.name = CString(name) + u".dtd";
            form.document = MakeForm(name);
            set.forms.push_back(std::move(form));
        }
        job_.jobSets.push_back(std::move(set));
        frame_.m_JobWindow.job = &job_;
        frame_.m_RecordWalk.makeProgress = [this](const WalkProgressRequest& request) {
            log_.opened.push_back(request);
            return std::make_unique<LoggedProgress>(log_);
        };
    }
    void TearDown() override
    {
        // Each form opened the data file for itself, so each has to close its own.
        for (_form_record& form : job_.jobSets[0].forms)
            CloseDataFile(frame_.m_DataState, form.document->DataState);
    }

    std::shared_ptr<CDravikDoc> MakeForm(const char16_t* name)
    {
        auto doc = std::make_shared<CDravikDoc>();
        doc->InitDefaults(&frame_, 1);
        doc->SetPathName(CString(name) + u".dtd");
        doc->Job = &job_;
        doc->DataState.dataFileName = u"people.csv";
        EXPECT_EQ(OpenDataFile(frame_.m_DataState, doc->DataState, true, true).result, 1);
        dataTable row;
        // N starts at 1, goes up by 1 and is padded to three digits behind a #, so the first page
        // shows #001.
        SetRowName(row, "N");
        row.isVariable = 1;
        row.flags = kRowTextForm;
        row.start = 1;
        row.increment = 1;
        row.width = 3;
        SetRowText(row.contents, sizeof row.contents, "#");
        doc->DataState.fields.rows.Add(row);
        auto box = std::make_unique<CFormDataBox>();
        text_data_record run;
        InitTextDataRecord(run, CString(name) + u": $$NAME. $$N.");
        box->runs.Add(run);
        doc->ListOf<CFormDataBox>().AddTail(std::move(box));
        return doc;
    }
    CDravikDoc& Form(int i) { return *job_.jobSets[0].forms[static_cast<size_t>(i)].document; }
    // The document the frame shows after the last command.
    CDravikDoc& Current() { return frame_.m_CurrentDocument ? *frame_.m_CurrentDocument : Form(0); }
    std::string Page()
    {
        const auto& runs = ShownRuns(Current(), *Current().ListOf<CFormDataBox>().Objects().front());
        // A box that shows no runs gives an empty text instead of a read past the end.
        return runs.GetSize() ? WalkU8(runs[0].text) : "";
    }

    bool Rewind() { return DocumentRecord(Current(), frame_).Walk().Rewind(); }
    bool Forward() { return DocumentRecord(Current(), frame_).Walk().Forward(); }
    bool Back() { return DocumentRecord(Current(), frame_).Walk().Back(); }
    bool GoTo(int record) { return DocumentRecord(Current(), frame_).Walk().GoTo(record); }
    bool Last() { return DocumentRecord(Current(), frame_).Walk().Last(); }

    CVplJob job_;
    StepLog log_;
};

TEST_F(JobWalkTest, ForwardAndBackFollowTheFormsIntoTheirDocumentsExactly)
{
    ASSERT_TRUE(Rewind());
    std::vector<std::string> pages{Page()};
    // The page count is noted beside each page, so the way back can be checked against both.
    std::vector<int> pageCounts{frame_.m_RecordWalk.pages.ppCount};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(Forward());
        pages.push_back(Page());
        pageCounts.push_back(frame_.m_RecordWalk.pages.ppCount);
    }
    EXPECT_EQ(pages, (std::vector<std::string>{"front: Ann #001", "inside: Ann #002", "back: Ann #003",
                                               "front: Bob #004", "inside: Bob #005"}));
    EXPECT_EQ(&Current(), &Form(1));
    // The walk stands on the fifth page, index 4, so the first step back must show index 3 again,
    // with the counter value it had then.
    for (int i = 3; i >= 0; --i) {
        ASSERT_TRUE(Back());
        EXPECT_EQ(Page(), pages[static_cast<size_t>(i)]);
        EXPECT_EQ(frame_.m_RecordWalk.pages.ppCount, pageCounts[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(&Current(), &Form(0));
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0);
    // There is nothing before the first page, so the step is refused.
    EXPECT_FALSE(Back());

    // A rewind from another form starts again at the first form, counters too.
    ASSERT_TRUE(Forward());
    ASSERT_TRUE(Forward());
    ASSERT_EQ(&Current(), &Form(2));
    ASSERT_TRUE(Rewind());
    EXPECT_EQ(&Current(), &Form(0));
    EXPECT_EQ(Page(), "front: Ann #001");
    EXPECT_EQ(frame_.m_JobWindow.formLoaded, nullptr);  // the walk's hook is gone
}

TEST_F(JobWalkTest, GoToAndLastStepPageByPageWithProgress)
{
    ASSERT_TRUE(Rewind());
    ASSERT_TRUE(GoTo(3));
    EXPECT_EQ(Page(), "front: Dee #010");
    ASSERT_EQ(log_.opened.size(), 1u);
    EXPECT_EQ(log_.opened[0].textId, 18101u);
    EXPECT_EQ(log_.opened[0].steps, 4);
    // A step is reported after each page move, with the record then reached. Nine moves lead from
    // #001 to #010: two more pages of record 0, three each of records 1 and 2, and the first of
    // record 3.
    EXPECT_EQ(log_.records, (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 3}));
    EXPECT_EQ(log_.finished, 1);

    // Back to an earlier record: page by page through the history.
    log_.records.clear();
    ASSERT_TRUE(GoTo(1));
    EXPECT_EQ(log_.opened.back().textId, 18151u);
    // Going backwards, the first page met of record 1 is that of its last form, so the walk ends
    // on back and not on front.
    EXPECT_EQ(Page(), "back: Bob #006");
    ASSERT_TRUE(Back());
    EXPECT_EQ(Page(), "inside: Bob #005");

    ASSERT_TRUE(Last());
    // Last stops at the first form of the last record, which is page 3 * 4 + 1 = 13.
    EXPECT_EQ(Page(), "front: Eve #013");
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 4);
    // The two GoTo calls and Last have each finished their progress once.
    EXPECT_EQ(log_.finished, 3);
    EXPECT_FALSE(frame_.m_RecordWalk.pages.quietAdvance);
}

TEST_F(JobWalkTest, CancelStopsTheWalkWhereItStandsAndSaysSo)
{
    ASSERT_TRUE(Rewind());
    // The third move from #001 reaches #004, and the cancel takes effect there: GoTo returns
    // false, but the page stays where the walk got to.
    log_.cancelAt = 3;
    EXPECT_FALSE(GoTo(4));
    EXPECT_EQ(Page(), "front: Bob #004");
    EXPECT_EQ(std::count_if(host_.shown.begin(), host_.shown.end(),
                            [](const auto& box) { return box.text == u"Cancelled by user"; }),
              1);
    EXPECT_FALSE(frame_.m_RecordWalk.pages.quietAdvance);
    // The place reached is a place like any other: back returns from it.
    ASSERT_TRUE(Back());
    EXPECT_EQ(Page(), "back: Ann #003");
}

// The program's own dialog: it shows the record reached and its Cancel ends
// the walk.
TEST_F(JobWalkTest, ProgressDialogShowsTheRecordAndHonoursCancel)
{
    std::vector<CString> texts;
    frame_.m_RecordWalk.makeProgress = [&texts](const WalkProgressRequest& request) {
        class Cancelling : public DialogWalkProgress {
        public:
            Cancelling(const WalkProgressRequest& r, std::vector<CString>& t) : DialogWalkProgress(r), texts_(t) {}
            bool Step(int record) override
            {
                // The text is read before the step is passed on, so the first entry is what the
                // dialog shows before its first update.
                texts_.push_back(Dialog().GetDlgItemText(CProgressDlg::kStatusText));
                // The click is posted and not sent, so it waits in the queue until the dialog
                // handles its messages during the step below.
                if (texts_.size() == 2)
                    Dialog().PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                return DialogWalkProgress::Step(record);
            }

        private:
            std::vector<CString>& texts_;
        };
        return std::make_unique<Cancelling>(request, texts);
    };
    ASSERT_TRUE(Rewind());
    EXPECT_FALSE(GoTo(4));
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(WalkU8(texts[0]), "Advancing Data Records : 0");
    EXPECT_EQ(frame_.m_DataRun.currentRecord, 0);
    // Two moves were made before the walk ended, which is the third form, still on record 0.
    EXPECT_EQ(Page(), "back: Ann #003");
    EXPECT_TRUE(Shown(15253));
}

}  // namespace
