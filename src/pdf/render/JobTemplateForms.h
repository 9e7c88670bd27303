#pragma once
// Recognising the job's cutter template forms across cutter models.
#include <string_view>

struct JobSheetValues;

// True when `formName` is the job's front or back template form (without
// regard to case), or names the front template under another cutter
// model's prefix.
bool IsJobTemplateForm(const JobSheetValues& job, std::u16string_view formName);
