// A text object or data box on the PDF page: its first font and rotation,
// the measure of the whole text, fit to box, column width, and the colour
// passes in which its lines are laid out.
#include <algorithm>

#include "model/MeasurementValues.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/NumberedMessages.h"
#include "model/DocColorSlots.h"
#include "model/FontMetrics.h"
#include "model/FontTableBits.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "model/PositionInContainer.h"
#include "model/Symbology.h"
#include "pdf/render/GeneratorTextLayout.h"
#include "pdf/render/PdfColourValues.h"
#include "richtext/FontIndexChecks.h"
#include "model/ShownRuns.h"
#include "units/Length.h"

namespace {

// Gap in dots between the container's edge and the start of text fitted to it. In a container 300
// wide the text starts at 6, or at 294 when turned by two quarters.
constexpr int32_t kFitInsetDots = 6;

// A barcode ignores the font its first run sets. For other text that number goes through
// ClampFontIndex first, because it is later used to look up font records.
int16_t BoxFirstRunFont(OrvexDoc_struct& doc, const CFormText& text, const OCArray<text_data_record>& runs,
                        int32_t currentFont)
{
    if (runs.GetSize() > 0 && runs[0].SetsFont() && !text.IsBarcode())
        return ClampFontIndex(doc, runs[0].fontNumber, false);
    // A run without its own font takes the current font, else font 1.
    return static_cast<int16_t>(currentFont > 0 ? currentFont : 1);
}

bool BoxIsSymbolBarcode(const CFormText& text) { return CarriesSymbology(text, &Symbology::wholeSymbol); }

// Whether measuring the runs could report a message: a font mark out of
// range, or a font whose record has nothing to measure by.
bool TextMeasureMayReport(const OrvexDoc_struct& doc, const OCArray<text_data_record>& runs, int firstFont)
{
    // The range test comes before the table lookup. A fixed-pitch font counts as measurable even
    // with an empty width table.
    const auto measurable = [&doc](int number) {
        if (number < 1 || number > 256)
            return false;
        const font_record* record = SlotOrFontZero(doc.FontTable, number);
        return record != nullptr && (record->Has(kFontFixedPitch) || !record->widths.empty());
    };
    // The starting font is tested by itself, since the runs may set no font at all or there may be
    // no runs.
    if (!measurable(firstFont))
        return true;
    return std::any_of(runs.begin(), runs.end(),
                       [&](const text_data_record& run) { return run.SetsFont() && !measurable(run.fontNumber); });
}

// The start x of a text (width w, dots) in its container by the container's
// position code; `left` is the container's x (internal units). The corners
// of a circle or rounded box, and its middle row unless the container keeps
// its inner area, use the rectangle shrunk clear of the round edge.
int32_t TextBoxesContainerStartX(int32_t x, const TextBoxSettings& settings, int32_t left, int32_t w, int rotation,
                                 int32_t originDots)
{
    // The position codes form a grid of three columns: 0, 3 and 6 lie left, 1, 4 and 7 in the
    // middle, 2, 5 and 8 right.
    const int32_t width = settings.containerWidth;
    const int position = settings.containerPosition;
    if (position == 1 || position == 4 || position == 7) {
        // For a container 600 wide, a text of 200 and origin 0, unturned text starts at 200.
        // Turned by two quarters it starts at 400, because it then runs towards smaller x.
        // Sideways text keeps the x it came with, as its length lies along y.
        if (rotation == 0)
            return left + Length::FromDots((width - w) / 2 + originDots).MilliDots();
        if (rotation == 2)
            return left + Length::FromDots(originDots + width - (width - w) / 2).MilliDots();
        return x;
    }
    const bool round = settings.containerKind == kContainerCircle || settings.containerKind == kContainerRoundedBox;
    const bool corner = position == 0 || position == 2 || position == 6 || position == 8;
    const bool middle = (position == 3 || position == 5) && settings.containerInset == 0;
    if (round && (corner || middle)) {
        // The inset is already in internal units, so it is added after the dots are converted. The
        // text width is taken off for the right-hand codes so that the text ends at the shrunken
        // edge.
        const int32_t inset = InsetRectForRoundContainer(settings.containerKind, settings.circleRadius, width);
        const int32_t boxLeft = left + Length::FromDots(originDots).MilliDots() + inset;
        const int32_t boxRight = left + Length::FromDots(originDots + width).MilliDots() - inset;
        return position == 0 || position == 3 || position == 6 ? boxLeft : boxRight - Length::FromDots(w).MilliDots();
    }
    // With the same 600 and 200, unturned text starts at 400 and text turned by two quarters at
    // 600, the right edge itself. The left-hand codes fall through and keep x.
    if (position == 2 || position == 5 || position == 8) {
        if (rotation == 0)
            return left + Length::FromDots(width + originDots - w).MilliDots();
        if (rotation == 2)
            return left + Length::FromDots(width + originDots).MilliDots();
    }
    return x;
}

}  // namespace

