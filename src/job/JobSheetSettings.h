#pragma once

// The job's settings that the job setup file keeps in its data, order,
// vertical-format, multiple-up, banner, template and profile statements.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

// DATA: the data file and how its records are cut. The data-file name, the
// line-data and image-data switches and the image-data name live in the
// job itself (CVplJob), where the record walk reads them.
struct JobDataSettings {
    bool xml = false;
    bool imageCrop = false;
    bool remote = false;
    bool overprint = false;
    bool stripSpaces = false;
    bool dynamicFields = false;
    bool recordPrefix = false;
    bool recordLengthMode = false;  // the line length is written negative
    bool dataUnicode = false;
    int32_t reverse = 0;
    int32_t unicodeValue = 0;
    int32_t charsPerLine = 0;
    int32_t linesPerPage = 0;
    uint16_t textQualifier = 0;     // 1 double quote, 2 single quote, 0 none
    uint16_t recordsPerGroup = 1;
    uint16_t prefixStart = 0;
    uint16_t prefixLength = 0;
    uint8_t delimiter = 0;          // the field delimiter's character code
    uint8_t pageBreakChar = 0;
    // 0 fixed, 1 hexadecimal, 2 text, 3 carriage control, 4 skip, 5 page record.
    int32_t breakType = 0;
    int32_t pageRecordOperator = 0; // index into "eq", "ne", "ge", "gt", "le", "lt", "EQ", "NE", "CH"
    uint32_t breakCodeBits = 0;
    CString recordBreak;            // for XML data the record name, "^" first
    CString pageRecordText;
    uint32_t imageRotation = 0;
    CStringArray subRecords;        // XML sub-record names
};

// VFU: one row of the vertical-format table; a channel of 0 is an empty row.
struct JobVfuEntry {
    char16_t channel = 0;
    int32_t line = 0;
    bool operator==(const JobVfuEntry&) const = default;
};

// ORDER: a job set and the 0-based positions of its forms in the job's
// form list.
struct JobOrderSet {
    CString name;
    std::vector<uint32_t> positions;
    bool operator==(const JobOrderSet&) const = default;
};

// MULTIUP: the numbers, measurements (thousandths), names and placement
// lists of the copies on a sheet.
struct JobMultiUpSettings {
    int16_t numberUp = 1;
    int32_t gang = 0;             // after '/': one record per sheet
    int16_t rows = 1;
    int16_t columns = 1;
    bool options[2] = {};
    int32_t measures[7] = {0, 0, 0, 0, 0, 0, -1};
    int32_t value = 2;
    int16_t stack = 0;
    bool placement[2] = {};
    CString names[2];
    CString texts[2];
    bool positionList = false;
    std::vector<int32_t> positions[2];  // internal units
    std::vector<int32_t> orientations;
    int32_t closing[2] = {};            // internal units
    int32_t last = 1;
};

// BANNER: the banner pages.
struct JobBanner {
    CStringArray lines;
    int16_t count = -1;
    uint8_t switches[5] = {};     // s1 to s5
    CString texts[5];             // t1 to t5 (32, 32, 32, 32 and 104 characters)
    CString path;                 // 261 characters
    uint16_t p = 0;
    uint16_t q = 0;
    int16_t m = 0;
};

// TEMPLATE: the imposition template the job was made from.
struct JobTemplate {
    uint32_t number = 0;
    uint32_t minor = 0;
    CString name;                 // 127 characters
    bool flags[2] = {};
    uint32_t firstOffset = 0;     // magnitude
    bool firstNegative = false;
    int32_t secondOffset = 0;
    CString text;                 // 95 characters
};

struct JobSheetSettings {
    JobDataSettings data;
    std::vector<JobVfuEntry> vfu;
    std::vector<JobOrderSet> order;
    JobMultiUpSettings multiUp;
    JobBanner banner;
    JobTemplate templ;
    CString profile;
};
