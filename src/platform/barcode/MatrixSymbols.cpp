/*
 * Encodes two-dimensional symbols with zint and returns them as module matrices, or for MaxiCode
 * also as a bitmap. The public functions check their options, translate them into zint's numbered
 * option fields on a new ZintSymbol, and pass it to Finish, which encodes and fetches the modules;
 * the bitmap variant encodes by itself. The option fields mean something different for each
 * symbology and must be set before encoding. QR Code has an extra step that picks the mask outside
 * zint, and MaxiCode may have its content split into two messages first.
 */
#include "platform/barcode/MatrixSymbols.h"

#include "platform/barcode/QRCodeMasks.h"
#include "platform/barcode/ZintSymbol.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace platform {

namespace {

struct DataMatrixSize {
    int rows;
    int columns;
};

// ECC 200 sizes in the order of zint's size option (1-30).
constexpr std::array<DataMatrixSize, 30> kDataMatrixSizes{{
    {10, 10},   {12, 12},   {14, 14},   {16, 16},   {18, 18},   {20, 20},   {22, 22},   {24, 24},
    {26, 26},   {32, 32},   {36, 36},   {40, 40},   {44, 44},   {48, 48},   {52, 52},   {64, 64},
    {72, 72},   {80, 80},   {88, 88},   {96, 96},   {104, 104}, {120, 120}, {132, 132}, {144, 144},
    {8, 18},    {8, 32},    {12, 26},   {12, 36},   {16, 36},   {16, 48},
}};

constexpr char kGroupSeparator = '\x1d';
// The literal is split because a hex escape takes in every hex digit that follows: "\x1e01" would
// be read as one character.
constexpr std::string_view kCarrierHeader = "[)>\x1e" "01\x1d";

// Expects a symbol whose options are already set; data has to stay valid until this returns.
BarcodeResult<ModuleMatrix> Finish(ZintSymbol& symbol, std::string_view data) {
    const BarcodeError error = symbol.Encode(data);
    if (error != BarcodeError::None) return BarcodeResult<ModuleMatrix>::Failure(error, symbol.ErrorText());
    return BarcodeResult<ModuleMatrix>::Success(symbol.Modules());
}

BarcodeResult<ModuleMatrix> Invalid(BarcodeError error, const char* text) {
    return BarcodeResult<ModuleMatrix>::Failure(error, text);
}

// Splits a structured carrier message into zint's primary message (postal code,
// 3-digit country, 3-digit service class) and the secondary message, which keeps
// the "[)>RS01GSyy" header when there is one.
struct CarrierMessage {
    std::string primary;
    std::string secondary;
};

// Takes three fields, each ended by a group separator, and leaves the rest as the secondary
// message. Fields "12345", "840" and "1" followed by "REST" give the primary message "12345840001"
// and the secondary message "REST". Returns nothing if a field is missing or malformed.
std::optional<CarrierMessage> SplitCarrierMessage(std::string_view data) {
    std::string header;
    if (data.substr(0, kCarrierHeader.size()) == kCarrierHeader) {
        // The header is followed by two more characters, the year, which are kept with it without
        // being checked.
        if (data.size() < kCarrierHeader.size() + 2) return std::nullopt;
        header = std::string(data.substr(0, kCarrierHeader.size() + 2));
        data.remove_prefix(header.size());
    }
    std::array<std::string_view, 3> fields;
    for (auto& field : fields) {
        const auto end = data.find(kGroupSeparator);
        field = data.substr(0, end);
        // When no separator is left the remainder becomes empty, so missing fields come out empty
        // and fail the test below.
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
    }
    const auto isDigits = [](std::string_view s) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // The postal code only has to be present; its characters are not examined here. The limit of 3
    // also protects the padding below, where 3 - size is unsigned and would wrap for a longer
    // field.
    if (fields[0].empty() || !isDigits(fields[1]) || !isDigits(fields[2]) || fields[1].size() > 3 ||
        fields[2].size() > 3)
        return std::nullopt;
    CarrierMessage message;
    const auto padded = [](std::string_view s) { return std::string(3 - s.size(), '0') + std::string(s); };
    message.primary = std::string(fields[0]) + padded(fields[1]) + padded(fields[2]);
    message.secondary = header + std::string(data);
    return message;
}

// Sets the mode and, for modes 2 and 3, splits the content. In that case data is redirected to the
// text in secondary, so the caller owns that string and must keep it alive and unchanged until the
// symbol is encoded.
BarcodeError PrepareMaxiCode(ZintSymbol& symbol, std::string_view& data, std::string& secondary,
                             const MaxiCodeOptions& options) {
    if (options.mode < 2 || options.mode > 6) return BarcodeError::InvalidOption;
    symbol.Raw().option_1 = options.mode;
    symbol.Raw().eci = options.eci;
    // Modes 4 to 6 have no primary message, so the content goes to zint unsplit.
    if (options.mode > 3) return BarcodeError::None;
    auto message = SplitCarrierMessage(data);
    // The comparison is >= because the fixed buffer must also hold the terminating zero that
    // strcpy writes.
    if (!message || message->primary.size() >= sizeof(symbol.Raw().primary)) return BarcodeError::InvalidData;
    std::strcpy(symbol.Raw().primary, message->primary.c_str());
    secondary = std::move(message->secondary);
    // zint wants a secondary message; a carrier message may carry nothing more.
    if (secondary.empty()) secondary = " ";
    data = secondary;
    return BarcodeError::None;
}

}  // namespace

