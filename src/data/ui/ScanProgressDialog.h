#pragma once

// The program's progress dialog for a long scan of a data file.

#include <memory>

#include "model/DataScanProgress.h"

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
