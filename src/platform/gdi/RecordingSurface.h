#pragma once

#include <vector>

#include "platform/gdi/DrawSurface.h"

namespace platform {

// Keeps every drawing call with its resolved objects and device coordinates,
// for tests that assert what was drawn. Draws no pixels.
class RecordingSurface : public DrawSurface {
 public:
  explicit RecordingSurface(DeviceCaps caps = {}) : caps_(caps) {}

  DeviceCaps Caps() const override { return caps_; }
  void Draw(const DrawCall& call) override { calls_.push_back(call); }

  const std::vector<DrawCall>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }

 private:
  DeviceCaps caps_;
  std::vector<DrawCall> calls_;
};

}  // namespace platform
