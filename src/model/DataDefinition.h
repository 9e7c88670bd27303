#pragma once

// The data-file definition of a form: what the data source is and how it
// is cut into records and fields. The document holds one as its members and
// one embedded record (DocumentDataSettings), the main frame and the job
// window's document one each, and the job a copy of the part output needs.

#include <cstdint>
#include <string_view>

#include "model/dataTable.h"
#include "model/PCC_table.h"
#include "model/vfuEntry.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

// The reader's line buffer.
struct DataReadBuffer {
    int32_t position = 0;  // read position
    int32_t held = 0;      // characters held
    int32_t endOfFile = 0;
    char16_t text[8192] = {};
};

enum class DataSourceKind {
    PdfPages,   // each page of a PDF or image file is one record
    NoData,     // noDataCount records are generated
    Xml,
    LineData,   // print-ready lines
    Delimited,
};

// Record-break modes of line data (breakMode).
enum BreakMode : int32_t {
    kBreakFixed = 0,      // every linesPerPage lines
    kBreakAsciiValue = 1, // a line holding breakChar
    kBreakText = 2,       // a line holding breakText
    kBreakPcc = 3,        // carriage-control bytes
    kBreakChannel1 = 4,   // a line beginning with breakText skips to channel 1
    kBreakCondition = 5,
};

// The three digits of breakCode.
struct BreakCodeDigits {
    unsigned breakLine = 0;  // 0 last line of the record, 1 first line of the next
    unsigned portion = 0;    // 0 left part if not empty, 1 left, 2 right, 3 complete line, 4 none
    unsigned loop = 0;       // 0 several breaks per line, 1 one break per line
};

struct DataDefinition {
    int16_t textQualifier = 0;     // 0 none, 1 '"', 2 '\''
    int16_t prefixStart = 0;
    int16_t prefixLength = 4;
    int16_t recordsPerGroup = 1;
    int16_t tabSpacing = 0;        // 0: tabs are not expanded
    int16_t nextRecordFieldNumber = 0;  // for "RECORD%02u"
    int32_t lineLength = 500;      // delimited: longest record; line data: characters per line
    int32_t linesPerPage = 60;
    int32_t recordCount = 0;
    int32_t codePage = 0;          // 0: none chosen
    int32_t startRecord = 1;       // 1-based
    int32_t recordInterval = 1;
    OCArray<PCC_table> pccTable;
    CString pccTableName;          // "ANSI", "IBM1403", "IBM1403A" or a table file's name
    CString xmlRecordName;
    CStringArray xmlSubRecords;
    CStringArray userFieldNames;
    CStringArray fileFieldNames;
    DataReadBuffer readBuffer;
    int32_t noDataCount = 0;
    OCArray<uint32_t> recordOffsets;
    OCArray<vfuEntry> vfuTable;
    int32_t breakMode = kBreakFixed;
    int32_t breakOperator = 0;
    CString breakText;
    CString breakValue;
    uint8_t delimiter = 0;         // 0: none
    uint8_t breakChar = 12;        // form feed
    int32_t isLineData = 0;
    int32_t isXmlData = 0;
    int32_t isPdfAsData = 0;
    int32_t convertText = 0;       // 8-bit texts through the code page
    int32_t stripSpaces = 0;
    int32_t xmlDynamicFields = 0;
    int32_t prefixOn = 0;
    int32_t joinLines = 0;
    int32_t overprint = 0;
    int32_t processDjde = 0;
    int32_t fixedRecordLength = 0;
    uint8_t noDataMode = 0;
    int32_t breakCode = 0;         // BreakCodeDigits packed
    void* openFile = nullptr;      // the reader's open data file, not owned
    OCArray<dataTable> fields;

    // Every field to its value after reset, the tables and texts empty.
    void Reset() { *this = DataDefinition{}; }
    // A PDF or image source: clears the other kinds and the no-data count.
    void SetPdfAsData();
};

// The kind in force; the data file name decides between no data and the rest.
DataSourceKind KindOf(const DataDefinition& definition, std::u16string_view dataFileName);

BreakCodeDigits DecodeBreakCode(int32_t breakCode);
int32_t EncodeBreakCode(const BreakCodeDigits& digits);
// The digits as the job file writes them ("%u%u%u").
CString BreakCodeText(int32_t breakCode);

// The job file's page-break word of a mode ("FIXED", "HEX", "TEXT", "PCC",
// "SKIP", "PAGERCD"); empty for an unknown mode.
CString BreakModeJobWord(int32_t breakMode);
// "PAGESTRING=%02X," for the ASCII-value mode, else empty.
CString BreakCharJobText(const DataDefinition& definition);

// The settings the job keeps of a definition, copied from `from` to `to`
// (document to job, or job to document). The transfer of job settings
// leaves xmlDynamicFields and codePage alone; an import copies them too.
void CopyJobDataSettings(const DataDefinition& from, DataDefinition& to, bool withEncoding);
