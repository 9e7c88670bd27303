/*
 * Copies a document's data definition into the settings of a form record, then adds the name of
 * the data file. The definition part can be used alone and leaves that name untouched.
 */
#include "data/FormRecordDataSettings.h"

#include "data/DataFileRegistry.h"
#include "data/_form_record.h"
#include "model/CDravikDoc.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"
#include "model/DataFileFormat.h"

namespace {

CString FormRecordDataFileName(const CDravikDoc& doc)
{
    // With a workspace the name comes from its own lookup; without one the document's stored name
    // serves.
    if (const Workspace* workspace = GetWorkspace())
        return workspace->GetDataFileName(doc, false, SelectDataFile);
    return doc.DataSettings.dataFileName;
}

// A byte stands as a character only when it is printable ASCII.
CString PrintableBreakChar(uint8_t byte)
{
    // Codes outside 0x20 to 0x7E give an empty text.
    if (byte < 0x20 || byte >= 0x7F)
        return CString();
    return platform::Format(u"%c", static_cast<int>(byte));
}

}  // namespace

void FillFormRecordFromDataDefinition(_form_record& record, const DataDefinition& d)
{
    FormRecordDataSettings& r = record.data;
    r.fields = d.fields;
    r.textQualifier = d.textQualifier;
    r.stripSpaces = d.stripSpaces;
    r.stripOption = d.xmlDynamicFields;
    r.lineLength = static_cast<int16_t>(d.lineLength);
    r.recordLength = static_cast<int16_t>(d.linesPerPage);
    r.recordsPerGroup = d.recordsPerGroup;
    // With grouped field names the page string carries the record name, and the record's break
    // mode and record code keep their earlier values.
    if (GroupsFieldNames(d)) {
        r.pageString = d.xmlRecordName;
    } else {
        r.breakMode = d.breakMode;
        if (d.breakMode == kBreakAsciiValue) {
            r.pageString = PrintableBreakChar(d.breakChar);
        } else {
            r.pageString = d.breakText;
            r.recordCodeString = d.breakValue;
            r.recordCodeIndex = d.breakOperator;
        }
    }
    // Narrowed through a signed byte: a break character of 0xFE is kept as -2.
    r.delimiter = static_cast<int8_t>(d.delimiter);
    r.breakChar = static_cast<int8_t>(d.breakChar);
    r.breakCode = d.breakCode;
    r.prefixOn = d.prefixOn;
    r.prefixMode = d.joinLines;
    r.negativeLineLength = d.fixedRecordLength;
    r.prefixStart = d.prefixStart;
    r.prefixLength = d.prefixLength;
    r.vfuTable = d.vfuTable;
}

void FillFormRecordFromDocument(const CDravikDoc& doc, _form_record& record)
{
    FillFormRecordFromDataDefinition(record, doc.DataSettings.definition);
    // Comes from the document, as the definition holds no file name.
    record.data.dataFileName = FormRecordDataFileName(doc);
}
