/*
 * Gathers the variable rows of forms into one union and brings a form's rows up to it.
 * FormVariableRows picks a form's variables, AddVariableRowIfNew collects them so that the first
 * definition of a name stands, and TakeVariableUnion writes the result back. Names are matched
 * exactly, letter case included, while the texts within a row are compared without it.
 */
#include "data/VariableSynchronisation.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

bool SameTextNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal reads as many characters of `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Contents and suffix are compared as the one text area they form.
bool SameTextArea(const dataTable& a, const dataTable& b)
{
    // Each part must match its own counterpart: "AB" with no suffix differs from "A" with suffix
    // "B".
    return SameTextNoCase(RowText(a.contents, sizeof a.contents), RowText(b.contents, sizeof b.contents))
        && SameTextNoCase(RowText(a.suffix, sizeof a.suffix), RowText(b.suffix, sizeof b.suffix));
}

}  // namespace

OCArray<dataTable> FormVariableRows(const OCArray<dataTable>& rows, bool entireRecordRow)
{
    OCArray<dataTable> variables;
    for (int i = entireRecordRow ? 1 : 0; i < rows.GetSize(); ++i) {
        if (rows[i].flags & kRowSystemVariable)
            break;
        if (!rows[i].isDataField && rows[i].isVariable)
            variables.Add(rows[i]);
    }
    return variables;
}

int FindRowByName(const OCArray<dataTable>& rows, std::string_view name)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (RowName(rows[i]) == name)
            return i;
    }
    return -1;
}

void AddVariableRowIfNew(OCArray<dataTable>& rows, const dataTable& row)
{
    if (FindRowByName(rows, RowName(row)) < 0)
        rows.Add(row);
}

bool VariableRowsEqual(const dataTable& a, const dataTable& b)
{
    // Extraction settings left in rows that both have extraction off do not make them differ.
    if (a.extractMode != 0 && a.extractMode == b.extractMode) {
        if (a.extractFieldNumber != b.extractFieldNumber || a.extractLength != b.extractLength
            || a.extractPosition != b.extractPosition
            || !SameTextNoCase(RowText(a.extractSeparator, sizeof a.extractSeparator),
                               RowText(b.extractSeparator, sizeof b.extractSeparator)))
            return false;
    }
    // The text is compared for every row: two formulas of one name that
    // differ are two definitions.
    return SameTextArea(a, b) && a.start == b.start && a.width == b.width && a.increment == b.increment && a.current == b.current
        && a.flags == b.flags && a.barcodeFont == b.barcodeFont && a.xmlGroup == b.xmlGroup
        && SameTextNoCase(RowText(a.sourceName, sizeof a.sourceName), RowText(b.sourceName, sizeof b.sourceName));
}

bool TakeVariableUnion(OCArray<dataTable>& rows, const OCArray<dataTable>& variables)
{
    bool changed = false;
    // For a data field, a variable and a system variable, in that order, this ends at 2; with no
    // rows it stays 0.
    int insertAt = 0;
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (!(rows[i].flags & kRowSystemVariable))
            insertAt = i + 1;
    }
    for (const dataTable& variable : variables) {
        const int found = FindRowByName(rows, RowName(variable));
        if (found < 0) {
            // Moving on after each insertion keeps new variables in the union's order.
            rows.InsertAt(insertAt++, variable);
            changed = true;
        } else if (!VariableRowsEqual(rows[found], variable)) {
            // The row keeps its position but takes the union's current count too, as that is part
            // of the comparison.
            rows[found] = variable;
            changed = true;
        }
    }
    return changed;
}
