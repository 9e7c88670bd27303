// A PDF file used as pages of a run (PDF pages as data, existing PDF pages)
// opened in the process by the loaded PDF library: loaded, its first pages
// normalised, boxed, merged into an output document and captured, drawn
// there, rendered small and the output saved to memory. Never a crash or a
// hang; the module stays usable for the next file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/pdflib/PdfLibrary.h"
#include "platform/text/Utf.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kPdfPagesFuzzMediaBox = 1;
constexpr int32_t kPdfPagesFuzzMostPages = 4;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static platform::PdfLibrary library{fs::path(TORVANIS_FUZZ_PDF_MODULE)};
    if (!library.IsComplete())
        std::abort();  // the module was not built beside the target
    static const fs::path file = fs::temp_directory_path() / ("pdf-pages-fuzz-" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    const platform::PdfFunctions& pdf = library.Functions();
    const int32_t in = library.Instance();
    const int32_t output = pdf.DPLNewDocument(in);
    const std::u16string path = platform::Utf8ToUtf16(file.string());
    if (pdf.DPLLoadFromFile(in, path.c_str(), u"") == 1) {
        const int32_t source = pdf.DPLSelectedDocument(in);
        const int32_t pages = pdf.DPLPageCount(in);
        pdf.DPLSelectPage(in, 1);
        pdf.DPLNormalizePage(in, 0);
        pdf.DPLSetOrigin(in, 1);
        const double width = pdf.DPLGetPageBox(in, kPdfPagesFuzzMediaBox, 2);
        const double height = pdf.DPLGetPageBox(in, kPdfPagesFuzzMediaBox, 3);
        pdf.DPLSetPageBox(in, kPdfPagesFuzzMediaBox, 0, 0, width / 2, height / 2);
        (void)pdf.DPLRenderPageToString(in, 9.0, 1, 0);
        if (pdf.DPLSelectDocument(in, output) == 1 && pdf.DPLMergeDocument(in, source) == 1) {
            for (int32_t page = 2; page <= pages + 1 && page <= kPdfPagesFuzzMostPages; ++page) {
                pdf.DPLSelectPage(in, page);
                const int32_t captured = pdf.DPLCapturePage(in, page);
                if (captured > 0) {
                    pdf.DPLSelectPage(in, 1);
                    pdf.DPLDrawCapturedPage(in, captured, 10, 10, 100, 100);
                }
            }
            (void)pdf.DPLSaveToString(in);
        }
        pdf.DPLSelectDocument(in, source);
        pdf.DPLRemoveDocument(in, source);
    }
    pdf.DPLSelectDocument(in, output);
    pdf.DPLRemoveDocument(in, output);
    return 0;
}

// MuPDF's allocator turns a refused allocation (a length a damaged file
// states) into an error the reader catches; the sanitizer refuses it
// instead of aborting the process.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
