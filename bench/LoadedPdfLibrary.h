#pragma once
// The PDF module the benchmarks write through, loaded once a process.

#include <benchmark/benchmark.h>

#include "TestPaths.h"
#include "platform/pdflib/PdfLibrary.h"

namespace pdfbench {

// Null, with the benchmark skipped, when the module lacks a function.
inline const platform::PdfLibrary* LoadedPdfLibrary(benchmark::State& state)
{
    static platform::PdfLibrary library(testpaths::PdfModulePath());
    if (library.IsComplete())
        return &library;
    state.SkipWithError("PDF library incomplete");
    return nullptr;
}

}  // namespace pdfbench
