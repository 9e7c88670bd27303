// Stacked text: each line of the text becomes a column of characters, one
// under the other, each drawn by itself and centred across its column.
#include "model/MeasurementValues.h"
#include "core/NumberTexts.h"
#include "model/NumberedMessages.h"
#include "model/FontMetrics.h"
#include "model/FontTableBits.h"
#include "model/font_record.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/GeneratorTextLayout.h"
#include "units/Length.h"

namespace {

// The number is used as an index with no range check here, so it must already be in range. An
// empty slot falls back to slot 0; if that is empty too the result is 0.
int StackedFontResolution(const OrvexDoc_struct& doc, int number)
{
    const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
    if (record == nullptr)
        record = doc.FontTable.fontSlots[0];
    return record != nullptr ? record->resolution : 0;
}

}  // namespace

void CPDFGenerator::DrawStackedTextLines(CFormText& text, TextBoxLayout& box)
{
    // The message takes the number of columns, one more than the breaks: 3 breaks report 4.
    if (box.measure.columnBreaks > 2)
        ReportError(*doc_, 8066, box.measure.columnBreaks + 1);
    // Lines are aligned within the measured extent unless the column is at least as large. With
    // 300 measured, a column of 350 gives 350, while one of 250 leaves 300 and warns of the 50
    // missing; a column width of 0 changes nothing.
    int32_t available = box.measure.lineHeight;
    if ((IsBoxText(text) && box.multiLine) || box.measure.columnBreaks > 0) {
        if (box.columnWidth >= available)
            available = box.columnWidth;
        else if (box.columnWidth > 0)
            ReportWarning(*doc_, 8067, available - box.columnWidth);
    }
    const bool fixedSpacing = HasFixedLineSpacing(text);
    const int32_t spacing = fixedSpacing ? ResolveValueUnit(*doc_, text.lineSpacing) : 0;
    const bool fixedPitch = HasFixedPitch(text);
    const int32_t pitch = fixedPitch ? ResolveValueUnit(*doc_, text.horizontalSpacing) : 0;
    const int pageBit = static_cast<int>(doc_->PageSetup.Orientation() & 1);

    text_cursor cursor = StartTextCursor(*doc_, text, fontSlot_, box.runs);
    box.fontNumber = cursor.fontNumber;
    box.fontMode = FontNumberOrientation(doc_->FontTable, cursor.fontNumber);
    box.colour = box.firstColour;
    box.underlineStyle = 0;
    TextPoint column = box.start;
    while (cursor.text != nullptr) {
        // Measuring runs on a copy, so the drawing loop below still finds cursor at the line's
        // first character.
        text_cursor measuring = cursor;
        const TextLineMeasure line = MeasureTextLine(*doc_, text, box.alignment, measuring, true, true);
        if (measuring.text == nullptr && measuring.lineCharacters == 0)
            break;
        // With 400 available and a line of 300, alignment 2 starts 50 dots in, 3 starts at 0 and 5
        // starts at 0 but shares the 100 among the line's spaces. Other values take the full 100.
        const int32_t difference = available - measuring.lineWidth;
        int32_t offset = 0;
        JustifySplit split;
        if (box.alignment == 5)
            split = SplitJustification(difference, line.spaces);
        else if (box.alignment == 2)
            offset = difference / 2;
        else if (box.alignment != 3)
            offset = difference;
        const bool justify = box.alignment == 5 && JustifyAppliesToLine(text, line.endsParagraph);
        box.run = column;
        MoveTextPosition(box.run, Length::FromDots(offset).MilliDots(), box.rotation);
        const int32_t tallest = line.height;
        for (;;) {
            const uint32_t events = Get_text_char(*doc_, cursor);
            if ((events & kTextFontChange) != 0) {
                // The old ascent must be read before fontNumber changes. Going from an ascent of
                // 40 to one of 30 moves the run by 10 dots.
                const int32_t oldAscent = Char_heights(*doc_, box.fontNumber).ascent;
                box.fontNumber = cursor.fontNumber;
                box.fontMode = FontNumberOrientation(doc_->FontTable, cursor.fontNumber);
                MoveTextPosition(box.run,
                                 Length::FromDots(oldAscent - Char_heights(*doc_, box.fontNumber).ascent).MilliDots(),
                                 box.rotation);
            }
            if ((events & kTextColourChange) != 0)
                box.colour = cursor.colour;
            if (cursor.hasCharacter) {
                const CharHeights heights = Char_heights(*doc_, box.fontNumber);
                // A space in a justified line draws nothing; it only moves the run by its share of
                // the split.
                if (justify && cursor.character == u' ') {
                    MoveTextPosition(box.run,
                                     Length::FromDots(JustifiedSpaceAdvance(true, heights.height, split)).MilliDots(),
                                     box.rotation);
                } else {
                    const int32_t width =
                        ToDots300Truncated(cursor.width * 100, StackedFontResolution(*doc_, cursor.fontNumber)) / 100;
                    // A character shorter than the line's tallest is moved on by the difference
                    // first. With 50 as the tallest and a height of 38 that is 12, and the 38
                    // added after drawing makes the same step of 50, unless a fixed pitch replaces
                    // it.
                    if (heights.height < tallest)
                        MoveTextPosition(box.run, Length::FromDots(tallest - heights.height).MilliDots(), box.rotation);
                    int32_t centre = Length::FromDots((line.widest - width) / 2).MilliDots();
                    if (pageBit != 0 && (box.rotation == 1 || box.rotation == 3))
                        centre = -centre;
                    // The centring goes into piecePosition alone. Were it added to run, the shifts
                    // would pile up from one character to the next.
                    box.piecePosition = box.run;
                    if (box.rotation == 0 || box.rotation == 2)
                        box.piecePosition.x += centre;
                    else
                        box.piecePosition.y += centre;
                    box.piece = CString(1, cursor.character);
                    ++box.characters;
                    FlushLayoutPiece(text, box);
                    MoveTextPosition(box.run, fixedPitch ? pitch : Length::FromDots(heights.height).MilliDots(),
                                     box.rotation);
                }
            }
            if ((events & (kTextLineEnd | kTextEnd)) != 0) {
                // Clearing the text pointer is what ends the outer loop, and it also makes the
                // advance below ignore the fixed spacing.
                if ((events & kTextEnd) != 0)
                    cursor.text = nullptr;
                break;
            }
        }
        // Without fixed spacing the next column lies the widest character plus 4 dots away: 44 for
        // a widest of 40.
        const int32_t advance =
            fixedSpacing && cursor.text != nullptr ? spacing : Length::FromDots(line.widest + 4).MilliDots();
        AdvanceToNextColumn(column, advance, box.rotation);
    }
}
