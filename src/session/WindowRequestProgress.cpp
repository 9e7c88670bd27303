// Without windows a record walk and a data scan show no progress. These
// answers name the data floor's progress types, so they stand above it.
#include "workspace/WindowRequests.h"

#include "data/WalkProgress.h"
#include "model/DataScanProgress.h"

std::unique_ptr<WalkProgress> WindowRequests::OpenWalkProgress(const WalkProgressRequest&)
{
    return nullptr;
}

std::unique_ptr<DataScanProgress> WindowRequests::OpenScanProgress()
{
    return nullptr;
}
