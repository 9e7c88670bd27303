// Line spacing of the selected text or data box: the six fixed factors of
// the ribbon's menu and the "Indents and Spacing" dialog.

#include <cstdlib>
#include <string>

#include "app/CMainFrame.h"
#include "model/FormObjectBehaviour.h"
#include "model/MeasurementBounds.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/ui/CCmdUI.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "view/ui/CLineSpacingOptions.h"
#include "platform/ui/Messages.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Two dots: a spacing this close to a factor counts as that factor.
constexpr int32_t kLineSpacingTolerance = 2000;

// A factor in thousandths times a line height in dots gives the spacing in thousandths of a dot,
// with no division: 1150 * 40 = 46000, which is 46 dots.
struct LineSpacingFactor {
    UINT id;
    int32_t thousandths;
};
constexpr LineSpacingFactor kLineSpacingFactors[] = {
    {ID_TOOLBAR_LINESPACING_1, 1000}, {ID_TOOLBAR_LINESPACING_115, 1150}, {ID_TOOLBAR_LINESPACING_15, 1500},
    {ID_TOOLBAR_LINESPACING_2, 2000}, {ID_TOOLBAR_LINESPACING_25, 2500}, {ID_TOOLBAR_LINESPACING_3, 3000},
};

// Alignment entry (0-4) to the code written, for direction 1 and the others;
// "Tate" of a turned horizontal text keeps its code.
constexpr int32_t kLineSpacingVerticalCodes[] = {3, 2, 4, 5, 8};
// These tables and the entry tables below must stay matched: entry 1 writes code 2 here, and code
// 2 reads back as entry 1.
constexpr int32_t kLineSpacingHorizontalCodes[] = {0, 2, 1, 5, 8};
// Alignment code (0-8) to entry, for direction 1 and the others.
constexpr int kLineSpacingVerticalEntries[] = {0, 0, 1, 0, 2, 3, 3, 0, 4};
constexpr int kLineSpacingHorizontalEntries[] = {0, 2, 1, 0, 0, 3, 0, 0, 4};

uint32_t LineSpacingFormUnit()
{
    CMainFrame* frame = GetMainFrame();
    const Workspace* workspace = frame ? &frame->m_Workspace : GetWorkspace();
    return workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
}

// Gives null for no selection or for an object that is not text, which the handlers use to disable
// the command or leave early. The cast relies on the kind having been tested first.
CFormText* LineSpacingTarget(CObject* object, int kind)
{
    return object && IsTextObjectKind(kind) ? static_cast<CFormText*>(object) : nullptr;
}

// An id outside the table gives 0, which OnLineSpacingFactor takes as nothing to do.
int32_t LineSpacingFactorOfCommand(UINT id)
{
    for (const LineSpacingFactor& factor : kLineSpacingFactors)
        if (factor.id == id)
            return factor.thousandths;
    return 0;
}

// Codes outside 0 to 8 fall back to entry 0, so the tables are not read past their ends.
int LineSpacingEntryOfCode(int32_t direction, int32_t code)
{
    if (code < 0 || code > 8)
        return 0;
    return direction == 1 ? kLineSpacingVerticalEntries[code] : kLineSpacingHorizontalEntries[code];
}

int32_t LineSpacingCodeOfEntry(int32_t direction, int entry)
{
    if (entry < 0 || entry > 4)
        entry = 0;
    return direction == 1 ? kLineSpacingVerticalCodes[entry] : kLineSpacingHorizontalCodes[entry];
}

// The at value is in thousandths of a dot. The times value counts only when multiple is set; the
// dialog then shows that whole number instead of a measurement.
struct LineSpacingDialogMode {
    int mode = CLineSpacingOptions::Single;
    int32_t at = 0;
    bool multiple = false;
    uint32_t times = 0;
};

