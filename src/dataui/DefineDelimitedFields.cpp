/*
 * Edits one delimited record in a dialog and turns its list of field names into field rows. The
 * record is first looked up from the row, then the dialog is filled from it together with sample
 * text, either the lines on show or the start of the data file. After an OK with changes, the
 * record is updated or appended, the rows of its old names are removed and one row per new name is
 * added. Records and rows must stay in step, because the next lookup finds a record through the
 * names stored in it.
 */
#include "dataui/DefineDelimitedFields.h"

#include <algorithm>
#include <new>

#include "model/TextConversion.h"
#include "model/DataFieldTable.h"
#include "dataui/CDataDelimFieldsDlg.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "data/DataMessages.h"
#include "dataui/DataImportWizard.h"
#include "workspace/Workspace.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "model/DataFileFormat.h"

namespace {

// Applies to the lines handed in as well as to text read from the file, so the dialog works on a
// bounded sample either way.
constexpr size_t kDelimitedSampleLimit = 262144;

struct FoundDelimitedRecord {
    delimited_record* record = nullptr;  // the record whose names hold the row's name
    CString name;
    char delimiter = 0;
    CStringArray names;
    int selected = -1;
};

// Field names are searched first, over all records, and only then the names of the records
// themselves. A match of the second kind yields just name and delimiter; `record` stays null, so
// the caller appends a new record. Without any match the result keeps its defaults.
FoundDelimitedRecord FindRecordOfRow(const CDravikDoc& doc, std::vector<delimited_record>& records, const dataTable& row)
{
    FoundDelimitedRecord found;
    const CString rowName = WideFromNarrowForDocument(doc, row.name);
    for (delimited_record& record : records) {
        const auto it = std::find(record.values.begin(), record.values.end(), rowName);
        if (it != record.values.end()) {
            found.record = &record;
            found.name = WideFromNarrowForDocument(doc, record.name);
            found.delimiter = static_cast<char>(record.flag);
            found.names = record.values;
            found.selected = static_cast<int>(it - record.values.begin());
            return found;
        }
    }
    for (const delimited_record& record : records) {
        if (std::string_view(record.name) == row.name) {
            found.name = WideFromNarrowForDocument(doc, record.name);
            found.delimiter = static_cast<char>(record.flag);
            return found;
        }
    }
    return found;
}

dataTable DelimitedFieldRow(const std::string& name, const delimited_record& record, int position, bool named,
                            int32_t lineLength)
{
    dataTable row;
    platform::CopyToField(row.name, name);
    row.isDataField = 1;
    // DefineDelimitedFields reads this flag back to preset the dialog's choice of named fields.
    row.flags = kRowDelimitedLineField | (named ? 0 : kRowNoDelimitedExtraction);
    row.width = record.value;     // start line
    row.current = record.value;   // end line
    row.increment = lineLength;   // end column
    row.extractFieldNumber = static_cast<uint16_t>(position);
    row.extractSeparator[0] = static_cast<char>(record.flag);
    row.extractMode = 2;
    return row;
}

// Returns straight after the removal, since the following rows have moved down by one. A name that
// is not there changes nothing.
void RemoveFirstRowNamed(OCArray<dataTable>& rows, std::string_view name)
{
    for (int i = 0; i < rows.GetSize(); ++i) {
        if (name == rows[i].name) {
            rows.RemoveAt(i);
            return;
        }
    }
}

}  // namespace

