/*
 * Checks one measurement, held in thousandths of a dot, against the limit that its kind number and
 * axis select, and returns the value or a replacement. CheckMeasurementBounds is the dispatcher:
 * kinds that need no paper are settled first, then the paper size is read and the rest go to a
 * case or a helper. Limits are mostly compared in whole dots, while the value returned is again in
 * thousandths. Not every finding changes the value: some kinds are reported and passed through.
 */
#include "model/MeasurementBounds.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

#include "workspace/Workspace.h"
#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/NumberedMessages.h"
#include "model/PaperSizes.h"
#include "model/OrvexDoc_struct.h"
#include "platform/strings/StringTable.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

// Texts of the string table used in the messages.
enum : uint32_t {
    kLeft = 4900, kRight = 4901, kActual = 4902, kVirtual = 4903, kAboveTop = 4904, kBelowBottom = 4905,
    kDiameter = 4906, kWidth = 4907, kHeight = 4908, kLength = 4909,
};

// Indexed by kind minus 7, so the order must follow kinds 7 to 12.
constexpr std::array<std::u16string_view, 6> kObjectNames{u"Line", u"Box", u"Circle", u"Path", u"Graphic", u"Data"};
// Indexed by the document's page resolution index.
constexpr std::array<int32_t, 7> kGraphicMaxDots{18000, 22500, 45000, 90000, 5400, 15000, 180000};
// 32767 whole dots, written in thousandths because kind 16 compares the unrounded value.
constexpr int32_t kNamedValueLimit = 32767000;

struct PageDots {
    int32_t width;
    int32_t height;
};

// The paper of the page setup in whole dots of the measurements it bounds:
// these are 300-dpi dots whatever the page's resolution, so the paper is not
// scaled to it (a picture inside a 240-dpi card is not off its page).
PageDots BoundsPaperOfPage(OrvexDoc_struct& doc)
{
    const auto paper = Paper_sizes(doc, doc.PageSetup);
    // An unknown paper comes back as 0 by 0, and the checks use those zeros as they stand.
    if (!paper)
        return {0, 0};
    return {MilliDotsToDots(static_cast<int32_t>(paper->width)), MilliDotsToDots(static_cast<int32_t>(paper->height))};
}

CString Text(uint32_t id)
{
    return platform::LoadString(id);
}

CString AxisName(int axis)
{
    return Text(axis == 1 ? kHeight : kWidth);
}

// What one axis needs for a coordinate check: the letter and the two edge names for messages, then
// the paper and the virtual page in whole dots.
struct Side {
    char16_t letter;
    CString first;
    CString second;
    int32_t offset;       // origin offset, whole dots
    int32_t virtualStart; // dots
    int32_t virtualSize;  // dots
    int32_t paper;        // dots
};

Side SideOf(OrvexDoc_struct& doc, int axis, const PageDots& page)
{
    const MultiUpSettings_record& setup = doc.PageSetup;
    const bool hundredths = (setup.options & MultiUpSettings_record::kMarginHundredths) != 0;
    // Margins are stored either in whole dots or in hundredths, depending on the option; 1250
    // hundredths give 12, as the division drops the rest.
    auto marginDots = [&](int16_t margin) { return hundredths ? margin / 100 : margin; };
    if (axis == 1)
        return {u'Y', Text(kAboveTop), Text(kBelowBottom), MilliDotsToDots(doc.YOriginOffset),
                marginDots(setup.margins[0]), ResolveValueUnitDots(doc, setup.virtualHeight), page.height};
    return {u'X', Text(kLeft), Text(kRight), MilliDotsToDots(doc.XOriginOffset), marginDots(setup.margins[1]),
            ResolveValueUnitDots(doc, setup.virtualWidth), page.width};
}

