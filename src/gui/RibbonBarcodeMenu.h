#pragma once

// The symbologies under the ribbon's Insert Barcode button: each chooses the
// kind of barcode the barcode tool places next and takes the tool up.

#include "gui/RibbonLayout.h"
#include "view/ViewCommandIds.h"

namespace gui {

inline constexpr RibbonMenuItem kBarcodeMenu[] = {
    {ID_INSERT_BARCODE_2OF5CHKSUM, u"2 Of 5 (checksum)"},
    {ID_INSERT_BARCODE_2OF5, u"2 Of 5"},
    {ID_INSERT_BARCODE_2OF7, u"2 Of 7 / Codabar"},
    {ID_INSERT_BARCODE_CODE39ASCII, u"Code39 (Full ASCII)"},
    {ID_INSERT_BARCODE_CODE39, u"Code39 (Standard)"},
    {ID_INSERT_BARCODE_CODE128COMP, u"Code128 (compressed)"},
    {ID_INSERT_BARCODE_CODE128UNCOMP, u"Code128 (uncompressed)"},
    {ID_INSERT_BARCODE_EAN8, u"EAN8"},
    {ID_INSERT_BARCODE_EAN13, u"EAN13"},
    {ID_INSERT_BARCODE_EAN128, u"EAN128"},
    {ID_INSERT_BARCODE_PDF417, u"PDF417"},
    {ID_INSERT_BARCODE_MAXICODE, u"MaxiCode"},
    {ID_INSERT_BARCODE_DATAMATRIX, u"DataMatrix"},
    {ID_INSERT_BARCODE_IMBC, u"Intelligent Mail Barcode"},
    {ID_INSERT_BARCODE_QRCODE, u"QRCode"},
    {ID_INSERT_BARCODE_AZTEC, u"Aztec"},
};

}  // namespace gui
