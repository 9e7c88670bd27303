/*
 * Turns the bytes of an image or document file into a description or a raster. The file functions
 * read the whole file and hand over to the memory functions, which first ask whether the kind
 * needs a converter. If it does, LoadConverted converts it and sends PDF or PNG content back
 * through the same memory functions, while SVG is drawn on the spot. Otherwise Describe fills in
 * format, size and page count, and Decode relies on that description to make the pixels. Results
 * are built in local variables and reach the caller's arguments only on success.
 */
#include "platform/imaging/ImageLoader.h"

#include <optional>
#include <string>

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ConvertedKinds.h"
#include "platform/imaging/ImageHeaders.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PdfPageRenderer.h"
#include "platform/imaging/PostScriptRenderer.h"
#include "platform/imaging/QtImageCodec.h"
#include "platform/painter/PainterLibrary.h"
#include "platform/imaging/TiffDirectory.h"
#include "platform/text/Utf.h"

namespace platform {

namespace {

// Describe asks this after PDF and EPS have had their own branches, so a recognised kind missing
// from this list ends as kImageFormatNotSupported.
bool IsRasterFormat(int format) {
  return IsBmpFormat(format) || IsTiffFormat(format) || format == kFormatGif || format == kFormatPng ||
         IsJpegFormat(format) || format == kFormatTga;
}

// Describe and Decode both build their request here, so the page measured and the page rendered
// follow the same resolution, crop and password.
PdfPageRequest PdfRequest(const ImageLoadOptions& options) {
  PdfPageRequest request;
  request.page = options.page;
  request.xResolution = options.xResolution;
  request.yResolution = options.yResolution;
  request.password = Utf16ToUtf8(options.password);
  request.uncropped = options.uncropped;
  return request;
}

// Size, depth and resolution of the asked page of a TIFF file.
void DescribeTiffPage(std::span<const std::uint8_t> bytes, int page, ImageFileInfo& info) {
  const auto directory = TiffDirectory::Read(bytes);
  // Page 0 returns here too and keeps the figures of the header reader; only later pages are
  // looked up in the directory.
  if (!directory || page <= 0 || page >= directory->PageCount()) return;
  info.width = static_cast<int>(directory->Tag(page, 256).value_or(0));
  info.height = static_cast<int>(directory->Tag(page, 257).value_or(0));
  const int bits = directory->BitsPerPixel(page);
  // Rounds up to 1, 4, 8, 24 or 32: 2 bits become 4, and 16 become 24. Without its own test, 48
  // would fall through to 32.
  info.bitsPerPixel = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : bits <= 24 || bits == 48 ? 24 : 32;
  info.xResolution = directory->Resolution(page, false);
  info.yResolution = directory->Resolution(page, true);
}

// Fills `info` step by step, so a failure can leave it half written; the callers pass a local and
// copy it on success.
int Describe(std::span<const std::uint8_t> bytes, std::u16string_view extension, const ImageLoadOptions& options,
             ImageFileInfo& info) {
  const std::optional<ImageFileInfo> header = ReadImageHeader(bytes, extension);
  if (!header) return kImageInvalidFile;
  info = *header;
  if (IsPdfFormat(info.format)) {
    PdfPageInfo pdf;
    const int result = InspectPdf(bytes, PdfRequest(options), pdf);
    info.pageCount = pdf.pageCount;
    if (result != kImageSuccess) return result;
    info.width = pdf.width;
    info.height = pdf.height;
    info.bitsPerPixel = 24;
    info.xResolution = options.xResolution;
    info.yResolution = options.yResolution;
    return kImageSuccess;
  }
  if (info.format == kFormatEps) {
    info.bitsPerPixel = 24;
    info.xResolution = options.xResolution;
    info.yResolution = options.yResolution;
    return kImageSuccess;
  }
  if (!IsRasterFormat(info.format)) return kImageFormatNotSupported;
  // The TIFF lookup below and Decode both use the page as an index, so its range is settled first:
  // with 3 pages, 0 to 2 pass.
  if (options.page < 0 || options.page >= info.pageCount) return kImagePageNotFound;
  if (IsTiffFormat(info.format)) DescribeTiffPage(bytes, options.page, info);
  return kImageSuccess;
}

// Expects `info` from a successful Describe of the same bytes and options: its format picks the
// reader, and the page range of raster kinds was checked there.
int Decode(std::span<const std::uint8_t> bytes, const ImageFileInfo& info, const ImageLoadOptions& options,
           RasterImage& image) {
  if (IsPdfFormat(info.format)) return RenderPdfPage(bytes, PdfRequest(options), image);
  if (info.format == kFormatEps)
    return RenderPostScriptPage(bytes, options.page, options.xResolution, options.yResolution, image);
  // The asked depth wins over the file's: with 8 asked and 24 in the file, the decoder is asked
  // for 8.
  const int held = options.bitsPerPixel ? options.bitsPerPixel : info.bitsPerPixel;
  // TGA has no signature to be recognised by, so the decoder is told its name.
  const int result = Painter().decode(bytes, options.page, held, info.format == kFormatTga ? "tga" : nullptr, image);
  if (result != kImageSuccess) return result;
  // Taken from the description, so that the raster and `info` state the same resolution.
  image.SetXResolution(info.xResolution);
  image.SetYResolution(info.yResolution);
  return kImageSuccess;
}

int ReadBytes(const CString& path, std::string& bytes) {
  std::optional<std::string> content = ReadFileBytes(path);
  // Existence is asked only after the read has failed, to tell a missing file from one that is
  // there but cannot be read.
  if (!content) return IsExistingFile(path) ? kImageFileReadError : kImageFileNotFound;
  bytes = std::move(*content);
  return kImageSuccess;
}

// A view into the string, not a copy: the string must outlive the span and stay unchanged while
// the span is in use.
std::span<const std::uint8_t> AsBytes(const std::string& bytes) {
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// Metafiles drawn as SVG keep the size the converter gives them, at the
// screen resolution the converter measures in.
constexpr int kConvertedSvgResolution = 96;

// A kind read through a converter: its converted content, described and
// decoded as the kind it now is, keeps the file's own format. `image` null:
// the description alone.
int LoadConverted(std::span<const std::uint8_t> bytes, int format, const ImageLoadOptions& options,
                  RasterImage* image, ImageFileInfo& info) {
  ConvertedImage converted;
  if (const int result = ConvertImage(bytes, format, options, converted); result != kImageSuccess) return result;
  const std::span<const std::uint8_t> content = AsBytes(converted.bytes);
  ImageFileInfo found;
  if (converted.kind == ConvertedImage::kSvg) {
    if (options.page != 0) return kImagePageNotFound;
    RasterImage drawn;
    // Drawn even when only the description is wanted, because the size is taken from the resulting
    // raster.
    if (const int result = Painter().decode(content, 0, 24, "svg", drawn); result != kImageSuccess) return result;
    drawn.SetXResolution(kConvertedSvgResolution);
    drawn.SetYResolution(kConvertedSvgResolution);
    found.width = drawn.Width();
    found.height = drawn.Height();
    found.bitsPerPixel = 24;
    found.xResolution = found.yResolution = kConvertedSvgResolution;
    found.pageCount = 1;
    if (image) {
      // `found` still says 24 bits after this change: it describes the drawing, not the raster
      // handed out.
      if (options.bitsPerPixel != 0 && drawn.BitsPerPixel() != options.bitsPerPixel)
        if (const int result = ChangeBitsPerPixel(drawn, options.bitsPerPixel); result != kImageSuccess) return result;
      *image = std::move(drawn);
    }
  } else {
    const std::u16string_view extension = converted.kind == ConvertedImage::kPdf ? u".pdf" : u".png";
    // Both calls test the content for a converted kind again and apply page, depth and resolution
    // as they would for a file of that kind.
    const int result = image ? LoadImageMemory(content, extension, options, *image, &found)
                             : ReadImageMemoryInfo(content, extension, options, found);
    if (result != kImageSuccess) return result;
  }
  // Set last, because the nested call has just written the format of the converted content here.
  found.format = format;
  info = found;
  return kImageSuccess;
}

// Gives nullopt both for unrecognised content and for a kind read directly; Describe then reads
// the header again and tells the two apart.
std::optional<int> ConvertedFormatOf(std::span<const std::uint8_t> bytes, std::u16string_view extension) {
  const std::optional<ImageFileInfo> header = ReadImageHeader(bytes, extension);
  if (header && IsConvertedFormat(header->format)) return header->format;
  return std::nullopt;
}

}  // namespace

// A file that cannot be read and one whose kind is not recognised both give an empty
// ConverterName, without an error code.
ConverterName ConverterOfFile(const CString& path) {
  std::string bytes;
  if (ReadBytes(path, bytes) != kImageSuccess) return {};
  const std::optional<ImageFileInfo> header = ReadImageHeader(AsBytes(bytes), PathExtension(path));
  return header ? ConverterOfFormat(header->format) : ConverterName{};
}

int ReadImageMemoryInfo(std::span<const std::uint8_t> bytes, std::u16string_view extension,
                        const ImageLoadOptions& options, ImageFileInfo& info) {
  ImageFileInfo found;
  const std::optional<int> converted = ConvertedFormatOf(bytes, extension);
  const int result = converted ? LoadConverted(bytes, *converted, options, nullptr, found)
                               : Describe(bytes, extension, options, found);
  if (result == kImageSuccess) info = found;
  return result;
}

int ReadImageFileInfo(const CString& path, const ImageLoadOptions& options, ImageFileInfo& info) {
  std::string bytes;
  if (const int result = ReadBytes(path, bytes); result != kImageSuccess) return result;
  return ReadImageMemoryInfo(AsBytes(bytes), PathExtension(path), options, info);
}

int LoadImageMemory(std::span<const std::uint8_t> bytes, std::u16string_view extension,
                    const ImageLoadOptions& options, RasterImage& image, ImageFileInfo* info) {
  // Checked before any converter or decoder runs, so an unsupported depth costs no work.
  if (options.bitsPerPixel != 0 && !IsSupportedBitsPerPixel(options.bitsPerPixel)) return kImageInvalidParameter;
  if (const std::optional<int> converted = ConvertedFormatOf(bytes, extension)) {
    ImageFileInfo found;
    RasterImage loaded;
    if (const int result = LoadConverted(bytes, *converted, options, &loaded, found); result != kImageSuccess)
      return result;
    image = std::move(loaded);
    if (info) *info = found;
    return kImageSuccess;
  }
  ImageFileInfo found;
  if (const int result = Describe(bytes, extension, options, found); result != kImageSuccess) return result;
  RasterImage loaded;
  if (const int result = Decode(bytes, found, options, loaded); result != kImageSuccess) return result;
  // The PDF and PostScript renderers are not told the asked depth, so this step brings their pages
  // to it. Raster kinds need it only when the decoder returned another depth.
  if (options.bitsPerPixel != 0 && loaded.BitsPerPixel() != options.bitsPerPixel)
    if (const int result = ChangeBitsPerPixel(loaded, options.bitsPerPixel); result != kImageSuccess) return result;
  image = std::move(loaded);
  if (info) *info = found;
  return kImageSuccess;
}

int LoadImageFile(const CString& path, const ImageLoadOptions& options, RasterImage& image, ImageFileInfo* info) {
  std::string bytes;
  if (const int result = ReadBytes(path, bytes); result != kImageSuccess) return result;
  return LoadImageMemory(AsBytes(bytes), PathExtension(path), options, image, info);
}

}  // namespace platform
