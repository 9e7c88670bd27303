/*
 * Fills a table of CUPS function pointers by symbol name from the shared library and keeps one
 * such table for the whole process. LoadCupsLibrary makes a new table at each call, while
 * SystemCups makes one and lends it out.
 */
#include "platform/printer/CupsLibrary.h"

#include "platform/runtime/LibraryCalls.h"

namespace platform {

// A pointer added to the struct must join this test and the bindings below, or a table lacking it
// would still count as complete.
bool CupsCalls::Complete() const {
  return getDests2 && freeDests && getOption && createJob && startDocument && writeRequestData && finishDocument &&
         cancelJob2 && printFile;
}

std::unique_ptr<const CupsCalls> LoadCupsLibrary(const char* fileName) {
  return LoadLibraryCalls<CupsCalls>(fileName, [](void* library, CupsCalls& calls) {
    BindLibraryCall(library, "cupsGetDests2", calls.getDests2);
    BindLibraryCall(library, "cupsFreeDests", calls.freeDests);
    BindLibraryCall(library, "cupsGetOption", calls.getOption);
    BindLibraryCall(library, "cupsCreateJob", calls.createJob);
    BindLibraryCall(library, "cupsStartDocument", calls.startDocument);
    BindLibraryCall(library, "cupsWriteRequestData", calls.writeRequestData);
    BindLibraryCall(library, "cupsFinishDocument", calls.finishDocument);
    BindLibraryCall(library, "cupsCancelJob2", calls.cancelJob2);
    BindLibraryCall(library, "cupsPrintFile", calls.printFile);
  });
}

const CupsCalls* SystemCups() {
  // The result of the first load is kept even when it is null, so a failed load is not tried
  // again.
  static const std::unique_ptr<const CupsCalls> calls = LoadCupsLibrary(kCupsLibrary);
  return calls.get();
}

}  // namespace platform
