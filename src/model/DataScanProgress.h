#pragma once

// The progress of a long scan of a data file (indexing to the last record
// or to a far record): the file position as a percentage, with Cancel. The
// data state says how it is shown; by default the windows show it (the
// program's progress dialog, whose Cancel is read after messages ran).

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

// Shows nothing and is never cancelled: the scan's progress without windows.
class SilentScanProgress : public DataScanProgress {
public:
    bool Step(int) override { return false; }
    void Finish() override {}
};

// The data state's factory, else the windows' progress, else none.
std::unique_ptr<DataScanProgress> OpenScanProgress(const DataFrameState& frame);

// Message 15253 after a cancelled scan.
void ReportScanCancelled();