BarcodeResult<ModuleMatrix> EncodeQRCode(std::string_view data, const QRCodeOptions& options) {
    if (options.version < 0 || options.version > 40 || options.correctionLevel < 0 ||
        options.correctionLevel > 3)
        return Invalid(BarcodeError::InvalidOption, "QR Code version or level out of range");
    // Each call works on a new symbol, so a second attempt starts without anything left from the
    // first.
    const auto encode = [&](int fixedMask) {
        ZintSymbol symbol(BARCODE_QRCODE);
        // Levels 0 to 3 are passed as zint's 1 to 4. A version of 0 leaves the size to zint.
        symbol.Raw().option_1 = options.correctionLevel + 1;
        symbol.Raw().option_2 = options.version;
        symbol.Raw().option_3 = fixedMask;
        symbol.Raw().eci = options.eci;
        return Finish(symbol, data);
    };
    // Encoded with the first mask pattern, then given the pattern the
    // penalty rules choose: the same symbol as zint's own search, at a
    // fraction of its cost.
    constexpr int kFirstMaskPattern = 1 << 8;
    // zint takes the mask number plus one in the second byte of option_3, so 256 asks for mask 0,
    // while 0 leaves the choice to zint.
    auto first = encode(kFirstMaskPattern);
    if (!first)
        return first;
    if (auto chosen = WithChosenQRCodeMask(*first.symbol))
        return BarcodeResult<ModuleMatrix>::Success(std::move(*chosen));
    // Reached when no mask could be chosen for the finished symbol; zint then encodes again and
    // searches for the mask itself.
    return encode(0);
}

// Maps a wanted share of check words to the lowest level that covers it, with level 4 for
// everything above 36. For example 23 gives level 2 and 24 gives level 3; zero or less gives 0,
// which means no level was asked for.
int AztecLevelForCheckPercent(int percent) {
    if (percent <= 0) return 0;
    return percent <= 10 ? 1 : percent <= 23 ? 2 : percent <= 36 ? 3 : 4;
}

BarcodeResult<ModuleMatrix> EncodeAztec(std::string_view data, const AztecOptions& options) {
    if (options.size < 0 || options.size > 36 || options.correctionLevel < 0 || options.correctionLevel > 4)
        return Invalid(BarcodeError::InvalidOption, "Aztec size or level out of range");
    // zint takes either a size or a level, never both.
    if (options.size != 0 && options.correctionLevel != 0)
        return Invalid(BarcodeError::InvalidOption, "Aztec takes a size or a level, not both");
    ZintSymbol symbol(BARCODE_AZTEC);
    // Level 0 stands for no choice here, which zint expects as -1. With size 0 as well, zint picks
    // both.
    symbol.Raw().option_1 = options.correctionLevel == 0 ? -1 : options.correctionLevel;
    symbol.Raw().option_2 = options.size;
    symbol.Raw().eci = options.eci;
    return Finish(symbol, data);
}

BarcodeResult<ModuleMatrix> EncodeDataMatrix(std::string_view data, const DataMatrixOptions& options) {
    ZintSymbol symbol(BARCODE_DATAMATRIX);
    // An explicit size takes precedence over squareOnly. Giving only one of the two dimensions
    // also leads here and is refused, as no entry has a zero.
    if (options.rows != 0 || options.columns != 0) {
        const auto it = std::find_if(kDataMatrixSizes.begin(), kDataMatrixSizes.end(), [&](const auto& s) {
            // Rows and columns are not interchangeable: 8 by 18 is found at index 24 and becomes
            // option 25, but 18 by 8 is refused.
            return s.rows == options.rows && s.columns == options.columns;
        });
        if (it == kDataMatrixSizes.end()) return Invalid(BarcodeError::InvalidOption, "no such Data Matrix size");
        symbol.Raw().option_2 = static_cast<int>(it - kDataMatrixSizes.begin()) + 1;
    } else if (options.squareOnly) {
        symbol.Raw().option_3 = DM_SQUARE;
    }
    symbol.Raw().eci = options.eci;
    return Finish(symbol, data);
}

