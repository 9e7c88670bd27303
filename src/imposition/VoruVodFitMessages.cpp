/*
 * Turns a failed VoruVod fit into readable text: the reason code picks a numbered message, and the
 * failed margins, size limits and page texts fill in its values. VoruVodReasonText builds the
 * inner text and VoruVodFitMessageText wraps it in message 15538. VoruVodMarginRangeHint does not
 * depend on a failure and needs just a margin role and a unit. Measurements formatted here go
 * through VvValue, so they share one unit conversion.
 */
#include "imposition/VoruVodFitMessages.h"

#include <algorithm>

#include "model/MeasurementTexts.h"
#include "model/NumberedMessages.h"
#include "platform/text/FormatArg.h"

namespace {

template <class... Args>
CString VvMessage(uint32_t id, const Args&... args)
{
    // The arguments may be temporaries of the caller; they live until its full expression ends and
    // so outlast the FormatMessageText call.
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return FormatMessageText(id, list);
}

// The page shows dots in millimetres in these texts.
uint32_t VvUnit(uint32_t unit)
{
    return unit == 2 ? (1 | kUnitMillimetreFlag) : unit;
}

CString VvValue(OrvexDoc_struct& doc, int32_t value, uint32_t unit, int axis = 0)
{
    return FormatMeasurement(doc, value, VvUnit(unit), axis, true, false);
}

}  // namespace

CString VoruVodReasonText(OrvexDoc_struct& doc, const VoruVodMessageValues& v)
{
    const uint32_t u = v.unit;
    // The page's texts carry no suffix, so it is passed as an argument of its own. The flag must
    // be split from the low four bits: unit 2 arrives here as 1 with the flag true.
    const CString suffix = ShortUnitSuffix(VvUnit(u) & 0xF, (VvUnit(u) & kUnitMillimetreFlag) != 0);
    const VoruVodSizeLimits& l = v.limits;
    const bool odd = v.initialOddOrientation;
    switch (v.reason) {
    case kVvTopBottomMargin:
        // Top 70 with bottom 70 reports the top against the cross range; top 0 with bottom 30
        // reports the bottom against the trailing range.
        if (v.failedTop != 0 && v.failedTop >= v.failedBottom)
            return VvMessage(22001, VvValue(doc, v.failedTop, u, 1),
                             VvMessage(23019, VvValue(doc, kVoruVodMinCrossMargin, u), VvValue(doc, kVoruVodMaxCrossMargin, u)));
        return VvMessage(22001, VvValue(doc, v.failedBottom, u, 1),
                         u"0-" + VvValue(doc, kVoruVodMaxTrailingMargin, u));
    case kVvLeftRightMargin: {
        // A negative left margin means the columns do not fit, so the message gives the count and
        // one less, such as 4 and 3, instead of a margin.
        if (v.failedLeft < 0 && v.columns > 1)
            return VvMessage(22002, static_cast<uint32_t>(v.columns), static_cast<uint32_t>(v.columns - 1));
        // A left margin of 0 hands over to the right one; otherwise the larger is reported, so 2
        // and 5 give 5.
        const int32_t value = v.failedLeft == 0 ? v.failedRight : std::max(v.failedLeft, v.failedRight);
        return VvMessage(22003, VvValue(doc, value, u), VvValue(doc, kVoruVodMinCrossMargin, u),
                         VvValue(doc, kVoruVodMaxCrossMargin, u));
    }
    case kVvCutWidth:
        if (odd)
            return VvMessage(22005, v.designWidthText, suffix, VvValue(doc, l.a1, u), VvValue(doc, l.a2, u));
        return VvMessage(22004, v.designWidthText, suffix, VvValue(doc, l.c1, u), VvValue(doc, l.c2, u));
    case kVvCutHeight:
        // Height takes the opposite pair to width: the c limits with an odd orientation, the a
        // limits otherwise.
        return VvMessage(22006, v.designHeightText, suffix, VvValue(doc, odd ? l.c1 : l.a1, u),
                         VvValue(doc, odd ? l.c2 : l.a2, u));
    case kVvSheetWidth:
        return VvMessage(22008, v.paperWidthText, suffix, VvValue(doc, kVoruVodMinSheetSide, u),
                         VvValue(doc, odd ? l.a2 : l.c2, u));
    case kVvSheetHeight:
        return VvMessage(22010, v.paperHeightText, suffix, VvValue(doc, kVoruVodMinSheetSide, u),
                         VvValue(doc, odd ? l.c2 : l.a2, u));
    case kVvBleed:
        return VvMessage(22012, v.bleedText, suffix, VvValue(doc, kVoruVodMaxBleed, u));
    case kVvFeedDistance: {
        // Cell plus trailing margin is the distance the fitting holds against
        // kVoruVodLastCutDistance: 40 and 5 show as 45.
        const int32_t cell = odd ? v.cellHeight + v.failedBottom : v.cellWidth + v.failedRight;
        const int32_t margin = odd ? v.failedBottom : v.failedRight;
        const CString inner = u"(" + VvValue(doc, cell, u) + u" height+" + VvValue(doc, margin, u) + u" margin)";
        return VvMessage(odd ? 22014 : 22013, inner, VvValue(doc, kVoruVodLastCutDistance, u));
    }
    case kVvHorizontalPitch:
        return VvMessage(22015, VvValue(doc, v.cellWidth + v.gapH, u));
    case kVvVerticalPitch:
        return VvMessage(22016, VvValue(doc, v.cellHeight + v.gapV, u, 1));
    default:
        return {};
    }
}

CString VoruVodFitMessageText(OrvexDoc_struct& doc, const VoruVodMessageValues& values)
{
    // A reason without a text leaves the second argument empty, yet message 15538 is still built.
    return VvMessage(15538, u"VoruVod ", VoruVodReasonText(doc, values));
}

CString VoruVodMarginRangeHint(OrvexDoc_struct& doc, VoruVodMarginRole role, uint32_t unit)
{
    switch (role) {
    case VoruVodMarginRole::Cross:
        return VvMessage(23019, VvValue(doc, kVoruVodMinCrossMargin, unit), VvValue(doc, kVoruVodMaxCrossMargin, unit));
    case VoruVodMarginRole::Trailing:
        return VvMessage(23021, VvValue(doc, kVoruVodMaxTrailingMargin, unit));
    default:
        return {};
    }
}