// The shorter overloads work out what the caller did not supply, first the settings and then the
// first font and turn, and pass on to the one that draws.
void CPDFGenerator::DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object)
{
    DrawTextContent(isStatic, x, y, dotPosition, object, TextBoxSettingsOf(object));
}

void CPDFGenerator::DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object,
                                    const TextBoxSettings& settings)
{
    DrawTextContent(isStatic, x, y, dotPosition, object, settings, FirstFontAndTurn(object));
}

// fontSlot_ serves as the current font here, so the result can depend on the text drawn before.
// Barcodes and objects with direction 1 keep their own rotation; for the rest the turn is the
// font's orientation relative to the page's, or the object's own orientation when PrinterClass is
// 2.
CPDFGenerator::TextFontTurn CPDFGenerator::FirstFontAndTurn(const CFormText& object)
{
    TextFontTurn first;
    first.font = BoxFirstRunFont(*doc_, object, ShownRunsOf(object), fontSlot_);
    first.rotation = object.rotation & 3;
    if (!object.IsBarcode() && object.direction != 1) {
        const int pageMode = static_cast<int>(doc_->PageSetup.Orientation());
        const int mode =
            doc_->PrinterClass == 2 ? object.fontOrientation : FontNumberOrientation(doc_->FontTable, first.font);
        // Adding 4 before the second remainder keeps the turn within 0 to 3: mode 0 on page
        // orientation 1 gives -1, then 3.
        first.rotation = ((mode - pageMode) % 4 + 4) % 4;
    }
    return first;
}

