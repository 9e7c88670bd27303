#pragma once

// The job's settings that the job setup file keeps in its data, order,
// multiple-up, banner, template and profile statements.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

// DATA: what the job file keeps of the data source beyond the job's data
// definition (CVplJob::dataDefinition, where the records are cut) and the
// names and switches the record walk reads (CVplJob).
struct JobDataSettings {
    bool imageCrop = false;
    bool remote = false;
    int32_t reverse = 0;          // REVERSE=1: the run reads the records last to first
    bool dataUnicode = false;
    int32_t unicodeValue = 0;
    uint32_t imageRotation = 0;
};

// ORDER: a job set and the 0-based positions of its forms in the job's
// form list.
struct JobSetOrderArray {
    CString name;
    std::vector<uint32_t> positions;
    bool operator==(const JobSetOrderArray&) const = default;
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

    // What the run reads of the block: the banner forms are the lines;
    // switch 1 fills them from the data records ("Print banner data");
    // switch 2 puts a slip sheet in front, the form text 1 names; switches 4
    // and 5 let a banner form serve as the slip sheet when none is named.
    bool PrintBannerData() const { return switches[0] != 0; }
    bool SlipSheet() const { return switches[1] != 0; }
    const CString& SlipSheetForm() const { return texts[0]; }
    bool BannerServesAsSlipSheet(int which) const { return switches[which == 0 ? 3 : 4] != 0; }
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
    std::vector<JobSetOrderArray> order;
    JobMultiUpSettings multiUp;
    JobBanner banner;
    JobTemplate templ;
    CString profile;
};
