#pragma once

// The data-box forms of merging that are more than a text with its
// references replaced: a box bound to a line-data area shows one run per
// line of the area, and values merged into a box may be reversed (right to
// left) or break the run where a computed value holds a line feed.

#include <optional>
#include <vector>

#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"
#include "platform/text/CString.h"

class CFormDataBox;
class ConditionEvaluator;
class MergedRecord;
class RecordFields;
struct rcd_condition_tree;

// What a box's conditional-format tree gives one line of a data area.
struct LineFormat {
    int16_t font = 0;           // 0: the font in force
    bool keepFont = false;      // the previous font stays
    int16_t startColumn = 0;    // 1-based columns of the record line
    int16_t endColumn = 0;
    uint8_t colour = 0;         // 0: the colour in force
    bool underline = false;
    bool emptyLine = false;     // the line shows nothing
    bool removeRest = false;    // this line and the following ones go
};
// The format result of a font-and-format node: the font position, columns
// in values 2 and 8, colour and underline in values 3 and 4.
LineFormat LineFormatOf(const rcd_condition_tree& node);

// One line of a data area for its run: its text, the record column its
// text starts at, and the format its conditions chose (none: plain).
struct FormattedLine {
    CString text;
    int firstColumn = 1;
    std::optional<LineFormat> format;
};

struct dataTable;

// Whether a line feed in the row's value starts the next line of a merge:
// the value of a concatenated or calculated variable.
bool BreaksAtLineFeeds(const dataTable& row);
// Appends `text` to a merged line, which holds at most 4,095 characters.
void AppendMergedText(CString& out, std::u16string_view text);

// The run's text merged: one text per line, a line feed in the value of a
// concatenated or calculated variable starting the next. With rightToLeft
// every value is reversed.
std::vector<CString> MergeBoxRunText(RecordFields& fields, std::u16string_view text, bool rightToLeft);

// A box whose template is one reference to a line-data area: one displayed
// run per line of the area (trailing empty lines dropped); a subscript on
// the reference is taken off. False when the box is no such box or the area
// has no lines, and the ordinary merging runs. Values are trimmed except in
// left-aligned horizontal boxes.
// With `conditions`, a box with a conditional-format tree formats its lines.
bool MergeLineDataBox(RecordFields& fields, MergedRecord& merged, CFormDataBox& box,
                      ConditionEvaluator* conditions = nullptr);
// The same for `design` in place of the box's runs: the runs the box would
// show, or none.
std::optional<OCArray<text_data_record>> MergeLineDataRuns(RecordFields& fields, CFormDataBox& box,
                                                           const OCArray<text_data_record>& design,
                                                           ConditionEvaluator* conditions = nullptr);

// One run per value, each ending its line; the first keeps the model's font
// and colour marks.
OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const CStringArray& values);
// The same with formats: a formatted line is cut into the text before its
// columns, the columns in the format's font, colour and underline, and the
// rest; a plain line goes back to the font and colour of the lines. Marks
// are set only where the font or colour changes.
OCArray<text_data_record> FillDataBoxFromLines(const text_data_record& model, const std::vector<FormattedLine>& lines);
