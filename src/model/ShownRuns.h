#pragma once

// The runs a text shows. A data box shows its runs merged with the record
// on show; what shows, measures, lays out or draws a text asks here, while
// what edits, stores, compares or renames works on the design
// (DesignRuns.h for a data box).

#include "model/CFormText.h"

struct OrvexDoc_struct;

// TODO(merge): the merge still writes a data box's own `runs` (its design
// kept in `runCopy`); once the document holds the merged runs beside the
// boxes, this is where they are found.
inline OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct*, CFormText& text) { return text.runs; }
inline const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct*, const CFormText& text)
{
    return text.runs;
}
inline OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct& doc, CFormText& text) { return ShownRuns(&doc, text); }
inline const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct& doc, const CFormText& text)
{
    return ShownRuns(&doc, text);
}