// The dialog's mode and At value for a spacing of a line height h.
LineSpacingDialogMode ClassifyLineSpacingDialogMode(int32_t h, int32_t spacing)
{
    // With h = 40, single is 40000, so 60000 is one and a half and 80000 is double. The first
    // match wins, which matters for small heights where the margins overlap: h = 4 with spacing
    // 5000 is Single, though 6000 is just as near.
    const int64_t single = Length::FromDots(h).WideMilliDots();
    const int64_t oneAndAHalf = single * 3 / 2;
    if (std::llabs(spacing - single) <= kLineSpacingTolerance)
        return {CLineSpacingOptions::Single, spacing};
    if (std::llabs(spacing - oneAndAHalf) <= kLineSpacingTolerance)
        return {CLineSpacingOptions::OneAndAHalf, static_cast<int32_t>(oneAndAHalf)};
    if (std::llabs(spacing - 2 * single) <= kLineSpacingTolerance)
        return {CLineSpacingOptions::Double, static_cast<int32_t>(2 * single)};
    // Must stand before the division, because a height of zero makes the divisor zero.
    if (h <= 0)
        return {CLineSpacingOptions::Single, spacing};
    // With h = 40, a spacing of 121000 gives times 3 and rest 1000, within the margin, so Multiple
    // 3. A spacing of 130000 leaves rest 10000 and becomes Exactly.
    const int64_t times = spacing / single;
    const int64_t rest = spacing % single;
    if (times > 1 && rest <= kLineSpacingTolerance)
        return {CLineSpacingOptions::Multiple, spacing, true, static_cast<uint32_t>(times)};
    return {CLineSpacingOptions::Exactly, spacing};
}

}  // namespace

void ViewTextFormatting::OnLineSpacingFactor(UINT id)
{
    const int32_t factor = LineSpacingFactorOfCommand(id);
    // Single spacing is set by switching custom spacing off, not by a custom value of one line
    // height.
    if (factor == 1000) {
        SetSelectionLineSpacing(false, 0);
        return;
    }
    int32_t h = 0, spacing = 0;
    uint32_t unit = 0;
    GetSelectionLineSpacing(h, spacing, unit);
    if (factor > 0)
        SetSelectionLineSpacing(true, factor * h);
}

void ViewTextFormatting::OnUpdateLineSpacingFactor(CCmdUI& cmdUI)
{
    int32_t h = 0, spacing = 0;
    uint32_t unit = 0;
    GetSelectionLineSpacing(h, spacing, unit);
    cmdUI.Enable(LineSpacingTarget(view_.selectedObject, view_.selectedKind) != nullptr);
    // With h = 40 the 1.5 entry wants 60000 and is checked for spacings from 58000 to 62000.
    const int64_t wanted = static_cast<int64_t>(LineSpacingFactorOfCommand(cmdUI.m_nID)) * h;
    cmdUI.SetCheck(std::llabs(spacing - wanted) <= kLineSpacingTolerance ? 1 : 0);
}

void ViewTextFormatting::OnUpdateCustomLineSpacing(CCmdUI& cmdUI)
{
    int32_t h = 0, spacing = 0;
    uint32_t unit = 0;
    GetSelectionLineSpacing(h, spacing, unit);
    cmdUI.Enable(LineSpacingTarget(view_.selectedObject, view_.selectedKind) != nullptr);
    bool matched = false;
    // The custom entry is checked just when none of the fixed factors matches. The test must stay
    // the same as in OnUpdateLineSpacingFactor, or the menu's check marks would disagree.
    for (const LineSpacingFactor& factor : kLineSpacingFactors)
        matched = matched || std::llabs(spacing - static_cast<int64_t>(factor.thousandths) * h) <= kLineSpacingTolerance;
    cmdUI.SetCheck(matched ? 0 : 1);
}

