/*
 * Draws the Intelligent Mail barcode of a text box on a device context. DrawIntelligentMailBarcode
 * joins and merges the box's text, has PrepareIntelligentMailCodes split it into tracking and
 * routing codes or take ready-made bar letters, and runs the encoder only when no letters were
 * given. It then walks the letters: IMbFirstBarPosition and IMbBarStep fix where the bars stand,
 * IMbBarKindOfLetter which span each has, and DrawIMbBar strokes it. Encoder errors go to a
 * message box, held to one by a flag in the workspace.
 */
#include "media/IntelligentMailDrawing.h"

#include <algorithm>

#include "core/MessageBoxes.h"
#include "model/TextConversion.h"
#include "core/FieldReferenceNotation.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxLook.h"
#include "media/MatrixSymbolDrawing.h"
#include "model/CFormText.h"
#include "model/OrvexDoc_struct.h"
#include "platform/barcode/IntelligentMail.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "workspace/Workspace.h"
#include "model/ShownRuns.h"

namespace {

constexpr size_t kIMbMergeCapacity = 512;
constexpr size_t kIMbTrackingDigits = 20;

// Spans of the bar kinds from the symbol's top edge: full, descender,
// ascender, tracker. The tracker lies in the middle of the full bar, and
// ascenders and descenders reach from its far edge to the full bar's ends.
constexpr int kIMbSpans[4][2] = {{0, 43}, {14, 43}, {0, 29}, {14, 29}};

CString DigitsOnly(const CString& text)
{
    CString digits;
    for (const char16_t c : text)
        if (c >= u'0' && c <= u'9')
            digits += c;
    return digits;
}

std::string EightBit(const OrvexDoc_struct* doc, std::u16string_view text)
{
    return doc ? NarrowFromWideForDocument(*doc, text) : NarrowFromWideTruncating(text);
}

// Message of an encoder result, shown once until the flag is cleared.
void ReportIntelligentMailError(platform::IntelligentMailError error, const IntelligentMailCodes& codes)
{
    Workspace* frame = GetWorkspace();
    // Without a workspace there is no flag to test, so the box appears each time.
    if (frame && frame->IntelligentMailErrorShown)
        return;
    const int code = static_cast<int>(error);
    CString text;
    // Codes 1 to 6 share string 15336; from 7 on the string is 15330 plus the code, so 8 loads
    // 15338 and 12 loads 15342. Code 9 also gets the tracking length, and 12 and 13 quote the
    // routing text as written rather than its digits. A code outside 1 to 13 returns without
    // setting the flag.
    if (code >= 1 && code <= 6)
        text = platform::LoadString(15336);
    else if (code == 7 || code == 8)
        text = platform::LoadString(static_cast<uint32_t>(15330 + code));
    else if (code == 9)
        text = platform::FormatRuntime(platform::LoadString(15339), codes.tracking,
                                       static_cast<unsigned>(codes.tracking.size()));
    else if (code == 10 || code == 11)
        text = platform::FormatRuntime(platform::LoadString(static_cast<uint32_t>(15330 + code)), codes.tracking);
    else if (code == 12 || code == 13)
        text = platform::FormatRuntime(platform::LoadString(static_cast<uint32_t>(15330 + code)),
                                       codes.routingAsWritten);
    else
        return;
    if (frame)
        frame->IntelligentMailErrorShown = 1;
    ShowOkBox(text, u"Torvanis", platform::MessageIcon::Stop);
}

}  // namespace

