/*
 * Encodes linear symbologies into bar and space widths, mostly through zint. EncodeLinear sends
 * the two single-set Code 128 variants to their own encoder, refuses content that zint would
 * accept but turn into something else, and then lets zint encode. The resulting module matrix is
 * reduced to run lengths by Widths, and the readable line is taken from zint.
 */
#include "platform/barcode/LinearSymbols.h"

#include "platform/barcode/Code128Sets.h"
#include "platform/barcode/ZintSymbol.h"

#include <zint.h>

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// Both EAN sizes share one zint symbology, so the table alone can't keep them apart; LengthFitsEan
// does that.
constexpr std::array<std::pair<LinearSymbology, int>, 15> kZintSymbologies{{
    {LinearSymbology::Code39, BARCODE_CODE39},
    {LinearSymbology::Code39FullAscii, BARCODE_EXCODE39},
    {LinearSymbology::Code93, BARCODE_CODE93},
    {LinearSymbology::Code128, BARCODE_CODE128},
    {LinearSymbology::Code128B, BARCODE_CODE128B},
    {LinearSymbology::Ean8, BARCODE_EANX},
    {LinearSymbology::Ean13, BARCODE_EANX},
    {LinearSymbology::Gs1_128, BARCODE_GS1_128},
    {LinearSymbology::UpcA, BARCODE_UPCA},
    {LinearSymbology::UpcE, BARCODE_UPCE},
    {LinearSymbology::Interleaved2of5, BARCODE_C25INTER},
    {LinearSymbology::Codabar, BARCODE_CODABAR},
    {LinearSymbology::Postnet, BARCODE_POSTNET},
    {LinearSymbology::Msi, BARCODE_MSI_PLESSEY},
    {LinearSymbology::Logmars, BARCODE_LOGMARS},
}};

int ZintId(LinearSymbology symbology) {
    for (const auto& [ours, zint] : kZintSymbologies)
        if (ours == symbology) return zint;
    // Code128A and Code128C have no table entry and would end up here as plain Code 128, so
    // EncodeLinear has to branch off for them before it asks for an id.
    return BARCODE_CODE128;
}

// zint tells EAN-8 from EAN-13 by the length alone; keep the caller's choice.
bool LengthFitsEan(LinearSymbology symbology, std::string_view data) {
    // The shorter length is the content without its check digit, the longer one includes it.
    if (symbology == LinearSymbology::Ean8) return data.size() == 7 || data.size() == 8;
    if (symbology == LinearSymbology::Ean13) return data.size() == 12 || data.size() == 13;
    return true;
}

// zint upper-cases these symbologies' data; a lower-case letter would then
// read back as another character, so it is refused instead.
bool UpperCasedByZint(LinearSymbology symbology, std::string_view data) {
    if (symbology != LinearSymbology::Code39 && symbology != LinearSymbology::Logmars) return false;
    return std::any_of(data.begin(), data.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// Measures runs of equal modules along one row. With the row 0011010 the two leading light modules
// are skipped, the widths are 2, 1, 1, and the final light module is dropped.
LinearSymbol Widths(const ModuleMatrix& modules, bool postal) {
    LinearSymbol symbol;
    const int row = modules.height - 1;  // the lowest row holds every bar
    int x = 0;
    while (x < modules.width && !modules.IsDark(x, row)) ++x;
    while (x < modules.width) {
        const bool dark = modules.IsDark(x, row);
        // A bar that also reaches the top row is a full-height one. One entry is added per bar, so
        // tall runs parallel to every second entry of widths.
        if (postal && dark) symbol.tall.push_back(modules.IsDark(x, 0));
        int run = 0;
        while (x < modules.width && modules.IsDark(x, row) == dark) ++x, ++run;
        // A light run that reaches the right edge is margin and not a space between bars, so the
        // list ends with a bar.
        if (x < modules.width || dark) symbol.widths.push_back(run);
    }
    return symbol;
}

// The position is the library's number minus one, so the order must not change. EAN-13 stands at
// numbers 2 and 6, once as the library's own barcode and once for a font.
constexpr std::array<LinearSymbology, 14> kLibraryBarcodeSymbologies{
    LinearSymbology::Code39,          LinearSymbology::Ean13,   LinearSymbology::Code128, LinearSymbology::Postnet,
    LinearSymbology::Interleaved2of5, LinearSymbology::Ean13,   LinearSymbology::Ean8,    LinearSymbology::Gs1_128,
    LinearSymbology::Codabar,         LinearSymbology::Code93,  LinearSymbology::Msi,     LinearSymbology::Logmars,
    LinearSymbology::Code39FullAscii, LinearSymbology::UpcA};

}  // namespace

std::optional<LinearSymbology> LibraryBarcodeSymbology(int number) {
    // Tested before the subtraction, since 0 would otherwise wrap to a huge index.
    if (number < 1 || number > static_cast<int>(kLibraryBarcodeSymbologies.size())) return std::nullopt;
    return kLibraryBarcodeSymbologies[static_cast<size_t>(number - 1)];
}

BarcodeResult<LinearSymbol> EncodeLinear(LinearSymbology symbology, std::string_view data) {
    using Result = BarcodeResult<LinearSymbol>;
    if (symbology == LinearSymbology::Code128A) return EncodeCode128InSet(Code128Set::A, data);
    if (symbology == LinearSymbology::Code128C) return EncodeCode128InSet(Code128Set::C, data);
    if (!LengthFitsEan(symbology, data)) return Result::Failure(BarcodeError::InvalidData, "wrong EAN length");
    if (UpperCasedByZint(symbology, data))
        return Result::Failure(BarcodeError::InvalidData, "lower-case letters are not in the symbology's set");
    ZintSymbol symbol(ZintId(symbology));
    // The mode makes zint parse the bracketed application identifiers, and it has to be set before
    // Encode.
    if (symbology == LinearSymbology::Gs1_128) symbol.Raw().input_mode = GS1_MODE;
    const BarcodeError error = symbol.Encode(data);
    if (error != BarcodeError::None) return Result::Failure(error, symbol.ErrorText());
    // Only POSTNET carries its data in bar heights, so tall stays empty for the others.
    LinearSymbol result = Widths(symbol.Modules(), symbology == LinearSymbology::Postnet);
    result.text = symbol.HumanReadableText();
    return Result::Success(std::move(result));
}

}  // namespace platform
