#pragma once

// The 2-D symbology of a text or data box, numbered as the 2-D barcode insert
// commands and the "Quickkey Barcode Type" setting number them: 1 PDF417,
// 2 MaxiCode, 3 DataMatrix, 4 USPS 4-State, 5 QR Code, 6 Aztec; 0 none.

class CFormText;

// Tested in the order QR Code, PDF417 (either flag), DataMatrix, Aztec,
// USPS 4-State, MaxiCode.
int TwoDBarcodeKind(const CFormText& text);
