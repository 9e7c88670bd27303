#include "data/RunRecordRead.h"

#include "data/DataMessages.h"
#include "model/DataFileState.h"

RunRecordRead::RunRecordRead(const DataFrameState& frame, DataFileState& doc) : doc_(doc)
{
    doc_.runRead.checking = DataOutputRunActive(frame);
    doc_.runRead.changedLength.reset();
}

RunRecordRead::~RunRecordRead() { doc_.runRead.checking = false; }

std::optional<uint64_t> RunRecordRead::ChangedFileLength() const { return doc_.runRead.changedLength; }

bool DataFileReadAsIndexed(DataFileState& doc)
{
    DataRunReadCheck& check = doc.runRead;
    if (!check.checking)
        return true;
    if (check.changedLength)
        return false;  // the rest of a record found changed is not read either
    // A file reopened since its index (another object) has no stamp to
    // compare: a record past its end reads as missing.
    if (!doc.indexedStamp || doc.indexedFile != doc.dataFile.get())
        return true;
    const std::optional<CFile::Stamp> now = doc.dataFile->GetStamp();
    if (!now || *now == *doc.indexedStamp)
        return true;
    check.changedLength = now->length;
    return false;
}

bool RunRecordReadChecking(const DataFileState& doc) { return doc.runRead.checking; }

bool RunRecordReadRefused(const DataFileState& doc) { return doc.runRead.changedLength.has_value(); }