namespace {

// Letters and digits only, upper case.
std::string SymbologyNameKey(std::u16string_view name) {
    // Makes names comparable whatever their case, spaces or punctuation: "Data Matrix" and
    // "data-matrix" both become "DATAMATRIX". Characters outside ASCII are dropped like
    // punctuation.
    std::string key;
    for (const char16_t c : name) {
        if (c >= u'a' && c <= u'z')
            key += static_cast<char>(c - u'a' + 'A');
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            key += static_cast<char>(c);
    }
    return key;
}

// zint's symbology whose "BARCODE_" name has the key; 0 for none.
int ZintSymbologyNamed(std::u16string_view name) {
    const std::string wanted = SymbologyNameKey(name);
    // A name without a single ASCII letter or digit has nothing to compare, so it is turned away
    // before the search.
    if (wanted.empty()) return 0;
    constexpr std::string_view kPrefix = "BARCODE_";
    for (int id = 1; id < BARCODE_LAST; ++id) {
        char zintName[32] = {};
        // zint's numbers have gaps, and a nonzero return marks a number without a symbology.
        if (ZBarcode_BarcodeName(id, zintName) != 0) continue;
        std::string_view found(zintName);
        if (!found.starts_with(kPrefix)) continue;
        found.remove_prefix(kPrefix.size());
        // Widened only so that the same key function serves both sides; it also removes the
        // underscores in zint's names.
        const std::u16string wide(found.begin(), found.end());
        if (SymbologyNameKey(wide) == wanted) return id;
    }
    return 0;
}

}  // namespace

// The search runs over all of zint's named symbologies, so a linear one is accepted as well. Apart
// from the ECI number no option is set, which leaves size and correction level to zint.
BarcodeResult<ModuleMatrix> EncodeNamedModuleSymbol(std::u16string_view name, std::string_view data, int eci) {
    const int symbology = ZintSymbologyNamed(name);
    if (symbology == 0) return Invalid(BarcodeError::InvalidOption, "no such module symbol");
    ZintSymbol symbol(symbology);
    symbol.Raw().eci = eci;
    return Finish(symbol, data);
}

BarcodeResult<ModuleMatrix> EncodePdf417(std::string_view data, const Pdf417Options& options) {
    // Zero columns or rows and level -1 leave the choice to zint, which is why they pass although
    // they lie outside the symbol's real ranges. Row counts of 1 and 2 are refused.
    if (options.columns < 0 || options.columns > 30 || (options.rows != 0 && (options.rows < 3 || options.rows > 90)) ||
        options.securityLevel < -1 || options.securityLevel > 8)
        return Invalid(BarcodeError::InvalidOption, "PDF417 columns, rows or level out of range");
    ZintSymbol symbol(BARCODE_PDF417);
    symbol.Raw().option_1 = options.securityLevel;
    symbol.Raw().option_2 = options.columns;
    symbol.Raw().option_3 = options.rows;
    symbol.Raw().eci = options.eci;
    return Finish(symbol, data);
}

BarcodeResult<ModuleMatrix> EncodeMaxiCode(std::string_view data, const MaxiCodeOptions& options) {
    ZintSymbol symbol(BARCODE_MAXICODE);
    // Declared outside the preparation because data may point into it until Finish returns.
    std::string secondary;
    if (const auto error = PrepareMaxiCode(symbol, data, secondary, options); error != BarcodeError::None)
        return Invalid(error, "MaxiCode mode or carrier message not valid");
    return Finish(symbol, data);
}

// Prepares the symbol as EncodeMaxiCode does, but has zint draw it, since the hexagons of MaxiCode
// sit in offset rows that a plain square grid doesn't reproduce.
BarcodeResult<MonoBitmap> EncodeMaxiCodeBitmap(std::string_view data, const MaxiCodeOptions& options,
                                               int moduleSize) {
    using Result = BarcodeResult<MonoBitmap>;
    ZintSymbol symbol(BARCODE_MAXICODE);
    std::string secondary;
    if (const auto error = PrepareMaxiCode(symbol, data, secondary, options); error != BarcodeError::None)
        return Result::Failure(error, "MaxiCode mode or carrier message not valid");
    if (const auto error = symbol.Encode(data); error != BarcodeError::None)
        return Result::Failure(error, symbol.ErrorText());
    // zint draws MaxiCode at 10 pixels per hexagon width for scale 1.
    auto bitmap = symbol.Raster(std::max(moduleSize, 1) / 10.0f);
    // Drawing is a separate step that can fail after the encoding has succeeded.
    if (!bitmap) return Result::Failure(BarcodeError::EncoderFailed, symbol.ErrorText());
    return Result::Success(std::move(*bitmap));
}

}  // namespace platform
