// The document's state after a design or job file was read into it.

#include <ctime>
#include <utility>

#include "core/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/MilliDotsToDots.h"

void CDravikDoc::PrepareAfterLoad(Workspace*, bool keepOrder)
{
    // TODO(colours): a new document (mode 1) without colours gets black,
    // white and the preferences' colour, once a document field keeps the mode.
    if (PageWidthDots == 0)
        PageWidthDots = ResolveValueUnitDots(*this, PageSetup.pageWidth);
    if (PageHeightDots == 0)
        PageHeightDots = ResolveValueUnitDots(*this, PageSetup.pageHeight);
    // TODO(model): clear page-state bits 8 and 16 and copy the orientation
    // into the four page descriptions, once a document field keeps them.
    // TODO(app): the ribbon's font name and size from the first printable
    // font (no window request carries the ribbon's font name).
    DesignItems.openedAt = static_cast<int64_t>(std::time(nullptr));

    // A page without a stored size keeps the one it has.
    const int32_t width = ResolveValueUnit(*this, PageSetup.pageWidth);
    const int32_t height = ResolveValueUnit(*this, PageSetup.pageHeight);
    if (width > 0 && height > 0) {
        PageWidth = width;
        PageHeight = height;
    }
    if (!keepOrder) {
        const bool portrait = PageSetup.IsPortrait();
        if ((portrait && PageWidth > PageHeight) || (!portrait && PageWidth < PageHeight))
            std::swap(PageWidth, PageHeight);
    }
    PageWidthDots = MilliDotsToDots(PageWidth);
    PageHeightDots = MilliDotsToDots(PageHeight);
}
