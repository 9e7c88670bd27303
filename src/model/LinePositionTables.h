#pragma once

// The document's line-position tables: per pitch track (5, 6 and 8 lines
// per inch, 70, 84 and 112 lines over 14 inches) one byte a line that says a
// mark is printed there. They live in the OMR track layout, where the page
// drawing and the hit test read them.

#include <array>
#include <cstdint>
#include <span>

class CDravikDoc;
struct OmrTrackMarkLayout;

// The table of `lpi` (0 counts as 6), sized to its track; empty for other
// rates.
std::span<uint8_t> LinePositionTable(CDravikDoc& doc, int lpi);

// Every (step + 1)-th line from the line at `from` up to, not including,
// the line at `to` (both in dots) set to `value` in the table of `lpi`
// (0 counts as 6); lines outside the table are not touched.
void MarkLinePositions(CDravikDoc& doc, int32_t from, int32_t to, int lpi, int step, uint8_t value);

// Whether the edge track's set-up marks any line among those that count
// (the first 40 with the narrow pitch, else all 48).
bool LineSetupHasEntries(const OmrTrackMarkLayout& setup);
