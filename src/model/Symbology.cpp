/*
 * Keeps one constant table of symbologies, whose rows point at members of CFormText instead of
 * holding values. A question about a text scans the rows from the top and takes the first one
 * whose flag is set in the record, so the row order is the precedence. The 2-D page's settings are
 * read and written through the same kind of member pointers. Encoding goes to the row's own
 * encoder, or to the platform library by the row's name.
 */
#include "model/Symbology.h"

#include <algorithm>

#include "model/CFormText.h"
#include "platform/barcode/MatrixSymbols.h"

namespace {

// Aztec boxes are checked against the same matrix sizes.
constexpr MatrixSizeOptions kMatrixSizes{&CFormText::dataMatrixSquare, &CFormText::dataMatrixScale,
                                         &CFormText::dataMatrixSize};

using Setting = SymbologySetting;

// A row fills exactly one of `number` and `check`; SettingValue and SetSettingValue tell the two
// kinds apart by which pointer is null, not by `control`.
constexpr Setting kAztecSettings[] = {
    {Setting::Control::Number, 2747, u"Correction level:", 3366, 2748, &CFormText::aztecCorrection, nullptr, 23},
    {Setting::Control::Number, 3321, u"Scale:", 3367, 3712, &CFormText::aztecScale, nullptr, 100},
    {Setting::Control::Check, 3711, u"Binary Encoding", 0, 0, nullptr, &CFormText::aztecBinary, 0},
};

platform::BarcodeResult<platform::ModuleMatrix> EncodeAztecOf(const CFormText& text, std::string_view data, int eci)
{
    platform::AztecOptions options;
    options.correctionLevel = platform::AztecLevelForCheckPercent(text.aztecCorrection);
    options.eci = eci;
    return platform::EncodeAztec(data, options);
}

// Shared by the Aztec and MaxiCode rows, so a search for 747 stops at the Aztec row and still
// gives the pattern both use.
constexpr SymbolPlaceholder kSquarePlaceholder{747, {0x9D, 0x39, 0xFB, 0xCF, 0x9F, 0xFC, 0xF9, 0xFF}, false};

// Filled by position, so a member added to Symbology must be added at the same place in each row.
constexpr Symbology kSymbologies[] = {
    {SymbologyId::QrCode, u"QR Code", u"QR Code", 9, &CFormText::qrCode, nullptr, &CFormText::qrScale, true, true,
     SymbolSizing::QRForData, nullptr, {746, {0x3F, 0x39, 0xF9, 0xFF, 0xFC, 0xCC, 0xCF, 0xFF}, true}, 0, 33251,
     u"QRCode", u"QR Code Options", {}, SymbolView::QRCodeModules, nullptr, 0},
    {SymbologyId::Pdf417, u"PDF-417", u"2D BarCode (PDF417)", 8, &CFormText::pdf417, &CFormText::pdf417Older, nullptr,
     false, true, SymbolSizing::StackedForData, nullptr,
     {743, {0x1F, 0x7F, 0x7F, 0xCD, 0xED, 0xEC, 0xFF, 0xFF}, false}, 0, 33247, u"PDF417", u"2-D BarCode Options", {},
     SymbolView::Placeholder, nullptr, 0},
    {SymbologyId{3}, u"DataMatrix", u"DataMatrix", 6, &CFormText::dataMatrix, nullptr, &CFormText::dataMatrixScale,
     false, true, SymbolSizing::MatrixForData, &kMatrixSizes,
     {744, {0x7F, 0x77, 0x57, 0x57, 0xDD, 0xDD, 0xDD, 0xFD}, false}, 30, 33256, u"DataMatrix", u"DataMatrix Options",
     {}, SymbolView::Placeholder, nullptr, 0},
    {SymbologyId::Aztec, u"Aztec", u"Aztec", 5, &CFormText::aztec, nullptr, &CFormText::aztecScale, true, true,
     SymbolSizing::FixedSquare, &kMatrixSizes, kSquarePlaceholder, 0, 33266, u"Aztec", u"Aztec Options",
     kAztecSettings, SymbolView::Modules, EncodeAztecOf, 3750},
    {SymbologyId::Usps4State, u"Intelligent Mail", u"Intelligent Mail BarCode", 4, &CFormText::usps4State, nullptr,
     nullptr, false, false, SymbolSizing::PostalBars, nullptr,
     {745, {0x3F, 0x3F, 0xFF, 0xCF, 0xCC, 0xFC, 0xFF, 0xFF}, false}, 0, 33267, u"Intelligent Mail Barcode",
     u"Intelligent Mail Barcode Options", {}, SymbolView::PostalBars, nullptr, 0},
    {SymbologyId::MaxiCode, u"Maxicode", u"MaxiCode", 7, &CFormText::maxiCode, nullptr, nullptr, true, true,
     SymbolSizing::FixedSquare, nullptr, kSquarePlaceholder, 0, 33248, u"MaxiCode", u"Maxicode Options", {},
     SymbolView::MaxiCodeRings, nullptr, 0},
};

}  // namespace

