#pragma once

// New runs and column records as the rich-text bridge makes them.

#include <memory>

#include "model/TextParagraphRecords.h"
#include "model/text_data_record.h"

// Zeroes the run, sets flag bit 0 and font 1, and gives it the text with its
// two lengths.
void InitTextDataRecord(text_data_record& run, const CString& text);

// Flag bit 0, one column, both values 0, both measurements resolved 0 in the
// form unit and no widths or heights. (Out of memory surfaces as
// std::bad_alloc in this program.)
std::unique_ptr<text_column_record> NewTextColumnRecord();
