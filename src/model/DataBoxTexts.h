#pragma once

// The document's table of data-box texts: the runs of every text node of the
// data boxes' condition trees, each with copies of its box's column and
// underline records. A text node is stored as its index in this table.

#include <vector>

#include "model/OwnedRecord.h"
#include "model/TextParagraphRecords.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

struct DataBoxTextEntry {
    OCArray<text_data_record> runs;
    OwnedRecord<text_column_record> columns;
    OwnedRecord<underline_record> underline;
};

using DataBoxTextTable = std::vector<DataBoxTextEntry>;

// Appends an entry holding copies of the runs and of the two records, and
// gives its index; -1 when memory ran out ("DataBox Text array"), with the
// table as it was.
int CloneDataBoxTextArray(DataBoxTextTable& table, const OCArray<text_data_record>& runs,
                           const text_column_record* columns, const underline_record* underline);

// The index of the first entry whose runs match (fonts, colours, line-end,
// underline, soft-end and script bits, lengths and texts; the records are not
// compared), appending a copy when none does.
int FindOrAddDataBoxText(DataBoxTextTable& table, const OCArray<text_data_record>& runs,
                         const text_column_record* columns, const underline_record* underline);
