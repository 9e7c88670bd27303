#include "data/DataFileOpening.h"

#include "core/FileNames.h"
#include "data/DataFileEncoding.h"
#include "data/DataFileState.h"
#include "data/DelimitedRecords.h"
#include "data/LineModeRecords.h"
#include "data/RecordIndex.h"
#include <filesystem>

#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/StringCompare.h"

namespace {

CString ResolvedPath(const DataFrameState& frame, const CString& name)
{
    if (IsAbsolutePath(name))
        return name;
    return frame.dataFolder + name;
}

bool FileExists(const CString& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(platform::ToOsPath(path), error);
}

// The whole line-data record as the first row, "EntireRecord".
void SetEntireRecordRow(DataFileState& doc)
{
    dataTable row;
    SetRowName(row, "EntireRecord");
    const bool pcc = doc.recordBreakMode == 3;
    row.start = pcc ? 2 : 1;
    row.width = 1;
    row.increment = pcc ? doc.recordLength + 1 : doc.recordLength;
    row.current = doc.linesPerRecord;
    auto& rows = doc.fields.rows;
    if (rows.IsEmpty())
        rows.Add(row);
    else if (RowName(rows[0]) == "EntireRecord")
        rows[0] = row;
    else
        rows.InsertAt(0, row);
}

}  // namespace

OpenDataFileResult OpenDataFile(DataFrameState& frame, DataFileState& doc, bool discardDefinitions, bool force)
{
    OpenDataFileResult out;
    const CString& name = doc.dataFileName;
    if (name.empty() || HasExtension3(name, u"PDF")) {
        for (int i = doc.fields.rows.GetSize() - 1; i >= 0; --i) {
            if (doc.fields.rows[i].isDataField)
                doc.fields.rows.RemoveAt(i);
        }
        // TODO(data): PDF pages as data locate their file here.
        doc.fields.AddSystemVariables(true);
        return out;
    }
    const CString path = ResolvedPath(frame, name);
    if (!force && doc.dataFile && doc.dataFile->IsOpen() && !doc.recordStarts.empty()
        && platform::EqualsNoCase(doc.dataFile->GetFilePath(), path)) {
        out.result = 1;
        return out;
    }
    frame.tooManyFieldsReported = false;
    if (!FileExists(path)) {
        out.missing = true;  // the open file and its index stay as they were
        return out;
    }
    CloseDataFile(frame, doc);
    auto file = std::make_unique<CFile>();
    CFileException error;
    if (!file->Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error)) {
        // TODO(core): ShowFileExceptionMessage with the file's name.
        doc.fields.AddSystemVariables(true);
        return out;
    }
    doc.dataFile = std::move(file);
    if (!doc.xmlData && DetectByteOrderMark(frame, doc)) {
        std::u16string probe;  // converts the file into its working copy
        ReadDataBlock(frame, doc, probe, 1, 0);
    }
    doc.block.Reset(frame.unicodeData ? 2 : 0);
    doc.recordStarts.clear();
    doc.recordFlags.clear();
    doc.endOfDataReached = false;
    doc.noDataCount = 0;
    if (doc.lineData) {
        if (!doc.prefix)
            SetEntireRecordRow(doc);
    } else {
        const FieldNameBuild build = BuildDelimitedFieldNames(frame, doc, discardDefinitions);
        out.dataEnded = build.dataEnded;
        out.noTitleRecord = build.noTitleRecord;
        if (!build.ok) {
            if (!frame.outputRunActive)
                CloseDataFile(frame, doc);
            return out;
        }
    }
    const bool indexed = doc.lineData && !doc.xmlData ? IndexLineModeRecords(frame, doc, true, false)
                                                      : IndexDataRecords(frame, doc, true, false);
    out.result = indexed ? 1 : 0;
    doc.fields.AddSystemVariables(true);
    doc.recordCount = doc.noDataCount ? doc.noDataCount : static_cast<int32_t>(doc.recordStarts.size());
    return out;
}

void CloseDataFile(DataFrameState& frame, DataFileState& doc)
{
    frame.currentValues.clear();
    frame.cachedValues.clear();
    frame.lastReadRecord = -1;
    if (doc.dataFile) {
        doc.dataFile->Close();
        doc.dataFile.reset();
    }
    // The copy of the customer's data goes with the file it was made from.
    RemoveWorkingCopy(frame);
    frame.unicodeData = false;
    doc.recordStarts.clear();
    doc.recordFlags.clear();
    doc.block.Reset(0);
}
