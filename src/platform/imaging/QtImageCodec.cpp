/*
 * Moves images between encoded bytes and rasters by way of QImage. Decoding picks a page with
 * QImageReader, then keeps the indexes through CopyIndexed when the palette fits the asked depth,
 * or goes through 32-bit colour in CopyDirect. Encoding builds a QImage of a matching kind in
 * ToQImage and gives it to QImageWriter. The copy functions fill a local raster and move it to the
 * output last, so a failure leaves the output alone.
 */
#include "platform/imaging/QtImageCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <cstring>

#include "platform/imaging/ColourResolution.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterDib.h"

namespace platform {

namespace {

bool IsIndexed(const QImage& image) {
  return image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ||
         image.format() == QImage::Format_Indexed8;
}

int CopyIndexed(const QImage& source, int bits, RasterImage& out) {
  RasterImage image;
  if (const int result = image.Create(source.width(), source.height(), bits); result != kImageSuccess) return result;
  const QList<QRgb> table = source.colorTable();
  std::vector<RGBQUAD> palette(image.PaletteSize());
  for (int i = 0; i < static_cast<int>(table.size()) && i < image.PaletteSize(); ++i) {
    palette[i] = MakeQuad(RGB(qRed(table[i]), qGreen(table[i]), qBlue(table[i])));
    // The first entry less than half opaque gives the transparent colour; later ones are ignored.
    if (qAlpha(table[i]) < 128 && !image.TransparentColour()) image.SetTransparentColour(QuadColour(palette[i]));
  }
  image.PutColors(0, palette);
  // pixelIndex hides the bit order of the two 1-bit formats, so one loop serves all the indexed
  // ones.
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      image.SetPixelValue(x, y, static_cast<std::uint32_t>(source.pixelIndex(x, y)));
  out = std::move(image);
  return kImageSuccess;
}

int CopyDirect(const QImage& source, int bits, RasterImage& out) {
  // One common format lets the loops below read each pixel as a QRgb, whatever the reader
  // delivered.
  const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
  if (argb.isNull()) return kImageOutOfMemory;
  RasterImage image;
  // Palette depths are first held at 32 bits, and ChangeBitsPerPixel reduces them at the end.
  const int held = bits > 8 ? bits : 32;
  if (const int result = image.Create(argb.width(), argb.height(), held); result != kImageSuccess) return result;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    if (held == 32) {
      std::memcpy(image.Row(y), line, static_cast<size_t>(argb.width()) * 4);  // B, G, R, A in memory
      continue;
    }
    std::uint8_t* row = image.Row(y);
    for (int x = 0; x < argb.width(); ++x) {
      const QRgb c = line[x];
      if (held == 24) {
        row[3 * x] = static_cast<std::uint8_t>(qBlue(c));
        row[3 * x + 1] = static_cast<std::uint8_t>(qGreen(c));
        row[3 * x + 2] = static_cast<std::uint8_t>(qRed(c));
      } else {
        // Five bits a channel with red on top: 255, 128, 0 gives 31, 16, 0, packed as 0x7E00.
        image.SetPixelValue(x, y, static_cast<std::uint32_t>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | (qBlue(c) >> 3)));
      }
    }
  }
  if (bits <= 8)
    if (const int result = ChangeBitsPerPixel(image, bits); result != kImageSuccess) return result;
  out = std::move(image);
  return kImageSuccess;
}

