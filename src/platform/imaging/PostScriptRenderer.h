#pragma once

// Pages of EPS and PostScript files as rasters, through Ghostscript when it
// is installed; kImageConverterMissing when it is not.

#include <cstdint>
#include <span>

#include "platform/imaging/RasterImage.h"

namespace platform {

// Page (0-based) as a 24-bit raster at the asked resolution.
int RenderPostScriptPage(std::span<const std::uint8_t> bytes, int page, int xResolution, int yResolution,
                         RasterImage& out);

}  // namespace platform
