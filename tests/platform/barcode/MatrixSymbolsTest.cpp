/*
 * Checks the two-dimensional encoders by reading their symbols back, by the sizes their options
 * give and by the errors they report. An encoder returns a ModuleMatrix, which RenderModuleMatrix
 * turns into a bitmap for ReadSymbol; MaxiCode takes its own path straight to a bitmap. The last
 * test draws a tiny matrix and compares the picture pixel by pixel, so a fault in drawing can be
 * told from one in encoding. Reading back needs the ZXing decoder, and those tests are skipped
 * without it.
 */
#include "platform/barcode/MatrixSymbols.h"

#include "SymbolReader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace platform;
using testing_barcode::ReadSymbol;

// The two bytes above 0x7F are not valid UTF-8 where they stand, so the text comes back unchanged
// only if encoder and reader both treat it as plain bytes. A hex escape takes in every hex digit
// after it, so an edit must not put one directly behind \xe9 or \x80.
const std::string kLatin1Text = "Caf\xe9 au lait, 12345 \x80uro";  // ANSI bytes, not UTF-8

struct RoundTrip {
    const char* name;
    // The option structs differ from one symbology to the next; wrapping each call in a function
    // of the data alone lets one loop run them all.
    std::function<BarcodeResult<ModuleMatrix>(const std::string&)> encode;
    const char* format;
    // Width of the light margin, counted in modules across and in rows down, as RenderModuleMatrix
    // takes it.
    int quiet;
    // Height of a row as a multiple of the module width: 1 for square modules, more for the
    // stacked rows of PDF417.
    int rowHeight;
};

