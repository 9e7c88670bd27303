#pragma once

// The progress of a walk over many records or pages: go to and last in job
// mode step page by page, find steps until a record matches. The walk shows
// the record reached, lets messages run and stops when the user cancels.
// The windows show it (the program's progress dialog); the workspace's state
// may give another.

#include <cstdint>
#include <functional>
#include <memory>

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

// Shows nothing and is never cancelled: the walk's progress without windows.
class SilentWalkProgress : public WalkProgress {
public:
    bool Step(int) override { return false; }
    void StepBar() override {}
    void Restart() override {}
    void Finish(bool) override {}
};

// The workspace's factory, else the windows' progress, else none.
std::unique_ptr<WalkProgress> OpenWalkProgress(const RecordWalkState& state, const WalkProgressRequest& request);
