/*
 * Works out the page size before rotation and as displayed, from the page setup and the document's
 * own design page. The two queries prefer opposite sources: the first starts from the setup, the
 * second from the design page.
 */
#include "model/DesignPageSize.h"

#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"

namespace {

int32_t DesignMeasurementDots(const value_unit& record)
{
    return record.IsLiteral() ? 0 : MilliDotsToDots(record.value);
}

}  // namespace

SIZE GetDesignPageSize(const CDravikDoc& doc)
{
    const MultiUpSettings_record& setup = doc.PageSetup;
    if (setup.pageWidthDots == 0 || setup.pageHeightDots == 0)
        return doc.DesignPageSize;
    SIZE size{setup.pageWidthDots, setup.pageHeightDots};
    constexpr uint32_t kBothPageCodes = MultiUpSettings_record::kPageCodeGiven | MultiUpSettings_record::kPageCodeSet;
    if ((setup.flags & kBothPageCodes) == kBothPageCodes) {
        // Width and height are replaced separately, so one may come from its measurement and the
        // other from the dots.
        if (const int32_t w = DesignMeasurementDots(setup.pageWidth); w != 0)
            size.cx = w;
        if (const int32_t h = DesignMeasurementDots(setup.pageHeight); h != 0)
            size.cy = h;
    }
    return size;
}

SIZE DisplayedPageSize(const CDravikDoc& doc)
{
    if (doc.DesignPageSize.cx > 0 && doc.DesignPageSize.cy > 0)
        return doc.DesignPageSize;
    return {doc.PageSetup.pageWidthDots, doc.PageSetup.pageHeightDots};
}

void SwapPageDimensions(CDravikDoc& doc)
{
    // With no design page and a setup of 2400 by 3300, the design page becomes 3300 by 2400; the
    // setup stays unchanged.
    const SIZE shown = DisplayedPageSize(doc);
    doc.DesignPageSize = {shown.cy, shown.cx};
}
