#include "data/RecordSource.h"

#include "data/DelimitedRecordSource.h"
#include "data/LineModeRecordSource.h"
#include "data/XmlRecordSource.h"
#include "model/DataFileFormat.h"

const RecordSource& RecordSourceOf(const DataFileState& doc)
{
    static const LineModeRecordSource lineMode;
    static const XmlRecordSource xml;
    static const DelimitedRecordSource delimited;
    switch (DataFileFormatOf(doc)) {
    case DataFileFormat::LineData: return lineMode;
    case DataFileFormat::Xml: return xml;
    case DataFileFormat::Delimited: break;
    }
    return delimited;
}
