#pragma once

// The DATA statement of the job setup file: the data file, its kind and
// how its records are cut.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

class CVplJob;

// Reads the text between DATA's braces into the job. Each item's key is the
// text before its '=', matched exactly. 18048 when XML data names no
// record, else 0.
uint32_t ParseDataStatement(std::u16string_view text, CVplJob& job);
// "DATA={...}"; empty for a job without a data file or image data.
CString FormatDataStatement(const CVplJob& job);
