// The design-file reader on arbitrary bytes: it may refuse them with an
// archive or file exception, never crash; and what it accepted is written
// again and must read back.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "files/DesignFile.h"
#include "files/DesignFileIo.h"
#include "fuzz/FuzzHost.h"
#include "model/CDravikDoc.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "platform/archive/CMemFile.h"

namespace {

int g_programEnds = 0;

struct EndReport {
    ~EndReport()
    {
        if (g_programEnds > 0)
            std::fprintf(stderr, "inputs that ended the program by message: %d\n", g_programEnds);
    }
} g_endReport;

bool ReadDesign(CDravikDoc& doc, std::span<const uint8_t> bytes)
{
    CMemFile file(bytes);
    try {
        CArchive archive(&file, CArchive::load);
        DesignFileContext context;
        SerializeDesignFile(doc, archive, context);
        return true;
    } catch (const CArchiveException&) {
        return false;
    } catch (const CFileException&) {
        return false;
    } catch (const FuzzProgramEnd&) {
        // Too many errors or a Fatal end the program by design; counted.
        if (g_programEnds++ < 20 && std::getenv("TORVANIS_FUZZ_VERBOSE"))
            std::fprintf(stderr, "program ended after: %s\n", LastMessageTitle());
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    auto doc = environment.NewDocument();
    if (!ReadDesign(*doc, {data, size}))
        return 0;
    std::string written;
    try {
        written = DesignFileBytes(*doc);
    } catch (const FuzzProgramEnd&) {
        ++g_programEnds;
        return 0;
    }
    auto again = environment.NewDocument();
    if (!ReadDesign(*again, {reinterpret_cast<const uint8_t*>(written.data()), written.size()}))
        std::abort();  // a file the program wrote must read back
    return 0;
}
