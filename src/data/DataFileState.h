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
#include "platform/archive/CFile.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// Carriage-control table row: actions before and after printing, and the code.
struct PCC_table {
    uint16_t before = 0;
    uint16_t after = 0;
    uint16_t code = 0;
};
static_assert(sizeof(PCC_table) == 6);

// A vertical-format channel: the carriage-control code and its line.
struct vfuEntry {
    uint16_t code = 0;
    uint16_t pad = 0;
    int32_t line = 0;  // 0 not set; a negative line counts by its absolute value
};
static_assert(sizeof(vfuEntry) == 8);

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

    // --- Reading state
    std::unique_ptr<CFile> dataFile;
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

    // Bytes per character of the file being read.
    uint64_t UnitSize() const { return unicodeData ? 2 : 1; }
};
