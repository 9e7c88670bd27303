#pragma once

// An output run merges only bytes read from its data file as the file was
// when its records were indexed. The file is asked once a read, where the
// bytes come in (ReadDataBlock, ReadDataUnits), not once a record: what the
// reader already holds (its read-ahead block, the run's window over line
// data) was asked when it was read.

#include <cstdint>
#include <optional>

struct DataFileState;
struct DataFrameState;

// The reads of one of a run's records: while it lives, a read of the
// document's file that finds the file written since it was indexed takes
// no bytes. Outside a run it checks nothing.
class RunRecordRead {
public:
    RunRecordRead(const DataFrameState& frame, DataFileState& doc);
    ~RunRecordRead();
    RunRecordRead(const RunRecordRead&) = delete;
    RunRecordRead& operator=(const RunRecordRead&) = delete;

    // The file's length when a read found it written since it was
    // indexed; none while every read found it as indexed.
    std::optional<uint64_t> ChangedFileLength() const;

private:
    DataFileState& doc_;
};

// Asked by every read of the data file before it takes bytes: false when
// a run's record read finds the file written since it was indexed.
bool DataFileReadAsIndexed(DataFileState& doc);

// A run's record read is checking what it reads: bytes read now may serve
// its later records.
bool RunRecordReadChecking(const DataFileState& doc);
// A read of the run's record under way found the file changed.
bool RunRecordReadRefused(const DataFileState& doc);
