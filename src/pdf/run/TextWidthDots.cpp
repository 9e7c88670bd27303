/*
 * Measures a null-terminated copy, since the view may lack a terminator, and converts points to
 * dots.
 */
#include "pdf/run/TextWidthDots.h"

#include <cmath>

#include "platform/pdflib/PdfFunctions.h"
#include "platform/text/CString.h"
#include "units/Length.h"

int32_t TextWidthDots(const platform::PdfFunctions& library, int32_t instance, std::u16string_view text)
{
    return Length::FromPoints(library.DPLGetTextWidth(instance, CString(text).c_str())).Dots();
}
