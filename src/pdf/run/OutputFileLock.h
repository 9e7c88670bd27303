#pragma once

// The lock a run holds on its output file while it writes it: two runs that
// would write one PDF (two batch runs of one job, a batch beside a window)
// do not write over each other; the second makes nothing and says why.

#include <string_view>

#include "platform/files/FileLock.h"
#include "platform/text/CString.h"

// The lock's name for an output file: the file's absolute path.
CString OutputFileLockName(std::u16string_view outputName);

// Takes the output file's lock in the runtime folder, without waiting.
// heldElsewhere when another run holds it, which is reported ("File sharing
// violation"); a lock that cannot be used at all keeps no run from writing.
platform::FileLockAttempt LockOutputFile(std::u16string_view outputName);
