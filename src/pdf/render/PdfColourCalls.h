#pragma once
// One place where a packed colour becomes the library's colour call of a
// target, so that every object sets its colour with the same byte order.
#include <cstdint>

class PdfCalls;

enum class PdfColourTarget { Stroke, Fill, Text, Underline };

// RGB (red in the low byte) or packed CMYK (cyan in the high byte).
void SetPdfColour(PdfCalls& pdf, PdfColourTarget target, uint32_t value, bool cmyk);
