#pragma once

// The values the program itself supplies to a form: date and time parts,
// page and sheet counters, the job's margins and layout, file names, the
// product. A compiled-in table sorted by name (byte order) for the binary
// search, plus the two built-in counts DTCOUNT and PGCOUNT.

#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <string_view>

#include "model/dataTable.h"
#include "platform/text/CString.h"

// Value kinds of system variables and rows.
enum SystemValueKind : int {
    ValueKindBoolean = 0,
    ValueKindInteger = 1,
    ValueKindDecimal = 2,
    ValueKindText = 3,
    ValueKindDateTimePart = 4,
    ValueKindNone = 5,
};

struct SystemVariableEntry {
    std::string_view name;
    int kind;
    int group;
    std::string_view description;
};

inline constexpr int kSystemVariableCount = 51;

// The entry index, or -1 (and kind 5) for an unknown or empty name. Names
// compare byte for byte, so "d_yyyy" is not "D_YYYY".
int FindSystemVariableA(std::string_view name, int* kind = nullptr);
int FindSystemVariable(std::u16string_view name, int* kind = nullptr);
// The enumerator: start with position 0; false past the last entry.
bool NextSystemVariable(int* position, std::string* name, int* kind);
const SystemVariableEntry& SystemVariableAt(int index);
std::optional<CString> GetSystemVariableDescription(std::string_view name);
// 0 for "DTCOUNT", 1 for "PGCOUNT", else -1.
int FindBuiltInCountName(std::string_view name, int* kind = nullptr);

// The run date and time the date and time variables show (the main frame's).
struct RunDate {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;

    friend bool operator==(const RunDate&, const RunDate&) = default;
};
// Local time of `time`; all fields 0 and result 0 when it cannot be converted.
int StoreLocalDateTime(RunDate& date, std::time_t time, bool withDate);
// The time of the run date from `clock` (the system clock when empty), its date kept.
void RefreshRunTime(RunDate& date, const std::function<std::time_t()>& clock);
// A tm of the run date with its week day and day of the year filled in.
std::tm GetRunDateAsTm(const RunDate& date);
// "%2u:%02u:%02u" of the hours (modulo 24), minutes and seconds.
CString FormatSecondsAsTime(int seconds);

// The job settings the variables show (internal units for lengths).
struct SystemVariableJob {
    int32_t bleed = 0;
    int32_t marginBottom = 0, marginLeft = 0, marginRight = 0, marginTop = 0;
    int32_t pitchH = 0, pitchV = 0;
    int16_t multiCols = 0, multiRows = 0;
    CString createdBy;
    CString templateName;
    int templateNumber = 0;
    CString voruVodSelection;
};

// Everything the values are made from, gathered by the caller from the
// form, its job and the main frame.
struct SystemVariableSources {
    // The form.
    CString formPath;
    CString voruVodSelection;
    CString templateName;
    int templateNumber = 0;
    int templateType = 0;
    bool metricUnits = false;
    const SystemVariableJob* job = nullptr;  // the form's job, if any
    // The main frame.
    bool jobMode = false;
    bool automate = false;
    bool hideCutMark = false;
    bool outputRunActive = false;
    CString pdfLibraryVersion;               // during an output run
    CString dataFileName;                    // the data file in force, whole path
    CString pdfFileName;
    CString projectName;
    CString userFolder;
    int currentRecord = 0;
    int recordPageIndex = 0;
    int dataRepeatIndex = 0, lpCount = 0, lpIndex = 0, ppCount = 0, sheetCount = 0;
    int pdfPageCount = 0;
    uint32_t pageFlags = 0;
    int32_t pageWidth = 0, pageHeight = 0, sheetWidth = 0, sheetHeight = 0;  // internal units
    RunDate* runDate = nullptr;              // refreshed for the T_ variables
    std::function<std::time_t()> clock;      // now; the system clock when empty
};

// As `to = from`, but the texts `to` holds already are not copied again:
// each up of a run takes the walk's sources, whose texts stay the same
// from record to record.
void AssignSystemVariableSources(SystemVariableSources& to, const SystemVariableSources& from);

// The value of a system variable or built-in count; the default ("?" or
// empty) for any other name.
CString FormatSystemVariableValue(std::string_view name, const SystemVariableSources& sources,
                                  bool emptyDefault);

// The value kind of any row (0 boolean, 1 integer, 2 decimal, 3 text).
int GetRowValueKind(const dataTable& row);
