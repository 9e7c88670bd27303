// The Paragraph command: the selected text or data box's alignment,
// spacing, column width and indentation in the "Text Paragraph Settings"
// dialog, applied back to the object and laid out again when it wraps.

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <cstdlib>

#include "app/CMainFrame.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "data/DataBoxMeasure.h"
#include "core/LocaleSwitches.h"
#include "model/FontMetrics.h"
#include "model/font_record.h"
#include "job/JobEditingUtilities.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "model/ComputeTextObjectExtent.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "platform/gdi/CDC.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "model/ApplyTextTabStops.h"
#include "richtext/LineSpacing.h"
#include "model/TextRecordDefaults.h"
#include "richtext/TextRunDirection.h"
#include "richtext/ui/CTextSpacing.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Alignment codes of a horizontal and a vertical text by the dialog's index.
constexpr std::array<int32_t, 5> kParagraphHorizontalCodes{0, 2, 1, 5, 8};
// Both tables are indexed by the same dialog result, 0 to 4: index 3 stores 5 for a horizontal
// text and 6 for a vertical one.
constexpr std::array<int32_t, 5> kParagraphVerticalCodes{3, 2, 4, 6, 7};
// Last entry of the horizontal table and absent from the vertical one, so a vertical text never
// keeps an alignment character.
constexpr int32_t kParagraphFillAligned = 8;
constexpr int32_t kParagraphJustified = 5;
// Default column widths in dots, used for display when the text has no width of its own.
constexpr int16_t kParagraphColumnWide = 2700;
constexpr int16_t kParagraphColumnNarrow = 1950;

// Without a workspace the form unit falls back to inches.
uint32_t ParagraphFormUnit()
{
    const Workspace* workspace = GetWorkspace();
    return workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
}

// The unit the line distance is shown in: cpi is read as lpi, grid cells as the form unit.
uint32_t ParagraphSpacingUnit(const CFormText& text)
{
    // Only the low four bits of the code are taken as the unit. A custom line spacing overrides
    // it, and failing that an active horizontal spacing does.
    uint32_t unit = static_cast<uint32_t>(text.unitCode1) & 0xF;
    if (text.customLineSpacingOn)
        unit = text.lineSpacing.Unit();
    else if (text.horizontalSpacingOn)
        unit = text.horizontalSpacing.Unit();
    if (unit == UnitCharsPerInch)
        return UnitLinesPerInch;
    // This also catches codes above UnitPoint, whichever of the three sources they came from.
    if (unit == UnitGridCell || unit > UnitPoint)
        return ParagraphFormUnit();
    return unit;
}

// Paragraph spacing keeps its own unit, cpi and lpi shown (and stored) as points.
uint32_t ParagraphGapUnit(const value_unit& gap)
{
    const uint32_t unit = gap.Unit();
    return unit == UnitCharsPerInch || unit == UnitLinesPerInch || unit > UnitPoint ? UnitPoint : unit;
}

// A gap of zero is shown in points, whatever unit it carries.
CString ParagraphGapText(CDravikDoc& doc, const value_unit& gap)
{
    const int32_t value = ResolveValueUnit(doc, gap);
    return FormatMeasurement(doc, value, value == 0 ? UnitPoint : ParagraphGapUnit(gap), 1, false, false);
}

// Parses with the gap's present unit as the default, then stores the unit the parser reported.
// Presetting found keeps the old unit when the parser leaves it alone, and cpi or lpi ends up as
// points here too.
void ParagraphReadGap(CDravikDoc& doc, const CString& text, value_unit& gap)
{
    const uint32_t unit = ParagraphGapUnit(gap);
    uint32_t found = unit;
    ParseValueUnit(doc, text, unit, gap, kCheckNothing, 1, &found);
    gap.SetUnit(found == UnitCharsPerInch || found == UnitLinesPerInch ? UnitPoint : found);
}

// The tallest font of the first line (fonts the document defines), in internal units.
int32_t ParagraphBaseLineHeight(CDravikDoc& doc, const CFormText& text)
{
    // A run that sets no font inherits the one before it, and the first run starts from font 1. If
    // font 3 is 40 high and a later run of the same line sets font 7 at 60, the result comes from
    // 60. With no defined font it is 0.
    int32_t tallest = 0;
    int font = 1;
    for (const text_data_record& run : text.runs) {
        if (run.SetsFont())
            font = run.fontNumber;
        if (font > 0 && SlotOrFontZero(doc.FontTable, font))
            tallest = std::max<int32_t>(tallest, Char_heights(doc, font).height);
        // Tested after measuring, so the run that ends the line still counts towards its height.
        if (run.flags & text_data_record::kHardLineEnd)
            break;
    }
    return Length::FromDots(tallest).MilliDots();
}

