#pragma once

// The run reader of the output's text layout: steps through the runs of a
// text object one character or one run event at a time, and carries the
// results the line measurement writes for the drawer. Words are collected
// by the layout (ApplyTextTabStops.h), which keeps their length limit.

#include <cstdint>
#include <string>

#include "model/FontTableWidths.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

class CFormText;
struct OrvexDoc_struct;

// Event flags of one step.
inline constexpr uint32_t kTextFontChange = 0x1;
inline constexpr uint32_t kTextLineEnd = 0x2;
inline constexpr uint32_t kTextColumnBreak = 0x4;
inline constexpr uint32_t kTextEnd = 0x8;
inline constexpr uint32_t kTextContinues = 0x10;
inline constexpr uint32_t kTextUnderlineStart = 0x20;
inline constexpr uint32_t kTextColourChange = 0x80;
inline constexpr uint32_t kTextTabs = 0x100;
inline constexpr uint32_t kTextLowered = 0x200;
inline constexpr uint32_t kTextRaised = 0x400;
inline constexpr uint32_t kTextContinuesToo = 0x1000;

struct text_cursor {
    static constexpr int32_t kNoTableFont = -0x10000;  // no font number
    const CFormText* text = nullptr;  // cleared once the text has ended
    // The runs walked: those the drawer shows for the text (an up's); null:
    // the text's own.
    const OCArray<text_data_record>* runs = nullptr;
    int runIndex = 0;
    int charIndex = -1;               // -1: the run's opening events are still due
    int16_t fontNumber = 0;
    uint32_t colour = 0;
    int tabCount = 0;
    bool underlining = false;
    // The character of the last step and its width in dots at its font's
    // resolution; `hasCharacter` is false for an event-only step.
    bool hasCharacter = false;
    char16_t character = 0;
    int width = 0;
    // The table that measures `tableFont`'s 8-bit characters (without a
    // record: they are measured otherwise), found again only when the font
    // changes.
    FontTableReader table;
    int32_t tableFont = kNoTableFont;
    // Written by the line measurement.
    int32_t lineWidth = 0;
    int32_t naturalWidth = 0;
    int32_t lineCharacters = 0;
    int32_t decimalPosition = -1;
};

// One step: the next character (events 0), or the events of the run boundary
// crossed. The end of the runs gives kTextEnd, again on every later call.
// A cursor on a negative run index stands on no run: reported fatally (11034),
// result 0.
uint32_t Get_text_char(OrvexDoc_struct& doc, text_cursor& cursor);

// The width of the cursor's character in its font: CharWidth's raw width.
int CursorCharWidth(OrvexDoc_struct& doc, text_cursor& cursor);

// Get_text_char's step when it is a character of the run the cursor stands
// in (no run boundary to cross, so no events): taken here, inline, for the
// line measure's every character. False, and nothing taken, otherwise.
[[gnu::always_inline]] inline bool StepWithinRun(OrvexDoc_struct& doc, text_cursor& cursor)
{
    if (cursor.text == nullptr || cursor.runs == nullptr || cursor.charIndex < 0 || cursor.runIndex < 0 ||
        cursor.runIndex >= cursor.runs->GetSize())
        return false;
    const std::u16string& characters = (*cursor.runs)[cursor.runIndex].text;
    if (cursor.charIndex >= static_cast<int>(characters.size()))
        return false;
    const char16_t c = characters[static_cast<size_t>(cursor.charIndex++)];
    cursor.character = c;
    cursor.hasCharacter = true;
    cursor.width = c <= 0xFF && cursor.tableFont == cursor.fontNumber && cursor.table.Record() != nullptr
                       ? static_cast<uint16_t>(cursor.table.Width(c))
                       : CursorCharWidth(doc, cursor);
    return true;
}
