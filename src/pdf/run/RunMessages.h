#pragma once

// The texts an output run leaves behind: the result message at its end and
// the run's error file.

#include <cstdint>
#include <filesystem>

#include "pdf/run/RunDurations.h"
#include "platform/text/CString.h"

// What the result message tells.
struct RunResultFacts {
    CString fileName;
    uint32_t filesWritten = 0;  // split parts; 0 for a single file
    RunTiming timing;           // without its prefix
    int64_t now = 0;            // seconds, as timing.start
    bool cancelled = false;
    bool abortedOnMissingResources = false;
    uint32_t pagesWritten = 0;
    bool oneLine = false;       // the page rate on the same line
    // The run's time as measured to the millisecond (-1: not measured). A
    // run shorter than a second reads "1 second(s)" with its rate from this.
    int64_t milliseconds = -1;
};

// The message, and true when it is about a single file (or a cancellation).
bool BuildRunResultMessage(const RunResultFacts& facts, CString& text);

// LF as "\n" and CR as "\r", cut once 4222 characters are written (an
// escape begun at 4221 keeps both of its characters).
CString EscapeLineBreaks(std::u16string_view text);

// "Kestrix-MiravelMax.err" in the user folder.
std::filesystem::path RunErrorFilePath();

// Writes the run log to the error file, one line each, and empties the log.
// An empty log leaves an older file alone. The file is always written,
// whatever the frame's error-file switches say: a windowed program has no
// console to show it. False when the file could not be written (reported;
// the log is kept then).
bool WriteRunErrorFile(CStringArray& runLog, const std::filesystem::path& path);
