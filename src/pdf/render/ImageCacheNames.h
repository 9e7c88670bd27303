#pragma once
// Names under which the output run keeps the images it added to the PDF:
// raster files by their adjustments and name, PDF pages by page.
#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

struct ImagePlacementFields;

// "flipHV-", "flipH-" or "flipV-", then "B%03u-", "C%03u-", "S%03u-" (steps
// plus 50) and "IC-" for an inverted image; empty without adjustments.
CString ImageAdjustmentPrefix(const ImagePlacementFields& image);
// The prefix followed by the lowered name.
CString RasterImageCacheName(const ImagePlacementFields& image, std::u16string_view name);
// The lowered name for page 0, else "%s_page_%u.pdf" of the name without
// its extension, lowered.
CString PdfPageCacheName(std::u16string_view name, uint16_t page);
// The option DPLAddImageFromFile takes for a PNG: the digit d of a name
// (without extension) longer than two characters that ends in "$d", d 0-7;
// else 2.
int PngImageOption(std::u16string_view nameWithoutExtension);
