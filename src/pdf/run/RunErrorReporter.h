#pragma once

// The run error reporter: every error of a running output arrives here as
// finished text, is stamped with its page and record, broken into log lines,
// and logged and counted once; on request the user may stop the run, which
// leaves through the run's jump point (RunStop -1).

#include <optional>

#include "pdf/render/DrawingErrors.h"
#include "pdf/run/RunErrorLogIndex.h"
#include "platform/text/CString.h"
#include "workspace/RunErrorSink.h"

class Workspace;

// The log lines of one message: `prefix` and the first line, then each
// further line after a tab; trailing white space is cut, and empty lines
// (and the LF of a CR LF) give nothing. A text of line breaks only gives no
// line.
CStringArray RunErrorLines(const CString& text, const CString& prefix);

// True when the lines already stand in the log: the first found (the first
// exact match) and every further line matching the log lines that follow it.
bool IsLoggedRunError(const CStringArray& log, const CStringArray& lines);

// Installed in the workspace while it lives; the reporter it replaced comes
// back afterwards. An error the workspace hands over names the page and
// record the workspace stands on; a drawing error names its own.
class RunErrorReporter final : public RunErrorSink, public DrawingErrorSink {
public:
    explicit RunErrorReporter(Workspace& workspace);
    ~RunErrorReporter() override;
    RunErrorReporter(const RunErrorReporter&) = delete;
    RunErrorReporter& operator=(const RunErrorReporter&) = delete;

    // May not return: a Yes to the stop question throws RunStop{-1}.
    void ReportRunError(const CString& text) override;
    // Through the workspace, which counts it as every other; a numbered
    // message takes its document's counts first.
    void ReportDrawingError(const DrawingError& error) override;
    int RunErrorCount() const override;

private:
    CString LinePrefix(const RunErrorPlace& place) const;
    bool UserStopsRun(const CString& text) const;

    Workspace& workspace_;
    RunErrorSink* previous_;
    RunErrorLogIndex logged_;
    // The place of the drawing error being handed over.
    std::optional<RunErrorPlace> drawingPlace_;
};
