#pragma once

// Line data: print-ready text whose pages become records. Lines are read
// with DJDE records blanked, records end by the record-break rules, and the
// printer carriage-control codes (ANSI, IBM 1403, user tables) with their
// channels decide spacing and page ends.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/CString.h"

struct DataFileState;
struct DataFrameState;

// Carriage-control queries: 0-2 space 1-3 lines, 3 no spacing, 4-15 skip
// to channel 1-12.
inline constexpr int kQuerySpace1 = 0;
inline constexpr int kQueryNoSpacing = 3;
inline constexpr int kQueryChannel1 = 4;

bool CarriageControl(const DataFileState& doc, std::u16string_view tableName, char16_t character, int query);

struct RecordBreakSpec {
    std::u16string text;
    int startColumn = -1;
    int length = 0;             // the condition field's length ("changed")
    std::u16string remembered;  // the condition field of the record's first line ("changed")
};

// The column where the break is found, or -1. `lineNumber` counts from 1.
int FindRecordBreak(int mode, int lineNumber, int conditionOperator, std::u16string_view line,
                    RecordBreakSpec& spec);

// The later line printed over the earlier one.
void OverlayLine(std::u16string& earlier, std::u16string_view later);
CString MergeOverprintText(std::u16string_view text, std::u16string_view other);

struct LineModeLine {
    std::u16string text;
    bool overprint = false;
    bool hasTab = false;
    uint64_t byteLength = 0;
};

// The next line from the byte position; false at the end of the data.
bool ReadLineModeLine(DataFrameState& frame, DataFileState& doc, uint64_t& position, LineModeLine& line);

// One record from the byte position `start` (the lines, line ends cut).
void ReadLineModeRecord(DataFrameState& frame, DataFileState& doc, std::vector<std::u16string>& lines,
                        uint64_t start);

// The line-data record index; the same limits as IndexDataRecords.
bool IndexLineModeRecords(DataFrameState& frame, DataFileState& doc, bool restart, bool withProgress);
