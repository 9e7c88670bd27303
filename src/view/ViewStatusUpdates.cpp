// What the ribbon's item boxes and the status panes show of the selection
// and of the pointer.

#include <cstdlib>

#include "app/CMainFrame.h"
#include "model/DocColorSlots.h"
#include "core/FileNames.h"
#include "model/MeasurementTexts.h"
#include "core/NumberTexts.h"
#include "core/LocaleSwitches.h"
#include "model/CDravikDoc.h"
#include "model/FormObjectBehaviour.h"
#include "core/MilliDotsToDots.h"
#include "platform/text/Format.h"
#include "view/CDravikView.h"
#include "view/SelectionStatus.h"
#include "view/ViewStatus.h"
#include "workspace/Workspace.h"

namespace {

// The panes of the pointer's x and y among the frame's twelve.
constexpr int kViewStatusPointerXPane = 4;
constexpr int kViewStatusPointerYPane = 5;
// Shown on the fill button while the colour table is off.
constexpr uint32_t kViewStatusWhite = 0xFFFFFF;

// Ribbon boxes of the selection.
constexpr UINT kViewStatusX = 32736;
constexpr UINT kViewStatusY = 32737;
constexpr UINT kViewStatusWidth = 32738;
constexpr UINT kViewStatusHeight = 32739;
constexpr UINT kViewStatusColumn = 32762;
constexpr UINT kViewStatusItemType = 33507;
constexpr UINT kViewStatusImageFile = 33327;
constexpr UINT kViewStatusImageScale = 33345;
constexpr UINT kViewStatusImageDpi = 33495;
constexpr UINT kViewStatusFieldNames = 33515;
constexpr UINT kViewStatusFieldType = 33516;

constexpr UINT kViewStatusBorderColour = 33126;
constexpr UINT kViewStatusFillColour = 32917;
// The resolution box holds at most this many characters.
constexpr size_t kViewStatusResolutionLength = 64;

// Dots per unit, as numerator / denominator, for inches, centimetres and
// millimetres at 300 dots per inch.
struct ViewStatusRatio {
    int32_t scale;        // the dots are multiplied by it first
    int32_t denominator;  // then divided by this
};

}  // namespace

// The factor 3000 joins the per-mille scale with 300 dpi into a percentage: scale 500 at 600 dpi
// gives 100, as does 1000 at 300 dpi.
CString ImageScaleText(int32_t scale, int32_t sizeCheck, int32_t resolution)
{
    // Tested first, because the next check would turn a negative scale into an empty text.
    if (scale < 0)
        return u"Fit box";
    if (scale < 1 || sizeCheck < 1)
        return {};
    const int32_t dpi = resolution < 1 ? 300 : resolution;
    // The product is formed as a double, so a large scale and resolution cannot overflow 32 bits.
    return FormatDecimal(static_cast<double>(scale) * dpi / 3000.0, 0);
}

CString ImageResolutionText(uint32_t resolution, uint32_t rotation, int flipCode)
{
    CString text = platform::Format(u"%u, %u\u00B0", resolution, rotation) + FlipCodeText(flipCode);
    if (text.size() > kViewStatusResolutionLength)
        text.resize(kViewStatusResolutionLength);
    return text;
}

void ShowImageStatusPanes(CMainFrame& frame, std::u16string_view name, int32_t scale, int32_t sizeCheck,
                          int32_t resolution, uint32_t rotation, int imageType, int flipCode)
{
    frame.SetRibbonEditText(kViewStatusImageFile, FileNamePart(name));
    frame.SetRibbonEditText(kViewStatusImageScale, ImageScaleText(scale, sizeCheck, resolution));
    frame.SetRibbonEditText(kViewStatusImageDpi, ImageResolutionText(static_cast<uint32_t>(resolution), rotation, flipCode));
    frame.SetRibbonEditText(kViewStatusItemType, ImageKindStatusName(imageType));
}

