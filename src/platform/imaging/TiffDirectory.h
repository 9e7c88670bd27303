#pragma once

// The directories (one a page) of a TIFF file: tag values without decoding
// the pixels, for the page count, the compression, the resolution and the
// Orientation tag that loaders apply themselves.

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "platform/text/CString.h"

namespace platform {

inline constexpr std::uint16_t kTiffTagOrientation = 274;

class TiffDirectory {
 public:
  // nullopt when the bytes are no TIFF file or its first directory is damaged;
  // a damaged later directory ends the page list.
  static std::optional<TiffDirectory> Read(std::span<const std::uint8_t> bytes);

  int PageCount() const { return static_cast<int>(pages_.size()); }
  // The first value of a numeric tag of a page (0-based).
  std::optional<std::uint32_t> Tag(int page, std::uint16_t tag) const;
  // Sum of the bits of all samples of a pixel.
  int BitsPerPixel(int page) const;
  // Dots per inch along x or y; 0 when the page gives none.
  int Resolution(int page, bool vertical) const;

 private:
  struct Page {
    std::vector<std::pair<std::uint16_t, std::uint32_t>> tags;
    int bitsPerPixel = 0;
    double xResolution = 0;
    double yResolution = 0;
  };
  std::vector<Page> pages_;
};

// A numeric tag of a page of a TIFF file; nullopt when the file cannot be
// read, is no TIFF file or the page lacks the tag.
std::optional<std::uint32_t> ReadTiffTag(const CString& path, int page, std::uint16_t tag);

}  // namespace platform
