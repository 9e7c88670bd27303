#pragma once

// Where a data box sits: a newly placed box is moved back inside the page,
// and an edit of a conditional box is stored into the branch that the
// current record selects.

class CFormDataBox;
class ConditionEvaluator;
struct OrvexDoc_struct;

// Moves the box inside the page (less its offsets); a box that overhangs on
// the right or bottom moves left or up, one that starts before the page
// moves to its start. True when it moved; its position settings then hold
// the new place.
bool KeepDataBoxOnPage(const OrvexDoc_struct& doc, CFormDataBox& box);

// The runs shown become the runs of the branch of the box's text tree that
// holds for the current record; false (nothing changes) when none holds.
bool StoreRunsInSelectedBranch(ConditionEvaluator& conditions, CFormDataBox& box, bool trim);
