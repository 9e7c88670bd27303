// The USPS Intelligent Mail barcode on the PDF page: the codes checked and
// encoded to 65 bar letters, each bar stroked as a line.
#include "model/DocColorSlots.h"
#include "media/BarcodeFieldValues.h"
#include "model/OrvexDoc_struct.h"
#include "pdf/render/CPDFGenerator.h"
#include "platform/barcode/IntelligentMail.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"

namespace {

// Also the least length at which a text is taken as ready bar letters.
constexpr size_t kIMbBars = 65;
constexpr size_t kIMbTrackingLength = 20;
constexpr size_t kIMbRoutingCapacity = 512;
// Distance from one bar's line to the next; the first and last bars lie 64 x 3.36 = 215.04 points
// apart.
constexpr double kIMbPitchPoints = 3.36;
constexpr int32_t kIMbWidthKey = 6 * 72;  // 6 dots, as the width cache keys it
// From and to of each bar kind along the bar, in points: full, descender,
// ascender, tracker. The tracker (0.047 inch) lies in the middle of the full
// bar (0.143 inch); ascenders and descenders run from its far edge to the
// full bar's ends (0.095 inch), within the postal service's tolerances.
constexpr double kIMbSpanPoints[4][2] = {{0, 10.32}, {3.48, 10.32}, {0, 6.84}, {3.48, 6.84}};

// The result is the row of kIMbSpanPoints. Any letter other than D, A and T is drawn as a full
// bar.
int IMbKindOf(char letter)
{
    switch (letter) {
    case 'D': return 1;
    case 'A': return 2;
    case 'T': return 3;
    default: return 0;
    }
}

std::string AsciiOf(std::u16string_view text, bool upper)
{
    std::string out;
    for (const char16_t c : text) {
        // One output character per UTF-16 unit, so the length is kept; anything beyond ASCII
        // becomes a question mark.
        char narrow = c < 0x80 ? static_cast<char>(c) : '?';
        if (upper && narrow >= 'a' && narrow <= 'z')
            narrow = static_cast<char>(narrow - 32);
        out += narrow;
    }
    return out;
}

// Dashes and blanks separate the parts of a ZIP code; any other character
// stays for the encoder to refuse.
CString WithoutSeparators(const CString& routing)
{
    // "12345-6789" becomes "123456789".
    CString kept;
    for (const char16_t c : routing)
        if (c != u'-' && c != u' ')
            kept += c;
    return kept;
}

CString IMbErrorText(int code, const CString& tracking, const CString& routingAsWritten)
{
    // Codes 1 to 6 share one text, and code 9 also tells the length found. An unlisted code gives
    // an empty text, which the caller does not report.
    if (code >= 1 && code <= 6)
        return platform::LoadString(15336);
    switch (code) {
    case 7: return platform::LoadString(15337);
    case 8: return platform::LoadString(15338);
    case 9:
        return platform::FormatRuntime(platform::LoadString(15339), tracking, static_cast<unsigned>(tracking.size()));
    case 10: return platform::FormatRuntime(platform::LoadString(15340), tracking);
    case 11: return platform::FormatRuntime(platform::LoadString(15341), tracking);
    case 12: return platform::FormatRuntime(platform::LoadString(15342), routingAsWritten);
    case 13: return platform::FormatRuntime(platform::LoadString(15343), routingAsWritten);
    default: return {};
    }
}

}  // namespace

