#pragma once

// The progress of a long scan of a data file (indexing to the last record
// or to a far record): the file position as a percentage, with Cancel. The
// main frame's state says how it is shown; by default a progress dialog
// whose Cancel is read after messages were let run.

#include <functional>
#include <memory>

struct DataFrameState;

class DataScanProgress {
public:
    virtual ~DataScanProgress() = default;
    // Shows the position (0 to 100), lets pending messages run and tells
    // whether the user cancelled.
    virtual bool Step(int percent) = 0;
    // Puts the bar to its end and closes the window.
    virtual void Finish() = 0;
};

using DataScanProgressFactory = std::function<std::unique_ptr<DataScanProgress>()>;

// The progress shown in the program: a CProgressDlg with the scan's text;
// messages run through the main frame.
class DialogScanProgress : public DataScanProgress {
public:
    DialogScanProgress();
    ~DialogScanProgress() override;
    bool Step(int percent) override;
    void Finish() override;

    class CProgressDlg& Dialog() { return *dialog_; }

private:
    std::unique_ptr<class CProgressDlg> dialog_;
};

// The frame's factory, or the dialog.
std::unique_ptr<DataScanProgress> OpenScanProgress(const DataFrameState& frame);

// Message 15253 after a cancelled scan.
void ReportScanCancelled();
