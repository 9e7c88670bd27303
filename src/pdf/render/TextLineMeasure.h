#pragma once
// Measuring a text object before it is drawn on a PDF page: each line (or
// each column of stacked text) and the whole text. Widths of characters
// other than spaces are summed in 1/100,000 dot and spaces in internal units,
// so that justified spaces keep their fractions; results are whole dots.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "richtext/TextRunCursor.h"

class CFormText;
struct OrvexDoc_struct;

struct TextLineMeasure {
    int32_t spaces = 0;
    int32_t widest = 0;          // dots
    int32_t height = 0;          // dots
    int32_t ascent = 0;
    int32_t columnBreaks = 0;
    int32_t columnPositions[2] = {};  // dots from the line start
    uint32_t lastEvents = 0;
    bool endsParagraph = false;
};

// One step of the run reader as a line's measure took it: the events and
// what the drawer reads of the cursor after them, so that drawing the line
// walks its runs no more. A stretch of plain characters of one run (no
// events, their widths kept, no space a justified line spreads) is one
// entry: `count` characters from `first` in run `run`, `hundredths` their
// sum; `character` and `width` are then not kept.
struct TextStep {
    uint32_t events = 0;
    uint32_t colour = 0;
    int32_t width = 0;        // the character's, at its font's resolution
    int32_t hundredths = 0;   // the same in 1/100 dot
    int32_t run = 0;
    int32_t first = 0;
    int32_t count = 0;        // 0: one step, not a stretch
    int16_t fontNumber = 0;
    int16_t tabCount = 0;
    char16_t character = 0;
    bool hasCharacter = false;
    bool underlining = false;
};

struct TextObjectMeasure {
    int32_t lines = 0;
    int32_t longest = 0;         // dots
    int32_t decimalColumn = 0;
    int32_t lineHeight = 0;
    int32_t totalHeight = 0;
    int32_t columnBreaks = 0;    // the most in one line
};

// The lines the object's measure took, each with the cursor it started from
// and the cursor it left, so that drawing them need not measure them again.
// Past its capacity a line is measured again where it is drawn.
struct MeasuredTextLines {
    struct Line {
        text_cursor start;
        text_cursor end;
        TextLineMeasure measure;
        size_t firstStep = 0;  // in `steps`
        size_t stepCount = 0;
    };
    static constexpr int kCapacity = 8;
    int count = 0;
    // The kept lines' steps, one after another.
    std::vector<TextStep> steps;

    bool Full() const { return count == kCapacity; }
    // `firstStep`: where the line's steps begin; those to the end are its.
    void Keep(const text_cursor& start, const text_cursor& end, const TextLineMeasure& measure, size_t firstStep);
    // The line measured from this place, if one was.
    const Line* Find(int index, const text_cursor& start) const;

private:
    // Room for the lines, made only as each is kept: a text object takes a
    // layout of its own, and most keep one line.
    union Room {
        Room() {}
        Line line;
    };
    static_assert(std::is_trivially_destructible_v<Line>);
    Room lines_[kCapacity];
};

// The object's layout settings as the measurement and the drawer read them.
bool IsBoxText(const CFormText& text);
bool HasFixedPitch(const CFormText& text);
bool HasFixedLineSpacing(const CFormText& text);

// Measures the next line from the cursor and writes the line results into
// it; stacked measures character heights in place of widths; checkUnderline
// reports an underlined character (6063) once. `alignment` is the text's as
// it is drawn (turned for the page).
// `steps`, when given, gets each step of the line, plain characters
// gathered in stretches.
TextLineMeasure MeasureTextLine(OrvexDoc_struct& doc, const CFormText& text, int32_t alignment, text_cursor& cursor,
                                bool stacked, bool checkUnderline, std::vector<TextStep>* steps = nullptr);
// Sets the cursor as the step left it; its events.
inline uint32_t ReplayTextStep(const TextStep& step, text_cursor& cursor)
{
    cursor.hasCharacter = step.hasCharacter;
    cursor.character = step.character;
    cursor.width = step.width;
    cursor.fontNumber = step.fontNumber;
    cursor.colour = step.colour;
    cursor.tabCount = step.tabCount;
    cursor.underlining = step.underlining;
    return step.events;
}
// The whole text from its first run (`currentFont` where that names none);
// a height limit above 0 (internal
// units) leaves out the lines that would pass it. Lines measured across
// (not stacked) are kept in `kept` when one is given. `runs`: the runs the
// text shows where the drawer gives them (an up's), else its own.
TextObjectMeasure MeasureTextObject(OrvexDoc_struct& doc, const CFormText& text, int32_t alignment,
                                    int32_t currentFont, int32_t heightLimit, bool stacked,
                                    MeasuredTextLines* kept = nullptr,
                                    const OCArray<text_data_record>* runs = nullptr);
// A cursor at the text's first run, in the font the text starts in: its
// first run's, else `currentFont`. It walks `runs` when given, else the
// text's own.
text_cursor StartTextCursor(OrvexDoc_struct& doc, const CFormText& text, int32_t currentFont,
                            const OCArray<text_data_record>* runs = nullptr);
bool JustifyAppliesToLine(const CFormText& text, bool endsParagraph);
// True when nothing but spaces is left before the next line end or the end.
bool IsRestOfTextBlank(OrvexDoc_struct& doc, const text_cursor& cursor);
