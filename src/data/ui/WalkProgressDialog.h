#pragma once

// The program's progress dialog for a walk over many records or pages.

#include <cstdint>
#include <memory>

#include "data/WalkProgress.h"

class CProgressDlg;

// The progress dialog of the program; messages run through the main frame.
class DialogWalkProgress : public WalkProgress {
public:
    explicit DialogWalkProgress(const WalkProgressRequest& request);
    ~DialogWalkProgress() override;
    bool Step(int record) override;
    void StepBar() override;
    void Restart() override;
    void Finish(bool cancelled) override;

    CProgressDlg& Dialog() { return *dialog_; }

private:
    void ShowRecord(int record);

    std::unique_ptr<CProgressDlg> dialog_;
    uint32_t textId_;
};
