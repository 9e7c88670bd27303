#pragma once

// Replacing a found word inside text split into runs, keeping the runs: the
// new characters take the old ones' places one by one, in whatever runs
// they were; surplus old characters leave their runs and surplus new ones go
// into the run where the replacement ends. Used by find-and-replace and the
// spelling checker.

#include <string_view>
#include <vector>

class CDC;
class CDravikDoc;
class CFormText;
struct text_data_record;

// Replaces in the object's own runs from (run, position), which move along;
// lays the tabs out again and re-measures the object, and marks the
// document modified. False only for a run index outside the runs.
bool ReplaceTextInObjectRuns(CDC* dc, CDravikDoc& doc, std::u16string_view found, std::u16string_view replacement,
                             CFormText& text, int& run, int& position);

// The same through pointers to runs held elsewhere (the data-box texts).
// True when any character changed; only then is the owner marked modified.
bool ReplaceTextInRunArray(CDravikDoc* owner, std::u16string_view found, std::u16string_view replacement,
                           const std::vector<text_data_record*>& runs, int& run, int& position);