IntelligentMailCodes PrepareIntelligentMailCodes(const CString& text, bool sixtyFive, bool routingInTracking,
                                                 const CString& routingText, BarcodeFieldValues& values)
{
    IntelligentMailCodes codes;
    if (sixtyFive) {
        if (text.empty())
            return codes;
        // Ready letters need at least 65 characters, and the surplus is cut off; a shorter text
        // drops to the tracking path below.
        if (text.size() >= 65) {
            codes.draw = true;
            codes.bars = NarrowFromWideTruncating(std::u16string_view(text).substr(0, 65));
            return codes;
        }
    }
    CString routing;
    // With 31 characters the first 20 are tracking and the last 11 routing. At 20 or fewer nothing
    // is left over, so the box's routing text is used instead.
    if (routingInTracking && text.size() > kIMbTrackingDigits) {
        codes.tracking = text.substr(0, kIMbTrackingDigits);
        routing = values.Merge(std::u16string_view(text).substr(kIMbTrackingDigits), kIMbMergeCapacity, nullptr);
    } else {
        codes.tracking = text;
        routing = values.Merge(routingText, kIMbMergeCapacity, nullptr);
    }
    codes.routingAsWritten = routing;
    codes.routing = DigitsOnly(routing);
    // Under five routing digits draw stays false and the caller stops without a message.
    if (codes.routing.size() < 5)
        return codes;
    const size_t trackingLength = codes.tracking.size();
    // Twenty routing digits beside a tracking text of 5, 9 or 11 characters are taken as the two
    // codes the other way round, so they change places before encoding.
    if (codes.routing.size() == kIMbTrackingDigits &&
        (trackingLength == 5 || trackingLength == 9 || trackingLength == 11))
        std::swap(codes.tracking, codes.routing);
    codes.draw = true;
    return codes;
}

int IMbBarKindOfLetter(char letter, int previousKind)
{
    switch (letter) {
    case 'F': return kIMbFull;
    case 'D': return kIMbDescender;
    case 'A': return kIMbAscender;
    case 'T': return kIMbTracker;
    default: return previousKind;
    }
}

// Orientation | bars run   | first bar along the reading direction           | top edge (growth)
// 0           | vertical   | x, or x + W mirrored horizontally               | y (down), or y + H mirrored vertically (up)
// 1           | horizontal | y, or y + H mirrored vertically                 | x + 43 (left), or x + W - 43 mirrored horizontally (right)
// 2           | vertical   | x + 910, or x + 2W - 910 mirrored vertically;   | y + 43 (up), or y + H mirrored vertically (down)
//             |            | W less when also mirrored horizontally          |
// 3           | horizontal | y + 910, or y + 2H - 910 mirrored horizontally; | x (right), or x + W mirrored horizontally (left)
//             |            | H less when also mirrored vertically            |
CPoint IMbFirstBarPosition(CPoint corner, int orientation, int w, int h, bool mirrorH, bool mirrorV)
{
    const int x = corner.x;
    const int y = corner.y;
    // 43 is the length of a full bar and 910 that of the whole symbol. Orientation 2 at corner
    // (100, 50) without mirroring starts at (1010, 93). With W 1000, vertical mirroring alone puts
    // x at 100 + 2000 - 910 = 1190, and both mirrorings at 190.
    switch (orientation & 3) {
    case 0: return CPoint(mirrorH ? x + w : x, mirrorV ? y + h : y);
    case 1: return CPoint(mirrorH ? x + w - 43 : x + 43, mirrorV ? y + h : y);
    case 2: {
        int along = mirrorV ? x + 2 * w - kIMbSymbolLength : x + kIMbSymbolLength;
        if (mirrorV && mirrorH)
            along -= w;
        return CPoint(along, mirrorV ? y + h : y + 43);
    }
    default: {
        int along = mirrorH ? y + 2 * h - kIMbSymbolLength : y + kIMbSymbolLength;
        if (mirrorH && mirrorV)
            along -= h;
        return CPoint(mirrorH ? x + w : x, along);
    }
    }
}

CSize IMbBarStep(int orientation, bool mirrorH, bool mirrorV)
{
    switch (orientation & 3) {
    case 0: return CSize(mirrorH ? -kIMbBarPitch : kIMbBarPitch, 0);
    case 1: return CSize(0, mirrorV ? -kIMbBarPitch : kIMbBarPitch);
    // Unmirrored, orientation 2 runs leftwards: from x 1010 the 65th bar lands at 1010 - 64 * 14 =
    // 114.
    case 2: return CSize(mirrorH ? kIMbBarPitch : -kIMbBarPitch, 0);
    default: return CSize(0, mirrorV ? kIMbBarPitch : -kIMbBarPitch);
    }
}

