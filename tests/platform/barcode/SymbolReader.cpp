/*
 * Converts one-bit bitmaps to 8-bit grey images for ZXing to decode, and draws bar and space
 * widths as a bitmap that the same readers can take. A test can so draw a symbol, read it back and
 * compare the result. Without TORVANIS_HAVE_ZXING both readers still compile, but return nullopt
 * and an empty list, the same results as for a picture with no readable symbol.
 */
#include "SymbolReader.h"

#ifdef TORVANIS_HAVE_ZXING
// Must come before the ZXing header, where it makes text() return a UTF-8 std::string that
// ReadSymbol can hand on unchanged.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include <vector>

namespace testing_barcode {

namespace {
// Rows are packed without padding: at width 10, pixel (3, 2) lands at index 23. The attribute is
// needed because nothing calls this in a build without ZXing.
[[maybe_unused]] std::vector<std::uint8_t> SymbolReaderGrey(const platform::MonoBitmap& bitmap) {
    std::vector<std::uint8_t> grey(static_cast<std::size_t>(bitmap.width) * bitmap.height);
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            grey[static_cast<std::size_t>(y) * bitmap.width + x] = bitmap.IsDark(x, y) ? 0 : 255;
    return grey;
}
}  // namespace

std::optional<std::string> ReadSymbol(const platform::MonoBitmap& bitmap, const char* format) {
#ifdef TORVANIS_HAVE_ZXING
    const std::vector<std::uint8_t> grey = SymbolReaderGrey(bitmap);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    hints.setIsPure(std::string(format) == "MaxiCode");
    // The image view only points into grey, so the vector must outlive this call.
    const auto result = ZXing::ReadBarcode({grey.data(), bitmap.width, bitmap.height, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid()) return std::nullopt;
    if (std::string(format) == "MaxiCode") return result.text();
    const auto& bytes = result.bytes();
    return std::string(bytes.begin(), bytes.end());
#else
    (void)bitmap;
    (void)format;
    return std::nullopt;
#endif
}

std::vector<std::string> ReadSymbols(const platform::MonoBitmap& bitmap, const char* format) {
    std::vector<std::string> read;
#ifdef TORVANIS_HAVE_ZXING
    const std::vector<std::uint8_t> grey = SymbolReaderGrey(bitmap);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    for (const ZXing::Result& result :
         ZXing::ReadBarcodes({grey.data(), bitmap.width, bitmap.height, ZXing::ImageFormat::Lum}, hints))
        if (result.isValid())
            read.emplace_back(result.bytes().begin(), result.bytes().end());
#else
    (void)bitmap;
    (void)format;
#endif
    return read;
}

platform::MonoBitmap DrawLinear(const platform::LinearSymbol& symbol) {
    constexpr int kScale = 3;
    constexpr int kQuiet = 12;
    constexpr int kHeight = 60;
    int modules = 0;
    for (const int w : symbol.widths) modules += w;
    // Widths {2, 1, 3} make 6 modules, so the bitmap is (6 + 24) * 3 = 90 pixels wide and the
    // first bar starts at pixel 36.
    platform::MonoBitmap bitmap((modules + 2 * kQuiet) * kScale, kHeight);
    int x = kQuiet * kScale;
    for (std::size_t i = 0; i < symbol.widths.size(); ++i) {
        const int w = symbol.widths[i] * kScale;
        // Even entries are bars and odd ones spaces; a space only moves x on.
        if (i % 2 == 0)
            for (int px = x; px < x + w; ++px)
                for (int y = 10; y < kHeight - 10; ++y) bitmap.SetDark(px, y);
        x += w;
    }
    return bitmap;
}

}  // namespace testing_barcode
