#pragma once

// The data-file state of a form (its settings, open file, record index and
// field rows) and the main frame's part of it (the Unicode working copy,
// the values of the current record). The document and the main frame each
// hold one; the data-file operations take both.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataFieldTable.h"
#include "data/DataScanProgress.h"
#include "dataui/PCC_table.h"
#include "dataui/vfuEntry.h"
#include "platform/archive/CFile.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;

// The reader's buffer of delimited data: one block of the file.
struct DelimitedBlock {
    static constexpr size_t kCapacity = 8192;
    std::u16string text;
    size_t position = 0;
    uint64_t nextOffset = 0;  // byte offset of the next block
    bool valid = false;
    bool ended = false;       // the last block read was short

    void Reset(uint64_t offset)
    {
        text.clear();
        position = 0;
        nextOffset = offset;
        valid = false;
        ended = false;
    }
};

// TODO(data): the settings below repeat the document's data definition
// (dataui/DataDefinition.h, held in OrvexDoc_struct::DataSettings); they are
// to be taken from it when the document opens its data (pageBreakCode packs
// the break-code digits as bits: first line, portion, one break per line).
struct DataFileState {
    // --- Settings kept with the form
    CString dataFileName;
    bool lineData = false;
    bool xmlData = false;
    bool utf16Data = false;
    bool bigEndianData = false;
    bool fixedLengthRecords = false;
    int32_t recordLength = 500;
    int32_t linesPerRecord = 60;
    uint8_t fieldDelimiter = 0;        // 0: the job's, else ','
    uint8_t jobDelimiter = 0;
    uint16_t textQualifier = 0;        // non-zero: ' and " quote
    bool trimFields = false;
    int16_t recordsPerGroup = 1;
    CStringArray userFieldNames;       // a file without a title record
    bool ansiNames = false;            // names in the ANSI code page, else the low byte
    bool keepDuplicates = false;
    CStringArray acceptedDuplicates;
    CStringArray reportedDuplicates;
    int32_t noDataCount = 0;
    // Line data.
    int32_t recordBreakMode = 0;       // 0 fixed, 1 ASCII value, 2 text, 3 PCC, 4 channel 1, 5 condition
    uint8_t breakCharacter = 12;
    CString breakText;
    CString conditionValue;
    int32_t conditionOperator = 0;
    uint32_t pageBreakCode = 0;        // b0 first line, b1-3 portion, b4 one break per line
    bool allowOverprint = false;
    int16_t tabSpacing = 0;
    CString pccTableName;
    OCArray<PCC_table> pccTable;
    OCArray<vfuEntry> vfuTable;
    int32_t startingRecord = 1;
    int32_t recordInterval = 1;
    bool prefix = false;
    // Record-type prefix of line data: 0-based column and length; a short
    // line clears the prefix instead of keeping the previous line's.
    int16_t prefixStart = 0;
    int16_t prefixLength = 0;
    bool joinNonconsecutiveLines = false;

    // The PDF whose pages are the records while pdfAsData is set.
    CString pdfSourceName;
    bool pdfAsData = false;
    bool noDataMode = false;

    // The design record the data folders and messages are looked up with;
    // set by the document that holds this state (none in plain tests).
    OrvexDoc_struct* owner = nullptr;

    // --- Reading state
    // Shared with the main frame and the other forms of the same data.
    std::shared_ptr<CFile> dataFile;
    std::shared_ptr<CFile> secondDataFile;  // the document's second reference to its file
    bool sharedFile = false;  // taken from another document
    CString formPath;         // the form the state belongs to
    CString openedPath;       // the located file the reading state came from
    std::vector<uint64_t> recordStarts;  // byte positions in the file or its working copy
    std::vector<uint32_t> recordFlags;
    int32_t recordCount = 0;
    bool endOfDataReached = false;
    std::vector<uint16_t> fieldsPerRecord;
    DelimitedBlock block;
    bool printStream = false;          // the file began with a print-stream prologue

    DataFieldTable fields;

    // The delimiter in force: the form's, the job's, or ','.
    char16_t Delimiter() const
    {
        const uint8_t d = fieldDelimiter ? fieldDelimiter : (jobDelimiter ? jobDelimiter : ',');
        return static_cast<char16_t>(d);
    }
    int LinesPerGroup() const { return recordsPerGroup < 2 ? 1 : recordsPerGroup; }
};

// The data file of one of the main frame's open document records (a form
// of the job), known by the form's path.
struct RecordDataFile {
    CString formPath;
    std::shared_ptr<CFile> file;
};

struct DataFrameState {
    bool unicodeData = false;
    CString workingCopyName;
    uint64_t workingCopySize = 0;
    CString previewCopyName;
    uint64_t previewCopySize = 0;
    CStringArray temporaryFiles;
    CString dataFolder;               // where working copies are made; ends with a separator
    CStringArray currentValues;
    CStringArray cachedValues;
    int lastReadRecord = -1;
    int currentLineCount = 0;
    bool tooManyFieldsReported = false;
    bool outputRunActive = false;
    bool jobMode = false;

    // The file the frame reads through, and the identities of the files
    // open and closed. A weak reference keeps its control block, so an
    // identity is never taken by a later file.
    std::shared_ptr<CFile> currentDataFile;
    std::vector<std::weak_ptr<CFile>> openDataFiles;
    std::vector<std::weak_ptr<CFile>> closedDataFiles;
    // TODO(files): the pool of open document records enters its forms here
    // when the job's form records are built.
    std::vector<RecordDataFile> recordDataFiles;
    bool reopenAll = false;          // set by the output run while it reopens data
    bool reloadPending = false;
    bool numericMismatchArmed = false;
    // The job window's names, and the name the output run sets for its form.
    CString jobDataFileName;
    CString jobPdfSourceName;
    CString runDataFileName;
    int32_t lastBarcodeError = 0;    // the barcode encoder's error reported last
    // How long scans show their progress; none: the progress dialog.
    DataScanProgressFactory makeScanProgress;

    // Bytes per character of the file being read.
    uint64_t UnitSize() const { return unicodeData ? 2 : 1; }
};
