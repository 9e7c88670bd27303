/*
 * Chooses between the merged runs of a data box and a text's own design runs; the overloads that
 * take a document pass its window's merge result on to those that take a MergedRecord.
 */
#include "model/ShownRuns.h"

#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"
#include "model/OrvexDoc_struct.h"

const OCArray<text_data_record>& ShownRuns(const MergedRecord& merged, const CFormText& text)
{
    // With nothing merged, the design runs serve without asking what kind of text this is.
    if (merged.IsEmpty())
        return text.runs;
    const CFormDataBox* box = AsDataBox(&text);
    const OCArray<text_data_record>* shown = box ? merged.Find(*box) : nullptr;
    return shown ? *shown : text.runs;
}

OCArray<text_data_record>& ShownRuns(MergedRecord& merged, CFormText& text)
{
    if (merged.IsEmpty())
        return text.runs;
    const CFormDataBox* box = AsDataBox(&text);
    OCArray<text_data_record>* shown = box ? merged.Find(*box) : nullptr;
    return shown ? *shown : text.runs;
}

const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct& doc, const CFormText& text)
{
    return ShownRuns(doc.WindowMerged(), text);
}

OCArray<text_data_record>& ShownRuns(OrvexDoc_struct& doc, CFormText& text)
{
    return ShownRuns(doc.WindowMerged(), text);
}