// The order of the steps matters: font and rotation are settled first, the alignment is mapped to
// that rotation, the text is measured with the mapped alignment, and the measure then decides fit,
// column width and start point before anything is drawn.
void CPDFGenerator::DrawTextContent(bool isStatic, int32_t x, int32_t y, POINT dotPosition, CFormText& object,
                                    const TextBoxSettings& settings, TextFontTurn first)
{
    TextBoxLayout box;
    // The runs the object shows, found once for its measure and its lines.
    const OCArray<text_data_record>& runs = ShownRunsOf(object);
    box.runs = &runs;
    // The two buffers are borrowed from the generator so that their memory serves one text after
    // another. They are swapped back near the end, so a return added in between would lose that
    // memory.
    box.piece.swap(pieceRoom_);
    box.measuredLines.steps.swap(stepRoom_);
    box.settings = settings;
    // Positions of static objects are taken as they are; others are relative to the composition's
    // origin.
    if (!isStatic) {
        x += Length::FromDots(textRun.compositionOriginX).MilliDots();
        y += Length::FromDots(textRun.compositionOriginY).MilliDots();
    }
    box.fitted = settings.dataBox && settings.keepInBox;
    box.originX = doc_->XOriginOffset;
    box.originY = doc_->YOriginOffset;

    // This must be set before measuring and drawing, which both start from fontSlot_. It stays set
    // afterwards and becomes the current font for a later text whose first run names none.
    fontSlot_ = first.font;
    box.rotation = first.rotation;
    const MappedAlignment mapped = MapAlignmentForRotation(object.alignment, object.direction, box.rotation);
    box.alignment = mapped.alignment;
    box.direction = mapped.direction;
    const bool stacked = box.direction != 0;

    const text_column_record* columns = object.columns.get();
    if (!object.name.empty() && IsBoxText(object) && columns != nullptr && columns->heights.GetSize() > 0)
        box.heightLimit = ResolveValueUnit(*doc_, columns->heights[0]);
    // A symbol is drawn from its data, not from lines: its text is measured
    // only for the messages measuring it gives.
    const bool symbol = object.IsBarcode() && BoxIsSymbolBarcode(object);
    // When measuring is skipped, box.measure keeps its initial values, and the width and line
    // tests below read those.
    if (!symbol || TextMeasureMayReport(*doc_, runs, fontSlot_))
        box.measure = MeasureTextObject(*doc_, object, box.alignment, fontSlot_, box.heightLimit, stacked,
                                        &box.measuredLines, &runs);

    const bool sideways = box.rotation == 1 || box.rotation == 3;
    // Sideways lines run along the height, so height takes the part of width here and in the fit
    // test.
    box.objectWidth = sideways ? object.frameHeight : object.frameWidth;
    const int32_t boxSize = sideways ? settings.containerHeight : settings.containerWidth;
    bool fitApplied = false;
    // Fitting applies to text longer than its box; text that already fits keeps its size and its
    // place.
    if (!object.IsBarcode() && settings.dataBox && settings.fitToBox && settings.containerKind != 0 && boxSize > 0 &&
        box.measure.longest > boxSize) {
        box.fitPercent = FitToBoxPercent(boxSize, box.measure.longest);
        const int32_t containerX = ResolveValueUnit(*doc_, settings.containerX);
        const int32_t containerY = ResolveValueUnit(*doc_, settings.containerY);
        // The coordinate along the lines is replaced by one taken from the container, and the
        // other is left alone. For the turns 2 and 3 the start moves to the far end, again one
        // inset inside the edge.
        if (box.rotation == 0 || box.rotation == 2)
            x = containerX + Length::FromDots(textRun.compositionOriginX + kFitInsetDots).MilliDots() +
                (box.rotation == 2 ? Length::FromDots(settings.containerWidth - 2 * kFitInsetDots).MilliDots() : 0);
        else
            y = containerY + Length::FromDots(textRun.compositionOriginY + kFitInsetDots).MilliDots() +
                (box.rotation == 3 ? Length::FromDots(settings.containerHeight - 2 * kFitInsetDots).MilliDots() : 0);
        box.columnWidth = boxSize;
        box.fitted = true;
        fitApplied = true;
    }
    // A fit has already set columnWidth to the box size, so it must not be overwritten here.
    // Otherwise a first column width kept with the object's sizes takes precedence over the one in
    // its column record.
    if (!fitApplied && (IsBoxText(object) || (settings.dataBox && settings.keepInBox) || box.measure.columnBreaks > 0) &&
        columns != nullptr && columns->widths.GetSize() > 0)
        box.columnWidth = ResolveValueUnitDots(*doc_, SizesOf(object).firstColumnWidth.value_or(columns->widths[0]));
    // Text in a container counts as multi-line even when it has a single line.
    box.multiLine = box.measure.lines > 1 || settings.containerKind != 0;
    box.start = {x, y};
    box.firstColour = runs.GetSize() > 0 && runs[0].SetsColour() ? runs[0].colour : 0;
    box.firstRunRaised = runs.GetSize() > 0 && (runs[0].flags & text_data_record::kSuperscript) != 0;

    if (symbol) {
        DrawSymbolBarcode(object, x, y, settings.dataBox, static_cast<int>(box.firstColour & 0xFF));
    } else {
        if (stacked) {
            box.start = PlaceRotatedTextStart(box.start, box.measure.totalHeight, box.measure.lineHeight,
                                              box.direction, box.rotation);
            if (object.rightToLeft)
                box.start.y += Length::FromDots(box.measure.lineHeight).MilliDots();
        } else {
            // boxFlag makes the lines align within columnWidth instead of the text's own longest
            // line. A single line qualifies with alignment 1 or 2, but column breaks qualify
            // whatever the alignment. Fit to box switches the flag off, so the container's size is
            // used instead.
            const bool aligned = box.alignment == 1 || box.alignment == 2;
            box.boxFlag = ((IsBoxText(object) || box.fitted) && (box.multiLine || aligned)) ||
                          box.measure.columnBreaks > 0;
            if (settings.dataBox && settings.fitToBox)
                box.boxFlag = false;
        }
        DrawTextInPasses(object, box);
    }
    pieceRoom_.swap(box.piece);
    pieceRoom_.clear();
    stepRoom_.swap(box.measuredLines.steps);
    // The entry points at the position the caller gave in dots, not at x and y, which may have
    // been moved above.
    if (const auto* dataBox = AsDataBox(&object); dataBox != nullptr && dataBox->pdfBookmark)
        AddOutlineEntry(dataBox->bookmarkTitle, static_cast<int16_t>(dataBox->bookmarkLevel),
                        static_cast<int16_t>(dataBox->bookmarkStyle), dataBox->bookmarkColour,
                        DotPoint{dotPosition.x, dotPosition.y});
}

