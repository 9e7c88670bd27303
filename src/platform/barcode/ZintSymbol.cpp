/*
 * Wraps one zint symbol: the constructor allocates it and picks the symbology, Encode fills it,
 * and the readers then turn its fields into the program's own matrix, text or bitmap. The readers
 * take whatever the symbol holds, so Encode has to succeed first. Raster is the reader that also
 * changes the symbol, since it stores the scale and has zint render into it.
 */
#include "platform/barcode/ZintSymbol.h"

#include <zint.h>

#include <new>

namespace platform {

namespace {

BarcodeError ErrorFromZint(int code) {
    switch (code) {
        case ZINT_ERROR_TOO_LONG: return BarcodeError::TooLong;
        case ZINT_ERROR_INVALID_DATA: return BarcodeError::InvalidData;
        case ZINT_ERROR_INVALID_CHECK: return BarcodeError::InvalidCheck;
        case ZINT_ERROR_INVALID_OPTION: return BarcodeError::InvalidOption;
        default: return BarcodeError::EncoderFailed;
    }
}

}  // namespace

void ZintSymbol::Deleter::operator()(zint_symbol* s) const { ZBarcode_Delete(s); }

ZintSymbol::ZintSymbol(int symbology) : symbol_(ZBarcode_Create()) {
    if (!symbol_) throw std::bad_alloc();
    symbol_->symbology = symbology;
    symbol_->input_mode = DATA_MODE;
}

BarcodeError ZintSymbol::Encode(std::string_view data) {
    if (data.empty()) return BarcodeError::InvalidData;
    const int code = ZBarcode_Encode(symbol_.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                     static_cast<int>(data.size()));
    // zint numbers its warnings below ZINT_ERROR and its errors from there up.
    return code >= ZINT_ERROR ? ErrorFromZint(code) : BarcodeError::None;
}

std::string ZintSymbol::ErrorText() const { return symbol_->errtxt; }

ModuleMatrix ZintSymbol::Modules() const {
    ModuleMatrix matrix;
    matrix.width = symbol_->width;
    matrix.height = symbol_->rows;
    matrix.modules.resize(static_cast<std::size_t>(matrix.width) * matrix.height);
    std::uint8_t* module = matrix.modules.data();
    for (int y = 0; y < matrix.height; ++y, module += matrix.width) {
        // zint keeps eight modules a byte, the first lowest.
        const unsigned char* row = symbol_->encoded_data[y];
        int x = 0;
        // Whole bytes go first, and the tail is done bit by bit so that nothing is written past
        // the row. At a width of 21, bytes 0 and 1 give modules 0 to 15, and the low five bits of
        // byte 2 give 16 to 20.
        for (; x + 8 <= matrix.width; x += 8)
            UnpackModules(row[x >> 3], module + x);
        for (; x < matrix.width; ++x)
            module[x] = (row[x >> 3] >> (x & 7)) & 1;
    }
    return matrix;
}

std::string ZintSymbol::HumanReadableText() const {
    return reinterpret_cast<const char*>(symbol_->text);
}

std::optional<MonoBitmap> ZintSymbol::Raster(float scale) {
    symbol_->scale = scale;
    if (ZBarcode_Buffer(symbol_.get(), 0) >= ZINT_ERROR || !symbol_->bitmap) return std::nullopt;
    MonoBitmap bitmap(symbol_->bitmap_width, symbol_->bitmap_height);
    const unsigned char* rgb = symbol_->bitmap;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x, rgb += 3) {
            // Dark means a channel mean below 128: pure red sums to 255 and is set, a grey of 128
            // sums to 384 and is not.
            if (rgb[0] + rgb[1] + rgb[2] < 3 * 128) bitmap.SetDark(x, y);
        }
    }
    return bitmap;
}

}  // namespace platform
