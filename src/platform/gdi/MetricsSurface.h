#pragma once

#include "platform/gdi/DrawSurface.h"

namespace platform {

// Answers device capabilities and, through the context, text measurement;
// drawing goes nowhere. For measuring contexts of output runs and layout.
class MetricsSurface : public DrawSurface {
 public:
  explicit MetricsSurface(DeviceCaps caps = {}) : caps_(caps) {}
  DeviceCaps Caps() const override { return caps_; }
  void Draw(const DrawCall&) override {}

 private:
  DeviceCaps caps_;
};

}  // namespace platform
