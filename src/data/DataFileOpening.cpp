/*
 * Finds, opens and indexes the data file of a document, and closes it again with the state that
 * hangs on it. OpenDataFile settles the name and locates it, then keeps the open file, borrows the
 * one the frame reads during an output run, or closes the old one and opens anew. After each of
 * these it has the document's RecordSource prepare the field names before indexing the records.
 * Document and frame share CFile objects by shared_ptr, so opening and closing also update the
 * registry lists and the records holding them.
 */
#include "model/DataFileOpening.h"

#include <algorithm>
#include <filesystem>

#include "model/FileExceptionMessages.h"
#include "core/FileNames.h"
#include "model/ProjectFolders.h"
#include "data/DataFileRegistry.h"
#include "data/DataFileSharing.h"
#include "data/DataFileEncoding.h"
#include "data/IndexToEndOfData.h"
#include "model/DataFileState.h"
#include "workspace/Workspace.h"
#include "data/RecordSource.h"
#include "data/PCCTableFile.h"

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"
#include "model/DataFileFormat.h"

namespace {

bool FileExists(const CString& path)
{
    // The error_code overload reports failure without throwing, so an unreadable path, like a
    // folder, simply counts as no file.
    std::error_code error;
    return std::filesystem::is_regular_file(platform::ToOsPath(path), error);
}

// The document's data folders when it has a design record, then the
// frame's data folder for relative names.
LocatedFile Locate(const DataFrameState& frame, const DataFileState& doc, const CString& name)
{
    if (doc.owner) {
        LocatedFile found = LocateDataFile(*doc.owner, name);
        // A miss is final when the name is absolute or the frame has no folder, since the second
        // lookup would have nothing new to try.
        if (!found.Missing() || frame.dataFolder.empty() || IsAbsolutePath(name))
            return found;
    }
    LocatedFile located;
    // The two strings are joined as they stand, so dataFolder has to end in its separator.
    located.path = IsAbsolutePath(name) ? name : frame.dataFolder + name;
    located.location = FileExists(located.path) ? FoundLocal : FileMissing;
    return located;
}

bool IsBuiltInCarriageControl(std::u16string_view name)
{
    return name == u"ANSI" || name == u"IBM1403" || name == u"IBM1403A";
}

}  // namespace

namespace {

// The name OpenDataFile looks for: the output run's own while it runs.
CString DataFileOpeningSourceName(const DataFrameState& frame, const DataFileState& doc)
{
    CString name = GetDataFileName(frame, doc, false, SelectDataSource);
    // Unicode data keep the answer of GetDataFileName, which in job mode can be the working copy.
    if (!frame.unicodeData && frame.outputRunActive && !frame.runDataFileName.empty())
        name = frame.runDataFileName;
    return name;
}

}  // namespace

LocatedFile LocateDataSource(const DataFrameState& frame, const DataFileState& doc)
{
    const CString name = DataFileOpeningSourceName(frame, doc);
    if (name.empty())
        return LocatedFile{};
    return Locate(frame, doc, name);
}

