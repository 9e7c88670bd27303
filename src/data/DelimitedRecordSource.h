#pragma once

// Delimited data: a title record naming the fields, then one record a line
// (a qualified field may hold line ends).

#include "data/RecordSource.h"

class DelimitedRecordSource : public RecordSource {
public:
    bool ReadsThroughWorkingCopy() const override { return true; }
    bool KeepsSharedFile() const override { return false; }
    bool IndexedOnDemand() const override { return true; }
    FieldNameBuild PrepareFieldNames(DataFrameState& frame, DataFileState& doc,
                                     bool discardDefinitions) const override;
    bool IndexRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress) const override;
    RecordReadResult ReadRecord(DataFrameState& frame, DataFileState& doc, int record, uint64_t start,
                                CStringArray& values) const override;
};