// Counts hard line ends, not lines made by wrapping; a text with no such run gives 0.
int ParagraphLineCount(const CFormText& text)
{
    return static_cast<int>(std::count_if(text.runs.begin(), text.runs.end(), [](const text_data_record& run) {
        return (run.flags & text_data_record::kHardLineEnd) != 0;
    }));
}

// Reverse lookup of the code that ParagraphApplyDialog stores: code 5 is found at position 3. An
// unknown code gives 0, the first choice.
int ParagraphAlignmentIndex(const CFormText& text)
{
    if (text.direction != 0)
        return 0;
    const auto at = std::find(kParagraphHorizontalCodes.begin(), kParagraphHorizontalCodes.end(), text.alignment);
    return at == kParagraphHorizontalCodes.end() ? 0 : static_cast<int>(at - kParagraphHorizontalCodes.begin());
}

// Asks the dialog for the code behind each of its five entries, so the order is kept in one place.
// A unit the dialog does not list gives -1.
int ParagraphSpacingUnitIndex(uint32_t unit)
{
    for (int i = 0; i < 5; ++i)
        if (static_cast<uint32_t>(CTextSpacing::SpacingUnitCode(i)) == unit)
            return i;
    return -1;
}

// The column width text: the first column in its own unit, else the object's width in dots, else the
// document's default column.
CString ParagraphColumnText(CDravikDoc& doc, const CFormText& text)
{
    if (text.columns && !text.columns->widths.IsEmpty())
        return FormatValueUnit(doc, text.columns->widths[0], text.columns->widths[0].Unit(), 0, true);
    int32_t dots = text.activeColumnWidth;
    // Bit 0 of the font mode flags selects the narrow default.
    if (dots == 0)
        dots = (doc.GetFontModeFlags() & 1) ? kParagraphColumnNarrow : kParagraphColumnWide;
    return FormatMeasurement(doc, Length::FromDots(dots).MilliDots(), UnitDot300, 0, true, false);
}

// Only reads the text, so a cancelled dialog leaves the object as it was. ParagraphApplyDialog is
// the way back and relies on the line unit set here.
void ParagraphFillDialog(CDravikDoc& doc, const CFormText& text, CTextSpacing& dialog)
{
    const uint32_t unit = ParagraphSpacingUnit(text);
    dialog.m_LineUnit = static_cast<int>(unit);
    dialog.m_SpacingUnit = ParagraphSpacingUnitIndex(unit);
    // Centimetre values are formatted with the millimetre flag. ParagraphApplyDialog switches
    // millimetres on for the same field when it parses it.
    const uint32_t shown = unit == UnitCentimetre ? UnitCentimetre | kUnitMillimetreFlag : unit;
    dialog.m_Before = ParagraphGapText(doc, text.spaceBefore);
    dialog.m_After = ParagraphGapText(doc, text.spaceAfter);

    const int32_t base = ParagraphBaseLineHeight(doc, text);
    dialog.m_BaseLineHeight = base;
    dialog.m_LineCount = ParagraphLineCount(text);
    // Zero stands for no custom spacing, both here and when the dialog is read back.
    const int32_t custom = text.customLineSpacingOn ? ResolveValueUnit(doc, text.lineSpacing) : 0;
    // Up to ten hard line ends pass 2000 to the classification, from eleven on 500.
    const int code = ClassifyLineSpacing(base, custom, dialog.m_LineCount < 11 ? 2000 : 500);
    dialog.m_LineSpacing = code;
    // With code 0 the field shows the font's own line height instead of an empty or zero value.
    dialog.m_CustomLine = FormatMeasurement(doc, code == 0 ? base : custom, shown, 1, false, false);

    dialog.m_Alignment = ParagraphAlignmentIndex(text);
    dialog.m_Direction = text.direction;
    dialog.m_RightToLeft = text.rightToLeft;
    // Stored in tenths of a percent: 1000 is shown as 100. A stored 0 is shown as 100 as well.
    dialog.m_Interword = text.interwordSpacing == 0 ? CString(u"100")
                                                    : platform::Format(u"%u", unsigned{text.interwordSpacing} / 10u);
    if (text.alignment == kParagraphFillAligned && text.alignmentChar != 0)
        dialog.m_DecimalChar = CString(1, static_cast<char16_t>(text.alignmentChar));
    dialog.m_Border = text.frameKind != 0 ? 1 : 0;

    dialog.m_ActiveColumnWidth = text.columnWidthOn;
    dialog.m_ColumnWidth = ParagraphColumnText(doc, text);
    // The flag decides, not the value: an indentation that was switched off may still hold its old
    // number.
    if (text.columns && (text.columns->flags & text_column_record::kIndentation))
        dialog.m_Indent = FormatValueUnit(doc, text.columns->indentation, text.columns->indentation.Unit(), 0, true);
    dialog.m_LastLineJustified = text.columns && (text.columns->flags & text_column_record::kJustifyLastLine) ? 1 : 0;
    // The margin kind and alignment lock keep the dialog's defaults: the text
    // keeps neither, nor a data box a flag of its field's row.
}

