#pragma once

// Where the runs of a text or data box go when drawn: lines as the text
// layout left them (each ends at a line-end run), measured in the document's
// fonts, aligned in the box, tabs advanced to the layout's stops, blanks of
// justified lines widened. Positions are dots from the box's top-left corner
// along the text (before any turn). Paragraphs keep their spacing before
// and after, a custom line spacing sets each line's height (a negative one
// stacks the lines upward from the box's foot), and a fixed pitch places
// the characters of a run one pitch apart.

#include <cstdint>
#include <vector>

#include "platform/text/CString.h"

class CFormText;
struct OrvexDoc_struct;
class CDravikDoc;

struct PlacedTextPiece {
    int32_t x = 0;         // left of the piece
    int32_t top = 0;       // top of the line's cell, shifted for super- and subscript
    int32_t width = 0;
    CString text;
    int font = 1;
    int colourSlot = -1;   // the colour the run sets, else -1
    bool underlined = false;
    int32_t pitch = 0;     // internal units a character at a fixed pitch, else 0
};

struct UnderlineSpan {
    int32_t x1 = 0;
    int32_t x2 = 0;
    int32_t y = 0;         // from the box's top
};

struct PlacedTextLine {
    int32_t top = 0;
    int32_t height = 0;
    int32_t baseline = 0;  // from the line's top
    int32_t width = 0;     // as measured, before justification
    int32_t offset = 0;    // the alignment's shift
    std::vector<PlacedTextPiece> pieces;
    std::vector<UnderlineSpan> underlines;
};

// Underlines lie this far below the baseline, a second one of a double
// underline this much further.
inline constexpr int kUnderlineDistance = 6;
inline constexpr int kUnderlineWidth = 4;
inline constexpr int kDoubleUnderlineGap = kUnderlineWidth + 4;

struct text_data_record;
struct TextLayoutSettings;

// How many tab columns the pen moves on after a run: a counted move, else one.
int TextRunTabCount(const text_data_record& run);
// The pen (dots from the line's start) after `count` tab columns: the next
// multiples of equal columns, else the next stops of the table that lie
// further; it stays where it is when none does.
int32_t TextTabStopAfter(const TextLayoutSettings& settings, int32_t x, int count);

// The box extent alignment works in: the first column's width, else the
// measured width.
int32_t TextBoxExtent(CDravikDoc& doc, const CFormText& text);
std::vector<PlacedTextLine> PlaceTextLines(CDravikDoc& doc, const CFormText& text, int32_t extent);
