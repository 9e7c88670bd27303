#pragma once

// The Insert Barcode menu's symbologies and the 2-D barcode settings of a
// text or data box.

#include <cstdint>

#include "platform/text/CString.h"
#include "platform/ui/WinTypes.h"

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
};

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
