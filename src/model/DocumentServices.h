#pragma once

// Small services of the document that the whole program calls: the
// out-of-memory report, the "NO DATA:" entries of a job and file-name
// extensions.

#include <cstdint>
#include <string_view>

#include "platform/text/CString.h"

// Message 15002 with the label: to the run's error list during an output
// run, else in a box with the stop icon. Never throws; the caller goes on.
void ReportOutOfMemory(std::u16string_view label);
void ReportOutOfMemoryId(uint32_t labelId);

// The name part of a file name; with onlyWhenAbsolute, relative names stay.
void StripPathFromFileName(CString& name, bool onlyWhenAbsolute);

// `out` first takes the count. A name beginning "NO DATA:" (any case) gives
// the number after it and whether it is at least 1; otherwise true exactly
// for an empty name with a non-zero count.
bool ParseNoDataSpec(int32_t count, std::u16string_view name, int32_t* out);

// Case flags of ForceFileExtension.
inline constexpr unsigned kForceUpperCase = 0x1;
inline constexpr unsigned kForceLowerCase = 0x2;

// Gives `name` the extension (with or without its '.'): 1 when it already had
// it (unchanged), else 0 after replacing the last extension or appending.
// `found` (when given) takes the extension that was there.
int ForceFileExtension(CString& name, std::u16string_view extension, CString* found, unsigned caseFlags);
// An empty string becomes the extension alone.
void ForceCStringExtension(CString& text, std::u16string_view extension);
