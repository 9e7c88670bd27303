#include "pdf/run/TextWidthDots.h"

#include <cmath>

#include "platform/pdflib/PdfFunctions.h"
#include "platform/text/CString.h"

int32_t TextWidthDots(const platform::PdfFunctions& library, int32_t instance, std::u16string_view text)
{
    return PointsToDots(library.DPLGetTextWidth(instance, CString(text).c_str()));
}
