#include "fonts/WaspBarcodes.h"

#include <algorithm>

#include <numeric>

#include "core/MilliDotsToDots.h"
#include "platform/barcode/BarcodeFontText.h"
#include "platform/barcode/LinearSymbols.h"
#include "platform/barcode/SymbolText.h"

namespace {

bool WaspAllDigits(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool StartsWith(std::u16string_view text, std::u16string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

// The EAN, UPC and GS1-128 symbols of the UPC faces, told apart by the data:
// application identifiers in brackets are GS1-128, 7 or 8 digits EAN-8, 11
// UPC-A, anything else EAN-13 (which refuses what it cannot carry). The UPC
// face alone takes 11 or 12 digits as UPC-A.
void WaspUpcEanSymbol(std::u16string_view kind, std::u16string_view piece, WaspBarcode& barcode)
{
    barcode.fontOnly = true;
    if (!StartsWith(kind, u"UPC EAN") && WaspAllDigits(piece) && (piece.size() == 11 || piece.size() == 12)) {
        barcode.symbology = 14;
        barcode.title = u"UPC-A";
        return;
    }
    if (StartsWith(piece, u"(") || StartsWith(piece, u"[")) {
        barcode.symbology = 8;
        barcode.title = u"EAN-128";
        for (char16_t& c : barcode.data)
            c = c == u'(' ? u'[' : c == u')' ? u']' : c;
    } else if (WaspAllDigits(piece) && (piece.size() == 7 || piece.size() == 8)) {
        barcode.symbology = 7;
        barcode.title = u"EAN-8";
    } else if (WaspAllDigits(piece) && piece.size() == 11) {
        barcode.symbology = 14;
        barcode.title = u"UPC-A";
    } else {
        barcode.symbology = 6;
        barcode.title = u"EAN-13";
    }
}

// Codabar's data carries its start and stop characters; A and B when the
// piece has none.
CString WaspCodabarData(std::u16string_view piece)
{
    const auto isGuard = [](char16_t c) { return (c >= u'A' && c <= u'D') || (c >= u'a' && c <= u'd'); };
    if (!piece.empty() && isGuard(piece.front()) && isGuard(piece.back()) && piece.size() > 1)
        return CString(piece);
    return u"A" + CString(piece) + u"B";
}

bool WaspFramedCode39(std::u16string_view piece)
{
    return piece.size() >= 2 && piece.front() == u'*' && piece.back() == u'*';
}

// The data a framed Code 39 font text carries: the frame taken off and, in
// Full ASCII, each pair of the standard set turned back into its character,
// so that the library encodes the data and not the font's characters.
CString WaspCode39Data(std::u16string_view piece, bool fullAscii)
{
    if (!WaspFramedCode39(piece))
        return CString(piece);
    const std::u16string_view inner = piece.substr(1, piece.size() - 2);
    if (!fullAscii)
        return CString(inner);
    CString data;
    for (size_t i = 0; i < inner.size(); ++i) {
        const char16_t c = inner[i];
        char16_t decoded = c;
        if ((c == u'+' || c == u'$' || c == u'%' || c == u'/') && i + 1 < inner.size()) {
            for (int ascii = 0; ascii < 128; ++ascii) {
                const platform::BarcodeFontText pair =
                    platform::EncodeBarcodeFontText(platform::kFontCode39FullAscii, std::string(1, static_cast<char>(ascii)), 0);
                if (pair.text.size() == 4 && pair.text[1] == static_cast<char>(c) &&
                    pair.text[2] == static_cast<char>(inner[i + 1])) {
                    decoded = static_cast<char16_t>(ascii);
                    ++i;
                    break;
                }
            }
        }
        data += decoded;
    }
    return data;
}

// A Code 128 character (11 modules) is this long per hundredth of a point
// of the face's size, in millidots; a face of no size is 20 points.
constexpr int64_t kWaspCharacterPerSize = 375000;
constexpr int64_t kWaspCharacterRounding = 7000;
constexpr int64_t kWaspCharacterDivisor = 14000;
constexpr int64_t kWaspCharacterAtNoSize = 53571;
constexpr int kWaspModulesPerCharacter = 11;

int64_t WaspCharacterMilliDots(int sizeHundredths)
{
    return sizeHundredths == 0
               ? kWaspCharacterAtNoSize
               : (int64_t{sizeHundredths} * kWaspCharacterPerSize + kWaspCharacterRounding) / kWaspCharacterDivisor;
}

// The symbol's length in dots: its modules, each as wide as a face of that
// size makes them; 0 when the data makes no symbol.
int32_t WaspModuleLength(const WaspBarcode& barcode, int sizeHundredths)
{
    const std::optional<platform::LinearSymbology> kind = platform::LibraryBarcodeSymbology(barcode.symbology);
    if (!kind)
        return 0;
    const auto encoded = platform::EncodeLinear(*kind, platform::SymbolBytes(barcode.data, false));
    if (!encoded)
        return 0;
    const std::vector<int>& widths = encoded.symbol->widths;
    const int64_t modules = std::accumulate(widths.begin(), widths.end(), int64_t{0});
    return MilliDotsToDots(
        static_cast<int32_t>(modules * WaspCharacterMilliDots(sizeHundredths) / kWaspModulesPerCharacter));
}

}  // namespace

std::optional<CString> WaspCode39FontText(std::u16string_view piece, bool fullAscii)
{
    if (WaspFramedCode39(piece))
        return CString(piece);
    std::string bytes;
    for (const char16_t c : piece) {
        if (c > 0x7F)
            return std::nullopt;
        bytes += static_cast<char>(c);
    }
    const platform::BarcodeFontText text = platform::EncodeBarcodeFontText(
        fullAscii ? platform::kFontCode39FullAscii : platform::kFontCode39, bytes, 0);
    if (text.error != platform::kFontEncodeOk)
        return std::nullopt;
    return CString(text.text.begin(), text.text.end());
}

int32_t WaspModuleMilliDots(int sizeHundredths)
{
    return static_cast<int32_t>(WaspCharacterMilliDots(sizeHundredths) / kWaspModulesPerCharacter);
}

WaspBarcode WaspBarcodeLayout(std::u16string_view face, std::u16string_view piece, int sizeHundredths, int32_t width,
                              int32_t height, int quarterTurns, bool fullAscii)
{
    WaspBarcode barcode;
    if (face.substr(0, 4) != u"WASP")
        return barcode;
    const std::u16string_view kind = face.size() > 5 ? face.substr(5) : std::u16string_view{};
    barcode.data = CString(piece);
    if (StartsWith(kind, u"128")) {
        barcode.symbology = 3;
        barcode.title = u"Code 128";
    } else if (StartsWith(kind, u"39")) {
        barcode.symbology = fullAscii ? 13 : 1;
        barcode.title = fullAscii ? u"Code 39 Full ASCII" : u"Code 39";
        barcode.data = WaspCode39Data(piece, fullAscii);
    } else if (piece.size() == 13 && piece[0] == u'0' && StartsWith(kind, u"UPC")) {
        barcode.symbology = 2;
        barcode.title = u"UPC";
    } else if (StartsWith(kind, u"UPC")) {
        WaspUpcEanSymbol(kind, piece, barcode);
    } else if (StartsWith(kind, u"I2of5")) {
        barcode.symbology = 5;
        barcode.title = u"Interleaved 2 of 5";
    } else if (StartsWith(kind, u"POST")) {
        barcode.symbology = 4;
        barcode.title = u"POSTNET";
    } else if (StartsWith(kind, u"CODABAR")) {
        barcode.symbology = 9;
        barcode.fontOnly = true;
        barcode.title = u"Codabar";
        barcode.data = WaspCodabarData(piece);
    } else if (StartsWith(kind, u"93")) {
        barcode.symbology = 10;
        barcode.fontOnly = true;
        barcode.title = u"Code 93";
    } else if (StartsWith(kind, u"MSI")) {
        barcode.symbology = 11;
        barcode.fontOnly = true;
        barcode.title = u"MSI";
    } else if (StartsWith(kind, u"LOGMARS")) {
        barcode.symbology = 12;
        barcode.fontOnly = true;
        barcode.title = u"LOGMARS";
    }
    // The style suffix ends the face: "LC", "MC" and "HC" print captions.
    const size_t blank = face.rfind(u' ');
    const std::u16string_view style = blank == std::u16string_view::npos ? std::u16string_view{} : face.substr(blank + 1);
    barcode.caption = style == u"LC" || style == u"MC" || style == u"HC";
    barcode.width = width;
    barcode.height = height;
    // Bars as wide as the face's size makes them, never stretched over the
    // object: Code 128 by its characters, the others by their modules. The
    // postal bars keep their pitch over the object's width.
    constexpr int kPostalBars = 4;
    int32_t length = 0;
    if (barcode.symbology == 3)
        length = MilliDotsToDots(
            static_cast<int32_t>(WaspCharacterMilliDots(sizeHundredths) * static_cast<int64_t>(piece.size())));
    else if (barcode.symbology != 0 && barcode.symbology != kPostalBars)
        length = WaspModuleLength(barcode, sizeHundredths);
    if (length > 0)
        (quarterTurns % 2 == 0 ? barcode.width : barcode.height) = length;
    return barcode;
}
