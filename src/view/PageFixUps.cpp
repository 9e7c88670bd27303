#include "view/PageFixUps.h"

#include <utility>

#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/ui/CView.h"
#include "units/Length.h"

namespace {

constexpr int kPageFixUpsNotRecorded = 4;

int PageFixUpsQuarter(int value) { return ((value % 4) + 4) % 4; }

}  // namespace

void CompensateDesignRotation(int designRotation, int& rotation, int& turns, bool& compensated)
{
    switch (designRotation) {
    case 1:
        rotation = PageFixUpsQuarter(rotation - 1);
        turns = 3;
        break;
    case 2:
        rotation = PageFixUpsQuarter(rotation - 2);
        turns = 2;
        break;
    case 3:
        rotation = PageFixUpsQuarter(rotation + 1);
        turns = 1;
        break;
    default: return;
    }
    compensated = true;
}

void OrientPageSize(CDravikDoc& doc)
{
    MultiUpSettings_record& page = doc.PageSetup;
    const bool known = page.pageWidthDots != 0 && page.pageHeightDots != 0;
    int32_t width = page.pageWidthDots != 0 ? page.pageWidthDots : ResolveValueUnitDots(doc, page.pageWidth);
    int32_t height = page.pageHeightDots != 0 ? page.pageHeightDots : ResolveValueUnitDots(doc, page.pageHeight);
    const bool upright = page.IsPortrait();
    if ((upright && width > height) || (!upright && height > width)) {
        std::swap(width, height);
        if (known)
            std::swap(page.pageWidth, page.pageHeight);
    }
    page.pageWidthDots = static_cast<uint16_t>(width);
    page.pageHeightDots = static_cast<uint16_t>(height);
    doc.PageWidthDots = width;
    doc.PageHeightDots = height;
    if (CMainFrame* frame = GetMainFrame())
        frame->UpdateRulers();
    if (CView* view = doc.GetFirstView())
        view->InvalidateRect(nullptr, true);
}

uint8_t* LinePositionTable(CDravikDoc& doc, int lpi, int& entries)
{
    switch (lpi) {
    case 5: entries = 70; return &doc.FontNameCellsA[0][0];
    case 0:
    case 6: entries = 84; return &doc.FontNameCellsB[0][0];
    case 8: entries = 112; return &doc.FontNameCellsC[0][0];
    default: entries = 0; return nullptr;
    }
}

void MarkLinePositions(CDravikDoc& doc, int32_t from, int32_t to, int lpi, int step, uint8_t value)
{
    int entries = 0;
    uint8_t* table = LinePositionTable(doc, lpi, entries);
    if (!table)
        return;
    const int32_t pitch = Length::kMilliDotsPerInch / (lpi == 0 ? 6 : lpi);
    const int32_t first = (Length::FromDots(from).MilliDots() + pitch / 2) / pitch;
    const int32_t end = (Length::FromDots(to).MilliDots() + pitch / 2) / pitch;
    for (int32_t i = first; i < end; i += step + 1)
        if (i >= 0 && i < entries)
            table[i] = value;
}

ImageTurnPlan PlanImageTurns(int extraTurns, int designedOrientation, int pageOrientation, int angleDegrees)
{
    ImageTurnPlan plan;
    const int designed = designedOrientation == kPageFixUpsNotRecorded ? pageOrientation : designedOrientation;
    if (designed != pageOrientation) {
        const int t = PageFixUpsQuarter(extraTurns + designed - pageOrientation);
        if (t != 0) {
            plan.turns = t;
            return plan;
        }
        plan.swapSizes = true;
    }
    if (extraTurns != 0) {
        plan.turns = PageFixUpsQuarter(extraTurns);
        return plan;
    }
    if (angleDegrees == 90 || angleDegrees == 180 || angleDegrees == 270) {
        plan.quarterSetting = angleDegrees / 90;
        plan.clearAngle = true;
        plan.turns = plan.quarterSetting;
    }
    return plan;
}

int DesignedOrientationAfterTurns(int rotationCount)
{
    return PageFixUpsQuarter(rotationCount);
}