// Works on its own copy of the text, since strtod expects a point: with a decimal comma, "12,5"
// becomes 12.5. Text without a leading number gives 0.
double ParagraphNumber(CString text)
{
    std::replace(text.begin(), text.end(), DecimalCharacter(), u'.');
    return std::strtod(platform::Utf16ToUtf8(text).c_str(), nullptr);
}

// Creates the record on first need. Callers come here only when there is something to store or a
// record exists already, so plain texts stay without one.
text_column_record& ParagraphColumnRecord(CFormText& text)
{
    if (!text.columns)
        text.columns = NewTextColumnRecord();
    return *text.columns;
}

// Reads the dialog back into the object; true when the interword spacing changed.
bool ParagraphApplyDialog(CDravikDoc& doc, CFormText& text, const CTextSpacing& dialog)
{
    // Kept for the comparison at the end, whose result OnParagraph passes on to ApplyTextTabStops.
    const uint16_t interword = text.interwordSpacing;
    if (dialog.m_Interword.empty()) {
        text.interwordSpacing = 1000;
    } else {
        // The upper limit is what sixteen bits can hold in tenths: 6553.5 * 10 + 0.5 is cut to
        // 65535. Adding 0.5 rounds, so 112.5 gives 1125.
        const double percent = std::clamp(ParagraphNumber(dialog.m_Interword), 0.0, 6553.5);
        const auto tenths = static_cast<uint16_t>(percent * 10 + 0.5);
        if (tenths != text.interwordSpacing && text.interwordSpacing != 0)
            text.interwordSpacing = tenths;
    }

    // This unit also serves as the default for the column width and the indentation further down.
    const auto lineUnit = static_cast<uint32_t>(dialog.m_LineUnit);
    uint32_t found = lineUnit;
    {
        // The inner block ends the scope object right after this parse, before the gaps and column
        // values are read.
        MillimetreSwitchScope millimetres(doc, lineUnit == UnitCentimetre);
        ParseValueUnit(doc, dialog.m_CustomLine, lineUnit, text.lineSpacing, kCheckNothing, 1, &found);
    }
    text.lineSpacing.SetUnit(lineUnit);
    // Both conditions are needed. For code 0 the field holds the font's own height, so the value
    // alone would turn custom spacing on for a text that has none.
    text.customLineSpacingOn = ResolveValueUnit(doc, text.lineSpacing) != 0 && dialog.m_LineSpacing != 0 ? 1 : 0;
    ParagraphReadGap(doc, dialog.m_Before, text.spaceBefore);
    ParagraphReadGap(doc, dialog.m_After, text.spaceAfter);

    // The clamp keeps the index inside both five-entry tables.
    const size_t index = static_cast<size_t>(std::clamp(dialog.m_AlignmentResult, 0, 4));
    if (text.direction == 0) {
        text.alignment = kParagraphHorizontalCodes[index];
    } else {
        text.alignment = kParagraphVerticalCodes[index];
        // A vertical text has no column settings. The later blocks test the direction too, so none
        // of them brings the record back.
        text.columnWidthOn = 0;
        text.ReleaseColumnRecord();
    }
    // Both sides are reduced to 0 or 1, so the runs are reordered only when the direction really
    // flips.
    if (text.rightToLeft != (dialog.m_RightToLeft ? 1 : 0)) {
        text.rightToLeft = dialog.m_RightToLeft ? 1 : 0;
        ReorderRunsRightToLeft(doc, text, text.runs);
    }
    // Only the first byte of the converted text is kept, and only for the fill alignment, so the
    // alignment must be set before this. The cast keeps a byte above 127 from turning negative.
    const std::string fill = platform::Utf16ToAnsi(dialog.m_DecimalChar);
    text.alignmentChar = text.alignment == kParagraphFillAligned && !fill.empty() ? static_cast<uint8_t>(fill[0]) : 0;

    if (dialog.m_ActiveColumnWidth && text.direction == 0) {
        const int32_t width = ParseMeasurement(doc, dialog.m_ColumnWidth, lineUnit, kCheckColumnSize, 0);
        // A width that is zero or negative leaves the present column untouched.
        if (width > 0) {
            // Limited before narrowing to sixteen bits: 40000 dots become 32767 instead of
            // wrapping to a negative width.
            const auto dots = static_cast<int16_t>(std::min<int32_t>(Length::FromMilliDots(width).WholeDots(), 0x7FFF));
            text.SetColumnWidth(doc, dots, static_cast<int32_t>(ParagraphFormUnit()));
            // The flag still has its old value here. Setting it first would skip this assignment
            // for a text that is just getting its column.
            if (!text.columnWidthOn)
                text.activeColumnWidth = static_cast<uint16_t>(dots);
            text.columnWidthOn = 1;
        }
    }
    if (text.direction == 0) {
        // Parsed once just to see whether there is an indentation, so that an empty one does not
        // create a column record. The second parse stores the value together with its unit.
        const int32_t indent = ParseMeasurement(doc, dialog.m_Indent, lineUnit, kCheckIndentation, 0);
        if (indent != 0) {
            text_column_record& columns = ParagraphColumnRecord(text);
            uint32_t indentUnit = lineUnit;
            ParseValueUnit(doc, dialog.m_Indent, lineUnit, columns.indentation, kCheckIndentation, 0, &indentUnit);
            columns.indentation.SetUnit(indentUnit);
            columns.flags |= text_column_record::kIndentation;
        } else if (text.columns) {
            // Only the flag goes; the widths in the same record must survive.
            text.columns->flags &= ~text_column_record::kIndentation;
        }
        const bool justify = dialog.m_LastLineJustified != 0;
        // An existing record takes the flag either way, but a new one is made only for a justified
        // text that asks for it.
        if (text.columns || (text.alignment == kParagraphJustified && justify)) {
            text_column_record& columns = ParagraphColumnRecord(text);
            columns.flags = static_cast<uint8_t>(justify ? columns.flags | text_column_record::kJustifyLastLine
                                                         : columns.flags & ~text_column_record::kJustifyLastLine);
        }
    }
    return interword != text.interwordSpacing;
}