TEST(MatrixSymbols, EncodedSymbolsReadBackAsTheirBytes) {
#ifndef TORVANIS_HAVE_ZXING
    GTEST_SKIP() << "no decoder to read the symbols back";
#endif
    const RoundTrip cases[] = {
        {"QR L", [](const auto& d) { return EncodeQRCode(d, {0, 0}); }, "QRCode", kQRCodeQuietZone, 1},
        {"QR H version 7", [](const auto& d) { return EncodeQRCode(d, {7, 3}); }, "QRCode", kQRCodeQuietZone, 1},
        {"Aztec", [](const auto& d) { return EncodeAztec(d, {}); }, "Aztec", 2, 1},
        {"Aztec full 8 layers", [](const auto& d) { return EncodeAztec(d, {8, 0}); }, "Aztec", 2, 1},
        {"Aztec level 4", [](const auto& d) { return EncodeAztec(d, {0, 4}); }, "Aztec", 2, 1},
        {"DataMatrix", [](const auto& d) { return EncodeDataMatrix(d, {}); }, "DataMatrix", 2, 1},
        {"DataMatrix 16x48", [](const auto& d) { return EncodeDataMatrix(d, {16, 48, false}); }, "DataMatrix", 2, 1},
        {"PDF417", [](const auto& d) { return EncodePdf417(d, {}); }, "PDF417", kPdf417QuietZone, kPdf417RowHeight},
        {"PDF417 4 columns level 5", [](const auto& d) { return EncodePdf417(d, {4, 0, 5}); }, "PDF417",
         kPdf417QuietZone, kPdf417RowHeight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = c.encode(kLatin1Text);
        ASSERT_TRUE(result) << result.detail;
        // A module is 4 pixels wide; a PDF417 row is drawn taller by its row height, because the
        // matrix holds each row only once.
        const auto bitmap = RenderModuleMatrix(*result.symbol, 4, 4 * c.rowHeight, c.quiet);
        EXPECT_EQ(ReadSymbol(bitmap, c.format), kLatin1Text);
    }
}

// MaxiCode modules are hexagons in staggered rows, which the rectangular blocks of
// RenderModuleMatrix cannot show, so the encoder draws the bitmap itself. Modes 2 and 3 need the
// carrier fields in the content: mode 2 here has a postal code of digits, mode 3 one with letters.
TEST(MatrixSymbols, MaxiCodeReadsBackInEveryMode) {
#ifndef TORVANIS_HAVE_ZXING
    GTEST_SKIP() << "no decoder to read the symbols back";
#endif
    // A structured carrier message: header, postal code, country, service class, then the rest.
    const std::string carrier = "[)>\x1e" "01\x1d" "96" "152382802\x1d" "840\x1d" "001\x1d"
                                "1Z00004951\x1dUPSN\x1d" "06X610\x1d" "159\x1d" "1/1\x1d\x1dY\x1dPITTSBURGH\x1e\x04";
    // The literals are split after \x1e and \x1d where a hex digit follows: "\x1e01" in one piece
    // would be read as a single escape.
    const std::string international = "[)>\x1e" "01\x1d" "96" "SW1A1A\x1d" "826\x1d" "999\x1dParcel 7\x1e\x04";
    const struct {
        int mode;
        std::string content;
    } cases[] = {{4, "Hello MaxiCode 4"}, {5, "Enhanced correction"}, {2, carrier}, {3, international}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto result = EncodeMaxiCodeBitmap(c.content, {c.mode}, 10);
        ASSERT_TRUE(result) << result.detail;
        EXPECT_EQ(ReadSymbol(*result.symbol, "MaxiCode"), c.content);
    }
}

// A QR side is 17 + 4 x version: 21, 57 and 177 for versions 1, 10 and 40. Aztec sizes 1 to 4 are
// the compact symbols and 5 starts the full ones, so 36 means 32 layers. DataMatrix options name
// the rows first, so {8, 18} gives width 18 and height 8. The symbols are encoded while the table
// is built, before the loop looks at any of them.
TEST(MatrixSymbols, SizesFollowTheOptions) {
    const struct {
        const char* name;
        BarcodeResult<ModuleMatrix> result;
        int width;
        int height;
    } cases[] = {
        {"QR version 1", EncodeQRCode("1", {1, 0}), 21, 21},
        {"QR version 10 for short data", EncodeQRCode("1", {10, 1}), 57, 57},
        {"QR version 40", EncodeQRCode("1", {40, 3}), 177, 177},
        {"Aztec compact 1 layer", EncodeAztec("A", {1, 0}), 15, 15},
        {"Aztec compact 4 layers", EncodeAztec("A", {4, 0}), 27, 27},
        {"Aztec full 1 layer", EncodeAztec("A", {5, 0}), 19, 19},
        {"Aztec full 32 layers", EncodeAztec("A", {36, 0}), 151, 151},
        {"DataMatrix 8x18", EncodeDataMatrix("abc", {8, 18, false}), 18, 8},
        {"DataMatrix 144x144", EncodeDataMatrix("abc", {144, 144, false}), 144, 144},
        {"DataMatrix square only", EncodeDataMatrix("abcdefghijk", {0, 0, true}), 16, 16},
        {"PDF417 5 columns 10 rows", EncodePdf417("PDF417 text", {5, 10, 2}), 17 * 5 + 69, 10},
        {"MaxiCode grid", EncodeMaxiCode("A", {4}), 30, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The symbol is read only after this check, since a failed result has none to look at.
        ASSERT_TRUE(c.result) << c.result.detail;
        EXPECT_EQ(c.result.symbol->width, c.width);
        EXPECT_EQ(c.result.symbol->height, c.height);
    }
}

// The error tells which input to change. An option outside its range, or two that exclude each
// other such as Aztec size with level, is InvalidOption; a valid size that the data outgrows is
// TooLong. Thirty bytes, for example, exceed the 17 that QR version 1 holds at its lowest
// correction level.
TEST(MatrixSymbols, InvalidContentOrOptionsGiveAnErrorResult) {
    const std::string longText(3000, 'x');
    const struct {
        const char* name;
        BarcodeResult<ModuleMatrix> result;
        BarcodeError error;
    } cases[] = {
        {"empty QR", EncodeQRCode("", {}), BarcodeError::InvalidData},
        {"QR version 41", EncodeQRCode("1", {41, 0}), BarcodeError::InvalidOption},
        {"QR level 4", EncodeQRCode("1", {0, 4}), BarcodeError::InvalidOption},
        {"QR too long for version 1", EncodeQRCode(longText.substr(0, 30), {1, 0}), BarcodeError::TooLong},
        {"QR too long for any version", EncodeQRCode(longText, {0, 3}), BarcodeError::TooLong},
        {"Aztec too long for 1 layer", EncodeAztec(longText.substr(0, 40), {1, 0}), BarcodeError::TooLong},
        {"Aztec size 37", EncodeAztec("A", {37, 0}), BarcodeError::InvalidOption},
        {"Aztec size and level", EncodeAztec("A", {5, 2}), BarcodeError::InvalidOption},
        {"DataMatrix 11x11", EncodeDataMatrix("A", {11, 11, false}), BarcodeError::InvalidOption},
        {"DataMatrix too long for 10x10", EncodeDataMatrix(longText.substr(0, 10), {10, 10, false}),
         BarcodeError::TooLong},
        {"PDF417 31 columns", EncodePdf417("A", {31, 0, -1}), BarcodeError::InvalidOption},
        {"PDF417 level 9", EncodePdf417("A", {0, 0, 9}), BarcodeError::InvalidOption},
        {"MaxiCode mode 7", EncodeMaxiCode("A", {7}), BarcodeError::InvalidOption},
        {"MaxiCode mode 2 without carrier fields", EncodeMaxiCode("plain text", {2}), BarcodeError::InvalidData},
        {"MaxiCode mode 2 with a letter in the postal code", EncodeMaxiCode("15238A802\x1d" "840\x1d" "001\x1d", {2}),
         BarcodeError::InvalidData},
        {"MaxiCode too long", EncodeMaxiCode(longText.substr(0, 200), {5}), BarcodeError::TooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.result);
        EXPECT_EQ(c.result.error, c.error) << c.result.detail;
    }
    // Mode 1 must be refused on the bitmap path as well; only the failure is checked, not its
    // code.
    EXPECT_FALSE(EncodeMaxiCodeBitmap("A", {1}, 10));
}

TEST(MatrixSymbols, AModuleSymbolIsFoundByTheEncodersNameForIt) {
    const auto byOptions = EncodeDataMatrix("Torvanis 42", {});
    ASSERT_TRUE(byOptions);
    // Letters and digits of the name count, in any case.
    for (const std::u16string_view name : {u"DataMatrix", u"data matrix", u"DATA-MATRIX"}) {
        // The symbol found by name must equal the one made with default options, module for
        // module.
        const auto byName = EncodeNamedModuleSymbol(name, "Torvanis 42", 0);
        ASSERT_TRUE(byName) << byName.detail;
        EXPECT_EQ(byName.symbol->width, byOptions.symbol->width);
        EXPECT_EQ(byName.symbol->modules, byOptions.symbol->modules);
    }
    // An empty name matches nothing, and zint's constant name is refused because its prefix counts
    // as part of the name.
    for (const std::u16string_view name : {u"", u"NoSuchSymbol", u"BARCODE_DATAMATRIX"}) {
        const auto unknown = EncodeNamedModuleSymbol(name, "A", 0);
        EXPECT_FALSE(unknown);
        EXPECT_EQ(unknown.error, BarcodeError::InvalidOption);
    }
}

// Two modules plus one of margin on either side make 4, so the bitmap is 4 x 3 = 12 pixels wide
// and 4 x 2 = 8 high. The different block width and height would reveal swapped axes.
TEST(MonoBitmap, ModulesBecomeBlocksInsideTheQuietZone) {
    ModuleMatrix matrix{2, 2, {1, 0, 0, 1}};
    const auto bitmap = RenderModuleMatrix(matrix, 3, 2, 1);
    ASSERT_EQ(bitmap.width, 12);
    ASSERT_EQ(bitmap.height, 8);
    // Twelve pixels at one bit each fill 2 bytes; the stride of 4 includes the row's padding.
    EXPECT_EQ(bitmap.stride, 4);
    std::string picture;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) picture += bitmap.IsDark(x, y) ? '#' : '.';
        picture += '\n';
    }
    EXPECT_EQ(picture,
              "............\n"
              "............\n"
              "...###......\n"
              "...###......\n"
              "......###...\n"
              "......###...\n"
              "............\n"
              "............\n");
}

}  // namespace
