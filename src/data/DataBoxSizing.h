#pragma once

// The size of a two-dimensional barcode data box from the amount of data
// the current record puts into it, and the checks of that data against the
// limits and text modes of the symbology.

#include <cstdint>
#include <optional>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CFormDataBox;
class MergedRecord;
struct DataFrameState;

// Kinds of CountSymbolData.
enum SymbolKind : int { SymbolPdf417 = 2, SymbolMaxiCode = 3, SymbolMatrix = 4, SymbolQRCode = 6 };

struct SymbolSize {
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const SymbolSize&) const = default;
};

// Characters over all runs; for PDF417, MaxiCode and QR Code `mode` becomes
// 2 all digits, 0 all in the analysis set, else 1 (2 for other kinds).
int CountSymbolData(const OCArray<text_data_record>& runs, int kind, int& mode);

// The size for n data characters. An empty record (n = 0) has no size of
// its own: the box keeps the size it has.
std::optional<SymbolSize> MatrixSymbolSize(int n, bool square, int percent, int sizeIndex);
std::optional<SymbolSize> PDF417SymbolSize(int n, int direction);
// The most MaxiCode characters of a mode; none for modes without a limit.
std::optional<int> MaxiCodeLimit(int mode, bool allDigits);

// The flags are the document's warnings, shown once until cleared. The
// data is what the box shows for the record (`merged`).
void CheckBarcodeDataLength(const MergedRecord& merged, CFormDataBox& box, DataFrameState& frame,
                            bool& sizeWarningShown, bool altQRCodeEncoder);
// Text mode 0 allows the text-mode set, 2 digits only.
void CheckBarcodeTextMode(const CFormDataBox& box, int textMode, DataFrameState& frame, bool& modeWarningShown);
