/*
 * Checks the image loader by feeding it bytes and files and comparing the format, size, depth,
 * resolution and pixels it reports. Input comes from three places: rasters written by the image
 * saver, files built by the fixtures, and byte strings spelled out in the tests. Most tests hand a
 * view of the bytes to the memory functions, with an extension that may be empty, so that the
 * format must then be told from the contents. Refused input is checked by its exact result code,
 * except for the damaged files, where a success with a whole raster is accepted as well. The tests
 * share no state, and each builds its own input.
 */
#include "platform/imaging/ImageLoader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ImageFixtures.h"
#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"
#include "platform/imaging/TiffDirectory.h"
#include "platform/shell/Process.h"

namespace platform {
namespace {

using imaging_test::Bytes;
using imaging_test::MakeRaster;

// A 4 x 3 raster at 200 dpi whose pixels differ by position: top-left red
// (black at 1 bit), bottom-right blue (white at 1 bit), the rest white.
RasterImage Sample(int bits) {
  // Two colours are all that 1 bit can hold, so the red corner becomes black and the blue one
  // white. The far corner then looks like the rest of the picture, and only the top-left pixel
  // shows the orientation.
  const COLORREF corner = bits == 1 ? RGB(0, 0, 0) : RGB(255, 0, 0);
  const COLORREF far = bits == 1 ? RGB(255, 255, 255) : RGB(0, 0, 255);
  RasterImage image = MakeRaster(4, 3, 24, [&](int x, int y) {
    const COLORREF c = x == 0 && y == 0 ? corner : x == 3 && y == 2 ? far : RGB(255, 255, 255);
    // A COLORREF keeps red in its low byte, while the raster takes red in the high one. RGB(255,
    // 0, 0) is 0x0000FF as a COLORREF and 0xFF0000 as a pixel value, so the channels are repacked
    // here.
    return static_cast<std::uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
  });
  // Set before the depth changes, so the conversion has to carry the resolution along. The
  // round-trip test expects 200 at every depth.
  image.SetXResolution(200);
  image.SetYResolution(200);
  ChangeBitsPerPixel(image, bits);  // the three colours fit every depth exactly
  return image;
}

// The span points into the caller's buffer and owns nothing, so the bytes must outlive every use
// of it.
std::span<const std::uint8_t> View(const Bytes& bytes) { return bytes; }

// The depth and format written are kept apart from those read back, so that a row can describe a
// format that comes back differently. In the present table the two pairs are equal in every row.
struct RoundTripCase {
  const char* name;
  int format;      // written as
  int bits;        // of the raster written
  int loadedBits;  // the depth the file reports
  int reported;    // the format the loader reports
};

class LoadsWhatWasWritten : public ::testing::TestWithParam<RoundTripCase> {};

// Goes through the same bytes twice, first for the header facts alone and then for the whole
// picture, so the two entry points are held to the same answers.
TEST_P(LoadsWhatWasWritten, ReportsFormatSizeDepthResolutionAndPixels) {
  const RoundTripCase c = GetParam();
  Bytes bytes;
  // An assertion rather than an expectation, because everything below reads these bytes.
  ASSERT_EQ(SaveImageMemory(Sample(c.bits), c.format, {}, bytes), kImageSuccess);

  ImageFileInfo info;
  // With no extension given, the format has to be recognised from the bytes themselves.
  ASSERT_EQ(ReadImageMemoryInfo(View(bytes), u"", {}, info), kImageSuccess);
  EXPECT_EQ(info.format, c.reported);
  EXPECT_EQ(info.width, 4);
  EXPECT_EQ(info.height, 3);
  EXPECT_EQ(info.bitsPerPixel, c.loadedBits);
  // BMP and PNG store pixels per metre, so the value must be rounded on the way back. 200 dpi is
  // stored as 7874, and 7874 x 0.0254 is 199.9996, which would give 199 if it were cut off.
  EXPECT_EQ(info.xResolution, 200);
  EXPECT_EQ(info.yResolution, 200);

  RasterImage image;
  ImageFileInfo loadedInfo;
  ASSERT_EQ(LoadImageMemory(View(bytes), u"", {}, image, &loadedInfo), kImageSuccess);
  EXPECT_EQ(image.BitsPerPixel(), c.loadedBits);
  EXPECT_EQ(image.XResolution(), 200);
  EXPECT_EQ(loadedInfo.format, c.reported);
  if (IsJpegFormat(c.format)) {
    // Lossy: a lone red pixel bleeds, but stays the reddest.
    const COLORREF corner = image.PixelColour(0, 0);
    // The margin of 40 leaves room for the coder's colour loss yet still fails if red and blue
    // change places or the pixel turns grey.
    EXPECT_GT(GetRValue(corner), GetGValue(corner) + 40);
    EXPECT_GT(GetRValue(image.PixelColour(1, 1)), 200);
    // Leaves before the exact comparisons below, which a lossy format cannot meet.
    return;
  }
  EXPECT_EQ(image.PixelColour(0, 0), c.bits == 1 ? RGB(0, 0, 0) : RGB(255, 0, 0));
  EXPECT_EQ(image.PixelColour(1, 1), RGB(255, 255, 255));
  // At 1 bit this corner was written white, so blue can only be asked for at the deeper settings.
  if (c.bits > 1) {
    EXPECT_EQ(image.PixelColour(3, 2), RGB(0, 0, 255));
  }
}

// The first field becomes the suffix of the test's name, so it must be unique in the table and
// hold only letters, digits and underscores. The run-length BMP rows stop at 4 and 8 bits, the
// only depths that have such a form.
INSTANTIATE_TEST_SUITE_P(
    Formats, LoadsWhatWasWritten,
    ::testing::Values(RoundTripCase{"Bmp1", kFormatBmp, 1, 1, kFormatBmp},
                      RoundTripCase{"Bmp4", kFormatBmp, 4, 4, kFormatBmp},
                      RoundTripCase{"Bmp8", kFormatBmp, 8, 8, kFormatBmp},
                      RoundTripCase{"BmpRle4", kFormatBmpRle, 4, 4, kFormatBmpRle},
                      RoundTripCase{"BmpRle8", kFormatBmpRle, 8, 8, kFormatBmpRle},
                      RoundTripCase{"Bmp24", kFormatBmp, 24, 24, kFormatBmp},
                      RoundTripCase{"Bmp32", kFormatBmp, 32, 32, kFormatBmp},
                      RoundTripCase{"Png1", kFormatPng, 1, 1, kFormatPng},
                      RoundTripCase{"Png8", kFormatPng, 8, 8, kFormatPng},
                      RoundTripCase{"Png24", kFormatPng, 24, 24, kFormatPng},
                      RoundTripCase{"Jpeg24", kFormatJpeg, 24, 24, kFormatJpeg},
                      RoundTripCase{"TiffPlain24", kFormatTiff, 24, 24, kFormatTiff},
                      RoundTripCase{"TiffLzw8", kFormatTiffLzw, 8, 8, kFormatTiffLzw},
                      RoundTripCase{"TiffCompressed1", kFormatTiffCcittG4, 1, 1, kFormatTiffCcittG4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageLoader, ReadsGifWithItsPalette) {
  // The last list holds palette indexes in reading order. The first pixel has index 1, which is
  // red, the next has index 0, which is white, and the sixth, at (2, 1), has index 2, which is
  // blue.
  const Bytes gif = imaging_test::MakeGif(3, 2, {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 0, 255)}, {1, 0, 0, 0, 0, 2});
  RasterImage image;
  ImageFileInfo info;
  ASSERT_EQ(LoadImageMemory(View(gif), u".gif", {}, image, &info), kImageSuccess);
  EXPECT_EQ(info.format, kFormatGif);
  // GIF has no field for dots per inch, and the loader reports that as 0.
  EXPECT_EQ(info.xResolution, 0);
  // Three colours need only 2 bits an index, but the raster comes back at 4.
  EXPECT_EQ(image.BitsPerPixel(), 4);
  EXPECT_EQ(image.Width(), 3);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(image.PixelColour(1, 0), RGB(255, 255, 255));
  EXPECT_EQ(image.PixelColour(2, 1), RGB(0, 0, 255));
}

TEST(ImageLoader, ReadsEveryPageOfATiffWithItsOwnSizeAndResolution) {
  const Bytes tiff = imaging_test::MakeTwoPageTiff();
  ImageFileInfo info;
  ASSERT_EQ(ReadImageMemoryInfo(View(tiff), u".tif", {}, info), kImageSuccess);
  // Counts both pages although no page was asked for. The other fields describe the page chosen in
  // the options, which is the first by default.
  EXPECT_EQ(info.pageCount, 2);
  EXPECT_EQ(info.format, kFormatTiff);

  RasterImage first;
  ASSERT_EQ(LoadImageMemory(View(tiff), u".tif", {}, first), kImageSuccess);
  EXPECT_EQ(first.Width(), 3);
  EXPECT_EQ(first.BitsPerPixel(), 24);
  EXPECT_EQ(first.XResolution(), 300);
  EXPECT_EQ(first.PixelColour(1, 0), RGB(0, 255, 0));
  EXPECT_EQ(first.PixelColour(2, 1), RGB(128, 128, 128));

  ImageLoadOptions second;
  // Pages count from 0, so this is the second one. It differs from the first in width, depth and
  // resolution, so values carried over from the first page would show.
  second.page = 1;
  RasterImage page;
  ASSERT_EQ(LoadImageMemory(View(tiff), u".tif", second, page, &info), kImageSuccess);
  EXPECT_EQ(page.Width(), 2);
  EXPECT_EQ(page.BitsPerPixel(), 8);
  EXPECT_EQ(page.XResolution(), 200);
  // The two axes have different values here, which catches a reader that copies one to the other.
  EXPECT_EQ(page.YResolution(), 100);
  EXPECT_EQ(page.PixelColour(1, 0), RGB(85, 85, 85));
  EXPECT_EQ(page.PixelColour(0, 1), RGB(170, 170, 170));

  // With two pages the valid numbers are 0 and 1, so 2 is the first one past the end.
  second.page = 2;
  EXPECT_EQ(LoadImageMemory(View(tiff), u".tif", second, page), kImagePageNotFound);
}

TEST(ImageLoader, ReadsCcittCompressedTiff) {
  const Bytes tiff = imaging_test::MakeCcittTiff();
  RasterImage image;
  ImageFileInfo info;
  ASSERT_EQ(LoadImageMemory(View(tiff), u".tif", {}, image, &info), kImageSuccess);
  EXPECT_EQ(info.format, kFormatTiffCcittRle);
  EXPECT_EQ(image.BitsPerPixel(), 1);
  EXPECT_EQ(image.XResolution(), 600);
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  // The first row is three white, two black and three white pixels, and the second is all white.
  // Colours are compared rather than indexes, so it does not matter which palette entry the reader
  // uses for black.
  const COLORREF row0[8] = {white, white, white, black, black, white, white, white};
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(image.PixelColour(x, 0), row0[x]) << x;
    EXPECT_EQ(image.PixelColour(x, 1), white) << x;
  }
}

TEST(ImageLoader, TiffTagsAreReadForTheCallersOwnUse) {
  imaging_test::ScratchFolder folder;
  Bytes tiff = imaging_test::MakeTwoPageTiff();
  folder.Write("two.tif", tiff);
  EXPECT_EQ(ReadTiffTag(folder.Path("two.tif"), 1, 256), 2u);  // width of page 1
  // A tag that the page lacks and a file that does not exist both give an empty optional, so a
  // caller cannot tell the two apart from this result.
  EXPECT_EQ(ReadTiffTag(folder.Path("two.tif"), 0, kTiffTagOrientation), std::nullopt);
  EXPECT_EQ(ReadTiffTag(folder.Path("absent.tif"), 0, 256), std::nullopt);
}

TEST(ImageLoader, ReadsTargaFilesKnownByTheirExtension) {
  // 2 x 1, 24 bits, uncompressed: blue then red pixel (stored B, G, R), then the version 2 footer.
  Bytes tga{0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 24, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0};
  // The footer is 26 bytes long: the eight zeros that end the array above, the 17 characters of
  // this text and one closing zero.
  const std::string signature = "TRUEVISION-XFILE.";
  tga.insert(tga.end(), signature.begin(), signature.end());
  // The iterators of a string stop before its terminator, so the zero has to be added by hand.
  tga.push_back(0);
  RasterImage image;
  ImageFileInfo info;
  // The extension is in capitals, so the match must ignore case.
  ASSERT_EQ(LoadImageMemory(View(tga), u".TGA", {}, image, &info), kImageSuccess);
  EXPECT_EQ(info.format, kFormatTga);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(image.PixelColour(1, 0), RGB(255, 0, 0));
  // The same bytes under another extension are refused, so for this format the extension decides
  // and the footer alone is not enough.
  EXPECT_EQ(LoadImageMemory(View(tga), u".dat", {}, image), kImageInvalidFile);
}

TEST(ImageLoader, PostScriptNeedsGhostscript) {
  const std::string eps =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 10 10\n1 0 0 setrgbcolor 0 0 10 10 rectfill showpage\n";
  const Bytes bytes(eps.begin(), eps.end());
  ImageLoadOptions options;
  // A PostScript point is 1/72 inch, so at 72 dpi the box of 10 points becomes 10 pixels.
  options.xResolution = options.yResolution = 72;
  RasterImage image;
  // Starting the program shows whether it is present on this machine. The test then has a definite
  // expectation either way, instead of being skipped where Ghostscript is absent.
  const bool installed = RunProgram("gs", {"--version"}, std::chrono::seconds(20)).Started();
  const int result = LoadImageMemory(View(bytes), u".eps", options, image);
  if (!installed) {
    EXPECT_EQ(result, kImageConverterMissing);
    return;
  }
  ASSERT_EQ(result, kImageSuccess);
  EXPECT_EQ(image.Width(), 10);
  // The rectangle fills the whole box, so a pixel in the middle must be pure red, away from any
  // smoothing at the edges.
  EXPECT_EQ(image.PixelColour(5, 5), RGB(255, 0, 0));
}

// A page whose box is past what a picture may hold is refused at once,
// before Ghostscript draws it.
TEST(ImageLoader, APostScriptPageTooLargeForAPictureIsRefused) {
  const std::string eps =
      "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 2000000 2000000\n0 0 10 10 rectfill showpage\n";
  const Bytes bytes(eps.begin(), eps.end());
  ImageLoadOptions options;
  // 2,000,000 points at 96 dpi are 2,000,000 x 96 / 72, or about 2,666,667 pixels a side.
  options.xResolution = options.yResolution = 96;
  RasterImage image;
  // Ghostscript is not looked for here, so the same result is expected with or without it. The
  // size must therefore be refused before a missing converter is reported.
  EXPECT_EQ(LoadImageMemory(View(bytes), u".eps", options, image), kImageTooLarge);
}

TEST(ImageLoader, LoadsAtTheAskedDepth) {
  Bytes png;
  ASSERT_EQ(SaveImageMemory(Sample(24), kFormatPng, {}, png), kImageSuccess);
  ImageLoadOptions options;
  options.bitsPerPixel = 1;
  RasterImage image;
  ASSERT_EQ(LoadImageMemory(View(png), u"", options, image), kImageSuccess);
  EXPECT_EQ(image.BitsPerPixel(), 1);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(0, 0, 0));  // red is dark
  EXPECT_EQ(image.PixelColour(1, 1), RGB(255, 255, 255));
  // A raster has no depth of 3 bits. The file itself is good, so the result blames the parameter
  // and not the file.
  options.bitsPerPixel = 3;
  EXPECT_EQ(LoadImageMemory(View(png), u"", options, image), kImageInvalidParameter);
}

TEST(ImageLoader, RendersAPdfPageCroppedOrWholeAtTheAskedResolution) {
  const Bytes pdf = imaging_test::MakeOnePagePdf();
  ImageLoadOptions options;
  // Different values for the two axes catch a swap. The cropped page is one inch square, which
  // gives 72 x 144 pixels.
  options.xResolution = 72;
  options.yResolution = 144;
  ImageFileInfo info;
  // The options matter even for the header facts, since the pixel size of a PDF page follows from
  // the resolution asked for.
  ASSERT_EQ(ReadImageMemoryInfo(View(pdf), u".pdf", options, info), kImageSuccess);
  EXPECT_EQ(info.format, kFormatPdf);
  EXPECT_EQ(info.pageCount, 1);
  EXPECT_EQ(info.width, 72);
  EXPECT_EQ(info.height, 144);

  RasterImage page;
  ASSERT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImageSuccess);
  EXPECT_EQ(page.Width(), 72);
  EXPECT_EQ(page.Height(), 144);
  EXPECT_EQ(page.BitsPerPixel(), 24);
  EXPECT_EQ(page.XResolution(), 72);
  EXPECT_EQ(page.YResolution(), 144);
  EXPECT_EQ(page.PixelColour(10, 10), RGB(0, 255, 0));   // green top-left quarter
  EXPECT_EQ(page.PixelColour(60, 130), RGB(255, 0, 0));  // red below and right of it

