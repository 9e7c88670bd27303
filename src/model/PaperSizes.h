#pragma once

// The 24 standard paper sizes (code 16 is custom): names, sizes, texts of
// the paper dialogs, and the classification of a width and height to a code.

#include <cstdint>
#include <optional>

#include "units/value_unit.h"
#include "platform/text/CString.h"

struct OrvexDoc_struct;
struct MultiUpSettings_record;
struct PDE_record;

inline constexpr int kPaperLetter = 0;
inline constexpr int kPaperCustom = 16;
inline constexpr int kPaperCodeCount = 24;

struct PaperSides {
    int32_t longSide;
    int32_t shortSide;
};
// Internal units, long side first; 0 x 0 for custom, Letter for codes
// outside 0-22.
PaperSides PaperSizeFromIndex(int code);
bool IsStandardPaperCode(int code);
bool IsMetricPaperCode(int code);

struct PaperDots {
    int32_t shortSide;
    int32_t longSide;
};
// Whole dots; nothing for a code outside 0-23.
std::optional<PaperDots> PaperSizeDots(int code);
// The name of codes 0-23; empty for any other.
CString PaperSizeName(int code);

// a and b in internal units, either order; 16 when no size is within 3 dots.
int ClassifyPaperSize(int32_t a, int32_t b);

struct PaperFit {
    int code;
    int32_t shortSide;  // dots
    int32_t longSide;
};
PaperFit FitPaperSizeCode(OrvexDoc_struct& doc, const value_unit& width, const value_unit& height, bool exact);

// The 5-bit page (sheet false) or sheet code of a page-setup record.
int GetPaperSizeCode(const MultiUpSettings_record& record, bool sheet);
void SetPaperSizeCode(MultiUpSettings_record& record, bool sheet, int code);
// Re-derives the codes of custom sizes and the large-paper bit; true when
// the code is standard or was recalculated.
bool UpdatePaperSizeCodes(OrvexDoc_struct& doc, bool sheet);

struct PaperSize {
    int32_t width;
    int32_t height;
};
// The paper of a page-setup record in internal units; nothing (after fatal
// 11005) for a code that is neither custom nor standard.
std::optional<PaperSize> Paper_sizes(OrvexDoc_struct& doc, MultiUpSettings_record& record);

// Swaps the page's two dot sizes when they disagree with the orientation.
void OrderPageDotsByOrientation(OrvexDoc_struct& doc);

// The dialog texts of the paper sizes are in PaperSizeTexts.h.

// Bits of the document's page-definition word.
inline constexpr uint32_t kPageDefinitionApplied = 1u << 0;
inline constexpr uint32_t kPageDefinitionHasOrigin = 1u << 1;
inline constexpr uint32_t kPageDefinitionKeepsOrientation = 1u << 2;

// Makes the definition the one in force. Unless the page setup fixes the
// orientation, the page takes the definition's; a definition that then
// disagrees with the page is refused (8072) and nothing changes.
// False when refused.
bool ApplyPageDefinitionOrientation(OrvexDoc_struct& doc, const PDE_record& definition);