bool Symbology::IsSetOn(const CFormText& text) const
{
    // `olderFlag` is tested first because reading through a null member pointer is undefined; of
    // the rows, PDF-417 alone has one.
    return text.*flag != 0 || (olderFlag && text.*olderFlag != 0);
}

std::span<const Symbology> Symbologies() { return kSymbologies; }

const Symbology* FindSymbology(SymbologyId id)
{
    const auto* found = std::find_if(std::begin(kSymbologies), std::end(kSymbologies),
                                     [id](const Symbology& row) { return row.id == id; });
    // SymbologyId::None has no row and so gives null.
    return found == std::end(kSymbologies) ? nullptr : found;
}

const Symbology* SymbologyOf(const CFormText& text)
{
    for (const Symbology& row : kSymbologies)
        if (row.IsSetOn(text))
            return &row;
    return nullptr;
}

// Can differ from SymbologyOf: with both the PDF-417 and DataMatrix flags set, that returns
// PDF-417, which has no scale, and this returns DataMatrix.
const Symbology* ScaledSymbologyOf(const CFormText& text)
{
    for (const Symbology& row : kSymbologies)
        if (row.scale && row.IsSetOn(text))
            return &row;
    return nullptr;
}

const Symbology* SymbologyWith(const CFormText& text, bool Symbology::*property, bool wanted)
{
    for (const Symbology& row : kSymbologies)
        if (row.*property == wanted && row.IsSetOn(text))
            return &row;
    return nullptr;
}

// Asking for false is not the opposite of asking for true: a text with no flag set answers false
// to both, and one with QR Code and PDF-417 set answers true to both for `wholeSymbol`.
bool CarriesSymbology(const CFormText& text, bool Symbology::*property, bool wanted)
{
    return SymbologyWith(text, property, wanted) != nullptr;
}

const SymbolPlaceholder* FindSymbolPlaceholder(int resource)
{
    for (const Symbology& row : kSymbologies)
        if (row.placeholder.resource == resource)
            return &row.placeholder;
    return nullptr;
}

int SettingValue(const CFormText& text, const SymbologySetting& setting)
{
    return setting.number ? text.*setting.number : text.*setting.check;
}

void SetSettingValue(CFormText& text, const SymbologySetting& setting, int value)
{
    // A number is cut to 16 bits, so 65536 would be stored as 0; the caller keeps it in range. A
    // check box stores 1 for any nonzero value.
    if (setting.number)
        text.*setting.number = static_cast<uint16_t>(value);
    else
        text.*setting.check = static_cast<uint8_t>(value != 0);
}

platform::BarcodeResult<platform::ModuleMatrix> EncodeSymbol(const Symbology& symbology, const CFormText& text,
                                                             std::string_view data, int eci)
{
    // On the path by name the text's record is not read, so its options have no effect there.
    if (symbology.encode)
        return symbology.encode(text, data, eci);
    return platform::EncodeNamedModuleSymbol(symbology.name, data, eci);
}
