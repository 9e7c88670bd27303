#pragma once

#include <memory>

#include "platform/gdi/DrawSurface.h"

class QPaintDevice;

namespace platform {

// Paints with QPainter (Qt Gui, no widgets): into pixels in memory, or onto
// any paint device the Qt host gives (a widget's backing store, a printer).
// Mix modes become raster operations, so drawing a rubber band twice in
// not-xor mode leaves the picture as it was.
class PainterSurface : public DrawSurface {
 public:
  // Into an image; the device size is the image size, at the given resolution.
  explicit PainterSurface(std::shared_ptr<PixelImage> target, int dpiX = 96, int dpiY = 96);
  // Onto a paint device owned by the caller, which outlives this surface.
  PainterSurface(QPaintDevice* device, DeviceCaps caps);
  ~PainterSurface() override;

  DeviceCaps Caps() const override;
  void Draw(const DrawCall& call) override;
  std::optional<COLORREF> Pixel(const CPoint& device) const override;
  const PixelImage* Pixels() const override { return target_.get(); }

  // Memory contexts draw into whichever bitmap is selected.
  void SetTarget(std::shared_ptr<PixelImage> target);
  const std::shared_ptr<PixelImage>& Target() const { return target_; }

 private:
  struct Cache;
  void DrawText(const DrawCall& call, QPaintDevice& device);
  void DrawBlit(const DrawCall& call);
  std::shared_ptr<PixelImage> target_;
  QPaintDevice* device_ = nullptr;
  DeviceCaps caps_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace platform
