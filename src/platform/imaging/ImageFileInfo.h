#pragma once

// What a file holds, read from its headers without decoding the pixels.

#include "platform/imaging/ImageFileFormat.h"

namespace platform {

struct ImageFileInfo {
  int format = kFormatUnknown;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int xResolution = 0;  // dots per inch; 0 when the file gives none
  int yResolution = 0;
  int pageCount = 1;
};

}  // namespace platform
