#pragma once

// The reading of one data-file format: the field names made when a file is
// opened, its record index and the reading of one record. One class a format
// (delimited, line data, XML), registered for its format from its own source
// file; RecordSourceOf finds it by the file's format (DataFileFormatOf), so
// the code that opens, indexes and reads a file never asks which format it
// has.

#include <cstdint>

#include "data/DelimitedRecords.h"
#include "model/DataFileFormat.h"
#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;

enum class RecordReadResult {
    Read,
    Missing,       // the file no longer holds the record
    MissingEmpty,  // as Missing, and read as a record without values
};

class RecordSource {
public:
    virtual ~RecordSource() = default;

    // A Unicode file of the format is read through a working copy.
    virtual bool ReadsThroughWorkingCopy() const = 0;
    // A file another form shares stays open and indexed when it is opened.
    virtual bool KeepsSharedFile() const = 0;
    // Indexed a step at a time as records are asked for, else whole when
    // the file is opened.
    virtual bool IndexedOnDemand() const = 0;
    // The data-field rows of the file just opened, read from its start.
    virtual FieldNameBuild PrepareFieldNames(DataFrameState& frame, DataFileState& doc,
                                             bool discardDefinitions) const = 0;
    // `restart` and `withProgress` as IndexDataRecords takes them.
    virtual bool IndexRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress) const = 0;
    // Record number `record`, which the index places at `start`, its values
    // appended.
    virtual RecordReadResult ReadRecord(DataFrameState& frame, DataFileState& doc, int record, uint64_t start,
                                        CStringArray& values) const = 0;
};

// At namespace scope in the class's source, after its one object:
//   const RecordSourceRegistration registered{DataFileFormat::Xml, source};
class RecordSourceRegistration {
public:
    RecordSourceRegistration(DataFileFormat format, const RecordSource& source);
};

// Null when no source registered for `format`.
const RecordSource* RegisteredRecordSource(DataFileFormat format);
// Throws std::logic_error when the file's format has no record source.
const RecordSource& RecordSourceOf(const DataFileState& doc);
