#pragma once

// The Insert Barcode menu's symbologies and the 2-D barcode settings of a
// text or data box.

#include <cstdint>
#include <span>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"
#include "view/ViewCommandIds.h"

class CDataGlyphPage;
class CFormText;
struct Preferences_record;

// One entry of the symbology menu. -1 leaves a setting as it is; a null
// font name leaves the barcode font.
struct BarcodeMenuEntry {
    UINT id;
    int quickkeyType;
    int symbology;   // bits 28-31 of option word 2
    int fullAscii;   // bit 25 of option word 2
    const char16_t* fontName;
    const char16_t* caption;
};

// The symbologies drawn in a barcode font, first in the Insert Barcode menu.
constexpr BarcodeMenuEntry kFontBarcodeMenuEntries[] = {
    {ID_INSERT_BARCODE_2OF5CHKSUM, 0, 1, -1, u"WASP I2of5 %c", u"2 Of 5 (checksum)"},
    {ID_INSERT_BARCODE_2OF5, 0, 10, -1, u"WASP I2of5 %c", u"2 Of 5"},
    {ID_INSERT_BARCODE_2OF7, 0, 12, -1, u"WASP CODABAR %c", u"2 Of 7 / Codabar"},
    {ID_INSERT_BARCODE_CODE39ASCII, 0, 2, 1, u"WASP 39 %c", u"Code39 (Full ASCII)"},
    {ID_INSERT_BARCODE_CODE39, 0, 2, 0, u"WASP 39 %c", u"Code39 (Standard)"},
    {ID_INSERT_BARCODE_CODE128COMP, 0, 3, -1, u"WASP 128 %c", u"Code128 (compressed)"},
    {ID_INSERT_BARCODE_CODE128UNCOMP, 0, 4, -1, u"WASP 128 %c", u"Code128 (uncompressed)"},
    {ID_INSERT_BARCODE_EAN8, 0, 5, -1, u"WASP UPC EAN JAN", u"EAN8"},
    {ID_INSERT_BARCODE_EAN13, 0, 6, -1, u"WASP UPC EAN JAN", u"EAN13"},
    {ID_INSERT_BARCODE_EAN128, 0, 7, -1, u"WASP UPC EAN JAN", u"EAN128"},
};

// The Insert Barcode menu, in its order: the font barcodes, then the
// symbology table's rows by their numbers (their quick-key type). The
// ribbon shows these captions.
std::span<const BarcodeMenuEntry> BarcodeMenuEntries();
// Their command ids, which one handler takes.
std::span<const UINT> BarcodeMenuCommands();

// The entry of a menu id; null for other ids.
const BarcodeMenuEntry* FindBarcodeMenuEntry(UINT id);
// The density letter ("L", "M", "H", "M") of option word 2's bits 26-27.
char16_t BarcodeDensityLetter(uint32_t optionWord2);
// Writes the entry's quick-key type, symbology, full-ASCII bit and font name.
void ChooseBarcodeSymbology(Preferences_record& preferences, const BarcodeMenuEntry& entry);
// The entry's check mark under the current preferences.
bool IsBarcodeSymbologyCurrent(const Preferences_record& preferences, const BarcodeMenuEntry& entry);
// A text or data box given the font-based barcode of the preferences
// carries their Code 39 choice: Full ASCII or the standard set.
void ApplyCode39Choice(const Preferences_record& preferences, CFormText& text);
// The 1-D symbology code kept in the preferences.
int BarcodeSymbology(const Preferences_record& preferences);

// The module scale of the object's 2-D barcode; 0 for none.
int GetBarcodeScale(const CFormText& text);
// The dialog's settings to the object's barcode fields (not its runs).
void CopyBarcodeSettings(const CDataGlyphPage& dialog, CFormText& text);
