#pragma once

// A form's table of named values: the data file's fields, the user's
// variables and areas, the system variables and the two built-in counts,
// in the order they were added. The document owns one; every part of the
// program finds a field by name here. Names are 8-bit and compared byte for
// byte unless a lookup says otherwise.

#include <cstdint>
#include <string>
#include <string_view>

#include "model/FieldRows.h"
#include "model/dataTable.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// Kinds of ClassifyFieldDefinition.
enum FieldKind : int {
    FieldKindDataField = 0,  // also a system variable
    FieldKindDataArea = 1,
    FieldKindDataBaseField = 2,
    FieldKindSearchArea = 3,
    FieldKindDelimitedField = 4,
    FieldKindAddColumn = 5,
    FieldKindConditionalField = 6,
    FieldKindConcatenated = 7,
    FieldKindIncrementing = 8,
    FieldKindIncrementingText = 9,
    FieldKindVariable = 10,
    FieldKindTextVariable = 11,
    FieldKindCalculation = 12,
    FieldKindConditionalVariable = 13,
};

class DataFieldTable {
public:
    FieldRows rows;
    bool systemVariablesPresent = false;
    uint16_t systemVariableCount = 0;

    int Count() const { return rows.GetSize(); }

    // The first row of exactly this name (a reference "$$name." finds the
    // same row); -1 for an empty name or one of 131 bytes or more.
    int FindDataFieldIndexA(std::string_view name) const;
    // The name narrowed through the ANSI code page.
    int FindDataFieldIndex(std::u16string_view name) const;
    // Ignoring case; the row's own name is copied out when asked.
    int FindDataFieldIndexNoCase(std::string_view name, std::string* storedName = nullptr) const;
    // Same name and, for XML data, the same xmlGroup.
    int FindMatchingDataField(const dataTable& probe, bool groupedNames) const;
    // 2 system variable, 1 variable (or any field of line data), 4 search
    // area, 0 otherwise or when no row has the name. `ansiNames` is the
    // document's name-encoding switch.
    int GetFieldNameKind(std::u16string_view name, bool fieldsByColumn, bool ansiNames) const;

    // Adds a row for every system variable and the two counts that no row
    // has yet; nothing when they are present (or, with checkFirst, when the
    // table ends with them).
    void AddSystemVariables(bool checkFirst);
    bool HasSystemVariableRows() const;
};

// A name narrowed per the name-encoding switch: the ANSI code page when
// set, else the low byte of each character.
std::string NarrowFieldName(std::u16string_view name, bool ansiNames);

// The same exact search over a job's own variable rows.
int FindJobVariableRow(const OCArray<dataTable>& jobRows, std::string_view name);

// The kind of a row and its kind name ("(s)" after a data field's); the
// description when asked (a system variable's own, empty when unknown).
int ClassifyFieldDefinition(const dataTable& row, bool fieldsByColumn, CString& kindName, CString* description = nullptr);
// The compiled-in description of a kind-name id; empty for other ids.
CString GetFieldKindDescription(unsigned stringId);

// ASCII letters and digits, blank, '-', '_' and, extended, '^' and '.'.
bool IsValidFieldName(std::u16string_view name, bool extended);
// Above 255, a control character, '\', and '.' when dotInvalid.
bool IsInvalidNameChar(char16_t ch, bool dotInvalid);