// A null border or fill leaves that button's colour as it was, so a caller can update just one of
// them.
void ViewStatusUpdates::ShowObjectColours(CDravikDoc& doc, const ColorReference* border, const ColorReference* fill)
{
    if (geometryDisplaySuppressed)
        return;
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    if (border)
        frame->SetRibbonColorButtonColor(kViewStatusBorderColour, GetDocColorValue(doc, *border, false));
    if (fill) {
        const uint32_t colour = ColorTableEnabled() ? GetDocColorValue(doc, *fill, false) : kViewStatusWhite;
        frame->SetRibbonColorButtonColor(kViewStatusFillColour, colour);
    }
}

CString ViewStatusUpdates::FormatFraction(int32_t value, int32_t denominator, char16_t decimal)
{
    // A zero denominator, such as a grid cell that comes to 0 dots, gives an empty text instead of
    // a division by zero.
    if (denominator == 0)
        return {};
    // The 64-bit type leaves room for the remainder times 1000 further down.
    const int64_t q = int64_t{value} / denominator;
    const int64_t r = int64_t{value} % denominator;
    const auto thousandths = static_cast<unsigned>(std::llabs(r * 1000 / denominator));
    if (q != 0)
        return platform::Format(u"%d%c%03u", static_cast<int>(q), decimal, thousandths);
    // With a whole part of 0 the sign would be lost, as it lives only in the remainder: -150 / 300
    // has quotient 0 and remainder -150 and must read -0.500.
    if (r < 0)
        return platform::Format(u"-0%c%03u", decimal, thousandths);
    return platform::Format(u"0%c%03u", decimal, thousandths);
}

// The point comes in thousandths of a dot and is turned into dots before the unit is applied. Both
// texts are empty for a unit the switch does not know.
std::pair<CString, CString> ViewStatusUpdates::PointerPositionTexts(CDravikDoc& doc, POINT point) const
{
    POINT dots{MilliDotsToDots(point.x), MilliDotsToDots(point.y)};
    // The grab offset counts only during a move or copy drag; otherwise the pointer's own position
    // is shown.
    if ((IsMoveOrCopyDrag(view_.editMode)) &&
        (view_.mouseTracking.grabOffset.x != 0 || view_.mouseTracking.grabOffset.y != 0)) {
        // The boxes follow the dragged object's reference corner.
        dots.x -= view_.mouseTracking.grabOffset.x;
        dots.y -= view_.mouseTracking.grabOffset.y;
    }
    const Workspace* workspace = GetWorkspace();
    // Inches are used when there is no workspace to ask.
    const int unit = workspace ? static_cast<int>(workspace->m_Preferences.FormUnit()) : UnitInch;
    const char16_t decimal = DecimalCharacter();
    const auto pair = [&](ViewStatusRatio across, ViewStatusRatio down) {
        return std::pair{FormatFraction(dots.x * across.scale, across.denominator, decimal),
                         FormatFraction(dots.y * down.scale, down.denominator, decimal)};
    };
    switch (unit) {
    case UnitInch: return pair({1, 300}, {1, 300});
    // At 300 dots the centimetre form is 30000 / 11811, shown as 2.540, and the millimetre form
    // 300000 / 11811, shown as 25.400. Scaling the dots up keeps the ratio in whole numbers.
    case UnitCentimetre:
        // 118.11 dots a centimetre, 11.811 a millimetre.
        return doc.MillimetreSwitch() ? pair({1000, 11811}, {1000, 11811}) : pair({100, 11811}, {100, 11811});
    case UnitPrinterDot:
        return {platform::Format(u"%d", static_cast<int>(dots.x)), platform::Format(u"%d", static_cast<int>(dots.y))};
    case UnitGridCell:
        // The position is counted in grid cells, with the cell's width across and its height down,
        // so the two denominators can differ.
        return pair({1, MilliDotsToDots(doc.GridCellWidth)}, {1, MilliDotsToDots(doc.GridCellHeight)});
    default: return {};
    }
}

