#pragma once

// The runs the data boxes show for one record, kept beside the boxes: a box
// keeps its design in `runs`, and the merge writes here. Entries are found
// by the box's merge key, which no other box of the process has had, so a
// box made where a deleted one lay finds nothing of the other's. Nothing
// here is stored, compared, copied with the objects or undone.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "units/value_unit.h"

class CFormDataBox;

// The sizes laying a box out for a record gave it. The box's own fields
// hold those of the record the walk laid out last, which may be a later
// one than the up being drawn: drawing the up reads these instead.
struct MergedBoxSize {
    uint16_t measuredWidth = 0;  // dots
    uint16_t measuredHeight = 0;
    value_unit boxWidth;
    value_unit boxHeight;
    std::optional<value_unit> firstColumnWidth;  // a box with column widths

    // The sizes the box holds now.
    static MergedBoxSize Of(const CFormDataBox& box);
};

class MergedRecord {
public:
    // The runs merged for the box; null while it shows its design.
    const OCArray<text_data_record>* Find(const CFormDataBox& box) const;
    OCArray<text_data_record>* Find(const CFormDataBox& box);
    // The box shows `runs` until merged again or forgotten.
    OCArray<text_data_record>& Show(const CFormDataBox& box, OCArray<text_data_record> runs);
    // As Show, but the runs are copied over those the box showed before,
    // whose room they take: an up's record, merged again for each record
    // it is drawn for, then allocates and frees nothing.
    OCArray<text_data_record>& ShowCopyOf(const CFormDataBox& box, const OCArray<text_data_record>& runs);
    // As ShowCopyOf, but the box's runs and `runs` are exchanged: `runs`
    // then holds those it showed before, whose room the caller writes over.
    OCArray<text_data_record>& ShowExchanged(const CFormDataBox& box, OCArray<text_data_record>& runs);
    // The box shows the runs returned, which the caller writes over those
    // it showed before, in their room.
    OCArray<text_data_record>& ShowInPlace(const CFormDataBox& box);
    // The box shows `runs`, which stay the caller's and are read where they
    // lie: a drawer lends the runs it laid out to the up it draws instead
    // of copying them into the up's room. They must stand unchanged until
    // the box is shown again or the loans end (EndLoans); a copy of this
    // record copies them.
    void ShowLent(const CFormDataBox& box, const OCArray<text_data_record>& runs);
    // The runs lent end here: those boxes show their design until merged
    // again, and keep their sizes and their own runs' room.
    void EndLoans();
    // The box shows its references as typed until merged again.
    void ShowDesign(const CFormDataBox& box);
    // The sizes the box's layout for this record gave it, kept until it is
    // shown again; a box not shown here keeps none.
    void KeepSize(const CFormDataBox& box, const MergedBoxSize& size);
    // Null when the box was not laid out for this record.
    const MergedBoxSize* SizeOf(const CFormDataBox& box) const;
    // What the box showed no longer stands (its design changed, or it is
    // new): it shows its design until merged again, which the window does
    // as it draws it while a record is on show.
    void Forget(const CFormDataBox& box);
    bool IsStale(const CFormDataBox& box) const;
    // `copy` shows what `source` shows (a copy of the document's objects).
    void ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, const CFormDataBox& source);
    // The same for a source known by its merge key (the box may be gone).
    void ShowAsFor(const CFormDataBox& copy, const MergedRecord& from, uint64_t sourceKey);
    void Clear();
    // As assigning `other`, but for the boxes keyed `remerged`, which the
    // caller merges again before anything reads them: their entries stay as
    // they are, room and all, instead of being copied or dropped.
    void AssignAllBut(const MergedRecord& other, const std::vector<uint64_t>& remerged);
    bool IsEmpty() const { return entries_.empty(); }

    MergedRecord() = default;
    MergedRecord(const MergedRecord& other) : entries_(other.entries_) {}
    MergedRecord& operator=(const MergedRecord& other);
    // A run moves each up's record from sheet to sheet: moving keeps the
    // entries where they lie instead of copying them.
    MergedRecord(MergedRecord&& other) noexcept : entries_(std::move(other.entries_)) { other.ForgetLastFound(); }
    MergedRecord& operator=(MergedRecord&& other) noexcept
    {
        entries_ = std::move(other.entries_);
        ForgetLastFound();
        other.ForgetLastFound();
        return *this;
    }

private:
    struct Entry {
        OCArray<text_data_record> runs;
        bool design = false;  // the box shows its own runs
        std::optional<MergedBoxSize> size;
        const OCArray<text_data_record>* lent = nullptr;  // shown in place of `runs`

        Entry() = default;
        // A copy holds the runs shown, lent or not.
        Entry(const Entry& other)
            : runs(other.Shown()), design(other.design), size(other.size)
        {
        }
        Entry& operator=(const Entry& other)
        {
            if (this != &other) {
                runs = other.Shown();
                design = other.design;
                size = other.size;
                lent = nullptr;
            }
            return *this;
        }
        Entry(Entry&&) noexcept = default;
        Entry& operator=(Entry&&) noexcept = default;
        const OCArray<text_data_record>& Shown() const { return lent != nullptr ? *lent : runs; }
    };
    const Entry* Found(uint64_t key) const;
    // The box's entry as it starts showing what it is given: its own
    // runs, nothing lent, its size to be kept again.
    Entry& Shows(const CFormDataBox& box);
    // The box's entry, made when it has none; an up's boxes are shown, sized
    // and read one after the other, so the last one found is kept.
    Entry& Slot(uint64_t key);
    void ForgetLastFound() const
    {
        lastKey_ = 0;
        last_ = nullptr;
    }

    std::unordered_map<uint64_t, Entry> entries_;
    // Text is drawn and measured a character at a time, each asking for its
    // box's runs: the last box found is kept (entries stay where they are
    // until erased).
    mutable uint64_t lastKey_ = 0;
    mutable const Entry* last_ = nullptr;
};

// A key no other box of the process has had: a copy takes a new one, and a
// box assigned from another too (its old runs no longer stand).
class MergeKey {
public:
    MergeKey() : value_(Next()) {}
    MergeKey(const MergeKey&) : value_(Next()) {}
    MergeKey& operator=(const MergeKey&)
    {
        value_ = Next();
        return *this;
    }
    uint64_t Value() const { return value_; }

private:
    static uint64_t Next();
    uint64_t value_;
};
