#include "data/LineModeRecordSource.h"

#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFileEncoding.h"
#include "data/LineModeRecords.h"
#include "model/DataFileFormat.h"
#include "model/DataFileState.h"
#include "model/DocumentServices.h"
#include "model/dataTable.h"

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

// The whole line-data record as the first row, "EntireRecord".
void SetEntireRecordRow(DataFileState& doc)
{
    dataTable row;
    SetRowName(row, "EntireRecord");
    const bool pcc = doc.recordBreakMode == 3;
    row.start = pcc ? 2 : 1;
    row.width = 1;
    row.increment = pcc ? doc.recordLength + 1 : doc.recordLength;
    row.current = doc.linesPerRecord;
    auto& rows = doc.fields.rows;
    if (rows.IsEmpty())
        rows.Add(row);
    else if (RowName(rows[0]) == "EntireRecord")
        rows[0] = row;
    else
        rows.InsertAt(0, row);
}

}  // namespace

FieldNameBuild LineModeRecordSource::PrepareFieldNames(DataFrameState&, DataFileState& doc, bool) const
{
    // The fields are places on the page the user defined.
    if (LeadsWithEntireRecordRow(doc))
        SetEntireRecordRow(doc);
    FieldNameBuild build;
    build.ok = true;
    return build;
}

bool LineModeRecordSource::IndexRecords(DataFrameState& frame, DataFileState& doc, bool restart,
                                        bool withProgress) const
{
    return IndexLineModeRecords(frame, doc, restart, withProgress);
}

RecordReadResult LineModeRecordSource::ReadRecord(DataFrameState& frame, DataFileState& doc, int, uint64_t start,
                                                  CStringArray& values) const
{
    doc.block.Reset(start);
    if (frame.outputRunActive)
        MakeRunRecordBuffer(frame, doc);
    std::vector<std::u16string> lines;
    ReadLineModeRecord(frame, doc, lines, start);
    for (const std::u16string& line : lines)
        values.push_back(LineValue(line));
    frame.currentLineCount = static_cast<int>(lines.size());
    return lines.empty() ? RecordReadResult::MissingEmpty : RecordReadResult::Read;
}

namespace {

const LineModeRecordSource lineModeSource;
const RecordSourceRegistration lineModeRegistered{DataFileFormat::LineData, lineModeSource};

}  // namespace
