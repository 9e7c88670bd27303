// Barcodes drawn by the library, encoded by the platform's barcode encoders.
// 2-D symbols carry their texts whole (Latin-1, else UTF-8 under its ECI);
// linear symbols take characters of one byte and refuse any other.
#include <array>
#include <optional>
#include <string_view>

#include "platform/barcode/LinearSymbols.h"
#include "platform/barcode/MatrixSymbols.h"
#include "platform/barcode/SymbolText.h"
#include "platform/pdflib/module/Exports.h"

using namespace pdfmodule;

namespace {
// The bytes of a linear symbol's text; none when a character is not one byte.
std::optional<std::string> LinearBytes(const std::u16string& text)
{
    if (platform::NeedsUtf8Symbol(text))
        return std::nullopt;
    return platform::SymbolBytes(text, false);
}

// A turn asked for by a "/RC" (clockwise), "/RU" (upside down) or "/RA"
// (anticlockwise) ending, which is taken off the text.
int TakeTurn(std::string& text)
{
    static constexpr std::array<std::pair<std::string_view, int>, 3> kTurns{{{"/RC", 1}, {"/RU", 2}, {"/RA", 3}}};
    for (const auto& [suffix, turns] : kTurns)
        if (text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0) {
            text.erase(text.size() - suffix.size());
            return turns;
        }
    return 0;
}

// Matrix symbols' module sizes are given in 300-dpi dots.
constexpr double kPointsPerDot = 0.24;
}  // namespace

int32_t DPLDrawBarcode(int32_t instance, const char16_t* text, int32_t symbology, double left, double top,
                       double width, double height)
{
    return OnDocument(instance, 0, [&](Document& d) {
        const std::optional<platform::LinearSymbology> kind = platform::LibraryBarcodeSymbology(symbology);
        if (!kind)
            return 0;
        std::optional<std::string> bytes = LinearBytes(Text(text));
        if (!bytes)
            return 0;
        std::string data = std::move(*bytes);
        const int turns = TakeTurn(data);
        const auto encoded = platform::EncodeLinear(*kind, data);
        if (!encoded)
            return 0;
        return d.DrawBars({encoded.symbol->widths, encoded.symbol->tall}, left, top, width, height, turns);
    });
}

// The symbol fills a square of `size` points; draw options 0-3 turn it.
int32_t DPLDrawQRCode(int32_t instance, double left, double top, double size, const char16_t* text, int32_t,
                      int32_t drawOptions)
{
    return OnDocument(instance, 0,
                      [&](Document& d) {
                          return d.DrawQRCodeOfText(text != nullptr ? std::u16string_view(text) : std::u16string_view(),
                                                    left, top, size, drawOptions);
                      });
}

// Rotation codes 0, 3, 2, 1 stand for no turn and one, two, three quarter
// turns anticlockwise.
// The symbology is named as the barcode encoders name their module symbols.
int32_t DPLDrawModuleSymbol(int32_t instance, const char16_t* text, const char16_t* symbology, int32_t rotation,
                            double left, double top, double moduleSize)
{
    return OnDocument(instance, 0, [&](Document& d) {
        const platform::SymbolText data = platform::SymbolTextOf(Text(text));
        const auto encoded = platform::EncodeNamedModuleSymbol(Text(symbology), data.bytes, data.eci);
        if (!encoded || moduleSize <= 0)
            return 0;
        const platform::ModuleMatrix& m = *encoded.symbol;
        return d.DrawModules(m.modules, m.width, m.height, left, top, moduleSize, moduleSize, rotation);
    });
}

int32_t DPLDrawPDF417SymbolEx(int32_t instance, const char16_t* text, int32_t rotation, int32_t columns, int32_t rows,
                              int32_t errorLevel, double left, double top, double moduleSize, double heightWidthRatio)
{
    return OnDocument(instance, 0, [&](Document& d) {
        platform::Pdf417Options options;
        options.columns = columns > 0 ? columns : 0;
        options.rows = rows > 0 ? rows : 0;
        options.securityLevel = errorLevel >= 0 && errorLevel <= 8 ? errorLevel : -1;
        const platform::SymbolText data = platform::SymbolTextOf(Text(text));
        options.eci = data.eci;
        const auto encoded = platform::EncodePdf417(data.bytes, options);
        if (!encoded || moduleSize <= 0)
            return 0;
        const platform::ModuleMatrix& m = *encoded.symbol;
        const double width = moduleSize * kPointsPerDot;
        const double height = width * (heightWidthRatio > 0 ? heightWidthRatio : platform::kPdf417RowHeight);
        return d.DrawModules(m.modules, m.width, m.height, left, top, width, height, rotation);
    });
}

int32_t DPLDrawPDF417Symbol(int32_t instance, const char16_t* text, int32_t rotation, double left, double top)
{
    return DPLDrawPDF417SymbolEx(instance, text, rotation, 0, 0, -1, left, top, 2.0, 0.0);
}
