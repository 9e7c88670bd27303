// The painter's functions over Qt Gui, registered as the library that holds
// them is loaded.

#include "platform/gdi/PainterSurface.h"
#include "platform/imaging/QtImageCodec.h"
#include "platform/painter/PainterLibrary.h"

namespace platform {
namespace {

std::shared_ptr<DrawSurface> QtPixelSurface(std::shared_ptr<PixelImage> target, int dpiX, int dpiY) {
  return std::make_shared<PainterSurface>(std::move(target), dpiX, dpiY);
}

void QtRetargetSurface(DrawSurface& surface, std::shared_ptr<PixelImage> target) {
  if (auto* painter = dynamic_cast<PainterSurface*>(&surface)) painter->SetTarget(std::move(target));
}

const bool qtPainterRegistered = [] {
  RegisterPainterFunctions({QtPixelSurface, QtRetargetSurface, DecodeWithQt, EncodeWithQt});
  return true;
}();

}  // namespace
}  // namespace platform
