#pragma once

// What a document keeps of its data source: the definition as its own
// members, the embedded definition record, the names of the data file and
// of a PDF or image source, the encoding of the open file, and the format
// switches of line data.

#include <cstdint>

#include "model/DataDefinition.h"
#include "model/formatSwitch.h"

struct DocumentDataSettings {
    DataDefinition definition;  // the document's members
    DataDefinition embedded;    // the embedded record
    CString dataFileName;
    CString pdfSourceName;
    int32_t isUtf16 = 0;
    int32_t bigEndian = 0;
    OCArray<formatSwitch> formatSwitches;

    // The reset of the data settings: the definition to its defaults, no
    // data file or PDF source, then stored in the embedded record.
    void Reset();

    // Copies the definition between the document and `record`. Into the
    // document every field is copied but the field rows: with `merge` (and
    // a document that is not line data) the record's rows are merged by
    // name, without it they replace the document's. Out of the document
    // every field is copied.
    void ApplyDataDefinition(DataDefinition& record, bool intoDocument, bool merge);

    DataSourceKind Kind() const { return KindOf(definition, dataFileName); }
};

// Rows of `from` replace the rows of the same name in `into` (the first of
// that name); the others are appended.
void MergeFieldsByName(OCArray<dataTable>& into, const OCArray<dataTable>& from);