  // The whole page is two inches wide, so its width grows from 72 to 144 pixels at the same
  // resolution.
  options.uncropped = true;
  ASSERT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImageSuccess);
  EXPECT_EQ(page.Width(), 144);
  // Column 120 lies past the 72 columns of the cropped picture, so this pixel exists only when the
  // whole page is drawn.
  EXPECT_EQ(page.PixelColour(120, 70), RGB(0, 0, 255));

  options.page = 1;
  EXPECT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImagePageNotFound);
}

TEST(ImageLoader, EncryptedPdfNeedsTheRightPassword) {
  const Bytes pdf = imaging_test::EncryptPdf(imaging_test::MakeOnePagePdf(), "open sesame");
  // Stops the test if the fixture produced no encrypted file, as the results below would then mean
  // nothing.
  ASSERT_FALSE(pdf.empty());
  ImageLoadOptions options;
  RasterImage page;
  // A missing password and a wrong one give different results, so a caller can tell a first
  // request for a password from a repeated one.
  EXPECT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImageEncrypted);
  options.password = u"wrong";
  EXPECT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImageWrongPassword);
  options.password = u"open sesame";
  // The page is one inch wide when cropped, so 36 dpi gives 36 pixels.
  options.xResolution = options.yResolution = 36;
  ASSERT_EQ(LoadImageMemory(View(pdf), u".pdf", options, page), kImageSuccess);
  EXPECT_EQ(page.Width(), 36);
  EXPECT_TRUE(page.IsEmpty() == false);
}

