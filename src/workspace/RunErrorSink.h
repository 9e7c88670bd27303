#pragma once

// Where the errors of a running output go: the run installs its reporter
// for its length; without one the workspace keeps the lines itself.

#include "platform/text/CString.h"

class RunErrorSink {
public:
    virtual ~RunErrorSink() = default;
    virtual void ReportRunError(const CString& text) = 0;
};
