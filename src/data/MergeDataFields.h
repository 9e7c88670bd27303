#pragma once

// Replacing every field reference of a text by its value for the current
// record: captions, file names, barcode data and the like.

#include <cstddef>
#include <string_view>

#include "platform/text/CString.h"

class RecordFields;

// At most capacity - 1 characters. With fileNameCheck the values lose the
// characters a file name may not hold (15389) and the result is checked
// (10120). `unresolved` is set when any reference could not be resolved or
// a "$" started one that never closed.
CString MergeDataFieldsIntoText(RecordFields& fields, std::u16string_view text, size_t capacity, bool fileNameCheck,
                                bool* unresolved);

// "name[n]" gives name and n - 1 (0 stays 0); otherwise the text and -1.
void SplitSubscript(std::u16string_view text, CString& name, int& index);
