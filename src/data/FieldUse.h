#pragma once

// Whether anything on a form refers to a field, the number of the next
// default field name, and the turning of a text object that refers to a
// data field into a data box.

#include <string_view>

class CDravikDoc;
class CFormText;
class CFormDataBox;

// The entry `index` of the field list counted from row `start`: a row, or
// past the first system variable one of the delimited-field descriptions.
bool IsDataFieldInUse(const CDravikDoc& doc, int index, int start);
// The same for a field or variable named directly.
bool IsFieldNameInUse(const CDravikDoc& doc, std::u16string_view name);

// For variables the smallest free "Var%03u" number; for fields (line data
// only) the smallest free "Data" number; 0 otherwise.
int NextDefaultFieldNumber(const CDravikDoc& doc, bool variables);

// A data field, a variable or a data area of the form.
bool NamesDataBearingField(const CDravikDoc& doc, std::u16string_view name);

// A data box answers itself when its template refers to a data-bearing
// field (a formula or 4-state box at once). A text object that does, or
// any with `force`, is replaced by a data box of the same text, font and
// place (only with a view on the form); `converted` tells. None otherwise.
CFormDataBox* FindObjectFieldReference(CDravikDoc& doc, CFormText* object, bool isDataBox, bool withView,
                                       bool force, bool& converted);