void ViewTextFormatting::OnCustomLineSpacing()
{
    CFormText* text = LineSpacingTarget(view_.selectedObject, view_.selectedKind);
    CDravikDoc* doc = view_.GetDravikDoc();
    if (!text || !doc)
        return;
    CLineSpacingOptions dialog(&view_);
    int32_t h = 0, spacing = 0;
    uint32_t unit = 0;
    GetSelectionLineSpacing(h, spacing, unit);
    // Lives until the method returns, so it spans the modal dialog and the writes after it.
    DeferredTimerPause pause(GetMainFrame());

    const uint32_t formUnit = LineSpacingFormUnit();
    dialog.m_Document = doc;
    dialog.m_FormUnit = formUnit;
    dialog.m_Rotation = text->rotation;
    dialog.m_Attached = text->attachment.IsTied();
    dialog.m_PositionInBox = text->attachment.link2;
    dialog.m_AlignmentEntry = LineSpacingEntryOfCode(text->direction, text->alignment);
    dialog.m_LongList = (text->rotation == 1 || text->rotation == 3) && text->direction != 1;

    const LineSpacingDialogMode shown = ClassifyLineSpacingDialogMode(h, spacing);
    dialog.m_SpacingMode = shown.mode;
    // A multiple is shown as a bare count such as 3, since the Multiple branch below reads the
    // field with TextToInt.
    if (shown.multiple) {
        const std::string digits = std::to_string(shown.times);
        dialog.m_At = CString(digits.begin(), digits.end());
    } else {
        dialog.m_At = FormatMeasurement(*doc, shown.at, unit, 1, true, false);
    }
    dialog.m_SingleHeight = Length::FromDots(h).MilliDots();
    dialog.m_SpaceBefore = FormatValueUnit(*doc, text->spaceBefore, UnitPoint, 1, true);
    dialog.m_SpaceAfter = FormatValueUnit(*doc, text->spaceAfter, UnitPoint, 1, true);
    const bool indented = text->columnWidthOn && text->columns
                          && (text->columns->flags & text_column_record::kIndentation) != 0;
    dialog.m_Indent = FormatMeasurement(*doc, indented ? text->columns->indentation.value : 0, formUnit, 0, true, false);

    if (dialog.DoModal() != IDOK)
        return;

    bool custom = text->customLineSpacingOn != 0;
    // Single, or a multiple of 1 or less, leaves this at the old value and only turns custom
    // spacing off.
    int32_t newSpacing = text->lineSpacing.value;
    switch (dialog.m_SpacingMode) {
    case CLineSpacingOptions::OneAndAHalf: custom = true; newSpacing = Length::FromDots(h).MilliDots() * 3 / 2; break;
    case CLineSpacingOptions::Double: custom = true; newSpacing = Length::FromDots(h).MilliDots() * 2; break;
    case CLineSpacingOptions::Exactly:
        custom = true;
        newSpacing = ParseMeasurement(*doc, dialog.m_At, formUnit, kCheckNothing, 1);
        break;
    case CLineSpacingOptions::Multiple: {
        const int32_t n = TextToInt(dialog.m_At);
        if (n > 1) {
            custom = true;
            newSpacing = n * Length::FromDots(h).MilliDots();
        } else {
            custom = false;
        }
        break;
    }
    default: custom = false; break;
    }

    // Copies are needed because ParseValueUnit writes straight into the text's fields, and the old
    // values are compared below.
    const value_unit before = text->spaceBefore;
    const value_unit after = text->spaceAfter;
    uint32_t found = formUnit;
    ParseValueUnit(*doc, dialog.m_SpaceBefore, formUnit, text->spaceBefore, kCheckNothing, 1, &found);
    text->spaceBefore.SetUnit(found);
    // Reset before each field, so that a unit found in one does not become the starting unit of
    // the next.
    found = formUnit;
    ParseValueUnit(*doc, dialog.m_SpaceAfter, formUnit, text->spaceAfter, kCheckNothing, 1, &found);
    text->spaceAfter.SetUnit(found);
    bool indentChanged = false;
    if (text->columns && (text->columns->flags & text_column_record::kIndentation) != 0) {
        const int32_t old = text->columns->indentation.value;
        found = formUnit;
        ParseValueUnit(*doc, dialog.m_Indent, formUnit, text->columns->indentation, kCheckIndentation, 0, &found);
        text->columns->indentation.SetUnit(found);
        indentChanged = text->columns->indentation.value != old;
    }
    const int32_t code = LineSpacingCodeOfEntry(text->direction, dialog.m_AlignmentEntry);
    const bool spaceChanged = before.value != text->spaceBefore.value || after.value != text->spaceAfter.value;
    // Must run before the alignment is overwritten, since it compares the new code with the old
    // one. Direction 1 marks the document modified on each OK, changed or not; other directions
    // need a change of alignment, space before or after, or indentation.
    if (text->direction == 1 || indentChanged || code != text->alignment || spaceChanged)
        doc->SetModifiedFlag(true);
    text->alignment = code;
    SetSelectionLineSpacing(custom, newSpacing);
}