TEST(ImageLoader, ReportsMissingFilesAndLoadsFromFiles) {
  imaging_test::ScratchFolder folder;
  RasterImage image;
  // Both file functions must report a missing file as such, and not as a damaged or unknown one.
  EXPECT_EQ(LoadImageFile(folder.Path("absent.png"), {}, image), kImageFileNotFound);
  ImageFileInfo info;
  EXPECT_EQ(ReadImageFileInfo(folder.Path("absent.png"), {}, info), kImageFileNotFound);

  // At 8 bits the sample's red is kept exactly, so the final pixel comparison can be strict.
  ASSERT_EQ(SaveImageFile(Sample(8), folder.Path("sample.bmp"), kFormatBmp), kImageSuccess);
  ASSERT_EQ(LoadImageFile(folder.Path("sample.bmp"), {}, image, &info), kImageSuccess);
  EXPECT_EQ(info.format, kFormatBmp);
  EXPECT_EQ(image.PixelColour(0, 0), RGB(255, 0, 0));
}

// The contents are a std::string so that they can hold zero bytes. A plain literal ends at its
// first zero, so contents with zeros must be built with a count, as the metafile row does.
struct KindCase {
  const char* name;
  std::string bytes;
  const char16_t* extension;
  int result;
};

class RefusesKindsItCannotRead : public ::testing::TestWithParam<KindCase> {};

