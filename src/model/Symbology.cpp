#include "model/Symbology.h"

#include <algorithm>

#include "model/CFormText.h"

namespace {

constexpr Symbology kSymbologies[] = {
    {SymbologyId::QrCode, u"QR Code", u"QR Code", 9, &CFormText::qrCode, nullptr, &CFormText::qrScale, true, true},
    {SymbologyId::Pdf417, u"PDF-417", u"2D BarCode (PDF417)", 8, &CFormText::pdf417, &CFormText::pdf417Older, nullptr, false, true},
    {SymbologyId::DataMatrix, u"DataMatrix", u"DataMatrix", 6, &CFormText::dataMatrix, nullptr,
     &CFormText::dataMatrixScale, false, true},
    {SymbologyId::Aztec, u"Aztec", u"Aztec", 5, &CFormText::aztec, nullptr, &CFormText::aztecScale, true, true},
    {SymbologyId::Usps4State, u"Intelligent Mail", u"Intelligent Mail BarCode", 4, &CFormText::usps4State, nullptr, nullptr, false, false},
    {SymbologyId::MaxiCode, u"Maxicode", u"MaxiCode", 7, &CFormText::maxiCode, nullptr, nullptr, true, true},
};

}  // namespace

bool Symbology::IsSetOn(const CFormText& text) const
{
    return text.*flag != 0 || (olderFlag && text.*olderFlag != 0);
}

std::span<const Symbology> Symbologies() { return kSymbologies; }

const Symbology* FindSymbology(SymbologyId id)
{
    const auto* found = std::find_if(std::begin(kSymbologies), std::end(kSymbologies),
                                     [id](const Symbology& row) { return row.id == id; });
    return found == std::end(kSymbologies) ? nullptr : found;
}

const Symbology* SymbologyOf(const CFormText& text)
{
    for (const Symbology& row : kSymbologies)
        if (row.IsSetOn(text))
            return &row;
    return nullptr;
}

const Symbology* ScaledSymbologyOf(const CFormText& text)
{
    for (const Symbology& row : kSymbologies)
        if (row.scale && row.IsSetOn(text))
            return &row;
    return nullptr;
}

bool CarriesSymbology(const CFormText& text, bool Symbology::*property, bool wanted)
{
    return std::any_of(std::begin(kSymbologies), std::end(kSymbologies),
                       [&](const Symbology& row) { return row.*property == wanted && row.IsSetOn(text); });
}
