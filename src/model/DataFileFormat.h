#pragma once

// The formats of a form's data file, one row each: the data settings' flag
// that names it and what it means beyond reading its records. The format is
// named from the flags here alone: the first row whose flag is set (line
// data before XML, so an XML flag left beside line data names nothing), else
// the row without a flag. The questions take the data definition itself (a
// job's, an imported one) or the form's data-file state over it. A format's
// reading is its record source (data/RecordSource.h), which registers itself
// for its format from its own source file.

#include <cstdint>

#include "model/DataDefinition.h"

struct DataFileState;

enum class DataFileFormat {
    Delimited,
    LineData,
    Xml,
};

struct DataFileFormatRow {
    DataFileFormat format;
    // The data settings' flag that names the format; none for the format of
    // a file no flag names.
    int32_t DataDefinition::*flag;
    // Fields are placed by column and line (search areas, values kept as the
    // columns hold them), and records break by the format's own rules.
    bool placesFieldsByColumn;
    // The field names carry their groups.
    bool groupsFieldNames;
};

inline constexpr DataFileFormatRow kDataFileFormats[] = {
    {DataFileFormat::LineData, &DataDefinition::isLineData, true, false},
    {DataFileFormat::Xml, &DataDefinition::isXmlData, false, true},
    {DataFileFormat::Delimited, nullptr, false, false},
};

DataFileFormat DataFileFormatOf(const DataDefinition& definition);
DataFileFormat DataFileFormatOf(const DataFileState& doc);

// A row whose flag is set with the answer: the flags are asked, not the
// format, so an XML flag beside line data still groups field names.
bool PlacesFieldsByColumn(const DataDefinition& definition);
bool PlacesFieldsByColumn(const DataFileState& doc);
bool GroupsFieldNames(const DataDefinition& definition);
bool GroupsFieldNames(const DataFileState& doc);
// The pages of a PDF are the records (a flag beside the formats).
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
// The flag of `format` alone among the formats' (the PDF flag stays).
void SetDataFileFormat(DataDefinition& definition, DataFileFormat format);
void SetDataFileFormat(DataFileState& doc, DataFileFormat format);
// Every format's flag cleared (the PDF flag stays): delimited data.
void ClearDataFileFormat(DataDefinition& definition);
void ClearDataFileFormat(DataFileState& doc);
// Every format flag of `from` onto `to`, the PDF flag too.
void CopyDataFileFormat(const DataDefinition& from, DataDefinition& to);

// Line data without a record-type prefix leads its field rows with the
// whole record ("EntireRecord"), which is no field to choose.
bool LeadsWithEntireRecordRow(const DataFileState& doc);
