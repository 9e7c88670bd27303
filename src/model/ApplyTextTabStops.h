#pragma once

// Breaking the runs of a wrapping text or data box into lines that fit its
// column width, tabs advanced to its stops; every line of the new run list
// ends with a line-end run (bit 3), and a line end made by wrapping also
// carries bit 7.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CDravikDoc;
class CFormText;
class MergedRecord;

// Widths in dots at 300 dpi.
struct TextLayoutSettings {
    int32_t lineWidth = 2700;
    int32_t firstLineIndent = 0;       // on each paragraph's first line
    bool keepSpaces = false;           // spaces are kept and measured as they stand
    bool hyphenEndsWords = false;      // a data box with its hyphen switch clear
    int32_t fixedPitch = 0;            // internal units a character; 0 measures each one
    bool justified = false;            // spaces scaled by the interword spacing
    uint16_t interwordSpacing = 1000;  // thousandths of a plain space
    bool uniformTabs = false;
    int32_t tabInterval = 0;           // uniform tabs
    std::vector<int32_t> tabStops;     // stop list, from the column's left edge
    bool hasTabs = false;
    // Told of a word cut at kLayoutWordLimit characters (its text so far);
    // the rest of it is laid out as the next word.
    std::function<void(const std::u16string& word)> wordCut;
};

// The most characters a laid-out word holds.
inline constexpr size_t kLayoutWordLimit = 1023;

// The width of a character in a font number.
using CharMeasure = std::function<int32_t(char16_t c, int font)>;

// Lays the runs out in place; returns the number of lines. With rejoin,
// hard line ends (except the last run's) become blanks and wrap points.
int LayoutTextRuns(OCArray<text_data_record>& runs, const TextLayoutSettings& settings, const CharMeasure& measure,
                   bool rejoin);

// The object's own settings (column record, indent, tabs, spacing) and the
// document's printer-font metrics. Objects without runs are left alone. A
// data box lays out the runs `merged` shows for it; without it, what the
// document shows.
void ApplyTextTabStops(CDravikDoc& doc, CFormText& text, bool rejoin);
void ApplyTextTabStops(CDravikDoc& doc, MergedRecord& merged, CFormText& text, bool rejoin);
// Width 2700 dots, or 1950 with the document's orientation bit.
TextLayoutSettings TextLayoutSettingsFor(CDravikDoc& doc, const CFormText& text);
