// The design-file reader on arbitrary bytes: it may refuse them with an
// archive or file exception, never crash nor end the program (a Fatal, too
// many errors, an exit); and what it accepted is written again and must read
// back.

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

// A message that ended the program is a failure of the reader: the input
// should have been refused.
[[noreturn]] void DesignFileFuzzerEnded(const char* when)
{
    std::fprintf(stderr, "the program ended %s, after: %s\n", when, LastMessageTitle());
    std::abort();
}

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
        DesignFileFuzzerEnded("while a design file was read");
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
        DesignFileFuzzerEnded("while a design file it read was written");
    }
    auto again = environment.NewDocument();
    if (!ReadDesign(*again, {reinterpret_cast<const uint8_t*>(written.data()), written.size()}))
        std::abort();  // a file the program wrote must read back
    return 0;
}
