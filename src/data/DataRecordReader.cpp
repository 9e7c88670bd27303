#include "data/DataRecordReader.h"

#include "data/DataFileState.h"
#include "data/DelimitedRecords.h"
#include "data/LineModeRecords.h"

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
    // TODO(data): reopening a file another document closed, and the output
    // run's record buffer for line data, join with the file sharing.
    if (!doc.dataFile || !doc.dataFile->IsOpen() || record < 0
        || static_cast<size_t>(record) >= doc.recordStarts.size())
        return;
    const uint64_t start = doc.recordStarts[static_cast<size_t>(record)];
    doc.block.Reset(start);
    if (doc.lineData) {
        std::vector<std::u16string> lines;
        ReadLineModeRecord(frame, doc, lines, start);
        for (const std::u16string& line : lines)
            values.push_back(LineValue(line));
        frame.currentLineCount = static_cast<int>(lines.size());
    } else if (!SplitDelimitedRecord(frame, doc, record, values)) {
        return;
    }
    if (!frame.outputRunActive && !target && record != frame.lastReadRecord) {
        frame.cachedValues = values;
        frame.lastReadRecord = record;
    }
}
