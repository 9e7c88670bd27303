/*
 * Keeps what each data box shows for one merged record, in a map from merge key to entry. New
 * runs, lent runs and the design mark go in through Shows, which ends a loan and drops the old
 * size but leaves the old runs as room to write over. An entry shows its own runs, runs lent by a
 * caller, or the box's design; a box without an entry is stale. The last entry found is
 * remembered, so code that erases entries must forget it first.
 */
#include "model/MergedRecord.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "model/CFormDataBox.h"

uint64_t MergeKey::Next()
{
    // Counting starts at 1, which leaves 0 free for ForgetLastFound to mean no box. The atomic
    // increment keeps keys distinct across threads.
    static std::atomic<uint64_t> last{0};
    return ++last;
}

const MergedRecord::Entry* MergedRecord::Found(uint64_t key) const
{
    // A miss leaves the remembered entry as it was. Even a const look-up writes the remembered
    // entry, so threads that share a record must take turns reading it.
    if (key == lastKey_ && last_ != nullptr)
        return last_;
    const auto found = entries_.find(key);
    if (found == entries_.end())
        return nullptr;
    lastKey_ = key;
    last_ = &found->second;
    return last_;
}

MergedRecord::Entry& MergedRecord::Slot(uint64_t key)
{
    if (key == lastKey_ && last_ != nullptr)
        return const_cast<Entry&>(*last_);
    // Entries stay where they are as others are added.
    Entry& entry = entries_[key];
    lastKey_ = key;
    last_ = &entry;
    return entry;
}

MergedRecord::Entry& MergedRecord::Shows(const CFormDataBox& box)
{
    Entry& entry = Slot(box.mergeKey.Value());
    // The runs are left alone on purpose: ShowCopyOf, ShowExchanged and ShowInPlace hand them on
    // or reuse their room.
    entry.lent = nullptr;
    entry.design = false;
    entry.size.reset();
    return entry;
}

const OCArray<text_data_record>* MergedRecord::Find(const CFormDataBox& box) const
{
    const Entry* entry = Found(box.mergeKey.Value());
    return entry == nullptr || entry->design ? nullptr : &entry->Shown();
}

OCArray<text_data_record>* MergedRecord::Find(const CFormDataBox& box)
{
    const Entry* found = Found(box.mergeKey.Value());
    if (found == nullptr || found->design)
        return nullptr;
    // Runs to be written are the record's own: lent ones are copied in.
    auto& entry = const_cast<Entry&>(*found);
    // The pointer returned is to the entry's own runs, which Shown() passes over while a loan
    // stands, so the loan has to end here.
    if (entry.lent != nullptr) {
        entry.runs = *entry.lent;
        entry.lent = nullptr;
    }
    return &entry.runs;
}

OCArray<text_data_record>& MergedRecord::Show(const CFormDataBox& box, OCArray<text_data_record> runs)
{
    Entry& entry = Shows(box);
    entry.runs = std::move(runs);
    return entry.runs;
}

OCArray<text_data_record>& MergedRecord::ShowCopyOf(const CFormDataBox& box, const OCArray<text_data_record>& runs)
{
    Entry& entry = Shows(box);
    entry.runs = runs;
    return entry.runs;
}

OCArray<text_data_record>& MergedRecord::ShowExchanged(const CFormDataBox& box, OCArray<text_data_record>& runs)
{
    Entry& entry = Shows(box);
    // Shows has ended any loan by now, so the caller receives the entry's own earlier runs and not
    // lent ones.
    std::swap(entry.runs, runs);
    return entry.runs;
}

OCArray<text_data_record>& MergedRecord::ShowInPlace(const CFormDataBox& box)
{
    return Shows(box).runs;
}

void MergedRecord::ShowLent(const CFormDataBox& box, const OCArray<text_data_record>& runs)
{
    // Only the address is kept. The entry's own runs stay unused behind it until the loan ends.
    Shows(box).lent = &runs;
}

