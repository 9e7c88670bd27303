#pragma once

// Lookups the job window's commands share: the first open document record
// with data, and the form images by file name.

#include <string_view>

class JobWindowState;
class Workspace;
struct OrvexDoc_struct;

// The first record of the frame's table of open documents that names a
// data file or takes PDF pages as data; null when none does.
OrvexDoc_struct* FindFirstRecordWithData(const Workspace& frame);

// The last of the window's form images whose file name (without folder and
// extension) is that of `name`, ignoring case; -2 when none is.
int FindFormImageByFileName(const JobWindowState& window, std::u16string_view name);
