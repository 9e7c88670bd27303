#pragma once

// The page-margin presets of the ribbon and the margins a document keeps:
// four 16-bit values in whole printer dots, or in hundredths of a dot when
// the document's margin flag says so.

#include <cstdint>
#include <optional>

struct OrvexDoc_struct;

struct PageMargins {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool hundredths = false;
    bool operator==(const PageMargins&) const = default;
};

// The presets by their position in the command list: none, normal, narrow,
// moderate, wide; nothing for "Custom" (5) and beyond.
std::optional<PageMargins> MarginPreset(int index);

PageMargins DocumentMargins(const OrvexDoc_struct& doc);

// The preset the document's margins equal (its position), else 5 "Custom".
int CheckedMarginPreset(const OrvexDoc_struct& doc);

// The document has these margins (whole dots compare with hundredths times 100).
bool HasPageMargins(const OrvexDoc_struct& doc, const PageMargins& margins);
// Stores the margins unless the document has them already (whole dots
// compare with hundredths times 100); true when they changed.
bool SetPageMargins(OrvexDoc_struct& doc, const PageMargins& margins);
void StorePageMargins(OrvexDoc_struct& doc, const PageMargins& margins);

// Margins in internal units (1000 a dot) as the document keeps them: whole
// dots unless one of them is no whole number of dots.
PageMargins MarginsFromInternal(int32_t left, int32_t top, int32_t right, int32_t bottom);
