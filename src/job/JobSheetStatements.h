#pragma once

// The sheet statements of the job setup file: PAPERSIZE, ORIENTATION and
// MULTIUP. Each parser takes the whole statement line.

#include <cstdint>
#include <string_view>
#include <vector>

#include "data/JobSheetSettings.h"
#include "model/MultiUpSettings_record.h"
#include "platform/text/CString.h"

// A negative size the PAPERSIZE statement gave: the name's string id
// ("width", "height") and the whole dots as written.
struct NegativePaperValue {
    uint32_t nameId;
    int32_t value;
};

// Width and height in 300-dpi dots with up to three decimals; the record
// takes them (internal units and whole dots) with its page-code bits.
// The negative values met, whose magnitude is used.
std::vector<NegativePaperValue> ParsePaperSizeStatement(std::u16string_view line, MultiUpSettings_record& record);
CString FormatPaperSizeStatement(const MultiUpSettings_record& record);

// The orientation word into the record's orientation bits; the record is
// then set.
void ParseOrientationStatement(std::u16string_view line, MultiUpSettings_record& record);
// The orientation code (0-3) into the record's orientation bits, as the
// statement reads it; the record is then set.
void SetSheetOrientation(MultiUpSettings_record& record, uint32_t code);
CString FormatOrientationStatement(const MultiUpSettings_record& record);

// False without '=' (nothing is read).
bool ParseMultiUpStatement(std::u16string_view line, JobMultiUpSettings& multiUp);
// `on` is the job's multiple-up switch.
CString FormatMultiUpStatement(bool on, const JobMultiUpSettings& multiUp);
