#include "data/IndexToEndOfData.h"

#include "model/DataFileState.h"
#include "data/RecordSource.h"

namespace {

bool DataIndexedOnDemand(const DataFileState& doc)
{
    if (doc.noDataCount || !doc.dataFile || !doc.dataFile->IsOpen())
        return false;
    return RecordSourceOf(doc).IndexedOnDemand();
}

}  // namespace

bool IndexNextDataStep(DataFrameState& frame, DataFileState& doc, bool withProgress)
{
    if (!DataIndexedOnDemand(doc) || doc.endOfDataReached)
        return false;
    const size_t before = doc.recordStarts.size();
    RecordSourceOf(doc).IndexRecords(frame, doc, false, withProgress);
    doc.recordCount = static_cast<int32_t>(doc.recordStarts.size());
    // A step that found nothing new leaves the stamp of the file its
    // records were counted from.
    if (doc.recordStarts.size() == before)
        return false;
    NoteIndexedDataFile(doc);
    return true;
}

int IndexToEndOfData(DataFrameState& frame, DataFileState& doc, bool withProgress)
{
    if (!DataIndexedOnDemand(doc))
        return doc.recordCount;
    // A step that found nothing more ends the scan even where the end was
    // not marked (a read failure); a scan with progress ends where the user
    // stopped it.
    while (IndexNextDataStep(frame, doc, withProgress) && !withProgress) {
    }
    doc.recordCount = static_cast<int32_t>(doc.recordStarts.size());
    return doc.recordCount;
}

void NoteIndexedDataFile(DataFileState& doc)
{
    doc.indexedFile = doc.dataFile.get();
    doc.indexedStamp = doc.dataFile ? doc.dataFile->GetStamp() : std::nullopt;
}
