#pragma once

#include <optional>

#include "platform/gdi/DrawCall.h"

namespace platform {

// What a device context draws onto: the recording, metrics-only and raster
// backends. The context does all mapping and object resolution, so backends
// agree on coordinates and text metrics by construction.
class DrawSurface {
 public:
  virtual ~DrawSurface() = default;
  virtual DeviceCaps Caps() const = 0;
  virtual void Draw(const DrawCall& call) = 0;
  // The colour of a device pixel, nullopt where the backend keeps no pixels.
  virtual std::optional<COLORREF> Pixel(const CPoint& /*device*/) const { return std::nullopt; }
  // The pixels, for copying from this surface; nullptr when it keeps none.
  virtual const PixelImage* Pixels() const { return nullptr; }
};

}  // namespace platform
