#pragma once

// Operations on one line held as a binary_text_record: its text, search,
// and the left and right parts used by the record-break portions.

#include <string>
#include <string_view>

#include "data/binary_text_record.h"

std::u16string_view RecordText(const binary_text_record& line);
// The first 4,096 characters of the text; the count is set.
void SetRecordText(binary_text_record& line, std::u16string_view text);

// The index of the first occurrence of the text, or -1 (also for an empty
// text, an empty line or a text longer than the line).
int FindTextInRecord(const binary_text_record& line, std::u16string_view text);

// The first min(n, 4,096) characters.
void TakeLeft(const binary_text_record& line, binary_text_record& out, int n);
// The characters from n on.
void DropLeft(const binary_text_record& line, binary_text_record& out, int n);
