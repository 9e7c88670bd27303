#include "data/IndexToEndOfData.h"

#include "data/DataFileState.h"
#include "data/LineModeRecords.h"
#include "data/RecordIndex.h"

int IndexToEndOfData(DataFrameState& frame, DataFileState& doc)
{
    if (doc.noDataCount || !doc.dataFile || !doc.dataFile->IsOpen())
        return doc.recordCount;
    // XML data is indexed whole when it is opened.
    if (doc.xmlData && !doc.lineData)
        return doc.recordCount;
    while (!doc.endOfDataReached) {
        const size_t before = doc.recordStarts.size();
        if (doc.lineData)
            IndexLineModeRecords(frame, doc, false, false);
        else
            IndexDataRecords(frame, doc, false, false);
        // A step that found nothing more ends the scan even where the end
        // was not marked (a read failure).
        if (doc.recordStarts.size() <= before)
            break;
    }
    doc.recordCount = static_cast<int32_t>(doc.recordStarts.size());
    return doc.recordCount;
}
