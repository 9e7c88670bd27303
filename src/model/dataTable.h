#pragma once

// One row of a form's field table: a data-file field, a variable, an area of
// line data or a system variable. Design files store each row as these exact
// 1348 bytes (little-endian), so the layout is fixed.

#include <cstddef>
#include <cstdint>
#include <string_view>

struct dataTable {
    char name[128] = {};               // 8-bit, at most 127 characters
    char sourceName[128] = {};         // field-based variable: the name it copies
    char contents[512] = {};           // UTF-8: prefix, text, formula or condition
    char suffix[512] = {};             // UTF-8: suffix of a counter
    int32_t isDataField = 0;
    int32_t isSearchArea = 0;
    int32_t isVariable = 0;
    uint32_t flags = 0;                // kRow... bits
    int32_t xmlGroup = 0;
    int32_t start = 0;                 // counter start; line data: start column
    int32_t width = 0;                 // digits to pad; line data: start line
    int32_t increment = 0;             // counter increment; line data: end column
    int32_t current = 0;               // counter value; line data: end line
    uint16_t extractPosition = 0;
    int16_t extractLength = 0;
    uint16_t extractFieldNumber = 0;
    char extractSeparator[16] = {};    // UTF-8
    uint8_t reserved1338[2] = {};      // always written as zeros
    int32_t extractMode = 0;           // 0 none, 1 by position, 2 by separator
    int16_t barcodeFont = 0;
    uint8_t reserved1346[2] = {};      // always written as zeros
};
static_assert(sizeof(dataTable) == 1348);
static_assert(offsetof(dataTable, isDataField) == 1280);
static_assert(offsetof(dataTable, flags) == 1292);
static_assert(offsetof(dataTable, extractPosition) == 1316);
static_assert(offsetof(dataTable, extractSeparator) == 1322);
static_assert(offsetof(dataTable, extractMode) == 1340);
static_assert(offsetof(dataTable, barcodeFont) == 1344);

// Bits of dataTable::flags.
inline constexpr uint32_t kRowCaseMask = 0x7;
inline constexpr uint32_t kRowBarcodeMask = 0x78;
inline constexpr uint32_t kRowNoDelimitedExtraction = 0x80;
inline constexpr uint32_t kRowTrimExtraction = 0x100;
inline constexpr uint32_t kRowCalculation = 0x400;
inline constexpr uint32_t kRowFieldBased = 0x800;
inline constexpr uint32_t kRowDelimitedLineField = 0x1000;
inline constexpr uint32_t kRowSecondsAsTime = 0x2000;
inline constexpr uint32_t kRowTextForm = 0x4000;
inline constexpr uint32_t kRowConcatenated = 0x8000;
inline constexpr uint32_t kRowAddColumn = 0x10000;
inline constexpr uint32_t kRowConditionalVariable = 0x20000;
inline constexpr uint32_t kRowSystemVariable = 0x40000;
inline constexpr uint32_t kRowConditionalField = 0x80000;
inline constexpr uint32_t kRowResultTypeMask = 0x300000;
inline constexpr int kRowResultTypeShift = 20;
inline constexpr uint32_t kRowBuiltInCount = 0x400000;
inline constexpr uint32_t kRowSetByCondition = 0x800000;
inline constexpr uint32_t kRowEmbedded = 0x20000000;
// Bits a rebuilt row takes over from the row of the same name.
inline constexpr uint32_t kRowCarriedOverBits = 0x400217F;

// Character removal mode, split over bits 24-25 (low) and 27-28 (high).
inline constexpr int RowRemovalMode(uint32_t flags)
{
    return static_cast<int>((((flags >> 27) << 2) & 0xC) | ((flags >> 24) & 3));
}
inline constexpr uint32_t WithRowRemovalMode(uint32_t flags, int mode)
{
    const auto m = static_cast<uint32_t>(mode) & 0xF;
    return (flags & ~0x1B000000u) | ((m & 3) << 24) | ((m >> 2) << 27);
}

// The calculation result type of a row: 0 int, 1 real, 2 boolean, 3 text.
inline constexpr int RowResultType(uint32_t flags)
{
    return static_cast<int>((flags & kRowResultTypeMask) >> kRowResultTypeShift);
}

// The row's NUL-terminated 8-bit texts.
std::string_view RowText(const char* field, size_t capacity);
inline std::string_view RowName(const dataTable& row) { return RowText(row.name, sizeof row.name); }
// Copies at most capacity - 1 bytes and terminates.
void SetRowText(char* field, size_t capacity, std::string_view text);
inline void SetRowName(dataTable& row, std::string_view name) { SetRowText(row.name, sizeof row.name, name); }