// The zoom point is recorded even without a frame; only the pane texts need one.
void ViewStatusUpdates::ShowPointerPosition(CDravikDoc& doc, CMainFrame* frame, POINT point)
{
    // Zooms keep this point under the pointer.
    view_.zoomScroll.pointerDots = {MilliDotsToDots(point.x), MilliDotsToDots(point.y)};
    // Turns the stored point in place from design to display coordinates. The pane texts below are
    // made from the untouched argument and so stay in design coordinates.
    view_.rotation.DesignPointToDisplay(doc, view_.zoomScroll.pointerDots);
    view_.zoomScroll.pointerKnown = true;
    if (!frame)
        return;
    const auto [x, y] = PointerPositionTexts(doc, point);
    frame->SetStatusPaneText(kViewStatusPointerXPane, x);
    frame->SetStatusPaneText(kViewStatusPointerYPane, y);
}

void ViewStatusUpdates::ShowPositionAndSize(CDravikDoc& doc, int32_t x, int32_t y, int32_t width, int32_t height,
                                      int32_t columnWidth, int kind, bool widthEditable, bool heightEditable)
{
    // While suppressed, neither the boxes nor the two editable flags at the end are touched.
    if (geometryDisplaySuppressed)
        return;
    if (CMainFrame* frame = GetMainFrame()) {
        const Workspace* workspace = GetWorkspace();
        const uint32_t unit = workspace ? static_cast<uint32_t>(workspace->m_Preferences.FormUnit()) : UnitInch;
        // Across values count grid columns, down values grid rows.
        frame->SetRibbonEditText(kViewStatusX, FormatMeasurement(doc, x, unit, 0, false, false));
        frame->SetRibbonEditText(kViewStatusY, FormatMeasurement(doc, y, unit, 1, false, false));
        frame->SetRibbonEditText(kViewStatusWidth, FormatMeasurement(doc, width, unit, 0, false, false));
        frame->SetRibbonEditText(kViewStatusHeight, FormatMeasurement(doc, height, unit, 1, false, false));
        frame->SetRibbonEditText(kViewStatusColumn, FormatMeasurement(doc, columnWidth, unit, 0, false, false));
        frame->SetRibbonEditText(kViewStatusItemType, ItemTypeText(doc, kind));
    }
    // These are kept even when there is no frame to show the boxes in.
    widthShown = widthEditable;
    heightShown = heightEditable;
}

// Picks one text by rank: a condition comes before a formula, and a formula before the group's
// member count. The rounded mark only swaps the name, so a conditional rounded box reads "Cond.
// Rounded Box", while a formula replaces the name altogether.
CString ViewStatusUpdates::ItemTypeText(const CDravikDoc& doc, int kind) const
{
    constexpr int kGroupKind = 13;
    CString name = SelectionKindName(kind);
    bool conditional = false;
    bool formula = false;
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    // The marks need both an object and a behaviour for its kind; without them the plain kind name
    // is used, or the count for a group.
    if (view_.selectedObject && behaviour) {
        const KindNameMarks marks = behaviour->NameMarks(*view_.selectedObject);
        conditional = marks.conditional;
        formula = marks.formula;
        if (marks.rounded)
            name = u"Rounded Box";
    }
    if (conditional)
        return platform::Format(u"Cond. %s", name);
    if (formula)
        return u"Formula";
    if (kind == kGroupKind)
        return platform::Format(u"%s of %u", name, static_cast<unsigned>(doc.GroupMembers[0].GetSize()));
    return name;
}

void ViewStatusUpdates::ClearSelectionStatus()
{
    if (geometryDisplaySuppressed)
        return;
    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return;
    for (const UINT id : {kViewStatusX, kViewStatusY, kViewStatusWidth, kViewStatusHeight, kViewStatusColumn,
                          kViewStatusFieldType})
        frame->ClearRibbonEditText(id);
    frame->ResetRibbonCombo(kViewStatusFieldNames, true);
    // An empty name and zeros blank the file and scale boxes, since a scale below 1 gives no text.
    // Flip code 2 is neither the vertical (1) nor the horizontal (0) code.
    ShowImageStatusPanes(*frame, u"", 0, 0, 0, 0, 0, 2);
}
