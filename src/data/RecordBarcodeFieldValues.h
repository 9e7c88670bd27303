#pragma once

// Barcode texts merged with the current record's field values through the
// data engine.

#include "media/BarcodeFieldValues.h"

class RecordFields;

class RecordBarcodeFieldValues final : public BarcodeFieldValues {
public:
    explicit RecordBarcodeFieldValues(RecordFields& fields) : fields_(fields) {}
    CString Merge(std::u16string_view text, size_t capacity, bool* unresolved) override;
    // A name is defined when its reference resolves.
    bool IsDefined(std::u16string_view name) override;

private:
    RecordFields& fields_;
};
