#pragma once

// The record index: the byte position at which each data record starts, so
// that a record is read by seeking there. Built by scanning the file in
// windows of at most 1,048,576 characters, 1,000 records per interactive
// step; the file's text is never held.

#include <cstdint>
#include <string>

struct DataFileState;
struct DataFrameState;

// The scan's view of the file.
struct IndexWindow {
    static constexpr size_t kMaxCharacters = 1 << 20;
    std::u16string buffer;
    uint64_t windowStart = 0;  // byte offset of buffer[0]
    bool loaded = false;
    uint64_t position = 0;     // byte position of the next character
    uint64_t lineEnd = 0;      // byte position after the last line read
};

// The next line at the window's position, with a single '\n' at its end
// when it ended with CR or LF; false at the end of the data.
bool IndexReadLine(DataFrameState& frame, DataFileState& doc, IndexWindow& window, uint64_t fileLength,
                   std::u16string& line);

// Indexes delimited (and XML) data. `restart` scans from the start; else
// the scan resumes at the last indexed record. Without `withProgress` it
// stops after 1,000 more records (999,999 in an output run). True when
// the index holds at least one record.
bool IndexDataRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress);

// A line that is a print-stream marker line for `marker` ("%%EOF",
// "STARTDBM", "STARTLM"): the marker at the start of the line, after blanks.
bool IsMarkerLine(std::u16string_view line, std::u16string_view marker);
// The first line of a print stream: "%!" or "%%" first, or "XGF" anywhere.
bool IsPrintStreamLine(std::u16string_view line);