// The cast holds only if dataBox was derived from the object's kind, as OnParagraph does.
void ParagraphMeasure(CDravikDoc& doc, CFormText& text, bool dataBox)
{
    if (dataBox)
        MeasureDataBox(doc, static_cast<CFormDataBox&>(text), false, false);
    else
        ComputeTextObjectExtent(doc, text, 0);
}

}  // namespace

void ViewTextFormatting::OnParagraph()
{
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!doc || !view_.selectedObject || !IsTextObjectKind(view_.selectedKind))
        return;
    // The kind test above is what makes this cast valid.
    auto& text = *static_cast<CFormText*>(view_.selectedObject);
    const bool dataBox = IsDataBoxKind(view_.selectedKind);
    CTextSpacing dialog(doc, &view_);
    {
        // The timers stay paused while the dialog is filled and open. Cancel leaves before the
        // snapshot and before any change.
        DeferredTimerPause pause(GetMainFrame());
        ParagraphFillDialog(*doc, text, dialog);
        if (dialog.DoModal() != IDOK)
            return;
    }

    const std::unique_ptr<CDC> dc = view_.OpenClientDC();
    // Runs while the object still has its old size and position, as do the snapshot and the copies
    // below.
    view_.selection.RedrawSelectionFeedback(*dc, *doc, view_.selectedObject, false);
    const bool snapshot = view_.undo.SaveUndoSnapshot(*doc, true, true, false);
    // Exactly one copy is filled. Copying a data box as CFormText would cut off its own members,
    // and IsSameAs could not compare them.
    std::optional<CFormText> textBefore;
    std::optional<CFormDataBox> boxBefore;
    if (dataBox)
        boxBefore.emplace(static_cast<CFormDataBox&>(text));
    else
        textBefore.emplace(text);
    // Taken before the change, with a margin of 32 on each side: 100 to 300 becomes 68 to 332.
    CRect before(text.displayRect);
    before.InflateRect(32, 32);

    const bool rejoin = ParagraphApplyDialog(*doc, text, dialog);
    const bool same = dataBox ? static_cast<CFormDataBox&>(text).IsSameAs(*boxBefore, *doc, true, true)
                              : text.IsSameAs(*textBefore, *doc, false, true, true);
    // Tab stops are applied before measuring, so the extent comes from the final runs.
    if (!same && text.columnWidthOn && !text.IsBarcode())
        ApplyTextTabStops(*doc, text, rejoin);
    // Stepping back wraps round the ring: level 5 becomes 4, and level 0 becomes kUndoRingSlots -
    // 1.
    if (same) {
        // Nothing changed: the snapshot just taken goes again.
        if (snapshot)
            doc->UndoLevel = static_cast<int16_t>(doc->UndoLevel == 0 ? kUndoRingSlots - 1 : doc->UndoLevel - 1);
    } else {
        ParagraphMeasure(*doc, text, dataBox);
        view_.keyboard.RecheckTextAfterEdit(view_.selectedObject, *dc, *doc, false);
        doc->SetModifiedFlag(true);
    }
    // Read only after ParagraphMeasure, so that the repaint covers both the old and the new area.
    CRect after(text.displayRect);
    after.InflateRect(32, 32);
    view_.rendering.InvalidateRects(&before, &after);
    view_.selection.SelectObjectWithFeedback(*dc, *doc, view_.selectedObject);
}
