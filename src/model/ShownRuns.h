#pragma once

// The runs a text shows. A data box keeps its design in `runs` and shows
// what the merge of the record on show made of it, kept in a MergedRecord
// (the window's, or an up's); what shows, measures, lays out or draws a
// text asks here, while what edits, stores, compares or renames works on
// `runs`.

#include "model/CFormText.h"

class MergedRecord;
struct OrvexDoc_struct;

const OCArray<text_data_record>& ShownRuns(const MergedRecord& merged, const CFormText& text);
OCArray<text_data_record>& ShownRuns(MergedRecord& merged, CFormText& text);

const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct& doc, const CFormText& text);
OCArray<text_data_record>& ShownRuns(OrvexDoc_struct& doc, CFormText& text);

inline const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct* doc, const CFormText& text)
{
    return doc ? ShownRuns(*doc, text) : text.runs;
}
inline OCArray<text_data_record>& ShownRuns(OrvexDoc_struct* doc, CFormText& text)
{
    return doc ? ShownRuns(*doc, text) : text.runs;
}
