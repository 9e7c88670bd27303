#include "platform/printer/CupsLibrary.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <class Call>
void BindCupsCall(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
}

}  // namespace

bool CupsCalls::Complete() const {
  return getDests2 && freeDests && getOption && createJob && startDocument && writeRequestData && finishDocument &&
         cancelJob2 && printFile;
}

std::unique_ptr<const CupsCalls> LoadCupsLibrary(const char* fileName) {
  void* const library = dlopen(fileName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  auto calls = std::make_unique<CupsCalls>();
  BindCupsCall(library, "cupsGetDests2", calls->getDests2);
  BindCupsCall(library, "cupsFreeDests", calls->freeDests);
  BindCupsCall(library, "cupsGetOption", calls->getOption);
  BindCupsCall(library, "cupsCreateJob", calls->createJob);
  BindCupsCall(library, "cupsStartDocument", calls->startDocument);
  BindCupsCall(library, "cupsWriteRequestData", calls->writeRequestData);
  BindCupsCall(library, "cupsFinishDocument", calls->finishDocument);
  BindCupsCall(library, "cupsCancelJob2", calls->cancelJob2);
  BindCupsCall(library, "cupsPrintFile", calls->printFile);
  if (!calls->Complete()) {
    dlclose(library);
    return nullptr;
  }
  return calls;
}

const CupsCalls* SystemCups() {
  static const std::unique_ptr<const CupsCalls> calls = LoadCupsLibrary(kCupsLibrary);
  return calls.get();
}

}  // namespace platform
