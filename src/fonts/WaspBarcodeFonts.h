#pragma once

// Barcode fonts of the WASP family turn plain data into bars by themselves:
// values merged in such a font are not encoded for the font again.

struct OrvexDoc_struct;

// True when an orientation in use of font number `font` (1 to 255) has a
// face whose name starts with "WASP".
bool IsWaspBarcodeFont(const OrvexDoc_struct& doc, unsigned font);
