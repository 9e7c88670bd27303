// Barcodes drawn by the library, read back by an independent decoder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "PdfTestSupport.h"
#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/SymbolText.h"
#include "platform/text/Utf.h"

namespace {

using ::testing::HasSubstr;
using pdftest::Quote;
using pdftest::RunCommand;

// Draws through the library and judges the saved page from outside: Decoded asks a barcode reader
// for the text, and RenderedDark gives single pixels to compare with the encoder's modules.
class PdfBarcodeTest : public pdftest::PdfLibraryTest {
protected:
    void SetUp() override
    {
        PdfLibraryTest::SetUp();
        // With this origin y runs down from the top of the page, so that at 72 dpi a drawing
        // position is also the pixel position in the rendered picture.
        f().DPLSetOrigin(lib(), 1);
        f().DPLSetPageDimensions(lib(), 300, 200);
    }

    // What zbarimg reads from the page rendered at 300 dpi.
    std::string Decoded()
    {
        const auto path = Save("barcode.pdf");
        // EXPECT and not ASSERT, since a gtest ASSERT can only return from a function that returns
        // void; a failed step is reported and the decoding still goes on.
        EXPECT_EQ(RunCommand("qpdf --check " + Quote(path)).status, 0);
        const auto picture = Scratch("barcode");
        EXPECT_EQ(RunCommand("pdftoppm -r 300 -gray -singlefile " + Quote(path) + " " + Quote(picture)).status, 0);
        return RunCommand("zbarimg --quiet " + Quote(picture.string() + ".pgm")).output;
    }

