#pragma once

// What placing a field on the form needs before the data box is made: a
// sample of the field's contents for the current record to size the box,
// and the parts of a delimited field to choose an index from.

#include <string_view>

#include "platform/text/CString.h"

class RecordFields;
struct dataTable;

struct FieldPlacementSample {
    CStringArray samples;     // the values, or one made-up sample
    bool mergeAsText = false;
};

// The samples of a row by its kind: the source row's values for copies,
// the counter text ("%s%0*d" with prefix and suffix) for counters, the
// first referenced row's values for concatenations, the row's own values
// for data fields. Empty samples are left out.
FieldPlacementSample FieldPlacementSamples(RecordFields& fields, int rowIndex, bool recordHasValues);

// The sum of the numeric samples of an add-column row as the box shows it:
// "0.0" (with the user's decimal character) for none or a zero sum.
CString AddColumnSampleText(const CStringArray& samples);

// A value cut at every occurrence of the separator; a non-empty rest is the
// last part. At most 4095 characters per part.
CStringArray SplitDelimitedParts(std::u16string_view value, std::u16string_view separator);

// "$$name[n]." for a chosen part (n >= 1), else "$$name.".
CString PlacedFieldReference(std::u16string_view name, int part);
