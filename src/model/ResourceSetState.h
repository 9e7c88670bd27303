#pragma once

// What a resource set holds besides its fonts, graphics, aliases and page
// definitions: the settings image (the head of the compiled file), the marks
// of its once-only statements, image names, OMR lines, the printer value
// lists, the printer font tables and the comments kept for the writer.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/text/CString.h"
#include "model/ResourceSetHeader.h"

// Bits and statement-number slots of the once-only statements.
struct StatementMarks {
    uint32_t maskA = 0;
    uint32_t maskB = 0;
    uint16_t slots[42] = {};
};
static_assert(sizeof(StatementMarks) == kStatementMarksBytes);

// One IMAGENAME entry; entries of one name stand together.
struct ImageNameEntry {
    uint16_t statementNumber = 0;
    uint16_t page = 0;
    uint16_t crop[4] = {};
    uint16_t contrast = 0;
    uint16_t brightness = 0;
    uint16_t sharpen = 0;
    int32_t scaled[2] = {};
    uint8_t flip = 0;
    uint8_t orientation = 0;  // 0 L, 1 P, 2 J, 3 I
    uint8_t rotate = 0;
    uint32_t colour = 0;      // red in bits 16-23
    CString name;             // at most 67 characters
    CString fileName;         // at most 67 characters

    bool SameOptions(const ImageNameEntry& other) const;
};

// A COMMENT statement's text and the statement it stood before.
struct ResourceSetComment {
    uint16_t statementNumber = 0;
    CString text;
};

// The printer value lists of TABLE NAME statements, in record order.
enum PrinterValueList : int { kOutputBins, kExtFinishers, kMediaTypes, kMediaColours, kPrinterValueListCount };
inline constexpr size_t kMaxStatementTexts = 128;

struct ResourceSetState {
    ResourceSetState() : settings(std::make_unique<ResourceSetHeader>()) {}

    std::unique_ptr<ResourceSetHeader> settings;  // never null
    StatementMarks marks;
    std::vector<ImageNameEntry> imageNames;
    CStringArray omrNames;
    std::array<CStringArray, kPrinterValueListCount> valueLists;
    CString text;                      // the resource set's text (at most 260 characters)
    std::array<CString, 2> fontTables; // mapping-table files: PCL 0, PostScript 1
    std::array<uint16_t, 2> fontTableStatements{};
    std::vector<ResourceSetComment> comments;
    uint16_t statementNumber = 0;      // of the statement being parsed
    uint8_t fontSetKind = 0;           // 0 undecided, 1 non-generic, 2 generic
    bool fontSetMixReported = false;
    bool keepComments = true;
    bool changed = false;              // written back as source while set
};
