#include "data/DataRecordReader.h"

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/DataFileEncoding.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "data/DelimitedRecords.h"
#include "data/LineModeRecords.h"
#include "model/DocumentServices.h"
#include "data/DataMessages.h"
#include "platform/text/Format.h"

namespace {

// A line of line data as a field value: NULs dropped, characters other than
// printable ASCII, DEL, CR, LF, TAB and FF shown as U+000E, the line end cut.
CString LineValue(std::u16string_view line)
{
    CString value;
    value.reserve(line.size());
    for (const char16_t c : line.substr(0, 4096)) {
        if (c == 0)
            continue;
        const bool kept = (c >= 0x20 && c <= 0x7F) || c == u'\r' || c == u'\n' || c == u'\t' || c == u'\f';
        value.push_back(kept ? c : u'\x0E');
    }
    if (value.size() >= 2 && value[value.size() - 2] == u'\r' && value.back() == u'\n')
        value.resize(value.size() - 2);
    else if (!value.empty() && (value.back() == u'\r' || value.back() == u'\n'))
        value.pop_back();
    return value;
}

// A NUL inside a delimited field would end its text wherever it is drawn:
// it is left out, as line data leaves it out, and a run says so under the
// record.
void DropRecordNulCharacters(const DataFrameState& frame, CStringArray& values)
{
    for (size_t field = 0; field < values.size(); ++field) {
        CString& value = values[field];
        if (value.find(u'\0') == CString::npos)
            continue;
        std::erase(value, u'\0');
        ReportDataRunNote(frame, platform::Format(u"Field %u of the record holds a NUL character, left out: \"%s\"",
                                                  static_cast<unsigned>(field + 1), value));
    }
}

// A record of the run's index that the file no longer holds.
void NoteRecordMissingFromFile(DataFrameState& frame, const DataFileState& doc, int record)
{
    if (!DataOutputRunActive(frame) || frame.runDataEnded)
        return;
    frame.runDataEnded = true;
    ReportDataRunNote(frame, platform::Format(u"Data file '%s' ends before record %d: it was cut short or changed "
                                              u"while the run read it",
                                              doc.openedPath, record + 1));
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
                                              doc.openedPath, record + 1));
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
    if (!doc.xmlData && DetectByteOrderMark(frame, doc)) {
        std::u16string probe;  // the working copy the index was made over
        ReadDataBlock(frame, doc, probe, 1, 0);
    }
    frame.currentDataFile = doc.dataFile;
    RegisterOpenDataFile(frame, doc.dataFile);
}

// The output run reads line data through a window of the file: made on
// the first read of the run, and again when the run reads another file.
void MakeRunRecordBuffer(DataFrameState& frame, DataFileState& doc)
{
    RunRecordBuffer& buffer = frame.runBuffer;
    if (buffer.made && buffer.file == doc.dataFile.get())
        return;
    buffer.Release();
    try {
        buffer.units.reserve(RunRecordBuffer::kUnits);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Data Buffer");
        return;
    }
    doc.dataFile->SeekToBegin();
    const uint64_t base = frame.unicodeData ? 2 : 0;
    std::u16string first;
    ReadDataBlock(frame, doc, first, RunRecordBuffer::kUnits, base);
    buffer.units.assign(first);
    buffer.base = base;
    buffer.file = doc.dataFile.get();
    buffer.full = buffer.units.size() == RunRecordBuffer::kUnits;
    buffer.made = true;
}

}  // namespace

void ReadDataRecord(DataFrameState& frame, DataFileState& doc, int record, CStringArray* target, bool force)
{
    if (!target && !force && !frame.outputRunActive && record == frame.lastReadRecord
        && !frame.cachedValues.empty()) {
        frame.currentValues = frame.cachedValues;
        return;
    }
    CStringArray& values = target ? *target : frame.currentValues;
    values.clear();
    if (!frame.outputRunActive && frame.runBuffer.made)
        frame.runBuffer.Release();  // the run is over
    if (doc.dataFile == nullptr || DataFileNeedsReopen(frame, doc.dataFile)) {
        Reopen(frame, doc);
        doc.block.Reset(0);  // what it held came from the file as it was
    }
    if (!doc.dataFile || !doc.dataFile->IsOpen() || record < 0
        || static_cast<size_t>(record) >= doc.recordStarts.size())
        return;
    const uint64_t start = doc.recordStarts[static_cast<size_t>(record)];
    // A run reads what its index found; a file cut short under it would
    // give every later record empty, and one written anew would give parts
    // of other records.
    if (DataOutputRunActive(frame)) {
        const std::optional<CFile::Stamp> now = doc.dataFile->GetStamp();
        if (start >= (now ? now->length : doc.dataFile->GetLength())) {
            NoteRecordMissingFromFile(frame, doc, record);
            return;
        }
        if (now && doc.indexedStamp && doc.indexedFile == doc.dataFile.get() && *now != *doc.indexedStamp) {
            NoteDataChangedUnderRun(frame, doc, record);
            return;
        }
    }
    // Records read one after another (an output run's) come from the block
    // of the file read for an earlier one.
    if (doc.lineData)
        doc.block.Reset(start);
    else
        doc.block.MoveTo(start, frame.UnitSize());
    if (doc.lineData) {
        if (frame.outputRunActive)
            MakeRunRecordBuffer(frame, doc);
        std::vector<std::u16string> lines;
        ReadLineModeRecord(frame, doc, lines, start);
        if (lines.empty())
            NoteRecordMissingFromFile(frame, doc, record);
        for (const std::u16string& line : lines)
            values.push_back(LineValue(line));
        frame.currentLineCount = static_cast<int>(lines.size());
    } else if (!SplitDelimitedRecord(frame, doc, record, values)) {
        NoteRecordMissingFromFile(frame, doc, record);
        return;
    } else {
        DropRecordNulCharacters(frame, values);
    }
    if (!frame.outputRunActive && !target && record != frame.lastReadRecord) {
        frame.cachedValues = values;
        frame.lastReadRecord = record;
    }
}
