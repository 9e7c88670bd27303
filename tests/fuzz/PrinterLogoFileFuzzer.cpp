// Printer logo files (".LGP") with the information file beside them, read
// as a logo object attached from its file reads them: the logo, then its
// bitmap, then its bytes written again. The first two bytes give the length
// of the ".AUX" text that follows them; the rest is the logo file. None may
// crash or read past its input.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "fuzz/FuzzHost.h"
#include "model/OrvexDoc_struct.h"
#include "resources/LogoBuilder.h"
#include "resources/PrinterLogoFile.h"

namespace {

OrvexDoc_struct& PrinterLogoReportingDocument()
{
    static const std::unique_ptr<OrvexDoc_struct> doc = std::make_unique<OrvexDoc_struct>();
    doc->ErrorCount = 0;
    return *doc;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnvironment environment;
    if (size < 2)
        return 0;
    const size_t auxLength = std::min<size_t>(size - 2, static_cast<size_t>(data[0] | (data[1] << 8)));
    try {
        environment.WriteFile("FUZZ.AUX", std::span<const uint8_t>(data + 2, auxLength));
        const CString path =
            environment.WriteFile("FUZZ.LGP", std::span<const uint8_t>(data + 2 + auxLength, size - 2 - auxLength));
        const std::optional<LogoFont> logo = ReadPrinterLogoFile(PrinterLogoReportingDocument(), path);
        if (logo) {
            CreateLogoBitmap(*logo, 0);
            CreateLogoBitmap(*logo, 1, &*logo, 0xff0000);
            PrinterLogoFileBytes(*logo);
        }
    } catch (const FuzzProgramEnd&) {
    }
    return 0;
}
