// The job setup file reader on arbitrary bytes: it may refuse them, never
// crash; what it read is written, and that file must read back and write
// the same bytes again.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/FuzzHost.h"
#include "data/CVplJob.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileContents.h"

namespace {

std::optional<std::string> Written(const CVplJob& job, OrvexDoc_struct& doc, const CString& path)
{
    if (!job.WriteJobFile(&doc, path))
        return std::nullopt;
    return platform::ReadFileBytes(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    const CString input = environment.WriteFile("in.hvj", {data, size});
    const CString once = environment.PathOf("once.hvj");
    const CString twice = environment.PathOf("twice.hvj");
    // One document for every input: the reader only reports through it.
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    try {
        CVplJob job;
        if (!job.ReadJobFile(doc.get(), input, CVplJob::kReadQuiet))
            return 0;
        const std::optional<std::string> first = Written(job, *doc, once);
        if (!first)
            return 0;
        CVplJob again;
        if (!again.ReadJobFile(doc.get(), once, CVplJob::kReadQuiet))
            std::abort();  // a file the program wrote must read back
        const std::optional<std::string> second = Written(again, *doc, twice);
        if (!second || *second != *first)
            std::abort();  // and keep what it holds
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
