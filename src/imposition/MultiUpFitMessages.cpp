/*
 * Words the reason why a VoruVod layout was refused. The failure's reason number selects a message
 * row, and the offending margin, cut or sheet side is formatted beside the limits it broke. Which
 * limits are quoted depends on the low bit of the layout's orientation, as the cutter's ranges for
 * width and height change places with it. Most reasons leave the switch and are wrapped in a
 * common sentence; a few return their text directly.
 */
#include "imposition/MultiUpFitMessages.h"

#include <algorithm>
#include <array>

#include "model/MeasurementTexts.h"
#include "model/NumberedMessages.h"
#include "platform/text/FormatArg.h"

namespace {

template <class... Args>
CString FitFailureMessage(uint32_t id, const Args&... args)
{
    // The array takes its length from the arguments, and their order is the order in which the
    // row's marks are filled.
    const std::array<platform::FormatArg, sizeof...(Args)> list{platform::FormatArg(args)...};
    return FormatMessageText(id, list);
}

constexpr std::u16string_view kFitFailureTrashNote = u" might prevent cut piece from depositing into trash.";

}  // namespace

CString MultiUpFitFailureText(OrvexDoc_struct& doc, const MultiUpFitFailure& f, const MultiUpLayout& l,
                              const VoruVodSizeLimits& lim, uint32_t unit)
{
    // value fills a single mark with the complete measurement, while number is used where the row
    // has a second mark directly after it for the unit suffix.
    const auto value = [&](int32_t v) { return FormatMeasurement(doc, v, unit, 0, true, false); };
    const auto number = [&](int32_t v) { return FormatMeasurement(doc, v, unit, 0, false, false); };
    const CString suffix = ShortUnitSuffix(unit & 0xF, false);
    const bool portrait = (l.orientation & 1) != 0;
    // Margins are recorded less the bleed, so it is added back for display: a margin of -2000 with
    // bleed 1000 is recorded as -3000 and shown as -2000.
    const int32_t b = l.bleed;
    CString reason;
    switch (f.reason) {
    case 1: {
        // A recorded bottom margin takes precedence; top is used when bottom is 0.
        const int32_t v = (f.bottom != 0 ? f.bottom : f.top) + b;
        const CString range = portrait ? u"0-" + value(kVoruVodMaxTrailingMargin)
                                       : FitFailureMessage(23019, value(kVoruVodMinCrossMargin),
                                                           value(kVoruVodMaxCrossMargin));
        reason = FitFailureMessage(22001, value(v), range);
        break;
    }
    case 2: {
        const int32_t recorded = f.left == 0 ? f.right : std::max(f.left, f.right);
        // A negative margin with several columns means the columns overrun the sheet, so four
        // columns are reported as not fitting and three as leaving too much margin. A single
        // column falls to the plain range message.
        if (recorded + b < 0 && l.columns > 1)
            reason = FitFailureMessage(22002, static_cast<uint32_t>(l.columns), static_cast<uint32_t>(l.columns - 1));
        else
            reason = FitFailureMessage(22003, value(recorded + b), value(kVoruVodMinCrossMargin),
                                       value(kVoruVodMaxCrossMargin));
        break;
    }
    case 3:
        // The same width is checked against different limits in each orientation, and the height
        // in the next case takes the opposite pair.
        reason = portrait ? FitFailureMessage(22005, number(l.CutWidth()), suffix, value(kVoruVodMinFeedCut), value(lim.a2))
                          : FitFailureMessage(22004, number(l.CutWidth()), suffix, value(lim.c1), value(lim.c2));
        break;
    case 4:
        reason = FitFailureMessage(22006, number(l.CutHeight()), suffix, value(portrait ? lim.c1 : kVoruVodMinFeedCut),
                                   value(portrait ? lim.c2 : lim.a2));
        break;
    case 5:
        reason = FitFailureMessage(22008, number(l.sheetWidth), suffix, value(kVoruVodMinSheetSide),
                                   value(portrait ? lim.a2 : lim.c2));
        break;
    case 6:
        reason = FitFailureMessage(22010, number(l.sheetHeight), suffix, value(kVoruVodMinSheetSide),
                                   value(portrait ? lim.c2 : lim.a2));
        break;
    case 7:
        reason = FitFailureMessage(22012, number(b), suffix, value(kVoruVodMaxBleed));
        break;
    case 8: {
        const int32_t recorded = (portrait ? f.bottom : f.right) + b;
        const CString detail = u"(" + value(portrait ? l.CutHeight() : l.CutWidth()) + u" height+" + value(recorded) +
                               u" margin)";
        reason = FitFailureMessage(portrait ? 22014 : 22013, detail, value(kVoruVodLastCutDistance));
        break;
    }
    case 9:
        reason = FitFailureMessage(22015, value(l.pitchX));
        break;
    case 10:
        reason = FitFailureMessage(22016, value(l.pitchY));
        break;
    case 11: {
        const CString side = portrait ? u"Bottom" : u"Right";
        const int32_t recorded = (f.bottom != 0 ? f.bottom : f.right) + b;
        return side + u" margin (" + value(recorded) + u") outside of range (0-" + value(kVoruVodMaxTrailingMargin) +
               u")" + CString(kFitFailureTrashNote);
    }
    case 12:
        reason = CString(f.top != 0 ? u"Top" : u"Left") + u" margin (" + value((f.top != 0 ? f.top : f.left) + b) +
                 u") has become negative, which is not permitted";
        break;
    case 14:
        // The sum picks out whichever of the two margins was recorded when the other is 0.
        // Returning here bypasses the wrapping sentence.
        return FitFailureMessage(22049, value(f.right + f.bottom + b), value(kVoruVodMaxTrailingMargin)) +
               CString(kFitFailureTrashNote);
    // A reason without a case, 13 for example, gives an empty text and no wrapping sentence.
    default:
        return {};
    }
    return FitFailureMessage(15549, reason);
}
