#pragma once

// The progress of a walk over many records or pages: go to and last in job
// mode step page by page, find steps until a record matches. The walk shows
// the record reached, lets messages run and stops when the user cancels.
// By default a modeless progress dialog; the frame's state may give another.

#include <cstdint>
#include <functional>
#include <memory>

class CProgressDlg;
struct RecordWalkState;

struct WalkProgressRequest {
    int steps = 1;          // the bar's range
    uint32_t textId = 0;    // the status text, a format of the record number
    int record = 0;         // the record first shown
};

class WalkProgress {
public:
    virtual ~WalkProgress() = default;
    // Shows `record`, lets pending messages run and tells whether the user
    // cancelled.
    virtual bool Step(int record) = 0;
    virtual void StepBar() = 0;
    // The bar back to its start.
    virtual void Restart() = 0;
    // Fills the bar (unless cancelled) and closes the window.
    virtual void Finish(bool cancelled) = 0;
};

using WalkProgressFactory = std::function<std::unique_ptr<WalkProgress>(const WalkProgressRequest&)>;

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

// The frame's factory, or the dialog.
std::unique_ptr<WalkProgress> OpenWalkProgress(const RecordWalkState& state, const WalkProgressRequest& request);
