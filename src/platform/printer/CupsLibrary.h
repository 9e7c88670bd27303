#pragma once

// The CUPS client library, loaded when a printer queue is first asked for
// rather than at every start: with the Kerberos, GnuTLS and Avahi libraries it
// needs, it was a tenth of a headless run's start-up, and most runs print to
// no queue.

#include <cups/cups.h>

#include <memory>

namespace platform {

// The library read at the first use of a queue (package libcups2).
constexpr const char* kCupsLibrary = "libcups.so.2";

// The calls the program makes on CUPS.
struct CupsCalls {
  decltype(&cupsGetDests2) getDests2 = nullptr;
  decltype(&cupsFreeDests) freeDests = nullptr;
  decltype(&cupsGetOption) getOption = nullptr;
  decltype(&cupsCreateJob) createJob = nullptr;
  decltype(&cupsStartDocument) startDocument = nullptr;
  decltype(&cupsWriteRequestData) writeRequestData = nullptr;
  decltype(&cupsFinishDocument) finishDocument = nullptr;
  decltype(&cupsCancelJob2) cancelJob2 = nullptr;
  decltype(&cupsPrintFile) printFile = nullptr;

  bool Complete() const;
};

// The calls of the library of that file name, which stays loaded; nothing
// when it is not installed or lacks one of them.
std::unique_ptr<const CupsCalls> LoadCupsLibrary(const char* fileName);
// The system's CUPS, loaded at the first call; null when it is not installed.
const CupsCalls* SystemCups();

}  // namespace platform
