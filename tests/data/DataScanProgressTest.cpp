/*
 * Runs the record index over files longer than the 1000 records found on opening, with a progress
 * display that can be cancelled. CancelAt puts a factory into the frame's data state; the scan
 * makes its progress object from it, calls Step as it goes and Finish at the end. The object notes
 * its calls in members of the test. A cancelled scan must keep the records found so far and be
 * able to go on from there.
 */
#include "app/CProgressDlg.h"
#include "data/DataFixture.h"
#include "model/DataScanProgress.h"
#include "data/ui/ScanProgressDialog.h"
#include "data/LineModeRecords.h"
#include "data/RecordIndex.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

// The dialog of the program; the user presses Cancel after `cancelAt` steps.
class CancellingProgress : public DataScanProgress {
public:
    // The scan owns the progress object and may drop it before the test looks, so positions and
    // the finished mark are kept by reference in the test.
    CancellingProgress(int cancelAt, std::vector<int>& positions, bool& finished)
        : cancelAt_(cancelAt), positions_(positions), finished_(finished) {}
    bool Step(int percent) override
    {
        positions_.push_back(percent);
        // The click is posted before the dialog's own Step, which can then see it in the same
        // call: cancelling at 5 leaves exactly five positions. A value of -1 matches no count, so
        // nothing is cancelled.
        if (static_cast<int>(positions_.size()) == cancelAt_)
            dialog_.Dialog().PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return dialog_.Step(percent);
    }
    void Finish() override
    {
        finished_ = true;
        dialog_.Finish();
    }

private:
    DialogScanProgress dialog_;
    int cancelAt_;
    std::vector<int>& positions_;
    bool& finished_;
};

class DataScanProgressTest : public DataFixture {
protected:
    void CancelAt(int step)
    {
        frameData_.makeScanProgress = [this, step] {
            return std::make_unique<CancellingProgress>(step, positions_, finished_);
        };
    }
    std::vector<int> positions_;
    bool finished_ = false;
};

// The title must bring its own line end, and is empty for line data. Record n holds the number n,
// so a skipped or doubled record shows in the value read.
std::string Numbers(int count, const std::string& title)
{
    std::string file = title;
    for (int i = 0; i < count; ++i)
        file += std::to_string(i) + "\n";
    return file;
}

TEST_F(DataScanProgressTest, ScanWithProgressIndexesEverythingInOneGo)
{
    ASSERT_EQ(Open("n.csv", Numbers(5000, "N\n")).result, 1);
    // Opening indexes one step of 1000 records, which leaves 4000 for the scan with progress.
    ASSERT_EQ(doc_.recordStarts.size(), 1000u);
    CancelAt(-1);
    EXPECT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
    EXPECT_EQ(doc_.recordStarts.size(), 5000u);
    EXPECT_TRUE(doc_.endOfDataReached);
    EXPECT_TRUE(finished_);
    ASSERT_FALSE(positions_.empty());
    EXPECT_TRUE(std::is_sorted(positions_.begin(), positions_.end()));
    EXPECT_LE(positions_.back(), 100);
    EXPECT_EQ(Record(4999), std::vector<std::string>{"4999"});
    EXPECT_EQ(ShownCount(), 0u);
}

TEST_F(DataScanProgressTest, CancelKeepsWhatWasFoundAndSaysSo)
{
    struct Case {
        const char* name;
        bool lineData;
    };
    for (const Case c : {Case{"delimited", false}, Case{"line data", true}}) {
        // Both cases use the same states, so the file of the first is closed before the layout
        // options change.
        CloseDataFile(frameData_, doc_);
        SetLineData(doc_, c.lineData);
        doc_.recordBreakMode = 0;
        doc_.linesPerRecord = 1;
        positions_.clear();
        finished_ = false;
        host_.shown.clear();
        ASSERT_EQ(Open(c.lineData ? "n.txt" : "n.csv", Numbers(3000, c.lineData ? "" : "N\n")).result, 1) << c.name;
        const size_t before = doc_.recordStarts.size();
        CancelAt(5);
        const bool indexed = c.lineData ? IndexLineModeRecords(frameData_, doc_, false, true)
                                        : IndexDataRecords(frameData_, doc_, false, true);
        // Taken out so that the indexing further down does not meet the cancelling dialog again.
        frameData_.makeScanProgress = nullptr;
        // A cancel is not a failure: the result stays true, but the end of the data is not marked
        // as reached.
        EXPECT_TRUE(indexed) << c.name;
        EXPECT_EQ(positions_.size(), 5u) << c.name;
        EXPECT_GT(doc_.recordStarts.size(), before) << c.name;
        EXPECT_LT(doc_.recordStarts.size(), 3000u) << c.name;
        EXPECT_FALSE(doc_.endOfDataReached) << c.name;
        EXPECT_TRUE(finished_) << c.name;
        ASSERT_EQ(ShownCount(), 1u) << c.name;
        EXPECT_TRUE(Shown(15253)) << c.name;
        // Walking on without the dialog resumes where the cancel left off.
        const size_t cancelledAt = doc_.recordStarts.size();
        c.lineData ? IndexLineModeRecords(frameData_, doc_, false, false) : IndexDataRecords(frameData_, doc_, false, false);
        EXPECT_GT(doc_.recordStarts.size(), cancelledAt) << c.name;
        // This is the first record found after the cancel. Its value equals its index only if the
        // second walk neither skipped nor repeated a line.
        const std::vector<std::string> next = Record(static_cast<int>(cancelledAt));
        ASSERT_EQ(next.size(), 1u) << c.name;
        // A line-data line keeps its LF as a blank.
        EXPECT_EQ(next[0], std::to_string(cancelledAt) + (c.lineData ? " " : "")) << c.name;
    }
}

TEST_F(DataScanProgressTest, DefaultProgressIsTheDialogAndItCloses)
{
    // 1200 records are more than the opening step takes, so the scan has work left. With no
    // factory set it makes its own dialog, which must be gone from the window list afterwards.
    ASSERT_EQ(Open("n.csv", Numbers(1200, "N\n")).result, 1);
    EXPECT_TRUE(IndexDataRecords(frameData_, doc_, false, true));
    EXPECT_EQ(doc_.recordStarts.size(), 1200u);
    for (CWnd* window : session_.Loop().Windows())
        EXPECT_EQ(dynamic_cast<CProgressDlg*>(window), nullptr);
}

}  // namespace
