/*
 * Parses the chain of directories in a TIFF file held in memory and keeps each page's numeric
 * tags, depth and resolution. Read does all the parsing through a ByteView, whose overrun state is
 * tested before a page is kept. The accessors answer from those stored pages and check the page
 * index themselves, so they need the file's bytes no longer. ReadTiffTag joins the steps for a
 * single tag of a file on disk.
 */
#include "platform/imaging/TiffDirectory.h"

#include <cmath>
#include <set>

#include "platform/files/FileContents.h"
#include "platform/imaging/ByteView.h"

namespace platform {

namespace {

constexpr std::uint16_t kTagBitsPerSample = 258;
constexpr std::uint16_t kTagSamplesPerPixel = 277;
constexpr std::uint16_t kTagXResolution = 282;
constexpr std::uint16_t kTagYResolution = 283;
constexpr std::uint16_t kTagResolutionUnit = 296;
constexpr int kMaxPages = 10000;

enum FieldType : std::uint16_t { kByte = 1, kShort = 3, kLong = 4, kRational = 5 };

// Size in bytes of one value; 0 marks a type that is not read here, and Read skips such entries.
size_t TypeSize(std::uint16_t type) {
  switch (type) {
    case kByte: return 1;
    case kShort: return 2;
    case kLong: return 4;
    case kRational: return 8;
    default: return 0;
  }
}

}  // namespace

std::optional<TiffDirectory> TiffDirectory::Read(std::span<const std::uint8_t> bytes) {
  const ByteView view(bytes);
  bool big = false;
  // The mark settles the byte order of every number that follows.
  if (view.StartsWith(0, "MM")) big = true;
  else if (!view.StartsWith(0, "II")) return std::nullopt;
  if (view.U16(2, big) != 42) return std::nullopt;

  TiffDirectory directory;
  std::set<std::uint32_t> seen;  // a directory chain that loops ends
  std::uint32_t offset = view.U32(4, big);
  // Ends at a zero link, at the page limit or at an offset already visited.
  while (offset != 0 && directory.pages_.size() < kMaxPages && seen.insert(offset).second) {
    const std::uint16_t count = view.U16(offset, big);
    // After the count come 12 bytes an entry and the 4-byte link: 10 entries need 124 bytes.
    if (view.Overrun() || !view.Has(offset + 2, size_t{count} * 12 + 4)) break;
    Page page;
    // These starting values are the ones TIFF prescribes for absent tags: one bit, one sample,
    // resolution per inch.
    int bitsPerSample = 1;
    int bitsPerSampleCount = 1;
    int samples = 1;
    double resolution[2] = {0, 0};
    int unit = 2;
    for (std::uint16_t i = 0; i < count; ++i) {
      const size_t entry = offset + 2 + size_t{i} * 12;
      const std::uint16_t tag = view.U16(entry, big);
      const std::uint16_t type = view.U16(entry + 2, big);
      const std::uint32_t valueCount = view.U32(entry + 4, big);
      const size_t size = TypeSize(type);
      if (size == 0 || valueCount == 0) continue;
      // Values of up to four bytes stand in the entry itself: two shorts fit, while three take 6
      // bytes and are reached through an offset.
      const bool inline_ = size * valueCount <= 4;
      const size_t at = inline_ ? entry + 8 : view.U32(entry + 8, big);
      std::uint32_t value = 0;
      if (type == kByte) value = view.U8(at);
      if (type == kShort) value = view.U16(at, big);
      if (type == kLong) value = view.U32(at, big);
      // Rationals are used for the resolution only and never enter the tag list, so Tag does not
      // find them. A zero denominator counts as no resolution.
      if (type == kRational) {
        const std::uint32_t denominator = view.U32(at + 4, big);
        const double ratio = denominator ? double(view.U32(at, big)) / denominator : 0.0;
        if (tag == kTagXResolution) resolution[0] = ratio;
        if (tag == kTagYResolution) resolution[1] = ratio;
        continue;
      }
      if (tag == kTagBitsPerSample) {
        bitsPerSample = static_cast<int>(value);
        bitsPerSampleCount = static_cast<int>(valueCount);
      }
      if (tag == kTagSamplesPerPixel) samples = static_cast<int>(value);
      if (tag == kTagResolutionUnit) unit = static_cast<int>(value);
      page.tags.emplace_back(tag, value);
    }
    // An offset pointing past the end shows up here. The page being read is dropped, and pages
    // already complete are kept.
    if (view.Overrun()) {
      if (directory.pages_.empty()) return std::nullopt;
      break;
    }
    // The first sample's depth stands for all of them: 8 bits with 3 samples give 24. The larger
    // of the two counts is taken, so either tag alone is enough.
    page.bitsPerPixel = bitsPerSample * std::max(samples, bitsPerSampleCount > 1 ? bitsPerSampleCount : 1);
    // Unit 1 gives no absolute resolution; 3 counts per centimetre.
    const double perInch = unit == 3 ? 2.54 : unit == 1 ? 0.0 : 1.0;
    page.xResolution = resolution[0] * perInch;
    page.yResolution = resolution[1] * perInch;
    directory.pages_.push_back(std::move(page));
    // The link follows the last entry.
    offset = view.U32(offset + 2 + size_t{count} * 12, big);
  }
  if (directory.pages_.empty()) return std::nullopt;
  return directory;
}

std::optional<std::uint32_t> TiffDirectory::Tag(int page, std::uint16_t tag) const {
  if (page < 0 || page >= PageCount()) return std::nullopt;
  // When a tag is repeated within a page, its first entry wins.
  for (const auto& [key, value] : pages_[page].tags)
    if (key == tag) return value;
  return std::nullopt;
}

int TiffDirectory::BitsPerPixel(int page) const {
  return page >= 0 && page < PageCount() ? pages_[page].bitsPerPixel : 0;
}

int TiffDirectory::Resolution(int page, bool vertical) const {
  if (page < 0 || page >= PageCount()) return 0;
  // Rounding hides the loss of whole counts per centimetre: 118 becomes 299.72 and is returned as
  // 300.
  return static_cast<int>(std::lround(vertical ? pages_[page].yResolution : pages_[page].xResolution));
}

std::optional<std::uint32_t> ReadTiffTag(const CString& path, int page, std::uint16_t tag) {
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  const auto directory =
      TiffDirectory::Read({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()});
  if (!directory) return std::nullopt;
  return directory->Tag(page, tag);
}

}  // namespace platform
