#pragma once

// The notation by which texts refer to fields and variables: "$$name.",
// "$$name[n]." with a subscript, nested "$$Item$$N..", and the bracket form
// "[*name*]" of condition and formula operands. The scanner reports where
// the next reference stands, what it names and whether a row has that name;
// callers replace it with the positions it gives.

#include <functional>
#include <string_view>

#include "core/FieldReferenceNotation.h"
#include "platform/text/CString.h"

class DataFieldTable;

// Nested and indirect references, for callers that ask.
struct FieldReferenceNesting {
    bool nameMode = false;  // an inner reference becomes "$$name." / "$$VARname."
    bool found = false;     // a nested or indirect reference was met
    CString name;           // the inner name, or the name of an indirect reference
};

struct FieldReferenceScan {
    bool found = false;     // a reference with a name was found
    CString name;           // without dollar signs, subscript and full stop
    int subscript = -1;
    int start = -1;         // the first '$'
    int end = -1;           // the final '.'
    int rowIndex = -1;
    int unresolved = 0;     // the returned name has no row
};

// The value of a field for the current record, by name (for nested
// references outside name mode).
using FieldValueByName = std::function<CString(std::u16string_view name)>;

FieldReferenceScan FindNextFieldReference(const DataFieldTable& table, std::u16string_view text,
                                          FieldReferenceNesting* nesting = nullptr,
                                          const FieldValueByName& valueOf = {});

// Whether the scanner finds a reference; its name when asked.
bool IsFieldReference(const DataFieldTable& table, std::u16string_view text, CString* name = nullptr);
// A reference whose name, narrowed per the name-encoding switch, is a row's.
bool IsFieldReferenceDefined(const DataFieldTable& table, std::u16string_view text, bool ansiNames,
                             int* unresolved = nullptr);
