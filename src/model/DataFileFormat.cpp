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

bool LeadsWithEntireRecordRow(const DataFileState& doc)
{
    return DataFileFormatOf(doc) == DataFileFormat::LineData && !doc.prefix;
}
