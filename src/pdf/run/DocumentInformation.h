#pragma once

// The information entries of an output document: creator, producer, title
// and the program's custom entry; and whether fonts and images are
// compressed. Set on the library's selected document.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

namespace platform {
struct PdfFunctions;
}

inline constexpr int kPdfQualityFastest = 3;

// "<product> version: <v>  build: <b> <notice><year>".
CString OutputCreatorText();
// The creator text and the program's web address in parentheses.
CString OutputProducerText();

// `title` is the document's title text; empty takes the file name of
// `documentPath`. Returns the current time in seconds, the run's start.
int64_t SetDocumentInformation(const platform::PdfFunctions& library, int32_t instance, std::u16string_view title,
                               std::u16string_view documentPath, int pdfQuality);
