/*
 * Compares the mask pattern EncodeQRCode chooses with the one zint's own search picks, module by
 * module over many symbols. The content is pseudo-random from a fixed seed, so a failing symbol
 * comes back on the next run. A final set of patterns shows whether the comparison met all eight.
 * The last test gives WithChosenQRCodeMask matrices that are no QR codes.
 */
#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/QRCodeMasks.h"
#include "platform/barcode/ZintSymbol.h"

#include <gtest/gtest.h>
#include <zint.h>

#include <random>
#include <set>
#include <string>

namespace {

using namespace platform;

// zint's own search over the eight patterns, for comparison.
ModuleMatrix SearchedByZint(const std::string& data, const QRCodeOptions& options)
{
    // Our correction levels run from 0 to 3 and zint's from 1 to 4, hence the added one. Version 0
    // leaves the size to zint.
    ZintSymbol symbol(BARCODE_QRCODE);
    symbol.Raw().option_1 = options.correctionLevel + 1;
    symbol.Raw().option_2 = options.version;
    symbol.Raw().eci = options.eci;
    EXPECT_EQ(symbol.Encode(data), BarcodeError::None) << data;
    return symbol.Modules();
}

// The pattern a symbol's format information names.
int MaskPattern(const ModuleMatrix& symbol)
{
    // Format bits 10 to 12, left of the top-left finder's timing column,
    // under the format mask's 101.
    const int bits = symbol.IsDark(4, 8) | symbol.IsDark(3, 8) << 1 | symbol.IsDark(2, 8) << 2;
    // 5 is binary 101, so the exclusive or removes the format mask: dark modules at columns 4 and
    // 2 alone give 5, which is pattern 0.
    return bits ^ 5;
}

// Uses the remainder of the generator's raw output, which the C++ standard fixes, so the texts are
// the same with every library.
std::string Text(std::mt19937& random, const std::string& alphabet, size_t length)
{
    std::string text;
    for (size_t i = 0; i < length; ++i)
        text.push_back(alphabet[random() % alphabet.size()]);
    return text;
}

TEST(QRCodeMasks, ChoosesThePatternZintsSearchChooses)
{
    std::mt19937 random(72);
    const std::string digits = "0123456789";
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 $%*+-./:";
    const std::string mail = "abcdefghijklmnopqrstuvwxyz0123456789.-_@";
    std::string bytes;
    for (int c = 1; c < 256; ++c)
        bytes.push_back(static_cast<char>(c));
    std::set<int> patternsSeen;
    int symbols = 0;
    // Every version and level, forced, with content of each kind; then the
    // smallest version for content of growing length.
    for (int version = 1; version <= 40; ++version)
        for (int level = 0; level < 4; ++level) {
            // The kind of content rotates with the version, and every fifth version also carries
            // an ECI, so the header varies too.
            const std::string& alphabet = version % 4 == 0 ? digits : version % 4 == 1 ? upper : version % 4 == 2 ? mail : bytes;
            const QRCodeOptions options{version, level, version % 5 == 0 ? 26 : 0};
            // At most 7 characters, which fit even version 1 at the highest correction level, so
            // no forced version is too small.
            const std::string data = Text(random, alphabet, 1 + random() % 7);
            const auto ours = EncodeQRCode(data, options);
            ASSERT_TRUE(ours) << version << " " << level;
            const ModuleMatrix theirs = SearchedByZint(data, options);
            EXPECT_EQ(ours.symbol->modules, theirs.modules) << "version " << version << " level " << level;
            patternsSeen.insert(MaskPattern(*ours.symbol));
            ++symbols;
        }
    // Lengths grow by about a quarter: 1, 2, 3, 4, 6, 8, 11 and so on. The level follows the
    // length's remainder by 4.
    for (size_t length = 1; length <= 600; length += 1 + length / 4)
        for (const std::string* alphabet : std::initializer_list<const std::string*>{&digits, &upper, &mail, &bytes}) {
            const QRCodeOptions options{0, static_cast<int>(length % 4), 0};
            const std::string data = Text(random, *alphabet, length);
            const auto ours = EncodeQRCode(data, options);
            ASSERT_TRUE(ours) << length;
            EXPECT_EQ(ours.symbol->modules, SearchedByZint(data, options).modules) << data;
            patternsSeen.insert(MaskPattern(*ours.symbol));
            ++symbols;
        }
    // Without this check, agreement could rest on a few patterns only.
    EXPECT_EQ(patternsSeen.size(), 8u) << "over " << symbols << " symbols";
}

// Each matrix breaks one condition: it is not square, it has a valid side but no format
// information, or its side of 22 is not 17 plus a multiple of 4.
TEST(QRCodeMasks, RefusesWhatIsNotAQRCode)
{
    ModuleMatrix notSquare{21, 25, std::vector<uint8_t>(21 * 25, 0)};
    EXPECT_FALSE(WithChosenQRCodeMask(notSquare));
    ModuleMatrix noFormat{21, 21, std::vector<uint8_t>(21 * 21, 0)};
    EXPECT_FALSE(WithChosenQRCodeMask(noFormat));
    ModuleMatrix wrongSize{22, 22, std::vector<uint8_t>(22 * 22, 0)};
    EXPECT_FALSE(WithChosenQRCodeMask(wrongSize));
}

}  // namespace
