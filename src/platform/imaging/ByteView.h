#pragma once

// Bounds-checked reads of little- and big-endian numbers from file bytes;
// reads past the end give 0 and mark the view as overrun, so header
// parsers check once at the end instead of before every field.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

class ByteView {
 public:
  explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  size_t Size() const { return bytes_.size(); }
  bool Overrun() const { return overrun_; }
  bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }

  std::uint8_t U8(size_t at) const { return Has(at, 1) ? bytes_[at] : Miss(); }
  std::uint16_t U16(size_t at, bool bigEndian) const {
    if (!Has(at, 2)) return Miss();
    return bigEndian ? static_cast<std::uint16_t>(bytes_[at] << 8 | bytes_[at + 1])
                     : static_cast<std::uint16_t>(bytes_[at + 1] << 8 | bytes_[at]);
  }
  std::uint32_t U32(size_t at, bool bigEndian) const {
    if (!Has(at, 4)) return Miss();
    const std::uint32_t a = U16(at, bigEndian), b = U16(at + 2, bigEndian);
    return bigEndian ? (a << 16 | b) : (b << 16 | a);
  }
  std::uint16_t LE16(size_t at) const { return U16(at, false); }
  std::uint32_t LE32(size_t at) const { return U32(at, false); }
  std::uint16_t BE16(size_t at) const { return U16(at, true); }
  std::uint32_t BE32(size_t at) const { return U32(at, true); }
  bool StartsWith(size_t at, std::string_view text) const {
    if (!Has(at, text.size())) return false;
    for (size_t i = 0; i < text.size(); ++i)
      if (bytes_[at + i] != static_cast<std::uint8_t>(text[i])) return false;
    return true;
  }

 private:
  std::uint8_t Miss() const {
    overrun_ = true;
    return 0;
  }

  std::span<const std::uint8_t> bytes_;
  mutable bool overrun_ = false;
};

}  // namespace platform
