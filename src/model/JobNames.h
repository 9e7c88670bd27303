#pragma once

// Names of new jobs, safe file names made from the user's text, and the
// counts and tests of a job's form names.

#include <string_view>

#include "platform/text/CString.h"

class Workspace;
struct OrvexDoc_struct;

// "JOB%04u" with the next job number: with `advance` the "Job Count"
// counter is advanced (65535 wraps to 0) and used, without it the counter
// plus one is used and the counter stays.
CString JobName(bool advance);

// A job name for which none of name.hvj, name.dtd and name_back.dtd is in
// the local Forms folder (at most 1000 tries; the last name after that).
CString MakeNewJobName(const OrvexDoc_struct& doc, bool advanceFirst);

// The characters of `text` that are safe in a file name: letters, digits,
// '-', '_', blank, '.' and characters above U+007F, with `allowPunctuation`
// also any other but % * , / : ; < = > ? \ |. Trailing dots and blanks are
// dropped. A text that leaves nothing (or only dots) gives "Name_<n>" and
// `suffix`, with n the profile's "Name Count", which is advanced.
CString MakeSafeName(std::u16string_view text, bool allowPunctuation, std::u16string_view suffix = {});

// Among the first `n` form names of the frame's job, those that are named:
// not marked blank, not empty and not "<None>".
int CountNamedForms(const Workspace& frame, int n);

// The three-character extension is "DTD".
bool IsDtdExtensionWord(std::u16string_view extension);
