#include "model/MergedRecord.h"

#include <atomic>

#include "model/CFormDataBox.h"

uint64_t MergeKey::Next()
{
    static std::atomic<uint64_t> last{0};
    return ++last;
}

const OCArray<text_data_record>* MergedRecord::Find(const CFormDataBox& box) const
{
    const auto found = runs_.find(box.mergeKey.Value());
    return found == runs_.end() ? nullptr : &found->second;
}

OCArray<text_data_record>* MergedRecord::Find(const CFormDataBox& box)
{
    const auto found = runs_.find(box.mergeKey.Value());
    return found == runs_.end() ? nullptr : &found->second;
}

OCArray<text_data_record>& MergedRecord::Show(const CFormDataBox& box, OCArray<text_data_record> runs)
{
    OCArray<text_data_record>& slot = runs_[box.mergeKey.Value()];
    slot = std::move(runs);
    return slot;
}

void MergedRecord::Forget(const CFormDataBox& box) { runs_.erase(box.mergeKey.Value()); }

void MergedRecord::ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, const CFormDataBox& source)
{
    if (const OCArray<text_data_record>* shown = from.Find(source))
        Show(copy, *shown);
    else
        Forget(copy);
}

void MergedRecord::Clear() { runs_.clear(); }
