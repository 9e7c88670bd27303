#pragma once

// The split log of a run: a CSV file "<output folder><base>-log.csv" with a
// line for each output file of a split run, optionally with the e-mail,
// printer and printed-to columns. Every value stands in double quotes, a
// quote inside a value doubled.

#include <cstdint>
#include <ctime>
#include <memory>

#include "platform/text/CString.h"

class CStdioFileEx;

struct SplitLogColumns {
    bool email = false;
    bool printer = false;
    bool printedTo = false;
};

// One output file of the run, as the run knows it when the file is saved.
struct SplitLogPart {
    CString outputPath;
    uint32_t pageCount = 0;       // pages of the part's document
    int32_t currentRecord = 0;    // index of the current record
    uint32_t sequence = 0;        // output documents started in the run
    CString bookmark;
    std::tm writtenAt{};          // local time
    CString to, from, cc, bcc, subject, content;
    uint32_t attached = 0;
    CString server, printer;
    CString printedTo;
};

class SplitLog {
public:
    // `outputFolder` ends with a separator; it also stands for the folder of
    // a part's path that has none.
    SplitLog(CString outputFolder, CString baseName, SplitLogColumns columns);
    ~SplitLog();
    SplitLog(const SplitLog&) = delete;
    SplitLog& operator=(const SplitLog&) = delete;

    // Writes the part's line, after the header when the file is new. A file
    // that cannot be written is reported and logging stops for the run;
    // false then and for every later part.
    bool Append(const SplitLogPart& part);

    bool Enabled() const { return enabled_; }
    bool Written() const { return written_; }
    CString Path() const;

private:
    bool Open();
    void Stop();

    CString outputFolder_;
    CString baseName_;
    SplitLogColumns columns_;
    std::unique_ptr<CStdioFileEx> file_;
    uint32_t pagesBefore_ = 0;
    int32_t lastRecord_ = 0;
    bool enabled_ = true;
    bool written_ = false;
};

// The header line, without its line end.
CString SplitLogHeader(const SplitLogColumns& columns);
