#pragma once

// The last steps before an output document goes to disk: a thumbnail of its
// first page when the run asks for one, content compression unless the run
// is the fastest, and the save. Both act on the library's selected document.

#include <cstdint>
#include <string_view>

namespace platform {
struct PdfFunctions;
}

// What the saving reads and counts of the run.
struct OutputSaveState {
    bool thumbnailWanted = false;
    int pdfQuality = 0;        // 3: "Fastest", saved without content compression
    uint32_t pagesTotal = 0;   // pages saved over the whole run
    uint32_t pagesInFile = 0;  // pages of the file being made; 0 after a save
};

// The library's save result (non-zero on success).
int32_t SaveOutput(const platform::PdfFunctions& library, int32_t instance, std::u16string_view path,
                   OutputSaveState& state);

// Page 1 rendered at 96 dpi as its thumbnail; 0 when no picture was made.
int32_t SetFirstPageThumbnail(const platform::PdfFunctions& library, int32_t instance);
