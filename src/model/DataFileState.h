#pragma once

// The data-file state of a form (its settings, open file, record index and
// field rows) and the main frame's part of it (the Unicode working copy,
// the values of the current record). The document and the main frame each
// hold one; the data-file operations take both.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/DataFieldTable.h"
#include "model/DataScanProgress.h"
#include "model/DocumentDataSettings.h"
#include "model/PCC_table.h"
#include "model/SystemVariables.h"
#include "model/vfuEntry.h"
#include "platform/archive/CFile.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"
#include "platform/text/CodePageDecoder.h"

struct OrvexDoc_struct;
class RecordReadAhead;

// The reader's buffer of delimited data: one block of the file's own units
// (bytes of 8-bit data, 16-bit units of a Unicode file's working copy).
struct DelimitedBlock {
    static constexpr size_t kCapacity = 8192;  // units
    std::vector<char16_t> units;
    size_t count = 0;         // bytes in the block
    size_t position = 0;      // byte index of the next unit
    uint64_t nextOffset = 0;  // byte offset of the next block
    uint64_t start = 0;       // byte offset of the block's first byte
    uint64_t unit = 1;        // bytes a unit when the block was read
    bool valid = false;
    bool ended = false;       // the last block read was short
    bool runChecked = false;  // read while a run's record read checked the file

    const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(units.data()); }
    void Reset(uint64_t offset)
    {
        count = 0;
        position = 0;
        nextOffset = offset;
        valid = false;
        ended = false;
        runChecked = false;
    }
    // Reading goes on at `offset`: from the block in hand when it holds that
    // byte in units of `unitSize` and the file is read on right after it
    // (`checkedOnly`: and it was read under a run's check), else from the
    // file.
    void MoveTo(uint64_t offset, uint64_t unitSize, bool checkedOnly)
    {
        if (valid && unit == unitSize && (runChecked || !checkedOnly) && offset >= start && offset - start < count
            && nextOffset == start + count)
            position = static_cast<size_t>(offset - start);
        else
            Reset(offset);
    }
};

// While a run reads one of its records, every read of the file asks
// whether it is still as indexed (data/RunRecordRead.h).
struct DataRunReadCheck {
    bool checking = false;
    std::optional<uint64_t> changedLength;  // the file's length when a read found it changed
};

// The data-file state of one form. Its settings are the document's data
// definition (DocumentDataSettings.h, a member of the design record):
// the names below refer to it, so what the design file reads or the job
// applies is what the reader uses. A state made on its own (a stand-alone
// reader, tests) holds a definition of its own.
struct DataFileState {
    DataFileState();
    explicit DataFileState(DocumentDataSettings& documentSettings);
    DataFileState(const DataFileState&) = delete;
    DataFileState& operator=(const DataFileState&) = delete;
    ~DataFileState();

private:
    DataFileState(std::unique_ptr<DocumentDataSettings> own, DocumentDataSettings* external);
    std::unique_ptr<DocumentDataSettings> ownSettings_;

public:
    DocumentDataSettings& settings;

    // --- Settings kept with the form (references into `settings`)
    CString& dataFileName;
    int32_t& utf16Data;
    int32_t& bigEndianData;
    int32_t& fixedLengthRecords;
    int32_t& recordLength;
    int32_t& linesPerRecord;
    uint8_t& fieldDelimiter;           // 0: the job's, else ','
    int16_t& textQualifier;            // non-zero: ' and " quote
    int32_t& trimFields;
    int16_t& recordsPerGroup;
    CStringArray& userFieldNames;      // a file without a title record
    int32_t& ansiNames;                // names in the ANSI code page, else the low byte
    int32_t& noDataCount;
    // Line data.
    int32_t& recordBreakMode;          // 0 fixed, 1 ASCII value, 2 text, 3 PCC, 4 channel 1, 5 condition
    uint8_t& breakCharacter;
    CString& breakText;
    CString& conditionValue;
    int32_t& conditionOperator;
    int32_t& pageBreakCode;            // b0 first line, b1-3 portion, b4 one break per line
    int32_t& allowOverprint;
    int16_t& tabSpacing;
    CString& pccTableName;
    OCArray<PCC_table>& pccTable;
    OCArray<vfuEntry>& vfuTable;
    int32_t& startingRecord;
    int32_t& recordInterval;
    int32_t& prefix;
    // Record-type prefix of line data: 0-based column and length; a short
    // line clears the prefix instead of keeping the previous line's.
    int16_t& prefixStart;
    int16_t& prefixLength;
    int32_t& joinNonconsecutiveLines;
    // The PDF whose pages are the records (TakesPdfPagesAsRecords).
    CString& pdfSourceName;
    uint8_t& noDataMode;

