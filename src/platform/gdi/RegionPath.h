#pragma once

// The shape of a region for the raster backend (internal to the gdi module).

#include <QPainterPath>

#include "platform/gdi/Region.h"

namespace platform {

struct Region::Impl {
  QPainterPath path;
  bool rectangular = true;  // every operation so far kept it one rectangle
};

}  // namespace platform
