#pragma once

// Quarter turns of printer fonts and logos relative to the page: a font's
// mode (0-3) is made of its two orientation bits; the document's mode is its
// page orientation.

class CDravikDoc;

// The mode of font number n; an unassigned font (with no fallback in entry
// 0) is a Fatal 11019 unless the document is an output run's copy, and gives
// the document's own mode.
int FontModeOfFontNumber(CDravikDoc& doc, int n, bool map);
// (font mode - document mode) modulo 4; printer class 2 keeps `mode`.
int FontModeDifference(CDravikDoc& doc, int mode, int n);
