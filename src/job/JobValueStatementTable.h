#pragma once

// The statements of the job setup file that the job keeps as values: for
// each keyword how a statement line is read into the job and how it is
// written from it.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/text/CString.h"

class CVplJob;

struct JobValueStatementRow {
    std::u16string_view keyword;
    // Reads the whole line into the job; a message id to report, or 0.
    uint32_t (*read)(CVplJob& job, std::u16string_view line);
    // The statement as written, without its line end; nothing when the job
    // does not write it.
    std::optional<CString> (*write)(const CVplJob& job);
};

// The row of a keyword (exact case), or null.
const JobValueStatementRow* FindJobValueStatement(std::u16string_view keyword);
