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
    const auto found = entries_.find(box.mergeKey.Value());
    return found == entries_.end() || found->second.design ? nullptr : &found->second.runs;
}

OCArray<text_data_record>* MergedRecord::Find(const CFormDataBox& box)
{
    const auto found = entries_.find(box.mergeKey.Value());
    return found == entries_.end() || found->second.design ? nullptr : &found->second.runs;
}

OCArray<text_data_record>& MergedRecord::Show(const CFormDataBox& box, OCArray<text_data_record> runs)
{
    Entry& entry = entries_[box.mergeKey.Value()];
    entry.runs = std::move(runs);
    entry.design = false;
    return entry.runs;
}

void MergedRecord::ShowDesign(const CFormDataBox& box)
{
    Entry& entry = entries_[box.mergeKey.Value()];
    entry.runs.RemoveAll();
    entry.design = true;
}

void MergedRecord::Forget(const CFormDataBox& box) { entries_.erase(box.mergeKey.Value()); }

bool MergedRecord::IsStale(const CFormDataBox& box) const
{
    return entries_.find(box.mergeKey.Value()) == entries_.end();
}

void MergedRecord::ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, const CFormDataBox& source)
{
    const auto found = from.entries_.find(source.mergeKey.Value());
    if (found == from.entries_.end())
        Forget(copy);
    else
        entries_[copy.mergeKey.Value()] = found->second;
}

void MergedRecord::Clear() { entries_.clear(); }
