#include "data/RecordSource.h"

#include "data/DelimitedRecordSource.h"
#include "data/LineModeRecordSource.h"
#include "data/XmlRecordSource.h"
#include "model/DataFileState.h"

const RecordSource& RecordSourceOf(const DataFileState& doc)
{
    static const LineModeRecordSource lineMode;
    static const XmlRecordSource xml;
    static const DelimitedRecordSource delimited;
    if (doc.lineData)
        return lineMode;
    if (doc.xmlData)
        return xml;
    return delimited;
}
