#pragma once

// The output run's progress window of the program: its title, bar, status
// line and Cancel button; messages run through the main frame.

#include <memory>

#include "workspace/RunProgress.h"

class CProgressDlg;

class DialogRunProgress : public RunProgress {
public:
    DialogRunProgress(const CString& title, int range);
    ~DialogRunProgress() override;
    void SetTitle(const CString& title) override;
    void SetRange(int range) override;
    void SetPosition(int position) override;
    void ShowStatus(const CString& status) override;
    bool ShowsStatus() const override;
    bool Cancelled() override;

private:
    std::unique_ptr<CProgressDlg> dialog_;
};
