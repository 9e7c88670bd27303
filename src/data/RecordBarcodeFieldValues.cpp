/*
 * Answers both barcode queries through MergeDataFieldsIntoText, one for the merged text and one
 * for its unresolved flag.
 */
#include "data/RecordBarcodeFieldValues.h"

#include "data/MergeDataFields.h"

namespace {

constexpr size_t kDefinedCheckCapacity = 1024;

}  // namespace

CString RecordBarcodeFieldValues::Merge(std::u16string_view text, size_t capacity, bool* unresolved)
{
    return MergeDataFieldsIntoText(fields_, text, capacity, false, unresolved);
}

bool RecordBarcodeFieldValues::IsDefined(std::u16string_view name)
{
    bool unresolved = false;
    // The name CODE is tried as "$$CODE."; the merged text itself is dropped.
    MergeDataFieldsIntoText(fields_, u"$$" + CString(name) + u".", kDefinedCheckCapacity, false, &unresolved);
    return !unresolved;
}
