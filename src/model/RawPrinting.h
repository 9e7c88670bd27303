#pragma once

// A file sent unchanged to a printer queue as one raw print job.

#include <string_view>

struct OrvexDoc_struct;

// True when the whole file went to the printer as one job. A file error is
// reported for the document and fails the copy; so does a queue that does
// not exist or refuses a block. The queue is the frame's spooler (CUPS
// when it has none).
bool CopyFileToPrinter(std::u16string_view printer, OrvexDoc_struct* doc, std::u16string_view path);
