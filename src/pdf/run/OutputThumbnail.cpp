/*
 * Finishes and saves the library's selected document: SaveOutput adds the optional thumbnail,
 * updates the run's page counts, compresses the content and writes the file.
 */
#include "pdf/run/OutputThumbnail.h"

#include "pdf/run/DocumentInformation.h"
#include "platform/pdflib/PdfFunctions.h"
#include "platform/text/CString.h"

namespace {

constexpr double kThumbnailDpi = 96.0;

}  // namespace

int32_t SetFirstPageThumbnail(const platform::PdfFunctions& library, int32_t instance)
{
    const uint8_t* picture = library.DPLRenderPageToString(instance, kThumbnailDpi, 1, 0);
    if (picture == nullptr)
        return 0;
    // The picture is binary and comes back as a bare pointer, so its length is asked for right
    // after the render.
    const int32_t length = library.DPLAnsiStringResultLength(instance);
    const int32_t image = library.DPLAddImageFromString(instance, picture, length, 1);
    if (image == 0)
        return 0;
    library.DPLSelectImage(instance, image);
    library.DPLSelectPage(instance, 1);
    return library.DPLSetPageThumbnail(instance);
}

int32_t SaveOutput(const platform::PdfFunctions& library, int32_t instance, std::u16string_view path,
                   OutputSaveState& state)
{
    const int32_t pages = library.DPLPageCount(instance);
    // The thumbnail's result is ignored: a document without one is still saved.
    if (state.thumbnailWanted && pages > 0)
        SetFirstPageThumbnail(library, instance);
    // The test also keeps a negative count from wrapping in the unsigned total.
    if (pages > 0)
        state.pagesTotal += static_cast<uint32_t>(pages);
    state.pagesInFile = 0;
    if (state.pdfQuality != kPdfQualityFastest)
        library.DPLCompressContent(instance);
    return library.DPLSaveToFile(instance, CString(path).c_str());
}
