#pragma once

// The format of a form's data file, named from the data settings' format
// flags in one place: line data when its flag is set (an XML flag left
// beside it changes nothing), else XML, else delimited.

struct DataFileState;

enum class DataFileFormat {
    Delimited,
    LineData,
    Xml,
};

DataFileFormat DataFileFormatOf(const DataFileState& doc);

// Line data without a record-type prefix leads its field rows with the
// whole record ("EntireRecord"), which is no field to choose.
bool LeadsWithEntireRecordRow(const DataFileState& doc);