    // The page saved as `name` and rendered in grey at 72 dpi, a point to a
    // pixel: whether the pixel (x, y) is dark; empty when it was not made.
    std::function<bool(int, int)> RenderedDark(const std::string& name)
    {
        const auto picture = Scratch(name);
        if (RunCommand("pdftoppm -r 72 -gray -singlefile " + Quote(Save(name + ".pdf")) + " " + Quote(picture)).status != 0)
            return {};
        std::ifstream in(picture.string() + ".pgm", std::ios::binary);
        // The returned function outlives this method and std::function may copy it, so the picture
        // is held by a shared pointer and not copied along.
        const auto image = std::make_shared<const std::string>((std::istreambuf_iterator<char>(in)),
                                                               std::istreambuf_iterator<char>());
        std::smatch header;
        // The pattern ends in exactly one whitespace character, as the PGM header does. A greedy
        // match could swallow first pixels whose bytes happen to look like whitespace. The length
        // of the match is then the offset of pixel (0, 0).
        if (!std::regex_search(*image, header, std::regex("^P5\\s+(\\d+)\\s+(\\d+)\\s+255\\s")))
            return {};
        const int width = std::stoi(header[1]);
        const auto start = static_cast<size_t>(header.length(0));
        return [image, width, start](int x, int y) {
            // Where char is signed, a light pixel such as 255 would read as -1 and count as dark
            // without the cast. Coordinates are not checked, so callers must stay within the page.
            return static_cast<unsigned char>((*image)[start + static_cast<size_t>(y) * width + x]) < 128;
        };
    }
};

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
// The decoded text starts with the name the reader gives the symbology.
struct LinearCase {
    const char* label;
    int32_t symbology;
    const char16_t* text;
    const char* decoded;
};

class PdfLinearBarcodeTest : public PdfBarcodeTest, public ::testing::WithParamInterface<LinearCase> {};

TEST_P(PdfLinearBarcodeTest, DecodesToTheTextGiven)
{
    const LinearCase& c = GetParam();
    f().DPLSetLineColor(lib(), 0, 0, 0);
    ASSERT_EQ(f().DPLDrawBarcode(lib(), c.text, c.symbology, 30, 30, 220, 60), 1);
    EXPECT_THAT(Decoded(), HasSubstr(c.decoded));
}

// A UPC-A number is an EAN-13 number with a leading zero, which is why the Upc case is expected
// under the EAN-13 name.
INSTANTIATE_TEST_SUITE_P(Symbologies, PdfLinearBarcodeTest,
                         ::testing::Values(LinearCase{"Code39", 1, u"TORVANIS", "CODE-39:TORVANIS"},
                                           LinearCase{"Upc", 2, u"0012345678905", "EAN-13:0012345678905"},
                                           LinearCase{"Code128", 3, u"Card 0042", "CODE-128:Card 0042"},
                                           LinearCase{"Interleaved2of5", 5, u"12345670", "I2/5:12345670"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(PdfBarcodeTest, TurnedBarcodeStillDecodes)
{
    ASSERT_EQ(f().DPLDrawBarcode(lib(), u"TURNED/RC", 3, 150, 10, 150, 50), 1);
    EXPECT_THAT(Decoded(), HasSubstr("CODE-128:TURNED"));
}

TEST_F(PdfBarcodeTest, QRCodeDecodesInEveryTurn)
{
    for (int turn = 0; turn < 4; ++turn) {
        f().DPLSetFillColor(lib(), 0, 0, 0);
        // The symbols are 60 wide and start 70 apart, at 20, 90, 160 and 230, so the last ends at
        // 290 on a page of 300 and each keeps a gap to its neighbour.
        ASSERT_EQ(f().DPLDrawQRCode(lib(), 20 + turn * 70, 60, 60, u"Hello QR", 0, turn), 1);
    }
    const std::string decoded = Decoded();
    size_t found = 0;
    for (size_t at = decoded.find("QR-Code:Hello QR"); at != std::string::npos;
         at = decoded.find("QR-Code:Hello QR", at + 1))
        ++found;
    EXPECT_EQ(found, 4u) << decoded;
}

// Each symbol carries the bytes its text goes as: Latin-1 characters as
// their bytes, anything beyond as UTF-8 under its ECI.
TEST_F(PdfBarcodeTest, QRCodeModulesFillTheirCellsExactlyInEveryTurn)
{
    const std::u16string texts[] = {u"mailto:card.holder.4711@example.com", u"Zo\u00eb M\u00fcller \u00a9 \u00ff",
                                    u"\u0141\u00f3d\u017a \u6771\u4eac"};
    for (const std::u16string& text : texts) {
        SCOPED_TRACE(platform::Utf16ToUtf8(text));
        // Each text gets a document of its own: the page size follows from the symbol's width, and
        // symbols of an earlier text would spoil the pixel comparison.
        ASSERT_GT(f().DPLNewDocument(lib()), 0);
        // The expected modules come from the encoder itself, with the same bytes and ECI the
        // drawing has to use; a different choice in the library would give another pattern.
        const platform::SymbolText bytes = platform::SymbolTextOf(text);
        platform::QRCodeOptions options;
        options.eci = bytes.eci;
        const auto encoded = platform::EncodeQRCode(bytes.bytes, options);
        ASSERT_TRUE(encoded);
        const platform::ModuleMatrix& m = *encoded.symbol;
        const int n = m.width;
        constexpr int kCell = 4;  // points a module, pixels at 72 dpi
        // Each turn has a square of its own with 10 points to spare. For a symbol of 25 modules
        // the side is 110 and the page 440 by 110.
        const int side = n * kCell + 10;
        f().DPLSetPageDimensions(lib(), 4 * side, side);
        f().DPLSetFillColor(lib(), 0, 0, 0);
        for (int turn = 0; turn < 4; ++turn)
            ASSERT_EQ(f().DPLDrawQRCode(lib(), turn * side, 0, n * kCell, text.c_str(), 0, turn), 1);
        const auto dark = RenderedDark("modules-" + std::to_string(bytes.eci) + "-" + std::to_string(text.size()));
        ASSERT_TRUE(dark);
        // A module (x, y) of the symbol turned clockwise within its square.
        const auto turned = [n](int turn, int x, int y) -> std::pair<int, int> {
            // For n = 25 the top left module (0, 0) goes to (24, 0), then (24, 24), then (0, 24):
            // top right, bottom right, bottom left.
            switch (turn) {
            case 1: return {n - 1 - y, x};
            case 2: return {n - 1 - x, n - 1 - y};
            case 3: return {y, n - 1 - x};
            default: return {x, y};
            }
        };
        for (int turn = 0; turn < 4; ++turn) {
            // Wrong pixels are counted and checked once a turn, so that a shifted symbol gives one
            // message and not thousands.
            int wrong = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const auto [column, row] = turned(turn, x, y);
                    // The modules lie row by row, one element each, and nonzero means dark. Of the
                    // 4 by 4 pixels of a cell only the inner 2 by 2 are compared, since pixels on
                    // an edge may be blended with the neighbouring cell.
                    const bool expected = m.modules[static_cast<size_t>(y) * n + x] != 0;
                    // The middle pixels of the module's cell.
                    for (int dy = 1; dy < kCell - 1; ++dy)
                        for (int dx = 1; dx < kCell - 1; ++dx)
                            wrong += dark(turn * side + column * kCell + dx, row * kCell + dy) != expected;
                }
            EXPECT_EQ(wrong, 0) << "turn " << turn;
        }
    }
}

// The same address on every card: its modules are written once more as a
// form, which every later use places; each symbol still reads back.
TEST_F(PdfBarcodeTest, AQRCodeDrawnAgainIsWrittenOnceAndPlaced)
{
    constexpr int kSymbols = 4;
    f().DPLSetFillColor(lib(), 0, 0, 0);
    // The index sets both the place and the turn, so one form has to serve uses that are rotated
    // differently.
    for (int i = 0; i < kSymbols; ++i)
        ASSERT_EQ(f().DPLDrawQRCode(lib(), 20 + i * 70, 60, 60, u"mailto:info@example.com", 0, i),
                  1);
    const std::string decoded = Decoded();
    size_t found = 0;
    for (size_t at = decoded.find("QR-Code:mailto:info@example.com"); at != std::string::npos;
         at = decoded.find("QR-Code:mailto:info@example.com", at + 1))
        ++found;
    EXPECT_EQ(found, static_cast<size_t>(kSymbols)) << decoded;

    const auto plain = Scratch("plain.pdf");
    // The drawing is saved a second time, after Decoded has saved it as barcode.pdf. The qdf form
    // leaves streams uncompressed, so that their operators can be searched as text.
    ASSERT_EQ(RunCommand("qpdf --qdf --object-streams=disable " + Quote(Save("again.pdf")) + " " + Quote(plain)).status, 0);
    std::ifstream in(plain, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto count = [&](const std::regex& pattern) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), pattern), std::sregex_iterator());
    };
    // The first use inline and the form: two masks, however many uses.
    EXPECT_EQ(count(std::regex("\\bBI /IM true\\b")), 2);
    // The first use is drawn inline, so only the three after it place the form.
    EXPECT_EQ(count(std::regex("/QR1 Do")), kSymbols - 1);
    EXPECT_EQ(count(std::regex("/Subtype /Form")), 1);
}

