// The document's state after a design or job file was read into it.

#include <ctime>
#include <utility>

#include "model/MeasurementValues.h"
#include "model/FontLookup.h"
#include "model/PrinterFontNames.h"
#include "fonts/SystemFontNames.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"

namespace {

// Microtext and OMR marks are no fonts a user types with.
bool PrepareAfterLoadIsMarkFont(std::u16string_view name)
{
    return name.starts_with(u"MICROTEXT") || name == u"OMRP" || name == u"OMRL" || name == u"OMRI"
        || name == u"OMRJ";
}

// The first font a user types with decides the ribbon's font; the frame's
// frozen lists keep the ribbon as it is.
void PrepareAfterLoadRibbonFont(CDravikDoc& doc, Workspace& frame)
{
    for (int number = 1; number <= doc.FontTable.fontCount && number < kFontSlotCount; ++number) {
        const font_record* record = doc.FontTable.fontSlots[static_cast<size_t>(number)];
        FontNameOfNumber stored;
        if (!record || !GetFontNameByIndex(doc, number, stored, false, false)
            || PrepareAfterLoadIsMarkFont(stored.name))
            continue;
        if (frame.m_FreezeLists)
            return;
        const DecodedFontName decoded = DecodePrinterFontName(doc, stored.name);
        CString name = decoded.decoded ? decoded.baseName : stored.name;
        MatchSystemFontName(frame.m_SystemFontNames, name);
        // A size of 0 takes the cell height: the ribbon keeps its size then.
        if (record->pointSize > 0) {
            frame.m_CurrentFontSize = record->pointSize;
            frame.Windows().SetRibbonFontSize(record->pointSize);
        }
        if (name != frame.m_CurrentFontName)
            frame.Windows().SetRibbonFontName(name);
        return;
    }
}

}  // namespace

void CDravikDoc::PrepareAfterLoad(Workspace* frame, bool keepOrder)
{
    // A form without colours gets black and white when its first colour is
    // added (AddDefaultDocColors), not here.
    if (PageWidthDots == 0)
        PageWidthDots = ResolveValueUnitDots(*this, PageSetup.pageWidth);
    if (PageHeightDots == 0)
        PageHeightDots = ResolveValueUnitDots(*this, PageSetup.pageHeight);
    // The page's orientation is read from its flag word wherever it is
    // needed: the document keeps no per-side copies of it to refresh.
    if (frame)
        PrepareAfterLoadRibbonFont(*this, *frame);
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
