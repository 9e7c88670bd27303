#include "model/DataFileFormat.h"

#include "model/DataFileState.h"

DataFileFormat DataFileFormatOf(const DataFileState& doc)
{
    if (doc.lineData)
        return DataFileFormat::LineData;
    if (doc.xmlData)
        return DataFileFormat::Xml;
    return DataFileFormat::Delimited;
}

bool PlacesFieldsByColumn(const DataFileState& doc) { return doc.lineData != 0; }

bool GroupsFieldNames(const DataFileState& doc) { return doc.xmlData != 0; }

bool TakesPdfPagesAsRecords(const DataFileState& doc) { return doc.pdfAsData != 0; }

void SetLineData(DataFileState& doc, bool on) { doc.lineData = on ? 1 : 0; }

void SetXmlData(DataFileState& doc, bool on) { doc.xmlData = on ? 1 : 0; }

void SetPdfAsData(DataFileState& doc, bool on) { doc.pdfAsData = on ? 1 : 0; }

bool LeadsWithEntireRecordRow(const DataFileState& doc)
{
    return PlacesFieldsByColumn(doc) && !doc.prefix;
}
