#pragma once

// The folders of a project and the locating of its files. Folder texts end
// with a separator.

#include "platform/text/CString.h"

// The user folder (startup false) or the start-up folder; the current
// folder without a main frame.
CString GetUserOrProgramFolder(bool startup);
