#include "data/DataRecordReader.h"

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/DataFileEncoding.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/RecordReadAhead.h"
#include "data/RecordSource.h"
#include "data/RunRecordRead.h"
#include "model/DocumentServices.h"
#include "data/DataMessages.h"
#include "platform/text/Format.h"

namespace {

// A record of the run's index that the file no longer holds.
void NoteRecordMissingFromFile(DataFrameState& frame, const DataFileState& doc, int record)
{
    if (!DataOutputRunActive(frame) || frame.runDataEnded)
        return;
    frame.runDataEnded = true;
    ReportDataRunNote(frame, platform::Format(u"Data file '%s' ends before record %d: it was cut short or changed "
                                              u"while the run read it",
                                              doc.openedPath, record + 1),
                      record);
}

// A file written since its records were counted: the run would print
// parts of other records.
void NoteDataChangedUnderRun(DataFrameState& frame, const DataFileState& doc, int record)
{
    if (frame.runDataEnded)
        return;
    frame.runDataEnded = true;
    ReportDataRunNote(frame, platform::Format(u"Data file '%s' was changed while it was read (at record %d): its "
                                              u"records are no longer where they were counted",
                                              doc.openedPath, record + 1),
                      record);
}

// The file another document closed, or whose stream is closed, opened
// again for this document.
void Reopen(DataFrameState& frame, DataFileState& doc)
{
    const CString name = GetDataFileName(frame, doc, false, SelectDataSource);
    if (name.empty() || doc.recordStarts.empty())
        return;
    CString path = name;
    bool found = false;
    if (doc.owner) {
        const LocatedFile located = LocateDataFile(*doc.owner, name);
        path = located.path;
        found = !located.Missing();
    }
    if (!found && !IsAbsolutePath(name) && !frame.dataFolder.empty())
        path = frame.dataFolder + name;
    auto file = std::make_shared<CFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        ShowFileExceptionMessage(doc.owner, error, path);
        doc.dataFile.reset();
        return;
    }
    doc.dataFile = std::move(file);
    if (RecordSourceOf(doc).ReadsThroughWorkingCopy() && DetectByteOrderMark(frame, doc)) {
        std::u16string probe;  // the working copy the index was made over
        ReadDataBlock(frame, doc, probe, 1, 0);
    }
    frame.currentDataFile = doc.dataFile;
    RegisterOpenDataFile(frame, doc.dataFile);
}

// Reads the record from the file as its index places it; false when the
// record is not taken (its values as the read left them).
bool ReadFromFile(DataFrameState& frame, DataFileState& doc, int record, RecordValues& values)
{
    const uint64_t start = doc.recordStarts[static_cast<size_t>(record)];
    // A run reads what its index found; a file cut short under it would
    // give every later record empty, and one written anew would give parts
    // of other records. Its reads of the file check it; a record taken
    // from bytes already held needs no check.
    const RunRecordRead runRead(frame, doc);
    const RecordReadResult read = RecordSourceOf(doc).ReadRecord(frame, doc, record, start, values);
    if (const std::optional<uint64_t> length = runRead.ChangedFileLength()) {
        values.clear();
        if (start >= *length)
            NoteRecordMissingFromFile(frame, doc, record);
        else
            NoteDataChangedUnderRun(frame, doc, record);
        return false;
    }
    if (read != RecordReadResult::Read)
        NoteRecordMissingFromFile(frame, doc, record);
    if (read == RecordReadResult::Missing)
        return false;
    return true;
}

}  // namespace

RecordValues ReadDataRecord(DataFrameState& frame, DataFileState& doc, int record, RecordCaching how)
{
    RecordValues values;
    ReadDataRecordInto(frame, doc, record, how, values);
    return values;
}

void ReadDataRecordInto(DataFrameState& frame, DataFileState& doc, int record, RecordCaching how,
                        RecordValues& values)
{
    if (how == RecordCaching::Use && !frame.outputRunActive && record == frame.lastReadRecord
        && !frame.cachedValues.empty()) {
        values = frame.cachedValues;
        return;
    }
    if (!frame.outputRunActive && frame.runBuffer.made)
        frame.runBuffer.Release();  // the run is over
    if (doc.dataFile == nullptr || DataFileNeedsReopen(frame, doc.dataFile)) {
        Reopen(frame, doc);
        doc.block.Reset(0);  // what it held came from the file as it was
    }
    if (!doc.dataFile || !doc.dataFile->IsOpen() || record < 0
        || static_cast<size_t>(record) >= doc.recordStarts.size()) {
        values.clear();
        return;
    }
    if (!doc.readAhead || !doc.readAhead->Take(doc, record, values)) {
        values.clear();
        if (!ReadFromFile(frame, doc, record, values))
            return;
    }
    if (!frame.outputRunActive && how != RecordCaching::Bypass && record != frame.lastReadRecord) {
        frame.cachedValues = values;
        frame.lastReadRecord = record;
    }
}
