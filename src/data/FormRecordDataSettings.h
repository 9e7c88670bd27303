#pragma once

// The data settings a form record keeps of its form's document: enough to
// read the form's data without the document.

#include <cstdint>

#include "model/dataTable.h"
#include "model/vfuEntry.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CDravikDoc;
struct DataDefinition;
struct _form_record;

struct FormRecordDataSettings {
    OCArray<dataTable> fields;
    CString dataFileName;
    int16_t textQualifier = 0;
    int32_t stripSpaces = 0;
    int32_t stripOption = 0;       // the document's value after the strip flag
    int16_t lineLength = 0;
    int16_t recordLength = 0;
    int16_t recordsPerGroup = 1;
    int32_t breakMode = 0;
    // XML data: the record name; a hexadecimal page break: its byte as a
    // printable character; otherwise the page string.
    CString pageString;
    CString recordCodeString;
    int32_t recordCodeIndex = 0;
    int16_t delimiter = 0;
    int16_t breakChar = 0;
    int32_t breakCode = 0;
    int32_t prefixOn = 0;
    int32_t prefixMode = 0;
    int32_t negativeLineLength = 0;
    int16_t prefixStart = 0;
    int16_t prefixLength = 0;
    OCArray<vfuEntry> vfuTable;
};

// Fills the record's data settings from the document, the data-file name
// being the one in force for it.
void FillFormRecordFromDocument(const CDravikDoc& doc, _form_record& record);

// Fills the record's data settings from a data definition: all but the
// data-file name.
void FillFormRecordFromDataDefinition(_form_record& record, const DataDefinition& definition);
