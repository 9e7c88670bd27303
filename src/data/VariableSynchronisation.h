#pragma once

// Variables shared by the forms of a job: the union of every form's
// variables, and each form brought up to it.

#include "model/dataTable.h"
#include "platform/archive/OCArray.h"

// The variables of a form: the variable rows before the first system
// variable, from row 1 when row 0 is the whole record of line data.
OCArray<dataTable> FormVariableRows(const OCArray<dataTable>& rows, bool entireRecordRow);

// Appends the row unless one of its name is there already.
void AddVariableRowIfNew(OCArray<dataTable>& rows, const dataTable& row);
int FindRowByName(const OCArray<dataTable>& rows, std::string_view name);
bool VariableRowsEqual(const dataTable& a, const dataTable& b);

// Each variable of the union that the form lacks is inserted after its last
// row that is no system variable; one that differs is overwritten whole.
// True when the rows changed.
bool TakeVariableUnion(OCArray<dataTable>& rows, const OCArray<dataTable>& variables);
