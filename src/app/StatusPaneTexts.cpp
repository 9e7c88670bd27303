/*
 * Formats plain values into the short texts of status panes. The functions share no state and
 * don't call one another; each takes what it shows as arguments, so the caller decides when a pane
 * is refreshed. Values with nothing to show give an empty or a fixed text.
 */
#include "app/StatusPaneTexts.h"

#include <array>

#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "units/Length.h"

namespace {

constexpr std::array<std::u16string_view, 6> kStatusPlaneNames{
    u"Static", u"Data", u"Background", u"Printable", u"5th Color", u"6th Color",
};

}  // namespace

CString ElapsedDesignText(std::optional<int64_t> seconds)
{
    if (!seconds)
        return u"0:0:0";
    // A negative time counts as zero. Hours are not wrapped into days: 3725 seconds give 1, 62 %
    // 60 = 2 and 5, and 100 hours stay 100.
    const int64_t total = *seconds < 0 ? 0 : *seconds;
    return platform::Format(u"%0.2d:%0.2d:%0.2d", static_cast<int>(total / 3600), static_cast<int>(total / 60 % 60),
                            static_cast<int>(total % 60));
}

CString ClockText(const std::tm& local)
{
    char buffer[32] = {};
    const size_t length = std::strftime(buffer, sizeof buffer, "%I:%M:%S %p", &local);
    // The returned length bounds the text, so a result that doesn't fit the buffer, for which
    // strftime returns 0, gives an empty text.
    return platform::Utf8ToUtf16(std::string_view(buffer, length));
}

CString ZoomPaneText(double zoom)
{
    // The cast cuts off the fraction, so the added half hundredth does the rounding: 1.254 gives
    // 125 and 1.256 gives 126.
    return platform::Format(u"%d%%", static_cast<int>((zoom + 0.005) * 100.0));
}

CString DataPositionText(const DataPositionState& state)
{
    if (!state.hasDataSource) {
        if (!state.showsData)
            return state.fieldNames ? CString(u"2") : CString(u"NO FIELDS");
        // Without a data source of its own, a view goes on to the record position only in job mode
        // with job data.
        if (!state.jobMode || !state.jobHasData)
            return u"NO DATA";
    }
    if (!state.showsData)
        return state.fieldNames ? CString(u"2") : CString(u"NO FIELDS");
    const int n = state.recordCount;
    const bool reached = n >= state.currentRecord;
    // The "+" marks a count that may still grow. With record index 9, a count of 250 gives "10 of
    // 250", but 200 gives "10 of 200+" until allCounted is set, because a multiple of 100 is not
    // taken as final.
    const bool final = (state.allCounted && reached) || (n % 100 != 0 && reached);
    const char16_t mark = state.noDataMode || final ? u'\0' : u'+';
    // The index is 0-based and shown from 1; a count of 0 is shown as 1, so the text never reads
    // "1 of 0".
    CString text = platform::Format(u"%u of %u", static_cast<unsigned>(state.currentRecord + 1),
                                    static_cast<unsigned>(n < 2 ? 1 : n));
    if (mark)
        text += mark;
    return text;
}

CString ColorLegendText(bool bleed)
{
    return bleed ? CString(u"Color legend: Blue=outline; Pink=bleed; Lt-Blue=crease; Green=perf")
                 : CString(u"Color legend: Blue=outline; Red=cuts; Lt-Blue=crease; Green=perf");
}

CString NoDataRecordsText(uint32_t count)
{
    return platform::Format(u"No-data: %u records", count);
}

CString DrawingOrderText(int number, int levels)
{
    if (number < 0 || levels <= 0)
        return {};
    return platform::Format(u"%u of %u", static_cast<unsigned>(number), static_cast<unsigned>(levels));
}

CString PlaneName(int plane)
{
    if (plane < 1 || plane > static_cast<int>(kStatusPlaneNames.size()))
        return {};
    return CString(kStatusPlaneNames[static_cast<size_t>(plane - 1)]);
}

CString SelectionPositionText(int32_t x, int32_t y)
{
    return platform::Format(u"%d, %d", Length::FromMilliDots(x).WholeDots(), Length::FromMilliDots(y).WholeDots());
}

CString SelectionSizeText(int32_t width, int32_t height)
{
    return platform::Format(u"%d x %d", Length::FromMilliDots(width).WholeDots(),
                            Length::FromMilliDots(height).WholeDots());
}
