#pragma once

// Replacing a found word inside text split into runs, keeping the runs: the
// new characters take the old ones' places one by one, in whatever runs
// they were; surplus old characters leave their runs and surplus new ones go
// into the run where the replacement ends. Used by find-and-replace and the
// spelling checker.

#include <string_view>
#include <vector>

class CDravikDoc;
struct text_data_record;

// Replaces through pointers to the runs, from (run, position), which move
// along. True when any character changed; only then is the owner marked
// modified. ReplaceWordInTextRuns (richtext/ReplaceWordInRuns.h) is the form
// for a text object's own runs.
bool ReplaceTextInRunArray(CDravikDoc* owner, std::u16string_view found, std::u16string_view replacement,
                           const std::vector<text_data_record*>& runs, int& run, int& position);
