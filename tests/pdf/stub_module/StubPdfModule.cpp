// A stand-in PDF library module for the run's binding tests: it exports
// every library function by name, each answering 0; built with
// TORVANIS_STUB_LEAVE_OUT_PRECISION it exports DPLSetPrecision under another
// name, so that exactly one function is missing. Its instance
// calls are counted in a file the test names, so that the test sees what a
// generator made and released.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/pdflib/PdfFunctionList.h"

#pragma GCC diagnostic ignored "-Wunused-parameter"

#define DPLCreateLibrary DPLCreateLibrary_generated
#define DPLReleaseLibrary DPLReleaseLibrary_generated
#ifdef TORVANIS_STUB_LEAVE_OUT_PRECISION
#define DPLSetPrecision DPLSetPrecision_left_out
#endif

template <typename Result>
Result StubAnswer()
{
    return Result{};
}

#define TORVANIS_STUB_FUNCTION(returnType, name, parameters)                   \
    extern "C" __attribute__((visibility("default"))) returnType name parameters { return StubAnswer<returnType>(); }
TORVANIS_PDF_FUNCTIONS(TORVANIS_STUB_FUNCTION)
#undef TORVANIS_STUB_FUNCTION

#undef DPLCreateLibrary
#undef DPLReleaseLibrary

namespace {

void NoteStubCall(const char* what)
{
    if (const char* log = std::getenv("TORVANIS_STUB_PDF_LOG")) {
        if (std::FILE* file = std::fopen(log, "a")) {
            std::fprintf(file, "%s\n", what);
            std::fclose(file);
        }
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int32_t DPLCreateLibrary()
{
    NoteStubCall("create");
    return 7;
}

extern "C" __attribute__((visibility("default"))) int32_t DPLReleaseLibrary(int32_t instance)
{
    NoteStubCall(instance == 7 ? "release 7" : "release other");
    return 1;
}
