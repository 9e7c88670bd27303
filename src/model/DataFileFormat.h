#pragma once

// The format of a form's data file, named from the data settings' format
// flags in one place: line data when its flag is set (an XML flag left
// beside it changes nothing), else XML, else delimited. What a format means
// beyond reading its records is asked here too, so that no other code reads
// the flags.

struct DataFileState;

enum class DataFileFormat {
    Delimited,
    LineData,
    Xml,
};

DataFileFormat DataFileFormatOf(const DataFileState& doc);

// Line data: fields are placed by column and line (search areas, values
// kept as the columns hold them), and its records break by its own rules.
bool PlacesFieldsByColumn(const DataFileState& doc);
// XML: the field names carry their groups.
bool GroupsFieldNames(const DataFileState& doc);
// The pages of a PDF are the records.
bool TakesPdfPagesAsRecords(const DataFileState& doc);

// Where a file's format is found or chosen.
void SetLineData(DataFileState& doc, bool on);
void SetXmlData(DataFileState& doc, bool on);
void SetPdfAsData(DataFileState& doc, bool on);

// Line data without a record-type prefix leads its field rows with the
// whole record ("EntireRecord"), which is no field to choose.
bool LeadsWithEntireRecordRow(const DataFileState& doc);