// Text with a separation tint is laid out twice at the same place, first in its base colour and
// then with the tint. A white base has nothing to show, so its pass is left out.
void CPDFGenerator::DrawTextInPasses(CFormText& text, TextBoxLayout& box)
{
    const int slot = static_cast<int>(box.firstColour & 0xFF);
    int tint = 0;
    int second = 0;
    GetDocColorSlotValue(*doc_, slot, tint, second);
    // Each pass starts again from box.start and the same measure, so the line functions work on
    // copies of the start and must leave both unchanged.
    const auto pass = [&](int32_t passTint, int32_t passValue) {
        box.separationTint = passTint;
        box.separationValue = passValue;
        if (box.direction != 0)
            DrawStackedTextLines(text, box);
        else
            DrawHorizontalTextLines(text, box);
    };
    if (!separationSuppress && (tint > 0 || second > 0)) {
        bool cmyk = false;
        const uint32_t base = GetFormColorValue(slot, cmyk);
        if (!IsWhiteColorValue(base, cmyk))
            pass(0, 0);
        pass(tint, second);
        return;
    }
    pass(0, 0);
}

void CPDFGenerator::DrawHorizontalTextLines(CFormText& text, TextBoxLayout& box)
{
    const int32_t spaceBefore = ResolveValueUnit(*doc_, text.spaceBefore);
    const int32_t spaceAfter = ResolveValueUnit(*doc_, text.spaceAfter);
    if (box.measure.columnBreaks > 2)
        ReportError(*doc_, 8066, box.measure.columnBreaks + 1);
    const text_column_record* columns = text.columns.get();
    box.indent = columns != nullptr && (columns->flags & text_column_record::kIndentation) != 0
                     ? ResolveValueUnit(*doc_, columns->indentation)
                     : 0;
    TextPoint origin = box.start;
    const TextBoxSettings& settings = box.settings;
    // full is the width lines are aligned in. With a column of 400 and a longest line of 420 it
    // becomes 420 and the warning carries 20. In a container it is the longest line, cut to the
    // box size if the text is fitted.
    int32_t full = box.measure.longest;
    if (box.boxFlag) {
        full = box.columnWidth;
        if (box.measure.longest > box.columnWidth) {
            ReportWarning(*doc_, 8067, box.measure.longest - box.columnWidth);
            full = box.measure.longest;
        }
    } else if (settings.containerKind != 0) {
        const int32_t boxSize = box.rotation % 2 == 0 ? settings.containerWidth : settings.containerHeight;
        if (box.fitted && boxSize > 0 && boxSize < full)
            full = boxSize;
        // full must be final by now, because the container's centre and right positions are worked
        // out from it.
        origin.x = TextBoxesContainerStartX(origin.x, settings, ResolveValueUnit(*doc_, settings.containerX), full,
                                            box.rotation, textRun.compositionOriginX);
    }
    box.available = full;
    // The first line loses the indentation: 400 with an indentation of 50 dots leaves 350. An
    // indentation wider than the line is ignored, which keeps the width from going negative.
    if (box.boxFlag && box.indent > 0 && full - Length::FromMilliDots(box.indent).WholeDots() >= 0)
        box.available = full - Length::FromMilliDots(box.indent).WholeDots();

    // The state is reset here because a second colour pass comes through the same box and has to
    // lay out the same lines.
    text_cursor cursor = StartTextCursor(*doc_, text, fontSlot_, box.runs);
    box.fontNumber = cursor.fontNumber;
    box.fontMode = FontNumberOrientation(doc_->FontTable, cursor.fontNumber);
    box.colour = box.firstColour;
    box.characters = 0;
    box.underlineStyle = 0;
    box.paragraphStart = true;
    box.fitOffsetActive = !(settings.dataBox && settings.fitToBox);
    bool firstLine = true;
    const bool boxText = IsBoxText(text);
    for (int lineIndex = 0; cursor.text != nullptr; ++lineIndex) {
        if (box.paragraphStart)
            MoveTextPosition(origin, spaceBefore, box.rotation);
        text_cursor measuring = cursor;
        TextLineMeasure line;
        // A line already measured with the whole text is reused, with the cursor state at its end.
        // If there is no match it is measured now on the copy, which leaves cursor at the line's
        // start.
        const MeasuredTextLines::Line* measured = box.measuredLines.Find(lineIndex, cursor);
        if (measured != nullptr) {
            measuring = measured->end;
            line = measured->measure;
        } else {
            line = MeasureTextLine(*doc_, text, box.alignment, measuring, false, false);
        }
        if (measuring.text == nullptr && measuring.lineCharacters == 0)
            break;
        // Only the line's totals are copied. Taking over the whole measured cursor would skip the
        // characters still to be drawn.
        cursor.lineWidth = measuring.lineWidth;
        cursor.naturalWidth = measuring.naturalWidth;
        cursor.lineCharacters = measuring.lineCharacters;
        cursor.decimalPosition = measuring.decimalPosition;

        int32_t offset = 0;
        box.split = {};
        const int32_t difference = box.available - cursor.naturalWidth;
        if (line.columnBreaks > 0 || box.alignment == 0) {
            offset = 0;
        } else if (box.alignment == 5) {
            box.split = SplitJustification(difference, line.spaces);
        } else if (box.alignment == 8) {
            // The offset brings the line's decimal position onto the common column: column 120 and
            // position 80 give 40. A negative position means there is none to align, and the
            // offset is 0.
            offset = cursor.decimalPosition >= 0 ? box.measure.decimalColumn - cursor.decimalPosition : 0;
        } else {
            offset = difference < 0 && box.fitted ? 0 : difference;
            if (box.alignment == 2)
                offset /= 2;
        }
        // Once one line has 2 or more dots to spare, the flag stays off for the rest of the pass.
        if (difference >= 2 && box.alignment != 0 && box.alignment != 5 && box.alignment != 8)
            box.fitOffsetActive = false;
        box.justifyLine = box.alignment == 5 && JustifyAppliesToLine(text, line.endsParagraph);
        int32_t shift = 0;
        // The shift puts smaller type on the line's common baseline: a line ascent of 45 and a
        // font ascent of 30 give 15 dots. A text that opens with a raised run skips it on its
        // first line.
        if (!(firstLine && box.firstRunRaised))
            shift = Length::FromDots(line.ascent - Char_heights(*doc_, box.fontNumber).ascent).MilliDots();
        const int32_t o = Length::FromDots(offset).MilliDots();
        // The offset goes along the reading direction and the shift across it, so each quarter
        // turn swaps the axes or their signs. At rotation 1 the line runs towards larger y, and
        // the shift lowers x.
        switch (box.rotation) {
        case 1: box.run = {origin.x - shift, origin.y + o}; break;
        case 2: box.run = {origin.x - o, origin.y - shift}; break;
        case 3: box.run = {origin.x + shift, origin.y - o}; break;
        default: box.run = {origin.x + o, origin.y + shift}; break;
        }
        box.lineLeft = origin;
        box.piecePosition = box.run;
        // The loop relies on this call to take cursor past the line; cursor.text turning null is
        // what ends it. The test of drewOnLine below also depends on what was drawn here.
        DrawHorizontalLineRuns(text, box, cursor, line, measured);

        // Outside box text each line counts as a paragraph, so the space before and after applies
        // to each of them.
        const bool paragraphEnd = boxText ? line.endsParagraph : true;
        // Later lines get the full width back. With alignment 5 the line that follows a
        // paragraph's end is narrowed by the indentation again, as the first line was.
        if (box.boxFlag) {
            box.available = full;
            if (box.alignment == 5 && paragraphEnd && box.indent > 0 &&
                full - Length::FromMilliDots(box.indent).WholeDots() >= 0)
                box.available = full - Length::FromMilliDots(box.indent).WholeDots();
        }
        box.paragraphStart = paragraphEnd;
        if (paragraphEnd)
            MoveTextPosition(origin, spaceAfter, box.rotation);
        const bool hardEnd = (line.lastEvents & kTextLineEnd) != 0 && (line.lastEvents & kTextContinues) == 0;
        // In box text of a data box, a line that drew nothing and has no hard end takes up no
        // height, so the next line moves up into its place. In other text an empty line still
        // advances.
        if (box.drewOnLine || hardEnd || !settings.dataBox || !boxText) {
            const int32_t advance = HasFixedLineSpacing(text) ? ResolveValueUnit(*doc_, text.lineSpacing)
                                                              : Length::FromDots(line.height).MilliDots();
            AdvanceToNextLine(origin, line.lastEvents, advance, box.rotation);
        }
        firstLine = false;
    }
}
