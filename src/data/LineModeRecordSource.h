#pragma once

// Line data: print-ready text whose pages are the records, its fields
// defined by their places on the page.

#include "data/RecordSource.h"

class LineModeRecordSource : public RecordSource {
public:
    bool ReadsThroughWorkingCopy() const override { return true; }
    bool KeepsSharedFile() const override { return true; }
    bool IndexedOnDemand() const override { return true; }
    FieldNameBuild PrepareFieldNames(DataFrameState& frame, DataFileState& doc,
                                     bool discardDefinitions) const override;
    bool IndexRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress) const override;
    RecordReadResult ReadRecord(DataFrameState& frame, DataFileState& doc, int record, uint64_t start,
                                CStringArray& values) const override;
};
