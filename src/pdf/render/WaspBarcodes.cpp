/*
 * Chooses a symbology from the face name past its fifth character, then, for Code 128 alone,
 * replaces the extent along the line with a computed length; other faces leave early with zero
 * sizes.
 */
#include "pdf/render/WaspBarcodes.h"

#include "model/MilliDotsToDots.h"

WaspBarcode WaspBarcodeLayout(std::u16string_view face, std::u16string_view piece, int sizeHundredths, int32_t width,
                              int32_t height, int quarterTurns)
{
    WaspBarcode barcode;
    if (face.substr(0, 4) != u"WASP")
        return barcode;
    const std::u16string_view kind = face.size() > 5 ? face.substr(5) : std::u16string_view{};
    if (kind.substr(0, 3) == u"128")
        barcode.symbology = 3;
    else if (kind.substr(0, 2) == u"39")
        barcode.symbology = 1;
    else if (piece.size() == 13 && piece[0] == u'0' && kind.substr(0, 3) == u"UPC")
        barcode.symbology = 2;
    else if (kind.substr(0, 5) == u"I2of5")
        barcode.symbology = 5;
    else if (kind.substr(0, 4) == u"POST")
        barcode.symbology = 4;
    barcode.width = width;
    barcode.height = height;
    if (barcode.symbology == 3) {
        // Thousandths of a dot per character, rounded to nearest: size 1000 gives 26786, so ten
        // characters make 267860. Size 0 counts as 2000, which gives 53571.
        const int64_t perCharacter =
            sizeHundredths == 0 ? 53571 : (int64_t{sizeHundredths} * 375000 + 7000) / 14000;
        const int32_t length = MilliDotsToDots(static_cast<int32_t>(perCharacter * static_cast<int64_t>(piece.size())));
        (quarterTurns % 2 == 0 ? barcode.width : barcode.height) = length;
    }
    return barcode;
}