OpenDataFileResult OpenDataFile(DataFrameState& frame, DataFileState& doc, bool discardDefinitions, bool force)
{
    OpenDataFileResult out;
    const RecordSource& source = RecordSourceOf(doc);
    // A shared file is kept without looking at the disk, but only when the record source agrees
    // and `force` is off.
    if (!force && doc.sharedFile && doc.dataFile && source.KeepsSharedFile()) {
        out.result = 1;
        return out;
    }
    const CString name = DataFileOpeningSourceName(frame, doc);
    if (name.empty() || HasExtension3(name, u"PDF")) {
        // Walks from the end because RemoveAt shifts the later rows down, and a forward walk would
        // skip one after each removal.
        for (int i = doc.fields.rows.GetSize() - 1; i >= 0; --i) {
            if (doc.fields.rows[i].isDataField)
                doc.fields.rows.RemoveAt(i);
        }
        // The result stays 0 on this path. PDF pages used as records are looked up on disk;
        // otherwise a named data file counts as missing unless noDataMode is set.
        if (TakesPdfPagesAsRecords(doc))
            out.missing = Locate(frame, doc, name).Missing();
        else if (!doc.dataFileName.empty() && !doc.noDataMode)
            out.missing = true;
        doc.fields.AddSystemVariables(true);
        return out;
    }
    const LocatedFile located = Locate(frame, doc, name);
    // The existing index is reused only if it has records, no reload is pending and the open file
    // is still the one located. Otherwise the steps below rebuild it.
    if (!force && !doc.recordStarts.empty() && !frame.reopenAll && !frame.reloadPending && doc.dataFile
        && doc.dataFile->IsOpen() && !DataFileNeedsReopen(frame, doc.dataFile)
        && platform::EqualsNoCase(doc.openedPath, located.path)) {
        out.result = 1;
        return out;
    }
    frame.numericMismatchArmed = true;
    frame.tooManyFieldsReported = false;
    if (located.Missing()) {
        out.missing = true;  // the open file and its index stay as they were
        return out;
    }
    // A table that cannot be read is emptied, so entries of an earlier table do not stay in force.
    // The built-in names need no file.
    if (!doc.pccTableName.empty() && !IsBuiltInCarriageControl(doc.pccTableName)
        && !ReadPCCFile(doc.pccTableName, doc.owner, doc.pccTable))
        doc.pccTable.RemoveAll();

    const bool sameFile = doc.dataFile && doc.dataFile->IsOpen() && !DataFileNeedsReopen(frame, doc.dataFile)
        && platform::EqualsNoCase(doc.openedPath, located.path);
    // During a run a form takes the file the frame reads, when that is the
    // file it names: a form or a run that names another file reads that one.
    const bool runsFile = frame.outputRunActive && frame.currentDataFile && frame.currentDataFile->IsOpen()
        && !DataFileNeedsReopen(frame, frame.currentDataFile)
        && platform::EqualsNoCase(frame.currentDataFile->GetFilePath(), located.path);
    if (sameFile) {
        doc.dataFile->SeekToBegin();
    } else if (runsFile) {
        // The document borrows the frame's object, so both share one file position. Nothing is
        // registered or propagated, because no new object came into being.
        doc.dataFile = frame.currentDataFile;
        doc.dataFile->SeekToBegin();
        doc.openedPath = located.path;
    } else {
        // CloseDataFile resets doc.dataFile, so this copy keeps the old object's identity for
        // PropagateDataFile to compare with.
        const std::shared_ptr<CFile> oldFile = doc.dataFile;
        CloseDataFile(frame, doc);
        auto file = std::make_shared<CFile>();
        CFileException error;
        if (!file->Open(located.path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
            ShowFileExceptionMessage(doc.owner, error, located.path);
            doc.fields.AddSystemVariables(true);
            return out;
        }
        doc.dataFile = std::move(file);
        // This has to follow CloseDataFile, which sets unicodeData to false.
        if (source.ReadsThroughWorkingCopy() && DetectByteOrderMark(frame, doc)) {
            std::u16string probe;  // converts the file into its working copy
            ReadDataBlock(frame, doc, probe, 1, 0);
        }
        RegisterOpenDataFile(frame, doc.dataFile);
        // With the frame's current file already set to the new one, ShareDataFile finds the
        // document in agreement with it and leaves doc.dataFile alone.
        frame.currentDataFile = doc.dataFile;
        doc.openedPath = located.path;
        ShareDataFile(frame, &doc, doc.dataFile, nullptr);
        PropagateDataFile(frame, doc, oldFile);
    }
    doc.block.Reset(frame.unicodeData ? 2 : 0);
    doc.sharedFile = false;
    // The first two branches above do not go through CloseDataFile, so the old index has to be
    // dropped here too before IndexRecords fills it.
    doc.recordStarts.clear();
    doc.recordFlags.clear();
    doc.endOfDataReached = false;
    doc.noDataCount = 0;
    const FieldNameBuild build = source.PrepareFieldNames(frame, doc, discardDefinitions);
    out.dataEnded = build.dataEnded;
    out.noTitleRecord = build.noTitleRecord;
    // During an output run the file is left open on failure, as other documents may be reading the
    // same object.
    if (!build.ok) {
        if (!frame.outputRunActive)
            CloseDataFile(frame, doc);
        return out;
    }
    const bool indexed = source.IndexRecords(frame, doc, true, false);
    NoteIndexedDataFile(doc);
    out.result = indexed ? 1 : 0;
    doc.fields.AddSystemVariables(true);
    // A nonzero noDataCount takes precedence: 3 with 10 record starts gives a recordCount of 3.
    doc.recordCount = doc.noDataCount ? doc.noDataCount : static_cast<int32_t>(doc.recordStarts.size());
    return out;
}

void CloseDataFile(DataFrameState& frame, DataFileState& doc)
{
    // Without a file of its own the document still closes the frame's current one.
    if (!doc.dataFile) {
        if (frame.currentDataFile) {
            frame.currentDataFile->Close();
            frame.currentDataFile.reset();
        }
        return;
    }
    // The windows no longer show a record of the file.
    if (Workspace* workspace = GetWorkspace(); workspace && &workspace->m_DataState == &frame)
        workspace->m_ShownRecord.values.clear();
    frame.cachedValues.clear();
    frame.lastReadRecord = -1;
    frame.currentDataFile.reset();
    doc.recordStarts.clear();
    doc.recordFlags.clear();
    doc.block.Reset(0);
    // The file is closed and released before its working copy is deleted. This branch returns
    // early, so unicodeData is reset here as well.
    if (!frame.workingCopyName.empty()) {
        if (doc.dataFile->IsOpen()) {
            doc.dataFile->Close();
            RegisterClosedDataFile(frame, doc.dataFile);
            ShareDataFile(frame, nullptr, nullptr, doc.dataFile);
        }
        doc.dataFile.reset();
        doc.openedPath.clear();
        // The copy of the customer's data goes with the file it was made from.
        RemoveWorkingCopy(frame);
        frame.unicodeData = false;
        return;
    }
    // Asked before Close, since a closed stream also counts as needing reopening. A file closed
    // elsewhere is not closed or registered a second time.
    const bool closedElsewhere = DataFileNeedsReopen(frame, doc.dataFile);
    if (!closedElsewhere) {
        doc.dataFile->Close();
        RegisterClosedDataFile(frame, doc.dataFile);
        ShareDataFile(frame, nullptr, nullptr, doc.dataFile);
    }
    // Drops each entry for this file, expired ones too, by comparing ownership. It must run before
    // doc.dataFile.reset(), which would leave no identity to compare with.
    frame.openDataFiles.erase(std::remove_if(frame.openDataFiles.begin(), frame.openDataFiles.end(),
                                             [&](const std::weak_ptr<CFile>& entry) {
                                                 return !entry.owner_before(doc.dataFile)
                                                     && !doc.dataFile.owner_before(entry);
                                             }),
                              frame.openDataFiles.end());
    doc.dataFile.reset();
    doc.openedPath.clear();
    frame.unicodeData = false;
}