// `row` is not read once the dialog is open, so rewriting `rows` does no harm even if it refers to
// one of them. `found.record` points into `records`, so the vector must not grow or shrink until
// that record has been written.
bool DefineDelimitedFields(CDravikDoc& doc, std::vector<delimited_record>& records, OCArray<dataTable>& rows,
                           const dataTable& row, std::u16string_view currentLines)
{
    DataDefinition& definition = doc.DataSettings.definition;
    const bool ansiNames = definition.convertText != 0;
    FoundDelimitedRecord found = FindRecordOfRow(doc, records, row);

    CDataDelimFieldsDlg dialog;
    dialog.m_fieldRows = &rows;
    dialog.m_records = &records;
    dialog.m_dataState = &doc.DataState;
    dialog.m_extendedNames = GroupsFieldNames(definition);
    dialog.m_recordName = found.name;
    // Going through uint8_t keeps a code above 127 from being sign-extended: A6 becomes U+00A6,
    // not U+FFA6.
    if (found.delimiter)
        dialog.m_delimiterText = CString(1, static_cast<char16_t>(static_cast<uint8_t>(found.delimiter)));
    dialog.m_fieldNames = found.names;
    dialog.m_selectedName = found.selected;
    dialog.m_namedFields = !found.names.empty();
    dialog.m_lineNumber = found.name.empty() ? 0 : row.width;
    // A row already built as a delimited field carries the choice in its flags, which outranks the
    // guess made from the names.
    if (row.flags & kRowDelimitedLineField)
        dialog.m_namedFields = (row.flags & kRowNoDelimitedExtraction) == 0;

    CString generatedName;
    if (dialog.m_recordName.empty()) {
        // With the counter at 0 the proposal is RECORD01. The counter itself moves on only after
        // OK, and only if this name was kept.
        generatedName = platform::Format(u"RECORD%02u", static_cast<unsigned>(definition.nextRecordFieldNumber + 1));
        dialog.m_recordName = generatedName;
    }

    dialog.m_dataFileName = platform::PathFileName(doc.DataState.dataFileName);
    try {
        if (!currentLines.empty()) {
            dialog.m_sample.text = std::u16string(currentLines.substr(0, kDelimitedSampleLimit));
        } else {
            // The workspace may be null; the folder is then empty and the message for an empty
            // sample is left out.
            Workspace* workspace = GetWorkspace();
            const CString dataFolder = workspace ? workspace->m_DataState.dataFolder : CString();
            bool readable = false;
            CString sample = ReadImportSample(platform::PathIsAbsolute(doc.DataState.dataFileName) ? doc.DataState.dataFileName
                                                                                   : platform::JoinPath(dataFolder, doc.DataState.dataFileName), readable);
            if (sample.size() > kDelimitedSampleLimit)
                sample.resize(kDelimitedSampleLimit);
            if (sample.empty()) {
                if (workspace)
                    ReportDataMessage(workspace->m_DataState, 10068, dialog.m_dataFileName);
                return false;
            }
            dialog.m_sample.text = std::move(sample);
        }
        // An OK without a change counts like Cancel, so the rows are not rewritten needlessly.
        if (dialog.DoModal() != IDOK || !dialog.m_changed)
            return false;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Edit Delimiter Fields");
        return false;
    }

    try {
        if (!generatedName.empty() && dialog.m_recordName == generatedName)
            ++definition.nextRecordFieldNumber;
        if (dialog.m_fieldNames.empty())
            return false;
        if (!found.record) {
            records.emplace_back();
            found.record = &records.back();
        }
        delimited_record& record = *found.record;
        platform::CopyToField(record.name, NarrowFieldName(dialog.m_recordName, ansiNames));
        record.flag = dialog.DelimiterCharacter();
        record.value = static_cast<int16_t>(dialog.m_lineNumber);
        // Has to come before the new names are stored, as the record's old names are the only key
        // to the rows they produced.
        for (const CString& oldName : record.values)
            RemoveFirstRowNamed(rows, NarrowFieldName(oldName, ansiNames));
        record.values = dialog.m_fieldNames;
        // Field numbers count from 1 in the order of the names.
        for (size_t i = 0; i < record.values.size(); ++i)
            rows.Add(DelimitedFieldRow(NarrowFieldName(record.values[i], ansiNames), record, static_cast<int>(i + 1),
                                       dialog.m_namedFields, definition.lineLength));
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"Delimiter Fields");
        return false;
    }
    return true;
}
