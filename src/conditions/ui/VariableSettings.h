#pragma once

// What the Edit Variables panel writes into a field row: the kind chosen
// in its Type list and the transforms of the flag word, and the comparison
// text of a Conditional Field.

#include "platform/text/CString.h"

struct dataTable;

struct VariableTransforms {
    int caseChoice = 0;        // 0 none, 1 lower, 2 upper, 3 title
    int barcodeCode = 0;       // the bar-code code, not the list position
    int characterRemoval = 0;  // 0-4
    bool removeSpaces = false; // the Remove Lead/Trail Spaces check box
};

// The transforms a row shows. A row with the earlier trim bit and no
// removal index shows "Leading & Trailing Spaces" and loses the bit.
VariableTransforms ReadVariableTransforms(dataTable& row);

// Rewrites the transform bits (Seconds to H:M:S cleared, dynamic kept).
// With the check box on, an index of 0 becomes 1 and the box goes off;
// another index keeps the earlier trim bit as well.
void WriteVariableTransforms(dataTable& row, VariableTransforms& transforms);

// Writes one of the Type list's kinds (0, 7, 8, 10, 12) into the row, then
// the transforms.
void ApplyVariableKind(dataTable& row, int kind, VariableTransforms& transforms);

// The comparison text of a Conditional Field: name, operator and value
// joined, the value in "[" "]" for ignore case, "name CN value" for
// contains.
CString ComposeFieldCondition(std::u16string_view name, std::u16string_view op, std::u16string_view value,
                              bool ignoreCase);
