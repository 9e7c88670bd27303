#pragma once

// Formula data boxes: the box's template text is a formula, evaluated for
// the current record; a formula over a line-data area is evaluated once
// for every line of the area.

#include <string_view>

#include "platform/text/CString.h"

class CFormDataBox;
class ConditionEvaluator;
class DataFieldTable;
class MergedRecord;
class RecordFields;

// The first reference of the formula that names a data area: its name,
// and the formula text before it (earlier references left in place) and
// after it. False when no reference names a data area.
bool FindDataAreaInFormula(const DataFieldTable& table, std::u16string_view formula, CString& name, CString& prefix,
                           CString& suffix);

// The runs a formula box shows for the current record, into `merged`; the
// result kind and formula flag are kept in the box.
void MergeFormulaDataBox(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged,
                         CFormDataBox& box);