// A symbol much wider than a word, and not of a width of whole bytes: each
// module, rendered on a grid, is dark exactly where the symbol's is.
TEST_F(PdfBarcodeTest, EveryModuleOfAWideSymbolIsPaintedInItsCell)
{
    const std::string text = "A symbol of rows much wider than sixty-four modules, 0123456789";
    const auto symbol = platform::EncodeNamedModuleSymbol(u"PDF417", text, 0);
    ASSERT_TRUE(symbol);
    const platform::ModuleMatrix& m = *symbol.symbol;
    // These two keep the test to its purpose: should the encoder choose another shape for the
    // text, it stops here and does not pass on a symbol that fits in two 64-bit words or ends on a
    // whole byte.
    ASSERT_GT(m.width, 128);
    ASSERT_NE(m.width % 8, 0);
    constexpr int kCell = 4;  // points a module, pixels at 72 dpi
    // Leaves a margin of 10 points on every side; the same 10 is added to each pixel position
    // below.
    f().DPLSetPageDimensions(lib(), m.width * kCell + 20, m.height * kCell + 20);
    f().DPLSetFillColor(lib(), 0, 0, 0);
    ASSERT_EQ(f().DPLDrawModuleSymbol(lib(), platform::Utf8ToUtf16(text).c_str(), u"PDF417", 0, 10, 10, kCell), 1);
    const auto dark = RenderedDark("wide");
    ASSERT_TRUE(dark);
    int wrong = 0;
    for (int row = 0; row < m.height; ++row)
        for (int column = 0; column < m.width; ++column) {
            const bool expected = m.modules[static_cast<size_t>(row) * m.width + column] != 0;
            // The middle pixels of the module's cell.
            for (int dy = 1; dy < kCell - 1; ++dy)
                for (int dx = 1; dx < kCell - 1; ++dx)
                    wrong += dark(10 + column * kCell + dx, 10 + row * kCell + dy) != expected;
        }
    EXPECT_EQ(wrong, 0);
}

// Checks only that each call reports 1 and that the file is well formed; the symbols are not read
// back.
TEST_F(PdfBarcodeTest, MatrixSymbolsAreDrawn)
{
    EXPECT_EQ(f().DPLDrawModuleSymbol(lib(), u"Data Matrix", u"DataMatrix", 3, 20, 20, 3), 1);
    EXPECT_EQ(f().DPLDrawPDF417Symbol(lib(), u"PDF417 text", 0, 20, 100), 1);
    EXPECT_EQ(f().DPLDrawPDF417SymbolEx(lib(), u"PDF417 text", 1, 3, 0, 2, 150, 20, 2.0, 4.0), 1);
    EXPECT_EQ(RunCommand("qpdf --check " + Quote(Save("matrix.pdf"))).status, 0);
}

// Refusal is reported as 0, for content the symbology cannot hold, for an unknown symbology and
// for a size of zero alike.
TEST_F(PdfBarcodeTest, ContentTheSymbologyRefusesDrawsNothing)
{
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"ABC", 2, 10, 10, 100, 40), 0);   // letters in a UPC
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"123", 9, 10, 10, 100, 40), 0);   // no such symbology
    EXPECT_EQ(f().DPLDrawBarcode(lib(), u"123", 1, 10, 10, 0, 40), 0);     // no room
    // Here the zero is the width of the whole symbol; in the next call it is the size of one
    // module.
    EXPECT_EQ(f().DPLDrawQRCode(lib(), 10, 10, 0, u"text", 0, 0), 0);
    EXPECT_EQ(f().DPLDrawModuleSymbol(lib(), u"text", u"DataMatrix", 0, 10, 10, 0), 0);
    EXPECT_EQ(f().DPLDrawModuleSymbol(lib(), u"text", u"no such symbol", 0, 10, 10, 3), 0);
}

}  // namespace