// Sets up the stroke, gets the 65 letters either straight from the text or from the encoder, then
// steps along the symbol drawing one bar per letter. It returns false only when the encoder
// refuses the codes, and by then the stroke colour, width and dash have already been changed.
bool CPDFGenerator::DrawIntelligentMailBarcode(const CString& text, const CString& routingText, int direction,
                                               bool combined, bool barString, bool xFlag, bool yFlag, int slot,
                                               double x, double y, double width, double height)
{
    bool cmyk = false;
    const uint32_t value = GetFormColorValue(slot, cmyk);
    int tint = 0, attribute = 0;
    GetDocColorSlotValue(*doc_, slot, tint, attribute);
    SetStrokeColor(value, cmyk, tint, attribute);
    // The library is called only when the cached width differs, and the key must change along with
    // it or later drawing would trust a stale width. Six dots at 300 dpi are 6 x 72 / 300 = 1.44
    // points.
    if (state.lineWidthKey != kIMbWidthKey) {
        pdf_.DPLSetLineWidth(1.44);
        state.lineWidthKey = kIMbWidthKey;
    }
    if (state.dashStyle != 0) {
        SetDashStyle(6, 0);
        state.dashStyle = 0;
    }
    std::string bars;
    // Letters past the 65th are dropped; a shorter text is treated as a tracking code and encoded.
    if (barString && text.size() >= kIMbBars) {
        bars = AsciiOf(std::u16string_view(text).substr(0, kIMbBars), true);
    } else {
        CString tracking = text, routing = routingText;
        // A combined text of 31 characters splits into 20 for tracking and 11 for routing. With 20
        // or fewer, the separate routing text stays in use.
        if (combined && text.size() > kIMbTrackingLength) {
            tracking = text.substr(0, kIMbTrackingLength);
            routing = text.substr(kIMbTrackingLength);
        }
        // Merging comes before the separators are removed, so dashes and blanks brought in by
        // field values are dropped too. Error messages show the merged routing with its
        // separators.
        if (BarcodeFieldValues* values = BarcodeValues())
            routing = values->Merge(routing, kIMbRoutingCapacity, nullptr);
        const platform::IntelligentMailResult encoded =
            platform::EncodeIntelligentMail(AsciiOf(tracking, false), AsciiOf(WithoutSeparators(routing), false));
        if (encoded.error != platform::IntelligentMailError::None) {
            // A message needs somewhere to go and an error count still under the limit; the
            // barcode is given up either way.
            if ((drawingErrors != nullptr || GetWorkspace() != nullptr) && (errorLimit == kNoErrorLimit || RunErrorCount() < errorLimit)) {
                const CString message = IMbErrorText(static_cast<int>(encoded.error), tracking, routing);
                if (!message.empty())
                    ReportRunMessage(message);
            }
            return false;
        }
        bars = encoded.bars;
    }
    // Only the call that opened the page update closes it, so a barcode drawn inside a caller's
    // update leaves that update open.
    const bool opened = !pageUpdateOpen;
    if (opened) {
        pdf_.DPLBeginPageUpdate();
        pageUpdateOpen = true;
    }
    for (size_t i = 0; i < kIMbBars && i < bars.size(); ++i) {
        DrawIntelligentMailBar(IMbKindOf(bars[i]), direction, xFlag, yFlag, x, y, width, height);
        // x and y are local copies moved one pitch per bar. A flag reverses the walk, matching the
        // opposite starting side that DrawIntelligentMailBar picks for it.
        switch (direction) {
        case 0: x += xFlag ? -kIMbPitchPoints : kIMbPitchPoints; break;
        case 1: y += yFlag ? -kIMbPitchPoints : kIMbPitchPoints; break;
        case 2: x += xFlag ? kIMbPitchPoints : -kIMbPitchPoints; break;
        case 3: y += yFlag ? kIMbPitchPoints : -kIMbPitchPoints; break;
        default: break;
        }
    }
    if (opened) {
        pdf_.DPLEndPageUpdate();
        pageUpdateOpen = false;
    }
    return true;
}

void CPDFGenerator::DrawIntelligentMailBar(int kind, int direction, bool xFlag, bool yFlag, double x, double y,
                                           double width, double height)
{
    // Keeps the kind inside the span table and leaves the switch's default to stand for direction
    // 3 alone.
    if (kind < 0 || kind > 3 || direction < 0 || direction > 3)
        return;
    const double from = kIMbSpanPoints[kind][0], to = kIMbSpanPoints[kind][1];
    // The bar's place across, and the edge its span is measured from with
    // the direction it hangs in.
    double across = 0, edge = 0, sign = 1;
    // For direction 0, y = 100 and no flags, a tracker runs from 103.48 to 106.84. With yFlag and
    // height 10 it is measured back from 110, from 106.52 to 103.16.
    switch (direction) {
    case 0:
        across = xFlag ? x + width : x;
        edge = yFlag ? y + height : y;
        sign = yFlag ? -1 : 1;
        break;
    case 1:
        across = yFlag ? y + height : y;
        edge = xFlag ? x - width : x;
        sign = xFlag ? 1 : -1;
        break;
    case 2:
        across = xFlag ? x - width : x;
        edge = yFlag ? y - height : y;
        sign = yFlag ? 1 : -1;
        break;
    default:
        across = yFlag ? y - height : y;
        edge = xFlag ? x + width : x;
        sign = xFlag ? -1 : 1;
        break;
    }
    // Directions 0 and 2 advance along x, so their bars run along y; the other two are the
    // reverse.
    if (direction == 0 || direction == 2)
        pdf_.DPLDrawLine(across, edge + sign * from, across, edge + sign * to);
    else
        pdf_.DPLDrawLine(edge + sign * from, across, edge + sign * to, across);
}