void MergedRecord::EndLoans()
{
    for (auto& [key, entry] : entries_)
        if (entry.lent != nullptr) {
            entry.lent = nullptr;
            // Without this mark the entry would fall back to its own runs, left over from an
            // earlier merge.
            entry.design = true;
        }
}

void MergedRecord::ShowDesign(const CFormDataBox& box)
{
    Entry& entry = Shows(box);
    // The entry itself stays, so IsStale gives false for this box, unlike after Forget.
    entry.runs.RemoveAll();
    entry.design = true;
}

void MergedRecord::KeepSize(const CFormDataBox& box, const MergedBoxSize& size)
{
    // Shows drops the size, so this call has to come after the one that shows the runs.
    if (const Entry* entry = Found(box.mergeKey.Value()))
        const_cast<Entry*>(entry)->size = size;
}

const MergedBoxSize* MergedRecord::SizeOf(const CFormDataBox& box) const
{
    const Entry* entry = Found(box.mergeKey.Value());
    return entry == nullptr || !entry->size ? nullptr : &*entry->size;
}

MergedBoxSize MergedBoxSize::Of(const CFormDataBox& box)
{
    MergedBoxSize size;
    size.measuredWidth = box.measuredWidth;
    size.measuredHeight = box.measuredHeight;
    size.boxWidth = box.boxWidth;
    size.boxHeight = box.boxHeight;
    if (box.columns && box.columns->widths.GetSize() > 0)
        size.firstColumnWidth = box.columns->widths[0];
    return size;
}

void MergedRecord::Forget(const CFormDataBox& box)
{
    // last_ would otherwise point at an entry the erase below destroys.
    if (box.mergeKey.Value() == lastKey_)
        ForgetLastFound();
    entries_.erase(box.mergeKey.Value());
}

bool MergedRecord::IsStale(const CFormDataBox& box) const { return Found(box.mergeKey.Value()) == nullptr; }

void MergedRecord::ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, const CFormDataBox& source)
{
    ShowAsFor(copy, from, source.mergeKey.Value());
}

void MergedRecord::ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, uint64_t sourceKey)
{
    const auto found = from.entries_.find(sourceKey);
    // A source without an entry makes the copy stale too. Otherwise the entry is copied with the
    // runs it shows, so a loan in `from` becomes runs the copy owns.
    if (found == from.entries_.end())
        Forget(copy);
    else
        Slot(copy.mergeKey.Value()) = found->second;
}

void MergedRecord::AssignAllBut(const MergedRecord& other, const std::vector<uint64_t>& remerged)
{
    ForgetLastFound();
    const auto isRemerged = [&](uint64_t key) { return std::find(remerged.begin(), remerged.end(), key) != remerged.end(); };
    // With entries 1, 2 and 3 here, 2 and 4 in `other`, and 3 remerged: 1 is erased, 3 stays as it
    // is, and 2 and 4 are copied.
    std::erase_if(entries_, [&](const auto& entry) {
        return !other.entries_.contains(entry.first) && !isRemerged(entry.first);
    });
    // A remerged box keeps its own room, not what it was lent.
    for (auto& [key, entry] : entries_)
        entry.lent = nullptr;
    // A remerged key without an entry here gets none; merging that box again makes it.
    for (const auto& [key, entry] : other.entries_)
        if (!isRemerged(key))
            entries_[key] = entry;
}

MergedRecord& MergedRecord::operator=(const MergedRecord& other)
{
    if (this == &other)
        return *this;
    // This comes before the erase, which may take the entry last_ points to.
    ForgetLastFound();
    // An up taken again holds the same boxes for an earlier record: their
    // entries are assigned in place and keep the room their runs had.
    std::erase_if(entries_, [&](const auto& entry) { return !other.entries_.contains(entry.first); });
    // Entry's assignment copies the runs shown and sets no loan, so this record does not depend on
    // runs lent to `other`.
    for (const auto& [key, entry] : other.entries_)
        entries_[key] = entry;
    return *this;
}

void MergedRecord::Clear()
{
    ForgetLastFound();
    entries_.clear();
}
