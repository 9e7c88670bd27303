// A PDF file placed as a picture, opened in the process through MuPDF: its
// page count and size inspected, then its first page rendered, with and
// without a password, at a low resolution. Never a crash or a hang; a
// rendered page has the size the inspection gave.

#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PdfPageRenderer.h"
#include "platform/imaging/RasterImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    for (const char* password : {"", "secret"}) {
        platform::PdfPageRequest request;
        request.xResolution = request.yResolution = 18;
        request.password = password;
        platform::PdfPageInfo info;
        if (platform::InspectPdf(bytes, request, info) != platform::kImageSuccess || info.pageCount < 1)
            continue;
        // A page too large to render at all is refused, never allocated.
        if (static_cast<int64_t>(info.width) * info.height > 4000 * 4000)
            continue;
        platform::RasterImage page;
        if (platform::RenderPdfPage(bytes, request, page) == platform::kImageSuccess
            && (page.Width() != info.width || page.Height() != info.height))
            std::abort();
    }
    return 0;
}

// MuPDF's allocator turns a refused allocation (a length a damaged file
// states) into an error the reader catches; the sanitizer refuses it
// instead of aborting the process.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
