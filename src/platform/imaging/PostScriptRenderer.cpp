/*
 * Draws one page of a PostScript file by running the gs program on temporary files. The bytes go
 * into a .ps file, gs writes a PNG into a second one, and the painter library's decoder turns that
 * into a 24-bit raster. If the head declares a bounding box, it is checked against the picture
 * limit before any file is made. Both temporary files are removed on each return path by their
 * destructors.
 */
#include "platform/imaging/PostScriptRenderer.h"

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileContents.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/files/UniqueFd.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/QtImageCodec.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/pdflib/PagePictureLimit.h"
#include "platform/shell/Process.h"

namespace platform {

namespace {

constexpr auto kRenderTimeLimit = std::chrono::minutes(2);

// A file of our own in the temporary folder, removed when done.
class TemporaryFile {
 public:
  explicit TemporaryFile(const char* suffix) {
    std::string pattern = ToOsPath(TempFolder()) + "/torvanis-ps-XXXXXX" + suffix;
    // mkstemps creates the file and writes the chosen name over the X's in place, so the pattern
    // then holds the real path. The descriptor closes at the end of the constructor, leaving an
    // empty file; an empty path marks failure.
    UniqueFd fd(mkstemps(pattern.data(), static_cast<int>(std::string(suffix).size())));
    if (fd.IsOpen()) path_ = pattern;
  }
  ~TemporaryFile() {
    if (!path_.empty()) unlink(path_.c_str());
  }
  // A copy would unlink the same file a second time.
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The page a file's "%%BoundingBox:" comment gives, in points, when it has
// one in its head; Ghostscript crops an EPS page to it.
struct PostScriptBox {
  double width = 0;
  double height = 0;
};
std::optional<PostScriptBox> PostScriptBoundingBox(std::string_view content) {
  constexpr std::string_view kKey = "%%BoundingBox:";
  // Only the first 64 KiB are searched.
  const std::string_view head = content.substr(0, 64 * 1024);
  const size_t at = head.find(kKey);
  if (at == std::string_view::npos) return std::nullopt;
  const char* p = head.data() + at + kKey.size();
  const char* end = head.data() + head.size();
  double values[4] = {};
  for (double& value : values) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    const auto [next, error] = std::from_chars(p, end, value);
    // A value that is not a number, such as "(atend)", counts as no box, and the size check is
    // then skipped.
    if (error != std::errc()) return std::nullopt;
    p = next;
  }
  // The four values are left, bottom, right and top: "0 0 612 792" gives 612 by 792.
  return PostScriptBox{values[2] - values[0], values[3] - values[1]};
}

}  // namespace

int RenderPostScriptPage(std::span<const std::uint8_t> bytes, int page, int xResolution, int yResolution,
                         RasterImage& out) {
  if (page < 0 || xResolution <= 0 || yResolution <= 0) return kImageInvalidParameter;
  // A page too large for a picture is refused before Ghostscript spends
  // minutes drawing it.
  const std::string_view head(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // Points are 1/72 inch, so a width of 612 at 300 dots per inch is 2550 pixels.
  if (const auto box = PostScriptBoundingBox(head);
      box && !PagePictureFits(box->width / 72.0 * xResolution, box->height / 72.0 * yResolution))
    return kImageTooLarge;
  TemporaryFile source(".ps"), target(".png");
  if (source.Path().empty() || target.Path().empty()) return kImageFileWriteError;
  const std::string_view content(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (!WriteFileAtomically(FromOsPath(source.Path()), content)) return kImageFileWriteError;
  // Ghostscript counts pages from 1.
  const std::string pageNumber = std::to_string(page + 1);
  const RunResult run = RunProgram(
      "gs",
      {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dEPSCrop", "-sDEVICE=png16m",
       "-r" + std::to_string(xResolution) + "x" + std::to_string(yResolution), "-dFirstPage=" + pageNumber,
       "-dLastPage=" + pageNumber, "-sOutputFile=" + target.Path(), source.Path()},
      kRenderTimeLimit);
  // ENOENT tells that gs was not found, which callers can report as a missing converter.
  if (!run.Started()) return run.error == ENOENT ? kImageConverterMissing : kImageFileReadError;
  if (run.exitCode != 0) return kImageBadFormat;
  const auto rendered = ReadFileBytes(FromOsPath(target.Path()));
  // The target already exists, empty, from its constructor. If gs ends well but draws nothing, as
  // for a page past the last one, it is still empty here.
  if (!rendered || rendered->empty()) return kImagePageNotFound;
  const std::span<const std::uint8_t> png(reinterpret_cast<const std::uint8_t*>(rendered->data()), rendered->size());
  RasterImage image;
  if (const int result = Painter().decode(png, 0, 24, "png", image); result != kImageSuccess) return result;
  // The resolution comes from the request, not from the PNG.
  image.SetXResolution(xResolution);
  image.SetYResolution(yResolution);
  out = std::move(image);
  return kImageSuccess;
}

}  // namespace platform