void DrawIMbBar(CDC& dc, int kind, int orientation, CPoint position, int, int, bool mirrorH, bool mirrorV)
{
    const int* span = kIMbSpans[kind & 3];
    switch (orientation & 3) {
    case 0:
    case 2: {
        // Upright bars; the top edge is the position's y.
        const bool up = (orientation & 3) == 0 ? mirrorV : !mirrorV;
        // A tracker spans 14 to 29: going down from y 50 it covers 64 to 79, and going up from y
        // 93 it covers 79 to 64, the same stretch, which is why orientation 2 starts 43 lower.
        const int sign = up ? -1 : 1;
        dc.MoveTo(position.x, position.y + sign * span[0]);
        dc.LineTo(position.x, position.y + sign * span[1]);
        break;
    }
    default: {
        const bool left = (orientation & 3) == 1 ? !mirrorH : mirrorH;
        const int sign = left ? -1 : 1;
        dc.MoveTo(position.x + sign * span[0], position.y);
        dc.LineTo(position.x + sign * span[1], position.y);
        break;
    }
    }
}

bool DrawIntelligentMailBarcode(CPoint corner, CFormText& box, int angle, OrvexDoc_struct* doc, CDC& dc,
                                BarcodeFieldValues& values, const SymbolPlacementMembers* members)
{
    const OCArray<text_data_record>& runs = ShownRuns(doc, box);
    if (runs.GetSize() == 0)
        return false;
    // Runs are joined before merging, so a field reference split over several runs is still seen
    // whole.
    CString joined;
    for (int i = 0; i < runs.GetSize(); ++i)
        joined += runs[i].text;
    bool unresolved = false;
    const CString text = values.Merge(joined, kIMbMergeCapacity, &unresolved);

    IntelligentMailCodes codes =
        PrepareIntelligentMailCodes(text, box.usps65 != 0, box.uspsRoutingInTracking != 0, box.uspsRoutingCode, values);
    if (!codes.draw)
        return false;
    if (codes.bars.empty()) {
        // The undefined field is reported only when the reference makes up the entire text;
        // encoding is tried either way.
        if (unresolved && FieldReferenceLength(joined) == static_cast<int>(joined.size()))
            ReportUndefinedFieldOnce(values, joined);
        const auto result = platform::EncodeIntelligentMail(EightBit(doc, codes.tracking), EightBit(doc, codes.routing));
        if (result.error != platform::IntelligentMailError::None) {
            ReportIntelligentMailError(result.error, codes);
            return false;
        }
        codes.bars = result.bars;
    }

    // A geometric pen takes its colour from a brush. Flat caps add no length, so bars end at their
    // span, and the width of 6 in a pitch of 14 leaves 8 units between bars.
    LOGBRUSH brush{BS_SOLID, BarcodeSymbolColour(doc, box), 0};
    CPen pen;
    if (!pen.CreatePen(PS_GEOMETRIC | PS_ENDCAP_FLAT | PS_SOLID, kIMbPenWidth, &brush))
        return false;
    CPen* previous = dc.SelectObject(&pen);
    // Whole quarter turns: 270 gives 3 and 360 wraps to 0.
    const int orientation = (angle / 90) & 3;
    const SymbolPlacementMembers own = members ? *members : SymbolPlacementMembersOf(box);
    const bool mirrorH = own.mirrorH;
    const bool mirrorV = own.mirrorV;
    const int w = box.measuredWidth;
    const int h = box.measuredHeight;
    CPoint position = IMbFirstBarPosition(corner, orientation, w, h, mirrorH, mirrorV);
    const CSize step = IMbBarStep(orientation, mirrorH, mirrorV);
    int kind = kIMbFull;
    for (const char letter : codes.bars) {
        kind = IMbBarKindOfLetter(letter, kind);
        DrawIMbBar(dc, kind, orientation, position, w, h, mirrorH, mirrorV);
        position.x += step.cx;
        position.y += step.cy;
    }
    // The old pen goes back into the context before the local pen is destroyed, since a GDI pen
    // must not be deleted while selected.
    dc.SelectObject(previous);
    return true;
}
