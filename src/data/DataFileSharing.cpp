/*
 * Keeps the frame's document records pointing at the right file object when a form opens, closes
 * or drops its data file. ShareDataFile matches records by file object or file name, while
 * PropagateDataFile matches them by the replaced object or the form path.
 */
#include "data/DataFileSharing.h"

#include "core/FileNames.h"
#include "model/DataFileOpening.h"
#include "data/DataFileRegistry.h"
#include "model/DataFileState.h"
#include "platform/archive/CFile.h"
#include "platform/text/StringCompare.h"

namespace {

bool SameFileName(const CFile& a, const CFile& b)
{
    // Folders are ignored, so files of the same name in two folders count as the same data.
    return platform::EqualsNoCase(FileNamePart(a.GetFilePath()), FileNamePart(b.GetFilePath()));
}

}  // namespace

void ShareDataFile(DataFrameState& frame, DataFileState* doc, const std::shared_ptr<CFile>& newFile,
                   const std::shared_ptr<CFile>& oldFile)
{
    if (frame.outputRunActive)
        return;
    auto& records = frame.recordDataFiles;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        std::shared_ptr<CFile>& held = it->file;
        // A record without a file gains none here; PropagateDataFile can give it one by form path.
        if (!held)
            continue;
        if (!newFile) {
            if (!oldFile || held == oldFile)
                held.reset();
        } else if (DataFileNeedsReopen(frame, held) || SameFileName(*held, *newFile)) {
            held = newFile;
        }
    }
    if (doc && doc->dataFile && frame.currentDataFile && doc->dataFile != frame.currentDataFile)
        doc->dataFile = frame.currentDataFile;
}

void PropagateDataFile(DataFrameState& frame, DataFileState& doc, const std::shared_ptr<CFile>& oldFile)
{
    // Records are matched by the old object alone, and the form path is not consulted.
    if (oldFile) {
        if (doc.secondDataFile == oldFile)
            doc.secondDataFile = doc.dataFile;
        for (RecordDataFile& record : frame.recordDataFiles) {
            if (record.file == oldFile)
                record.file = doc.dataFile;
        }
        return;
    }
    // An empty path would match each record whose form has no path either.
    if (doc.formPath.empty())
        return;
    for (RecordDataFile& record : frame.recordDataFiles) {
        if (platform::EqualsNoCase(record.formPath, doc.formPath))
            record.file = doc.dataFile;
    }
}

void RemoveDataFile(DataFrameState& frame, DataFileState& doc)
{
    doc.dataFileName.clear();
    // This path leaves the frame's current file and working copy alone, which CloseDataFile would
    // clear.
    if (doc.dataFile && DataFileNeedsReopen(frame, doc.dataFile)) {
        doc.dataFile.reset();  // closed elsewhere: only forgotten
        doc.openedPath.clear();
        doc.recordStarts.clear();
        doc.recordFlags.clear();
    } else {
        CloseDataFile(frame, doc);
    }
}