// Each row pairs contents with an extension and the exact code expected. The codes differ by kind:
// some are a bad format, some are unsupported, and contents that match nothing are an invalid
// file.
TEST_P(RefusesKindsItCannotRead, WithTheResultCallersReport) {
  const KindCase& c = GetParam();
  const Bytes bytes(c.bytes.begin(), c.bytes.end());
  RasterImage image;
  EXPECT_EQ(LoadImageMemory(View(bytes), c.extension, {}, image), c.result);
  // The raster starts empty, and a refused load must leave it so.
  EXPECT_TRUE(image.IsEmpty());
}

// The printer row splits its literal after the escape byte because a hexadecimal escape takes in
// every hex digit that follows, and the letter E is one. Joined, the two pieces would form a
// single escape too large for a char.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RefusesKindsItCannotRead,
    ::testing::Values(
        KindCase{"Spreadsheet", "PK\x03\x04rest of a zip", u".xlsx", kImageBadFormat},
        KindCase{"PrinterLanguage", "\x1B" "E\x1B&l0O", u".pcl", kImageFormatNotSupported},
        KindCase{"Metafile", std::string("\xD7\xCD\xC6\x9A", 4) + std::string(40, '\0'), u".wmf",
                 kImageBadFormat},
        KindCase{"PlainText", "just some words", u".png", kImageInvalidFile},
        KindCase{"Empty", "", u".bmp", kImageInvalidFile}),
    [](const auto& info) { return std::string(info.param.name); });

