#pragma once

// The job window's place (job set and form position) and its quiet flag,
// put back on every way out of an operation that walks the job's forms.

#include <cstdint>

#include "data/JobWindowState.h"

class JobWindowPlaceGuard {
public:
    explicit JobWindowPlaceGuard(JobWindowState& window)
        : window_(window), setIndex_(window.currentJobSetIndex), position_(window.formPosition), quiet_(window.quiet)
    {
    }
    ~JobWindowPlaceGuard()
    {
        window_.currentJobSetIndex = setIndex_;
        window_.formPosition = position_;
        window_.quiet = quiet_;
    }
    JobWindowPlaceGuard(const JobWindowPlaceGuard&) = delete;
    JobWindowPlaceGuard& operator=(const JobWindowPlaceGuard&) = delete;

private:
    JobWindowState& window_;
    const int16_t setIndex_;
    const int16_t position_;
    const bool quiet_;
};
