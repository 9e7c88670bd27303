#pragma once

// The format of a form's data file, named from the data settings' format
// flags in one place: line data when its flag is set (an XML flag left
// beside it changes nothing), else XML, else delimited. What a format means
// beyond reading its records is asked here too, so that no other code reads
// the flags. The questions take the data definition itself (a job's, an
// imported one) or the form's data-file state over it.

struct DataDefinition;
struct DataFileState;

enum class DataFileFormat {
    Delimited,
    LineData,
    Xml,
};

DataFileFormat DataFileFormatOf(const DataDefinition& definition);
DataFileFormat DataFileFormatOf(const DataFileState& doc);

// Line data: fields are placed by column and line (search areas, values
// kept as the columns hold them), and its records break by its own rules.
bool PlacesFieldsByColumn(const DataDefinition& definition);
bool PlacesFieldsByColumn(const DataFileState& doc);
// XML: the field names carry their groups.
bool GroupsFieldNames(const DataDefinition& definition);
bool GroupsFieldNames(const DataFileState& doc);
// The pages of a PDF are the records.
bool TakesPdfPagesAsRecords(const DataDefinition& definition);
bool TakesPdfPagesAsRecords(const DataFileState& doc);
// Any format flag set: the form names a kind of data even without a file.
bool NamesADataFormat(const DataDefinition& definition);

// Where a file's format is found or chosen.
void SetLineData(DataDefinition& definition, bool on);
void SetLineData(DataFileState& doc, bool on);
void SetXmlData(DataDefinition& definition, bool on);
void SetXmlData(DataFileState& doc, bool on);
void SetPdfAsData(DataDefinition& definition, bool on);
void SetPdfAsData(DataFileState& doc, bool on);
// Every format flag of `from` onto `to`.
void CopyDataFileFormat(const DataDefinition& from, DataDefinition& to);

// Line data without a record-type prefix leads its field rows with the
// whole record ("EntireRecord"), which is no field to choose.
bool LeadsWithEntireRecordRow(const DataFileState& doc);