QImage ToQImage(const RasterImage& image) {
  const int bits = image.BitsPerPixel();
  QImage result;
  if (bits <= 8) {
    // Qt has no 4-bit format, so 4-bit rasters are widened to one byte a pixel.
    result = QImage(image.Width(), image.Height(), bits == 1 ? QImage::Format_Mono : QImage::Format_Indexed8);
    if (result.isNull()) return result;
    QList<QRgb> table;
    for (const RGBQUAD& q : image.Palette()) table.push_back(qRgb(q.rgbRed, q.rgbGreen, q.rgbBlue));
    result.setColorTable(table);
    for (int y = 0; y < image.Height(); ++y) {
      if (bits == 1) {
        // Copied row by row because the two line lengths may differ. Only bytes that hold pixels
        // are taken: a width of 10 needs 2.
        std::memcpy(result.scanLine(y), image.Row(y), static_cast<size_t>((image.Width() + 7) / 8));
        continue;
      }
      uchar* line = result.scanLine(y);
      for (int x = 0; x < image.Width(); ++x) line[x] = static_cast<uchar>(image.PixelValue(x, y));
    }
  } else {
    bool alpha = false;
    // An alpha format is chosen only when some pixel is not fully opaque; the search stops at the
    // first such pixel.
    if (bits == 32)
      for (int y = 0; y < image.Height() && !alpha; ++y)
        for (int x = 0; x < image.Width() && !alpha; ++x) alpha = (image.PixelValue(x, y) >> 24) != 0xFF;
    result = QImage(image.Width(), image.Height(), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (result.isNull()) return result;
    for (int y = 0; y < image.Height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
      for (int x = 0; x < image.Width(); ++x) {
        const COLORREF c = image.PixelColour(x, y);
        const int a = alpha ? static_cast<int>(image.PixelValue(x, y) >> 24) : 255;
        line[x] = qRgba(GetRValue(c), GetGValue(c), GetBValue(c), a);
      }
    }
  }
  auto dotsPerMetre = [](int dpi) { return static_cast<int>(PelsPerMeterFromDotsPerInch(dpi)); };
  // An unset resolution leaves Qt's default in place. 300 dots per inch becomes 11811 per metre.
  if (image.XResolution() > 0) result.setDotsPerMeterX(dotsPerMetre(image.XResolution()));
  if (image.YResolution() > 0) result.setDotsPerMeterY(dotsPerMetre(image.YResolution()));
  return result;
}

}  // namespace

int DecodeWithQt(std::span<const std::uint8_t> bytes, int page, int bits, const char* formatHint,
                 RasterImage& out) {
  if (!IsSupportedBitsPerPixel(bits)) return kImageInvalidParameter;
  // This wraps the caller's bytes without copying, so they must outlive the reader.
  QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, formatHint ? QByteArray(formatHint) : QByteArray());
  reader.setAutoTransform(false);  // callers apply orientation tags themselves
  if (!reader.canRead()) return kImageBadFormat;
  // imageCount gives 0 when a format cannot tell its count, and such a file still has its first
  // image.
  const int pages = std::max(reader.imageCount(), 1);
  if (page < 0 || page >= pages) return kImagePageNotFound;
  // A new reader already stands at the first image, so page 0 needs no jump, which some formats do
  // not support.
  if (page > 0 && !reader.jumpToImage(page)) return kImagePageNotFound;
  QImage image;
  if (!reader.read(&image) || image.isNull()) return kImageBadFormat;
  // The table must fit as well: an image of 200 colours asked for at 4 bits exceeds 16 and takes
  // the direct way, where its colours are reduced.
  if (IsIndexed(image) && bits <= 8 && image.colorCount() <= (1 << bits)) return CopyIndexed(image, bits, out);
  return CopyDirect(image, bits, out);
}

int EncodeWithQt(const RasterImage& image, const QtEncoding& encoding, std::vector<std::uint8_t>& out) {
  if (image.IsEmpty()) return kImageInvalidParameter;
  const QImage qimage = ToQImage(image);
  // A null QImage here means its pixels could not be allocated.
  if (qimage.isNull()) return kImageOutOfMemory;
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, encoding.format);
  // A negative setting is not passed on, so the writer keeps its default.
  if (encoding.compression >= 0) writer.setCompression(encoding.compression);
  if (encoding.quality >= 0) writer.setQuality(encoding.quality);
  if (!writer.write(qimage)) return writer.error() == QImageWriter::UnsupportedFormatError ? kImageFormatNotSupported
                                                                                           : kImageFileWriteError;
  out.assign(data.begin(), data.end());
  return kImageSuccess;
}

}  // namespace platform
