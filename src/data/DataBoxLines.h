#pragma once

// The data-box forms of merging that are more than a text with its
// references replaced: a box bound to a line-data area shows one run per
// line of the area, and values merged into a box may be reversed (right to
// left) or break the run where a computed value holds a line feed.

#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CFormDataBox;
class RecordFields;

// The run's text merged: one text per line, a line feed in the value of a
// concatenated or calculated variable starting the next. With rightToLeft
// every value is reversed.
std::vector<CString> MergeBoxRunText(RecordFields& fields, std::u16string_view text, bool rightToLeft);

// A box whose template is one reference to a line-data area: one displayed
// run per line of the area (trailing empty lines dropped); a subscript on
// the reference is taken off. False when the box is no such box or the area
// has no lines, and the ordinary merging runs. Values are trimmed except in
// left-aligned horizontal boxes.
bool MergeLineDataBox(RecordFields& fields, CFormDataBox& box);

// One run per value, each ending its line; the first keeps the model's font
// and colour marks.
OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const CStringArray& values);
