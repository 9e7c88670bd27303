#pragma once

// Deep copies of the column layout of a text or data box. A copy that runs
// out of memory leaves nothing half-built: the slot is empty and the lack of
// memory is reported.

#include "model/OwnedRecord.h"
#include "model/TextParagraphRecords.h"

// The slot holds a copy of `source` (flag bits 0-2 and the column count, the
// two values, both measurements and both arrays), or nothing when memory ran
// out ("column table"); false then.
bool CloneColumnTable(OwnedRecord<text_column_record>& slot, const text_column_record& source);