int32_t CheckCoordinate(OrvexDoc_struct& doc, int32_t v, int kind, int axis, uint32_t unit, const PageDots& page)
{
    if (doc.Settings.options & kOptNoCoordinateChecks)
        return v;
    const Workspace* frame = GetWorkspace();
    // The slack at each edge is 50 dots with the preference set, otherwise 1.
    const int32_t tol = frame && frame->PositionTolerance ? 50 : 1;
    const Side side = SideOf(doc, axis, page);
    const std::u16string_view prefix = kind == 3 ? u"AT " : u"";
    const bool moveBack = (doc.Settings.options & kOptMoveOntoPage) != 0;
    const int32_t d = MilliDotsToDots(v);
    // D is the place on the physical paper, d the place from the shifted origin. With an offset of
    // 30 and paper 2550 wide, a coordinate of 2600 dots lies at 2630, beyond 2551, and moving it
    // back gives 2520 dots, which is the paper edge.
    const int32_t D = d + side.offset;
    const CString actual = Text(kActual);
    const CString virtualName = Text(kVirtual);
    // Off the paper is an error, and the value moves to the edge only when the move option is set.
    // Minus the offset is the coordinate at which D becomes 0.
    if (D < -tol) {
        const CString amount = AppendUnitSuffix(doc, false, -v, unit);
        ReportError(doc, 8019, prefix, side.letter, side.first, actual, amount);
        return moveBack ? -Length::FromDots(side.offset).MilliDots() : v;
    }
    if (D > side.paper + tol) {
        const CString amount = AppendUnitSuffix(doc, false, v - Length::FromDots(side.paper).MilliDots(), unit);
        ReportError(doc, 8019, prefix, side.letter, side.second, actual, amount);
        return moveBack ? Length::FromDots(side.paper - side.offset).MilliDots() : v;
    }
    // On the paper but outside the virtual page is only a warning, and the value stays. This comes
    // after the paper checks, so a coordinate gets one message at most.
    if (D < side.virtualStart - tol) {
        const CString amount = AppendUnitSuffix(doc, false, Length::FromDots(side.virtualStart).MilliDots() - v, unit);
        ReportWarning(doc, 8019, prefix, side.letter, side.first, virtualName, amount);
    } else if (D > side.virtualStart + side.virtualSize + tol) {
        const CString amount =
            AppendUnitSuffix(doc, false, v - Length::FromDots(side.virtualStart + side.virtualSize).MilliDots(), unit);
        ReportWarning(doc, 8019, prefix, side.letter, side.second, virtualName, amount);
    }
    return v;
}

int32_t CheckObjectSize(OrvexDoc_struct& doc, int32_t v, int kind, int axis, uint32_t unit, const PageDots& page)
{
    int32_t d = MilliDotsToDots(v);
    // Columns may touch, so a gap of 0 is accepted here, while the other kinds report a zero size
    // below.
    if (kind == 18 && d == 0)
        return v;
    // Kind 18 has to be picked out first: 18 minus 7 would index past the six names.
    const std::u16string_view object = kind == 18 ? std::u16string_view(u"Intercolumn")
                                                  : kObjectNames[static_cast<size_t>(kind - 7)];
    const bool circle = kind == 9;
    CString dimension = AxisName(axis);
    int32_t limit = axis == 1 ? page.height : page.width;
    if (kind == 7) {
        dimension = Text(kLength);
        // A line along neither axis is held to the shorter side of the paper.
        if (axis != 0 && axis != 1)
            limit = std::min(page.width, page.height);
    } else if (circle) {
        dimension = Text(kDiameter);
        limit = std::min(page.width, page.height);
        // The value of a circle is its radius, but the limit applies to the diameter. On paper
        // 2550 by 3300, a radius of 1400 dots is tested as 2800, reported as 250 dots too large,
        // and replaced by 1275 dots.
        d *= 2;
    }
    // A circle keeps its radius: its largest allowed radius is half the limit.
    const int32_t replacement = circle ? Length::FromDots(limit).MilliDots() / 2 : Length::FromDots(limit).MilliDots();
    if (d <= 0) {
        ReportError(doc, 8023, object, dimension, d);
        // A negative size is reported but its magnitude is kept, so -500000 comes back as 500000;
        // a magnitude above the limit is replaced by the limit.
        return -d > limit ? replacement : -v;
    }
    if (d > limit) {
        const int64_t measured = circle ? 2LL * v : v;
        const CString excess = AppendUnitSuffix(doc, false, static_cast<int32_t>(measured - limit * 1000LL), unit);
        // Up to 10 dots too many is a warning, more is an error: against 2550, 2560 warns and 2561
        // is an error. The value is cut back in both cases.
        if (d - 10 > limit)
            ReportError(doc, 8024, object, dimension, excess);
        else
            ReportWarning(doc, 8024, object, dimension, excess);
        return replacement;
    }
    return v;
}

