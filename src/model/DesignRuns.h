#pragma once

// The runs of a data box as designed: what the design file stores and what
// edits change. Until the document keeps the merged runs beside the box,
// a merge writes the record into `runs` and keeps the design in `runCopy`;
// these are the only places that know it.
// TODO(merge): the merge is to write the document's merged record instead
// (ShownRuns.h finds it there); then DesignRuns and KeepDesignRuns are
// `runs`, TakeRunsAsDesign and ShowDesignRuns mark the merge stale, the kept
// design and its swaps go, and `runCopy` with them.

#include <utility>

#include "model/CFormDataBox.h"

// The design: the kept copy once the box was merged, else its runs.
inline const OCArray<text_data_record>& DesignRuns(const CFormDataBox& box)
{
    return box.runCopy.IsEmpty() ? box.runs : box.runCopy;
}
inline OCArray<text_data_record>& DesignRuns(CFormDataBox& box)
{
    return box.runCopy.IsEmpty() ? box.runs : box.runCopy;
}

// The box was merged: its design is kept apart from the runs it shows.
inline bool DesignKeptApart(const CFormDataBox& box) { return !box.runCopy.IsEmpty(); }

// The design kept apart, for what changes every run list the box holds
// (fonts, colours); null while the box shows its design.
inline OCArray<text_data_record>* KeptDesign(CFormDataBox& box)
{
    return DesignKeptApart(box) ? &box.runCopy : nullptr;
}

// The design, kept apart from the runs before a merge writes them.
inline OCArray<text_data_record>& KeepDesignRuns(CFormDataBox& box)
{
    if (box.runCopy.GetSize() == 0)
        box.runCopy = box.runs;
    return box.runCopy;
}

// The runs as they stand (made or edited) become the design.
inline void TakeRunsAsDesign(CFormDataBox& box) { box.runCopy = box.runs; }

// The box shows its runs as its design (a box just loaded).
inline void DropKeptDesign(CFormDataBox& box) { box.runCopy.RemoveAll(); }

// While it lives, the box holds its design in `runs` (to be stored), and
// then the runs it showed again.
class DesignInRuns {
public:
    explicit DesignInRuns(CFormDataBox& box) : box_(box), swapped_(DesignKeptApart(box))
    {
        if (swapped_)
            std::swap(box_.runs, box_.runCopy);
    }
    ~DesignInRuns()
    {
        if (swapped_)
            std::swap(box_.runs, box_.runCopy);
    }
    DesignInRuns(const DesignInRuns&) = delete;
    DesignInRuns& operator=(const DesignInRuns&) = delete;

private:
    CFormDataBox& box_;
    const bool swapped_;
};

// The box shows its design again (the field references as typed).
inline void ShowDesignRuns(CFormDataBox& box)
{
    if (!box.runCopy.IsEmpty())
        box.runs = box.runCopy;
}

// `edit`, which changes `runs`, changes the kept design too: the next merge
// and the design file are made from it.
template <typename Edit>
void EditKeptDesign(CFormDataBox& box, Edit edit)
{
    if (box.runCopy.IsEmpty())
        return;
    std::swap(box.runs, box.runCopy);
    edit();
    std::swap(box.runs, box.runCopy);
}