    // --- Settings of the run, not kept with the form
    uint8_t jobDelimiter = 0;
    uint8_t dataDrivenFileFound = 0;  // a field's value named an existing text file (the PDF output clears it)
    bool keepDuplicates = false;
    CStringArray acceptedDuplicates;
    CStringArray reportedDuplicates;

    // --- Loading the form
    bool dataMissingAtLoad = false;  // the design reader listed the data file as missing
    bool importRunning = false;      // a data import is under way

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
    // The file as its index was last made from, and the file object read:
    // a run that finds it written since stops rather than read records
    // that are no longer where the index says.
    std::optional<CFile::Stamp> indexedStamp;
    const CFile* indexedFile = nullptr;
    DataRunReadCheck runRead;
    // An output run's records read ahead of its walk (data/RecordReadAhead.h).
    std::shared_ptr<RecordReadAhead> readAhead;
    std::vector<uint16_t> fieldsPerRecord;
    DelimitedBlock block;
    // The ANSI code page's converter, kept open while records are read.
    std::unique_ptr<platform::CodePageDecoder> ansiDecoder;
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

// The output run's window over line data: the units of the data file from
// the byte offset `base`. Made on the run's first read of line data and
// kept for the run; tied to the file it was read from.
struct RunRecordBuffer {
    static constexpr size_t kUnits = 1u << 20;
    std::u16string units;
    uint64_t base = 0;
    const CFile* file = nullptr;
    bool made = false;
    bool full = false;    // the last load filled the window

    void Release()
    {
        units.clear();
        units.shrink_to_fit();
        base = 0;
        file = nullptr;
        made = false;
        full = false;
    }
};

struct DataFrameState {
    bool unicodeData = false;
    CString workingCopyName;
    uint64_t workingCopySize = 0;
    CString previewCopyName;
    uint64_t previewCopySize = 0;
    CStringArray temporaryFiles;
    CString dataFolder;               // where working copies are made; ends with a separator
    // Why the Unicode data file in use has no working copy (no folder took
    // it, or writing it failed); empty while it has one. Its text is then
    // read byte by byte, which an output run must not print.
    CString workingCopyRefusal;
    // The read cache of ReadDataRecord: the values of record lastReadRecord.
    CStringArray cachedValues;
    int lastReadRecord = -1;
    int currentLineCount = 0;
    bool tooManyFieldsReported = false;
    bool outputRunActive = false;
    // A record the run's index holds was not in the file: it was cut short
    // or changed while the run read it. The run ends at once.
    bool runDataEnded = false;
    RunRecordBuffer runBuffer;
    bool jobMode = false;

    // The file the frame reads through, and the identities of the files
    // open and closed. A weak reference keeps its control block, so an
    // identity is never taken by a later file.
    std::shared_ptr<CFile> currentDataFile;
    std::vector<std::weak_ptr<CFile>> openDataFiles;
    std::vector<std::weak_ptr<CFile>> closedDataFiles;
    // The records of the workspace's pool hold no data file of their own.
    std::vector<RecordDataFile> recordDataFiles;
    bool reopenAll = false;          // set by the output run while it reopens data
    bool reloadPending = false;
    bool numericMismatchArmed = false;
    // The job window's names, and the name the output run sets for its form.
    CString jobDataFileName;
    CString jobPdfSourceName;
    CString runDataFileName;
    int32_t lastBarcodeError = 0;    // the barcode encoder's error reported last
    // Symbols encoded per symbology, indexed by `BarcodeCounterOfCode`.
    uint32_t barcodeEncodings[10] = {};
    RunDate runDate;                 // the date and time variables show; SETDATE moves it
    // Loading forms (set by the frame, the job window and the design reader).
    bool allFormsUpdate = false;     // the job window carries `carriedDefinition` into every form
    DataDefinition carriedDefinition;
    CString missingDataFileReplacement;  // the name last chosen for a missing data file
    bool jobFormLoading = false;
    bool buildingFormRecords = false;
    bool formOpening = false;
    bool firstRecordLoaded = false;
    bool loadingRecord = false;
    // How long scans show their progress; none: the progress dialog.
    DataScanProgressFactory makeScanProgress;

    // Keys of the open-document entries a job's data settings reached.
    std::vector<int32_t> visitedJobFormKeys;

    // Bytes per character of the file being read.
    uint64_t UnitSize() const { return unicodeData ? 2 : 1; }
};
