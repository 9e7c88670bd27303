/*
 * Reads a text's runs one step at a time, each step giving either a character or a set of event
 * flags. A run passes through opening events, its characters and closing events, and the cursor's
 * charIndex tells which stage is due. Font, colour and underlining stay in the cursor from run to
 * run, as does the width table that CursorCharWidth uses.
 */
#include "richtext/TextRunCursor.h"

#include "model/NumberedMessages.h"
#include "model/FontMetrics.h"
#include "model/CFormText.h"
#include "richtext/FontIndexChecks.h"

namespace {

constexpr uint32_t kRunColumnBreak = 1u << 2;
constexpr uint32_t kRunContinuesToo = 1u << 8;

uint32_t RunOpeningEvents(OrvexDoc_struct& doc, const text_data_record& run, text_cursor& cursor)
{
    uint32_t events = 0;
    // A run that sets no font or colour goes on with the cursor's present one.
    if (run.SetsFont()) {
        cursor.fontNumber = ClampFontIndex(doc, run.fontNumber, false);
        events |= kTextFontChange;
    }
    if (run.SetsColour()) {
        cursor.colour = run.colour;
        events |= kTextColourChange;
    }
    const bool underlined = (run.flags & text_data_record::kUnderlined) != 0;
    // Only the change to underlined is an event, so two underlined runs in a row report one start.
    // The end shows only in the cursor's underlining field.
    if (underlined && !cursor.underlining)
        events |= kTextUnderlineStart;
    cursor.underlining = underlined;
    if ((run.flags & text_data_record::kTabsBefore) != 0) {
        // The count lies from bit 9 upward: masked flags of 0x600 give 3 tabs.
        cursor.tabCount = static_cast<int>((run.flags & text_data_record::kTabCountMask) >> 9);
        events |= kTextTabs;
    }
    if ((run.flags & text_data_record::kSuperscript) != 0)
        events |= kTextRaised;
    if ((run.flags & text_data_record::kSubscript) != 0)
        events |= kTextLowered;
    return events;
}

uint32_t RunClosingEvents(const text_data_record& run)
{
    uint32_t events = 0;
    if ((run.flags & kRunColumnBreak) != 0)
        events |= kTextColumnBreak;
    // A soft line end reports two flags, 0x2 and 0x10, and a hard one only 0x2.
    if ((run.flags & (text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd)) != 0)
        events |= kTextLineEnd;
    if ((run.flags & text_data_record::kSoftLineEnd) != 0)
        events |= kTextContinues;
    if ((run.flags & kRunContinuesToo) != 0)
        events |= kTextContinuesToo;
    return events;
}

}  // namespace

// The font's table is looked up once a font.
int CursorCharWidth(OrvexDoc_struct& doc, text_cursor& cursor)
{
    const char16_t c = cursor.character;
    if (c <= 0xFF) {
        if (cursor.tableFont != cursor.fontNumber) {
            // The font is noted even when no record is found, so a failed lookup isn't repeated
            // for every character.
            cursor.tableFont = cursor.fontNumber;
            const font_record* record = TableMeasuredFont(doc, cursor.fontNumber);
            cursor.table = record != nullptr ? FontTableReader(*record, PrinterMapMode(doc)) : FontTableReader();
        }
        if (cursor.table.Record() != nullptr)
            return static_cast<uint16_t>(cursor.table.Width(c));
    }
    return CharWidth(doc, c, cursor.fontNumber, true);
}

uint32_t Get_text_char(OrvexDoc_struct& doc, text_cursor& cursor)
{
    cursor.hasCharacter = false;
    cursor.width = 0;
    if (cursor.text == nullptr)
        return kTextEnd;
    if (cursor.runIndex < 0) {
        ReportFatal(doc, 11034);
        return 0;
    }
    const auto& runs = cursor.runs ? *cursor.runs : cursor.text->runs;
    while (cursor.runIndex < static_cast<int>(runs.GetSize())) {
        const text_data_record& run = runs[cursor.runIndex];
        if (cursor.charIndex < 0) {
            // This is set before the events are returned; otherwise the next call would report the
            // same opening again.
            cursor.charIndex = 0;
            if (const uint32_t events = RunOpeningEvents(doc, run, cursor); events != 0)
                return events;
        }
        if (cursor.charIndex < static_cast<int>(run.text.size())) {
            cursor.character = run.text[static_cast<size_t>(cursor.charIndex++)];
            cursor.hasCharacter = true;
            cursor.width = CursorCharWidth(doc, cursor);
            // Zero alone doesn't prove a character was read, as the fatal case returns it too;
            // hasCharacter tells them apart.
            return 0;
        }
        uint32_t events = RunClosingEvents(run);
        ++cursor.runIndex;
        cursor.charIndex = -1;
        // The end joins the last run's closing events: with a hard line end the result is 0x2 |
        // 0x8 = 0xA. A boundary without events is passed over within the loop.
        if (cursor.runIndex >= static_cast<int>(runs.GetSize()))
            events |= kTextEnd;
        if (events != 0)
            return events;
    }
    return kTextEnd;
}
