#pragma once

// Field references in formula texts replaced by the current values of the
// fields and variables they name.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

struct FormulaContext;
struct dataTable;

struct SubstitutedText {
    CString text;
    int type = 9;  // 9 no reference, 8 text, 5-8 a calculation's result type
};

// At most maxChars - 1 characters. With reportNoReference, a text without
// any reference is reported as an undefined variable (message 6069).
SubstitutedText SubstituteFieldReferences(FormulaContext& ctx, std::u16string_view text, size_t maxChars,
                                          bool reportNoReference);

// The row of a name: the job form's own rows first (when given), else the
// document's. -1 when neither has it.
struct FieldRowMatch {
    int index = -1;
    const dataTable* row = nullptr;
    bool fromJobForm = false;
};
FieldRowMatch FindFieldRow(const FormulaContext& ctx, std::u16string_view name, bool withJobForm);
