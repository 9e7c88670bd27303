#pragma once

// What barcode drawing asks of the data engine: a text with its field
// references replaced by the current record's values, and whether a name
// is a defined field or variable. Without a record the texts stay as
// written and every name counts as defined.

#include <string_view>

#include "platform/text/CString.h"

class BarcodeFieldValues {
public:
    virtual ~BarcodeFieldValues() = default;
    // At most capacity - 1 characters; `unresolved` is set when a
    // reference named no field.
    virtual CString Merge(std::u16string_view text, size_t capacity, bool* unresolved)
    {
        if (unresolved)
            *unresolved = false;
        return CString(text.substr(0, capacity > 0 ? capacity - 1 : 0));
    }
    virtual bool IsDefined(std::u16string_view) { return true; }
};

// The name of the first "$$name." reference in a text; empty when none.
CString FirstFieldReferenceName(std::u16string_view text);

// "Variable/field '%s' not defined" (18153) once per name while the name
// stays in the workspace's list; for the first reference of a run's text.
void ReportUndefinedFieldOnce(BarcodeFieldValues& values, std::u16string_view runText);
