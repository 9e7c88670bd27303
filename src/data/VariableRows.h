#pragma once

// A new variable's field row made from the answers of the Define Variable
// dialog, and the rows such a variable may take its source from.

#include <optional>
#include <string>

#include "platform/text/CString.h"

class CDravikDoc;
struct DataFrameState;
struct dataTable;
template <class T>
class OCArray;

// What the Define Variable dialog gives after OK.
struct VariableDefinition {
    CString name;
    int kind = 1;             // 0 concatenated, 1 incrementing, 2 incrementing text, 3 copy, 4 text,
                              // 5 calculation, 6 add column, 7 conditional, 8, 9 set by condition
    CString contents;
    CString prefix;
    CString suffix;
    CString start = u"0";
    int increment = 1;
    int length = 1;
    int fieldChoice = 0;      // position in the Field list
    int extractMode = 0;      // 0 none, 1 fixed position, 2 by separator
    int extractPosition = 0;
    int extractLength = 1;
    int separatorField = 1;
    CString separator;
    int barcodeItem = 0;      // position in the Bar Code list
    int caseChoice = 0;       // 0 none, 1 lower, 2 upper, 3 title
    int characterRemoval = 0; // 0-4
    bool removeSpaces = false;
    bool secondsToHms = false;
    bool dynamic = false;
};

// The transform code of a Bar Code list position (0-12); 0 outside.
int BarcodeCodeOfListItem(int item);

// The row index of the n-th row (from 0) at or after `first` that a
// variable of `kind` may take as its source; when the rows run out, the
// bitwise complement of what remains of n.
int FindNthEligibleRow(const OCArray<dataTable>& rows, int kind, int n, int first);

// The n-th name of the document's rule-based image name lists.
std::optional<CString> GetNthRuleImageName(const CDravikDoc& doc, int n);

// The first row a variable's source is counted from: 1 when row 0 is the
// whole record of line data.
int FirstVariableSourceRow(const CDravikDoc& doc);

// Fills the row from the answers. Texts too long for their fields are
// cut after message 15200.
void BuildVariableRow(CDravikDoc& doc, const DataFrameState& frame, const VariableDefinition& answers, dataTable& row);
