/*
 * Keeps one process-wide reader and hands out surfaces without state of their own; each looks the
 * reader up at every pixel query, so a newly set reader also serves surfaces made earlier.
 */
#include "platform/gdi/ScreenSurface.h"

namespace platform {
namespace {

ScreenPixelReader& ScreenSurfaceReader() {
  static ScreenPixelReader reader;
  return reader;
}

class ScreenSurfaceDevice : public DrawSurface {
 public:
  DeviceCaps Caps() const override { return {}; }
  void Draw(const DrawCall&) override {}
  std::optional<COLORREF> Pixel(const CPoint& device) const override {
    const ScreenPixelReader& reader = ScreenSurfaceReader();
    return reader ? reader(device) : std::nullopt;
  }
};

}  // namespace

void SetScreenPixelReader(ScreenPixelReader reader) { ScreenSurfaceReader() = std::move(reader); }

std::shared_ptr<DrawSurface> ScreenSurface() { return std::make_shared<ScreenSurfaceDevice>(); }

}  // namespace platform