// Damaged files of every reader: cut short, or with a header that lies.
TEST(ImageLoader, DamagedFilesGiveAnErrorResultNeverACrash) {
  // Gathers every damaged file first and then sends them all through one loop, whose index appears
  // in a failure message to say which file it was.
  std::vector<Bytes> files;
  for (int format : {kFormatBmp, kFormatPng, kFormatJpeg, kFormatTiffLzw}) {
    Bytes bytes;
    ASSERT_EQ(SaveImageMemory(Sample(24), format, {}, bytes), kImageSuccess);
    // Four cuts for each format: two near the start, one halfway and one that drops only the last
    // three bytes. A file of 90 bytes would be cut at 10, 30, 45 and 87.
    for (size_t cut : {size_t{10}, size_t{30}, bytes.size() / 2, bytes.size() - 3}) files.emplace_back(bytes.begin(), bytes.begin() + cut);
    Bytes scrambled = bytes;
    // Starts at byte 14 and changes every seventh byte, so the signature at the front stays whole.
    // The loop below passes no extension, and without a signature the file would be turned away
    // before its reader saw the damage.
    for (size_t i = 14; i < scrambled.size(); i += 7) scrambled[i] ^= 0x5A;
    files.push_back(scrambled);
  }
  Bytes hugeBmp;
  ASSERT_EQ(SaveImageMemory(Sample(24), kFormatBmp, {}, hugeBmp), kImageSuccess);
  hugeBmp[18] = hugeBmp[19] = hugeBmp[20] = 0x7F;  // width of two thousand million
  files.push_back(hugeBmp);
  const Bytes tiff = imaging_test::MakeTwoPageTiff();
  files.emplace_back(tiff.begin(), tiff.begin() + 40);
  Bytes loopingTiff = tiff;
  // Relies on how the fixture lays out its file: the last four bytes are the last directory's link
  // to the next, and bytes 4 to 7 hold the offset of the first, low byte first. Copying two bytes
  // is enough while that offset is below 65,536. A reader that follows the links without a stop
  // would go round for ever.
  loopingTiff[loopingTiff.size() - 4] = loopingTiff[4];  // the last directory points back at the first
  loopingTiff[loopingTiff.size() - 3] = loopingTiff[5];
  files.push_back(loopingTiff);
  const Bytes pdf = imaging_test::MakeOnePagePdf();
  files.emplace_back(pdf.begin(), pdf.begin() + pdf.size() / 3);
  // Two indexes are given for six pixels, and the first of them, 1, is past a palette given as one
  // colour.
  files.push_back(imaging_test::MakeGif(3, 2, {RGB(0, 0, 0)}, {1, 0}));

  for (size_t i = 0; i < files.size(); ++i) {
    RasterImage image;
    ImageFileInfo info;
    const int result = LoadImageMemory(View(files[i]), u"", {}, image, &info);
    // Success is allowed, because a reader may make a picture out of what is left. In that case
    // the buffer must have its full size, so that later code can go through every row.
    if (result == kImageSuccess) {
      // Some readers fill what is missing; the raster must still be whole.
      EXPECT_EQ(image.Bits().size(), static_cast<size_t>(image.BytesPerLine()) * image.Height()) << i;
    } else {
      // Error codes are negative. Which one comes back depends on the reader and the damage, so
      // only the sign is checked.
      EXPECT_LT(result, 0) << i;
    }
  }
}

}  // namespace
}  // namespace platform
