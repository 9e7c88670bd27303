#pragma once

// One snapshot of the job window's job, taken before a command changes the
// job's page, imposition or output settings so that the change can be
// undone: the job's settings, copies of its form records and its job sets.
// The record copies share their form objects with the job's records, so a
// snapshot dropped or restored never frees an object the job still uses.

#include <cstdint>

#include "data/CVplJob.h"

struct JobTreeData {
    CVplJob job;
    // The document's modified mark when the snapshot was taken.
    int32_t documentModified = 0;
};