int32_t CheckPitch(OrvexDoc_struct& doc, int32_t v, int axis, uint32_t unit, const PageDots& page)
{
    const int32_t limit = axis == 1 ? page.height : page.width;
    const int32_t d = MilliDotsToDots(v);
    auto report = [&] {
        const CString amount = AppendUnitSuffix(doc, false, v, unit);
        ReportError(doc, 8010, u"SPACED/PITCH", amount);
    };
    // When negative pitches are allowed, the paper side bounds both directions and the sign is
    // kept. A pitch of 0 passes in either mode.
    if (doc.NegativePitch) {
        if (d < 0 && -d > limit) {
            report();
            return -Length::FromDots(limit).MilliDots();
        }
        if (d > limit) {
            report();
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    if (d < 0) {
        report();
        // One dot, the smallest positive whole pitch.
        return 1000;
    }
    if (d > limit) {
        report();
        return Length::FromDots(limit).MilliDots();
    }
    return v;
}

int32_t ColumnOrIndentLimit(OrvexDoc_struct& doc, int kind, int axis, const PageDots& page)
{
    const int32_t o14 = ScaleThousandthsToDots(doc, 14000);
    const bool portrait = doc.PageSetup.IsPortrait();
    int32_t limit = 0;
    // Kind 25 disregards the axis and goes by paper shape and orientation. On paper 2550 by 3300,
    // portrait takes the 14000-thousandths limit and landscape takes 3300.
    if (kind == 25) {
        if (page.width > page.height)
            limit = portrait ? page.width : o14;
        else
            limit = portrait ? o14 : page.height;
    } else {
        limit = axis == 1 ? (portrait ? o14 : page.height) : (portrait ? page.width : o14);
    }
    // This comes last because large paper replaces whichever limit was chosen above.
    if ((doc.PageSetup.flags & MultiUpSettings_record::kLargePaper) && doc.Max75Inch)
        limit = MaxPageSizeDots(doc);
    return limit;
}

int32_t CheckPositiveCoordinate(OrvexDoc_struct& doc, int32_t v, int axis, uint32_t unit, const PageDots& page)
{
    if (doc.Settings.options & kOptNoCoordinateChecks)
        return v;
    const int32_t d = MilliDotsToDots(v);
    // For other printer classes only a negative value is caught; there is no upper limit.
    if (doc.PrinterClass != 2) {
        if (d < 0) {
            const CString amount = AppendUnitSuffix(doc, true, v, unit);
            ReportError(doc, 8102, amount);
            return 0;
        }
        return v;
    }
    const Side side = SideOf(doc, axis, page);
    if (d < 0) {
        // The amount is shown as four fifths of the dots, rounded to nearest: -10 gives (2 + 40) /
        // 5 = 8.
        ReportError(doc, 9041, side.letter, side.first, (2 - 4 * d) / 5);
        return 0;
    }
    if (d + side.offset > side.paper) {
        ReportError(doc, 9041, side.letter, side.second, ((d + side.offset - side.paper) * 4 + 2) / 5);
        // The offset is taken off again, so the corrected coordinate lands on the paper edge.
        return Length::FromDots(side.paper - side.offset).MilliDots();
    }
    return v;
}

int32_t CheckFont(OrvexDoc_struct& doc, int32_t v, int kind)
{
    const int32_t d = MilliDotsToDots(v);
    const CString height = Text(kHeight);
    const CString width = Text(kWidth);
    switch (kind) {
    case 19:
        if (d < 0) { ReportError(doc, 8027, height, d); return 0; }
        if (d > 1023) { ReportError(doc, 8028, height, 1023, d); return 1023000; }
        return v;
    case 20: {
        // Kind 20 is limited in hundreds of dots, rounded to nearest: 255100 dots give 2551, which
        // is over 2550. The replacement 255000000 is 2550 x 100 x 1000.
        const int32_t o = (d + 50) / 100;
        if (o < 0) { ReportError(doc, 8027, width, o); return 0; }
        if (o > 2550) { ReportError(doc, 8028, width, 2550, o); return 255000000; }
        return v;
    }
    case 21:
        if (d < 0) { ReportError(doc, 8027, width, d); return 0; }
        if (d > 2550) { ReportError(doc, 8028, width, 2550, d); return 2550000; }
        return v;
    case 22:
        if (d < 0) { ReportError(doc, 8027, height, d); return 0; }
        return v;
    // Kinds 23 and 24 arrive here: widths with a lower limit only.
    default:
        if (d < 0) { ReportError(doc, 8027, width, d); return 0; }
        return v;
    }
}

}  // namespace

ScaledSize ScaleToPrinterResolution(int index, int64_t width, int64_t height)
{
    // Multiplying before dividing keeps the precision, and the remainder is dropped: 1001 at index
    // 0 gives 4004 / 5 = 800. Index 1 and unlisted indexes leave the size alone.
    switch (index) {
    case 0: return {width * 4 / 5, height * 4 / 5};
    case 2: return {width * 2, height * 2};
    case 3: return {width * 4, height * 4};
    case 4: return {width * 6 / 25, height * 6 / 25};
    case 5: return {width * 2 / 3, height * 2 / 3};
    default: return {width, height};
    }
}

int32_t MaxPageSizeDots(const OrvexDoc_struct& doc)
{
    return ScaleThousandthsToDots(doc, 75000);
}

int32_t MaxGraphicSizeDots(const OrvexDoc_struct& doc)
{
    const int index = doc.PageResolutionIndex;
    // An index outside the table falls back to 22500, the same limit as index 1.
    return index >= 0 && index < 7 ? kGraphicMaxDots[static_cast<size_t>(index)] : 22500;
}

CString AppendUnitSuffix(OrvexDoc_struct& doc, bool millimetres, int32_t amount, uint32_t unit)
{
    // With the metric switch on, the caller's unit is ignored: the amount is formatted as
    // centimetres or millimetres, as the flag asks.
    if (doc.UnitSwitches & kDocMetricSwitch) {
        CString text;
        {
            // The inner block ends this scope before the millimetre bit is cleared, so the bit is
            // off on return whatever the scope puts back.
            MillimetreSwitchScope scope(doc, millimetres);
            text = FormatMeasurement(doc, amount, UnitCentimetre, 0, false, false);
        }
        doc.UnitSwitches &= ~kDocMillimetreSwitch;
        return text + (millimetres ? u" mm" : u" cm");
    }
    CString text = FormatMeasurement(doc, amount, unit, 0, false, false);
    // The millimetre flag is masked out so that flagged units still find their case; the
    // document's switch then picks mm or cm.
    switch (unit & ~kUnitMillimetreFlag) {
    case UnitInch: text += u'"'; break;
    case UnitCentimetre: text += doc.MillimetreSwitch() ? u"mm" : u"cm"; break;
    case UnitPrinterDot: text += u" dots"; break;
    default: break;
    }
    return text;
}

FontIndexCheck CheckFontIndex(OrvexDoc_struct& doc, int32_t index)
{
    if (index <= 0) {
        ReportError(doc, 8011, index);
        return {true, 1};
    }
    if (index > 256) {
        ReportError(doc, 8012, index, 256);
        return {true, 256};
    }
    // An undeclared index is reported but kept: with 12 fonts declared, 20 comes back as 20. Only
    // indexes outside 1 to 256 are replaced.
    if (index > doc.FontsDeclared) {
        ReportError(doc, 8013, index, static_cast<int>(doc.FontsDeclared));
        return {true, index};
    }
    return {false, index};
}

int32_t CheckMeasurementBounds(OrvexDoc_struct& doc, int32_t v, int kind, int axis, uint32_t unit)
{
    // Font indexes travel in thousandths like other values, so index 3 arrives and leaves as 3000.
    if (kind == 14)
        return CheckFontIndex(doc, MilliDotsToDots(v)).index * 1000;
    if (kind == 15 || kind == 27 || kind == 29)
        return v;
    if (kind == 16) {
        // Widened before taking the absolute value, because the smallest 32-bit number has no
        // positive counterpart in 32 bits. The value is reported, not changed.
        if (std::abs(static_cast<int64_t>(v)) > kNamedValueLimit)
            ReportError(doc, 8025, MilliDotsToDots(v));
        return v;
    }
    if (kind == 17) {
        const int32_t d = MilliDotsToDots(v);
        // The lower limit looks at the exact value and the upper one at whole dots: 400
        // thousandths pass, 0 becomes 1000 and 51000 becomes 50000.
        if (v <= 0 || d > 50) {
            ReportError(doc, 8026, d, static_cast<unsigned>(std::abs(v % 1000)));
            return d > 50 ? 50000 : 1000;
        }
        return v;
    }
    if (kind >= 19 && kind <= 24)
        return CheckFont(doc, v, kind);
    // This range check has to stay ahead of the final default, where the kind becomes an index
    // into the object names.
    if (kind < 0 || kind > 30) {
        ReportFatal(doc, 11006);
        return v;
    }
    // The paper is refreshed before it is read below, so kind 30 is checked against current
    // values.
    if (kind == 30)
        RefreshJobPaper(doc);
    const PageDots page = BoundsPaperOfPage(doc);
    const int32_t side = axis == 1 ? page.height : page.width;
    const int32_t d = MilliDotsToDots(v);
    const bool followsPaper = (doc.PageLimitWord & kPageLimitFollowsPaper) != 0;
    switch (kind) {
    case 0: {
        // When the page follows the paper, the paper side replaces a size of 0 or less, and the
        // upper limit is not applied.
        const int32_t limit = followsPaper ? side : MaxPageSizeDots(doc);
        if (d <= 0) {
            const CString amount = AppendUnitSuffix(doc, true, v, unit);
            ReportError(doc, 8014, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        if (d > limit && !followsPaper) {
            const CString amount = AppendUnitSuffix(doc, true, v - Length::FromDots(limit).MilliDots(), unit);
            ReportError(doc, 8015, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    case 1:
        if (d <= 0) {
            const CString amount = AppendUnitSuffix(doc, false, v, unit);
            ReportError(doc, 8016, AxisName(axis), amount);
            return 30000;
        }
        if (d > side) {
            const CString amount = AppendUnitSuffix(doc, false, Length::FromDots(d - side).MilliDots(), unit);
            ReportError(doc, 8017, AxisName(axis), amount);
            return Length::FromDots(side).MilliDots();
        }
        return v;
    // Kind 2 gives warnings and returns the value unchanged.
    case 2: {
        const char16_t letter = axis == 1 ? u'Y' : u'X';
        if (d < 0)
            ReportWarning(doc, 8018, letter, Text(axis == 1 ? kAboveTop : kLeft), -d);
        else if (d > side)
            ReportWarning(doc, 8018, letter, Text(axis == 1 ? kBelowBottom : kRight), d - side);
        return v;
    }
    case 3:
    case 4: return CheckCoordinate(doc, v, kind, axis, unit, page);
    case 5:
        if (std::abs(d) > side) {
            ReportError(doc, 8020, d);
            return Length::FromDots(side).MilliDots();
        }
        return v;
    case 6: {
        const int32_t limit = axis == 0 ? 128 : 300;
        if (d <= 0) {
            ReportError(doc, 8021, d);
            return 1000;
        }
        if (d > limit) {
            ReportError(doc, 8022, d, limit);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    case 11: {
        const int32_t limit = MaxGraphicSizeDots(doc);
        if (d <= 0) {
            const CString amount = AppendUnitSuffix(doc, false, v, unit);
            ReportError(doc, 8029, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        if (d > limit) {
            const CString amount = AppendUnitSuffix(doc, false, Length::FromDots(d - limit).MilliDots(), unit);
            ReportError(doc, 8030, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    case 13: return CheckPitch(doc, v, axis, unit, page);
    case 25: {
        const int32_t limit = ColumnOrIndentLimit(doc, kind, axis, page);
        if (d < 0) {
            const CString amount = AppendUnitSuffix(doc, false, v, unit);
            ReportError(doc, 8031, amount);
            // A negative value is replaced by a default width, 6500 thousandths in portrait and
            // 9000 otherwise, not by 0.
            return Length::FromDots(ScaleThousandthsToDots(doc, doc.PageSetup.IsPortrait() ? 6500 : 9000)).MilliDots();
        }
        if (d > limit) {
            const CString amount = AppendUnitSuffix(doc, false, v - Length::FromDots(limit).MilliDots(), unit);
            ReportError(doc, 8032, amount);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    case 26: {
        const int32_t limit = ColumnOrIndentLimit(doc, kind, axis, page);
        // Unlike kind 25, there is no lower limit here, so a negative indent passes.
        if (d > limit) {
            const CString amount = AppendUnitSuffix(doc, false, v - Length::FromDots(limit).MilliDots(), unit);
            ReportError(doc, 8099, amount);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    case 28: return CheckPositiveCoordinate(doc, v, axis, unit, page);
    case 30: {
        const int32_t limit = MaxPageSizeDots(doc);
        if (d <= 0) {
            const CString amount = AppendUnitSuffix(doc, true, v, unit);
            ReportError(doc, 8100, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        // One dot of slack absorbs rounding: a size of limit + 1 is accepted and returned as it
        // is.
        if (d > limit + 1 && !followsPaper) {
            const CString amount = AppendUnitSuffix(doc, true, v - Length::FromDots(limit).MilliDots(), unit);
            ReportError(doc, 8101, AxisName(axis), amount);
            return Length::FromDots(limit).MilliDots();
        }
        return v;
    }
    default: return CheckObjectSize(doc, v, kind, axis, unit, page);  // 7-10, 12, 18
    }
}
