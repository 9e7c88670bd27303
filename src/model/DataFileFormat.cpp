#include "model/DataFileFormat.h"

#include "model/DataDefinition.h"
#include "model/DataFileState.h"

DataFileFormat DataFileFormatOf(const DataDefinition& definition)
{
    if (definition.isLineData)
        return DataFileFormat::LineData;
    if (definition.isXmlData)
        return DataFileFormat::Xml;
    return DataFileFormat::Delimited;
}

DataFileFormat DataFileFormatOf(const DataFileState& doc) { return DataFileFormatOf(doc.settings.definition); }

bool PlacesFieldsByColumn(const DataDefinition& definition) { return definition.isLineData != 0; }

bool PlacesFieldsByColumn(const DataFileState& doc) { return PlacesFieldsByColumn(doc.settings.definition); }

bool GroupsFieldNames(const DataDefinition& definition) { return definition.isXmlData != 0; }

bool GroupsFieldNames(const DataFileState& doc) { return GroupsFieldNames(doc.settings.definition); }

bool TakesPdfPagesAsRecords(const DataDefinition& definition) { return definition.isPdfAsData != 0; }

bool TakesPdfPagesAsRecords(const DataFileState& doc) { return TakesPdfPagesAsRecords(doc.settings.definition); }

bool NamesADataFormat(const DataDefinition& definition)
{
    return PlacesFieldsByColumn(definition) || GroupsFieldNames(definition) || TakesPdfPagesAsRecords(definition);
}

void SetLineData(DataDefinition& definition, bool on) { definition.isLineData = on ? 1 : 0; }

void SetLineData(DataFileState& doc, bool on) { SetLineData(doc.settings.definition, on); }

void SetXmlData(DataDefinition& definition, bool on) { definition.isXmlData = on ? 1 : 0; }

void SetXmlData(DataFileState& doc, bool on) { SetXmlData(doc.settings.definition, on); }

void SetPdfAsData(DataDefinition& definition, bool on) { definition.isPdfAsData = on ? 1 : 0; }

void SetPdfAsData(DataFileState& doc, bool on) { SetPdfAsData(doc.settings.definition, on); }

void CopyDataFileFormat(const DataDefinition& from, DataDefinition& to)
{
    to.isLineData = from.isLineData;
    to.isXmlData = from.isXmlData;
    to.isPdfAsData = from.isPdfAsData;
}

bool LeadsWithEntireRecordRow(const DataFileState& doc)
{
    return PlacesFieldsByColumn(doc) && !doc.prefix;
}
