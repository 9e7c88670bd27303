/*
 * Brings a page's size and rotation values back into agreement. The two functions are independent:
 * one rewrites a quarter-turn value through its reference parameters, the other settles the size
 * in dots, writes it to both the page set-up and the document, and only then refreshes the rulers
 * and the view.
 */
#include "view/PageFixUps.h"

#include <utility>

#include "app/CMainFrame.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CView.h"

namespace {

// The second modulo is needed because % keeps the sign in C++: -1 stays -1, then becomes 3.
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
    // Leaves all three outputs as they were, so the caller must initialise turns and compensated.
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
