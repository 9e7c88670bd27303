/*
 * Sends one packed colour to one of eight library setters, chosen first by colour model and then
 * by target. It keeps nothing between calls and drops the setters' answers, so a refused colour
 * goes unreported here.
 */
#include "pdf/render/PdfColourCalls.h"

#include "pdf/render/PdfCalls.h"
#include "pdf/render/PdfColourValues.h"

namespace {

// The switch has no default: a new target needs a case here and in the CMYK twin, or its colour is
// silently left unset.
void SetPdfRgbColour(PdfCalls& pdf, PdfColourTarget target, const RgbFractions& c)
{
    switch (target) {
    case PdfColourTarget::Stroke: pdf.DPLSetLineColor(c.red, c.green, c.blue); break;
    case PdfColourTarget::Fill: pdf.DPLSetFillColor(c.red, c.green, c.blue); break;
    case PdfColourTarget::Text: pdf.DPLSetTextColor(c.red, c.green, c.blue); break;
    case PdfColourTarget::Underline: pdf.DPLSetTextUnderlineColor(c.red, c.green, c.blue); break;
    }
}

void SetPdfCmykColour(PdfCalls& pdf, PdfColourTarget target, const CmykFractions& c)
{
    switch (target) {
    case PdfColourTarget::Stroke: pdf.DPLSetLineColorCMYK(c.cyan, c.magenta, c.yellow, c.black); break;
    case PdfColourTarget::Fill: pdf.DPLSetFillColorCMYK(c.cyan, c.magenta, c.yellow, c.black); break;
    case PdfColourTarget::Text: pdf.DPLSetTextColorCMYK(c.cyan, c.magenta, c.yellow, c.black); break;
    case PdfColourTarget::Underline:
        pdf.DPLSetTextUnderlineColorCMYK(c.cyan, c.magenta, c.yellow, c.black);
        break;
    }
}

}  // namespace

void SetPdfColour(PdfCalls& pdf, PdfColourTarget target, uint32_t value, bool cmyk)
{
    // The value does not tell its own model: 0 is black read as RGB but no ink, so white, as CMYK.
    if (cmyk)
        SetPdfCmykColour(pdf, target, CmykFractionsOf(value));
    else
        SetPdfRgbColour(pdf, target, RgbFractionsOf(value));
}
