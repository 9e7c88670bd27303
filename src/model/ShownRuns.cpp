#include "model/ShownRuns.h"

#include <utility>

#include "model/CFormDataBox.h"
#include "model/MergedRecord.h"
#include "model/OrvexDoc_struct.h"

const OCArray<text_data_record>& ShownRuns(const MergedRecord& merged, const CFormText& text)
{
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

namespace {

// The record shown in place of a document's on this thread (an up being drawn).
struct ShownInstead {
    const OrvexDoc_struct* doc = nullptr;
    MergedRecord* merged = nullptr;
};
thread_local ShownInstead shownInstead;

MergedRecord& ShownRecord(const OrvexDoc_struct& doc)
{
    if (shownInstead.doc == &doc)
        return *shownInstead.merged;
    return const_cast<MergedRecord&>(doc.Merged);
}

}  // namespace

ShowingMergedRecord::ShowingMergedRecord(const OrvexDoc_struct& doc, MergedRecord& merged)
    : previousDoc_(shownInstead.doc), previous_(shownInstead.merged)
{
    shownInstead = {&doc, &merged};
}

ShowingMergedRecord::~ShowingMergedRecord() { shownInstead = {previousDoc_, previous_}; }

const OCArray<text_data_record>& ShownRuns(const OrvexDoc_struct& doc, const CFormText& text)
{
    return ShownRuns(std::as_const(ShownRecord(doc)), text);
}

OCArray<text_data_record>& ShownRuns(OrvexDoc_struct& doc, CFormText& text) { return ShownRuns(ShownRecord(doc), text); }
