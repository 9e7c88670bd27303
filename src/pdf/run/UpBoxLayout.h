#pragma once

// An up's data boxes merged and laid out by whoever draws the up, over the
// data state stood at its record, instead of by the record walk: the walk
// then only reads the record. Each drawer lays the boxes out on copies of
// its own, so no two threads write the same box.
//
// A box keeps what its last layout left where a record's text says nothing
// (a text measured empty keeps the last measure), so each box's layouts go
// on in the walk's order as the walk's did: the walk's own boxes laid out
// for every record, and a copy of one in the up's list (a form whose
// static content is captured) for the ups the walk did not just load, or
// whose load told something, which merge the copy on its own. A drawer
// that begins a run of ups after another drawer's does not know what the
// ups before left, and says so, as it does for a character only the font
// files can measure.

#include <memory>
#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormDataBox;
class ConditionEvaluator;
class MergedRecord;
class RecordFields;

// A data box of the up's list, and the walk's box whose merge it shows
// when the walk has just loaded the record (itself, when it is the walk's;
// null when it always merges on its own).
struct UpBoxTarget {
    CFormDataBox* box = nullptr;
    CFormDataBox* loadSource = nullptr;
};

// The walk may leave its boxes and those of the up's list to the drawer:
// merging each only reads plain data fields and tells nothing (no formula,
// condition, line data, postal bars, columns or fitted lines; every
// reference names a data field without a calculation, barcode or time
// format; every font measured has its widths: a symbol measures none), and
// laying it out reads nothing another thread writes (one grid).
bool DrawerMayMergeBoxes(const CDravikDoc& doc, const std::vector<CFormDataBox*>& walkBoxes,
                         const std::vector<UpBoxTarget>& targets);

class UpBoxLayout {
public:
    // Copies of the boxes as they stand, which the walk laid out last.
    UpBoxLayout(CDravikDoc& doc, const std::vector<CFormDataBox*>& walkBoxes,
                const std::vector<UpBoxTarget>& targets);
    // Copies of the boxes of `other` as they stand.
    UpBoxLayout(const UpBoxLayout& other);
    UpBoxLayout& operator=(const UpBoxLayout&) = delete;
    ~UpBoxLayout();

    // What the ups before this drawer's next one left in the boxes is not
    // known (they were drawn elsewhere).
    void ForgetCarried();
    // The boxes stand as the layout of the up drawn from `merged` left them;
    // `ownCopies` as for MergeAndLayOut.
    void Carry(const MergedRecord& merged, bool ownCopies);
    // The walk's boxes and the list's copies stand as this layout's last
    // ups left them.
    void GiveCarriedToBoxes() const;

    // Merges the boxes into `merged` for the record `fields` stand at and
    // lays them out there; `ownCopies`: the list's copies of the walk's
    // boxes merge on their own. False when a layout read what is not known
    // here (see ForgetCarried), or when `fontFiles` is false and a character
    // needs the font files: `merged` then holds what the up is not to be
    // drawn from. `merged` reads the runs where this layout keeps them
    // until its next merge: end the loans once the up is drawn.
    bool MergeAndLayOut(RecordFields& fields, ConditionEvaluator& conditions, MergedRecord& merged, bool ownCopies,
                        bool fontFiles);

private:
    struct Chain;
    bool LayOut(Chain& chain, RecordFields& fields, ConditionEvaluator& conditions, bool fontFiles);
    const OCArray<text_data_record>& Merge(Chain& chain, RecordFields& fields, ConditionEvaluator& conditions);
    void ShowLaidOut(Chain& chain, CFormDataBox& box, MergedRecord& merged);

    CDravikDoc& doc_;
    // The walk's boxes, then the list's boxes that merge on their own.
    std::vector<Chain> walkChains_;
    std::vector<Chain> ownChains_;
    std::unique_ptr<MergedRecord> laidOut_;  // the copies' runs while laid out
};
