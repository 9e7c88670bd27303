#pragma once

// The record index: the byte position at which each data record starts, so
// that a record is read by seeking there. Built by walking the file's own
// units (bytes, or the 16-bit units of a Unicode file's working copy) in
// windows of 256 KB, 1,000 records per interactive step; the file's text is
// never held or converted.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct DataFileState;
struct DataFrameState;

// The scan's view of the file.
struct IndexWindow {
    // Small enough that a fresh window costs few page faults, large enough
    // that a read call a window costs nothing beside the walk.
    static constexpr size_t kBytes = 1 << 18;
    // The window's bytes; 16-bit units in a Unicode file. Made without
    // clearing them: a short file's read touches the pages it fills only.
    std::unique_ptr<char16_t[]> units;
    size_t count = 0;             // bytes in the window
    uint64_t windowStart = 0;     // byte offset of the window's first byte
    bool loaded = false;
    uint64_t position = 0;        // byte position of the next unit
    uint64_t lineEnd = 0;         // byte position after the last line read

    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(units.get()); }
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

// Before a full record-start list grows: once a few hundred records were
// scanned, room for the whole file at the length they had, so that the
// list of a large file is made once instead of doubling by copies, and its
// pages faulted in by one call.
void ReserveRecordStarts(std::vector<uint64_t>& starts, size_t scannedRecords, uint64_t scannedBytes,
                         uint64_t remainingBytes);

// A line that is a print-stream marker line for `marker` ("%%EOF",
// "STARTDBM", "STARTLM"): the marker at the start of the line, after blanks.
bool IsMarkerLine(std::u16string_view line, std::u16string_view marker);
// The first line of a print stream: "%!" or "%%" first, or "XGF" anywhere.
bool IsPrintStreamLine(std::u16string_view line);
