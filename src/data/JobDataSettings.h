#pragma once

// Small routines the data and page settings commands use to push job-wide
// settings into the forms of a job.

#include <cstdint>
#include <string_view>

class CDravikDoc;
struct MultiUpSettings_record;

// A delimiter or break character as typed: the character itself, or '\'
// and a decimal code of up to three digits (0 when no digit follows).
uint32_t ParseEscapedCharCode(std::u16string_view text);

// Every search area's counter takes the value.
void SetAllVariableCounters(CDravikDoc& doc, int32_t value);

// The sheet of paper code `code` (16: custom) with its size in internal
// units: the paper bits of the flag word, the virtual-page switches, the
// two sizes as resolved values (swapped unless `swap`) and in whole dots.
void SetSheetSize(MultiUpSettings_record& setup, int code, bool swap, int32_t first, int32_t second);
