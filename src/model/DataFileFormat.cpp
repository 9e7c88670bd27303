/*
 * Answers which format a data definition has and changes it, by walking the kDataFileFormats table
 * instead of testing flags by name. The format in force comes from the first set flag in table
 * order, while the questions about column placement and grouped names look at every set flag. The
 * PDF flag has no row in the table and is handled separately. The overloads taking a DataFileState
 * pass on the definition inside its settings.
 */
#include "model/DataFileFormat.h"

#include "model/DataFileState.h"

namespace {

// The null test must come first, as the delimited row has no member pointer to follow.
bool FlagSet(const DataFileFormatRow& row, const DataDefinition& definition)
{
    return row.flag && definition.*row.flag != 0;
}

// A row with a flag counts when that flag is set, one without only when its format is in force.
// With the line-data and XML flags both set, the format is LineData, yet both questions answer
// true.
template <typename Answer>
bool AnyFlaggedFormat(const DataDefinition& definition, Answer answer)
{
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (answer(row) && (row.flag ? FlagSet(row, definition) : DataFileFormatOf(definition) == row.format))
            return true;
    }
    return false;
}

}  // namespace

DataFileFormat DataFileFormatOf(const DataDefinition& definition)
{
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (FlagSet(row, definition))
            return row.format;
    }
    // A second pass, so the row without a flag wins only after every flag was found clear,
    // wherever it stands in the table.
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (!row.flag)
            return row.format;
    }
    return DataFileFormat::Delimited;
}

DataFileFormat DataFileFormatOf(const DataFileState& doc) { return DataFileFormatOf(doc.settings.definition); }

bool PlacesFieldsByColumn(const DataDefinition& definition)
{
    return AnyFlaggedFormat(definition, [](const DataFileFormatRow& row) { return row.placesFieldsByColumn; });
}

bool PlacesFieldsByColumn(const DataFileState& doc) { return PlacesFieldsByColumn(doc.settings.definition); }

bool GroupsFieldNames(const DataDefinition& definition)
{
    return AnyFlaggedFormat(definition, [](const DataFileFormatRow& row) { return row.groupsFieldNames; });
}

bool GroupsFieldNames(const DataFileState& doc) { return GroupsFieldNames(doc.settings.definition); }

bool TakesPdfPagesAsRecords(const DataDefinition& definition) { return definition.isPdfAsData != 0; }

bool TakesPdfPagesAsRecords(const DataFileState& doc) { return TakesPdfPagesAsRecords(doc.settings.definition); }

// False for plain delimited data, which is recognised only by the absence of flags.
bool NamesADataFormat(const DataDefinition& definition)
{
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (FlagSet(row, definition))
            return true;
    }
    return TakesPdfPagesAsRecords(definition);
}

void SetLineData(DataDefinition& definition, bool on) { definition.isLineData = on ? 1 : 0; }

void SetLineData(DataFileState& doc, bool on) { SetLineData(doc.settings.definition, on); }

// Changes its own flag only: turned on beside line data, it leaves the format LineData.
// SetDataFileFormat clears the rivals first.
void SetXmlData(DataDefinition& definition, bool on) { definition.isXmlData = on ? 1 : 0; }

void SetXmlData(DataFileState& doc, bool on) { SetXmlData(doc.settings.definition, on); }

void SetPdfAsData(DataDefinition& definition, bool on) { definition.isPdfAsData = on ? 1 : 0; }

void SetPdfAsData(DataFileState& doc, bool on) { SetPdfAsData(doc.settings.definition, on); }

void ClearDataFileFormat(DataDefinition& definition)
{
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (row.flag)
            definition.*row.flag = 0;
    }
}

void ClearDataFileFormat(DataFileState& doc) { ClearDataFileFormat(doc.settings.definition); }

void SetDataFileFormat(DataDefinition& definition, DataFileFormat format)
{
    ClearDataFileFormat(definition);
    // For Delimited nothing is set here; the cleared flags already mean that format.
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (row.format == format && row.flag)
            definition.*row.flag = 1;
    }
}

void SetDataFileFormat(DataFileState& doc, DataFileFormat format) { SetDataFileFormat(doc.settings.definition, format); }

void CopyDataFileFormat(const DataDefinition& from, DataDefinition& to)
{
    for (const DataFileFormatRow& row : kDataFileFormats) {
        if (row.flag)
            to.*row.flag = from.*row.flag;
    }
    // Copied by hand because the table walk does not reach this flag.
    to.isPdfAsData = from.isPdfAsData;
}

bool LeadsWithEntireRecordRow(const DataFileState& doc)
{
    return PlacesFieldsByColumn(doc) && !doc.prefix;
}
