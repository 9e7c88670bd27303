#include "fonts/DrawTextLines.h"

#include "fonts/BarcodeFaceBars.h"

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/FontMetrics.h"
#include "model/FontRecords.h"
#include "model/font_record.h"
#include "fonts/PrinterFontFaces.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormText.h"
#include "core/MilliDotsToDots.h"
#include "model/TextLinePlacement.h"
#include "platform/gdi/CDC.h"
#include "workspace/Workspace.h"
#include "model/ShownRuns.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char16_t* kFallbackFace = u"Arial";

bool EndsLine(const text_data_record& run)
{
    return (run.flags & text_data_record::kHardLineEnd) != 0;
}

int LineHeight(const CDC& dc)
{
    TEXTMETRICW metrics;
    dc.GetTextMetrics(&metrics);
    return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}

// A point of the text (along, down from the box's text corner) on the page,
// for text turned by quarter turns clockwise inside `box`.
POINT TurnedTextPoint(const RECT& box, int turns, int32_t along, int32_t down)
{
    switch (turns & 3) {
    case 1: return {box.right - down, box.top + along};
    case 2: return {box.right - along, box.bottom - down};
    case 3: return {box.left + down, box.bottom - along};
    default: return {box.left + along, box.top + down};
    }
}

// The record of a font slot; an empty slot takes slot 0's.
const font_record* RunFontRecord(CDravikDoc& doc, int number)
{
    return SlotOrFontZero(doc.FontTable, number);
}

// A slot marked inverted shows black text white on black.
class InvertedRunLook {
public:
    InvertedRunLook(CDC& dc, const font_record* record) : dc_(dc)
    {
        on_ = IsOn(dc, record);
        if (!on_)
            return;
        mode_ = dc.SetBkMode(OPAQUE);
        background_ = dc.SetBkColor(RGB(0, 0, 0));
        dc.SetTextColor(RGB(255, 255, 255));
    }
    ~InvertedRunLook()
    {
        if (!on_)
            return;
        dc_.SetTextColor(RGB(0, 0, 0));
        dc_.SetBkColor(background_);
        dc_.SetBkMode(mode_);
    }
    static bool IsOn(const CDC& dc, const font_record* record)
    {
        return record && record->Has(kFontInverted) && dc.GetTextColor() == RGB(0, 0, 0);
    }
    InvertedRunLook(const InvertedRunLook&) = delete;
    InvertedRunLook& operator=(const InvertedRunLook&) = delete;

private:
    CDC& dc_;
    bool on_ = false;
    int mode_ = TRANSPARENT;
    COLORREF background_ = 0;
};

constexpr const char16_t* kNoRecordFace = u"MS Sans Serif";
constexpr int kNoRecordHeight = -50;
constexpr unsigned char kDeviceOutPrecision = 5;

// Light below a weight code of 4, bold from 10 (the record's top bits).
int RunFontWeight(const font_record& record)
{
    if (record.flags < 0x40000000u)
        return FW_LIGHT;
    return record.flags < 0xA0000000u ? FW_NORMAL : FW_BOLD;
}

// From one character of a piece to the next: its width, or the fixed pitch
// counted from the piece's start so that the rounding does not add up.
int32_t CharacterAdvance(CDravikDoc& doc, const PlacedTextPiece& piece, size_t i)
{
    if (piece.pitch <= 0)
        return CharWidth(doc, piece.text[i], piece.font, false);
    const auto at = [&piece](size_t n) { return MilliDotsToDots(static_cast<int32_t>(n) * piece.pitch); };
    return at(i + 1) - at(i);
}

constexpr uint32_t kUnderlineColourApplies = 0x2;
constexpr COLORREF kWhiteText = 0xFFFFFF;
constexpr uint32_t kShowWhiteTextCyan = 1u << 21;  // the fourth option word

// On screen a text that starts in white shows its white runs: magenta for
// a tinted first colour with "Show 5th Color Margenta", else cyan when the
// preferences ask for it; on paper and otherwise they stay white.
class WhiteRunShown {
public:
    WhiteRunShown(CDravikDoc& doc, const CFormText& text, bool useColourTable)
    {
        const OCArray<text_data_record>& runs = ShownRuns(doc, text);
        if (!useColourTable || doc.Printing || runs.IsEmpty() || !runs[0].SetsColour())
            return;
        const ColorReference first{runs[0].ColourSlot()};
        if (GetDocColorValue(doc, first, false) != kWhiteText)
            return;
        const Workspace* workspace = GetWorkspace();
        if (!workspace)
            return;
        const auto& prefs = workspace->m_Preferences;
        if (prefs.ShowFifthColourMagenta() && GetDocColorTint(doc, first.slot) > 0)
            shown_ = RGB(255, 0, 255);
        else if (prefs.OptionWords[3] & kShowWhiteTextCyan)
            shown_ = RGB(0, 255, 255);
    }
    COLORREF operator()(COLORREF colour) const { return colour == kWhiteText ? shown_ : colour; }

private:
    COLORREF shown_ = kWhiteText;
};

// Lengths of a reduced text.
int32_t ShrunkLength(int32_t length, int percentage)
{
    return percentage == 100 ? length : (length * percentage + 50) / 100;
}

// The text's lines are at most this wide (dots).
int32_t WidestTextLine(CDravikDoc& doc, const CFormText& text)
{
    int32_t widest = 0;
    for (const PlacedTextLine& line : PlaceTextLines(doc, text, 0))
        widest = std::max(widest, line.width);
    return widest;
}

constexpr int32_t kShrinkInsetDots = 6;

bool IsMirroredFont(const font_record* record)
{
    return record && (record->flags2 & kFlags2Mirror) != 0;
}

// The box a run's glyphs fill: `along` wide in its reading direction and
// `across` high, from its reference point, turned by quarter turns.
CRect TurnedRunBounds(POINT at, int turns, int32_t along, int32_t across)
{
    switch (turns & 3) {
    case 1: return {at.x - across, at.y, at.x, at.y + along};
    case 2: return {at.x - along, at.y - across, at.x, at.y};
    case 3: return {at.x, at.y - along, at.x + across, at.y};
    default: return {at.x, at.y, at.x + along, at.y + across};
    }
}

// A mirrored slot's run: drawn at the view's own scale into a memory bitmap
// as wide as the run and two blanks, flipped along its reading direction and
// combined with the page (AND), so the white around the glyphs shows through
// and the glyphs stay sharp at every zoom.
bool DrawMirroredRun(CDC& dc, CFont& font, POINT at, int turns, const CString& text, const std::vector<int>& advances)
{
    int32_t along = dc.GetTextExtent(CString(u"  ")).cx;
    for (int advance : advances)
        along += advance;
    const CRect bounds = TurnedRunBounds(at, turns, along, LineHeight(dc));
    CRect device = bounds;
    dc.LPtoDP(&device);
    device.NormalizeRect();
    if (device.IsRectEmpty())
        return false;

    CDC memory;
    memory.CreateCompatibleDC(&dc);
    memory.SetMapMode(dc.GetMapMode());
    memory.SetWindowExt(dc.GetWindowExt());
    memory.SetViewportExt(dc.GetViewportExt());
    memory.SetWindowOrg(bounds.left, bounds.top);
    memory.SetViewportOrg(0, 0);
    CRect placed = bounds;
    memory.LPtoDP(&placed);
    placed.NormalizeRect();
    memory.OffsetViewportOrg(-placed.left, -placed.top);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, device.Width(), device.Height()))
        return false;
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    memory.PatBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), WHITENESS);
    CFont* oldFont = memory.SelectObject(&font);
    memory.SetBkMode(TRANSPARENT);
    memory.SetTextColor(dc.GetTextColor());
    memory.SetTextAlign(dc.GetTextAlign());
    memory.ExtTextOut(at.x, at.y, 0, nullptr, text, advances.data());
    memory.SelectObject(oldFont);

    // Left to right for lines across the page, top to bottom for turned ones.
    const bool across = (turns & 1) == 0;
    const bool done = across ? dc.StretchBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &memory,
                                             bounds.right, bounds.top, -bounds.Width(), bounds.Height(), SRCAND)
                             : dc.StretchBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), &memory,
                                             bounds.left, bounds.bottom, bounds.Width(), -bounds.Height(), SRCAND);
    memory.SelectObject(oldBitmap);
    return done;
}

}  // namespace

void CreateRunFont(CDC& dc, CDravikDoc& doc, CFont& font, int number, int turns, int percentage)
{
    (void)dc;
    const int escapement = (3600 - 900 * (turns & 3)) % 3600;
    const font_record* record = RunFontRecord(doc, number);
    if (!record) {
        font.CreateFont(kNoRecordHeight, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, 0, 0, 0, 1, 0,
                        CString(kNoRecordFace));
        return;
    }
    WindowsFontMapping mapping;
    const CString face = MapPrinterFontToWindowsFont(doc, number, mapping) && !mapping.face.empty()
                             ? mapping.face
                             : CString(kFallbackFace);
    const int height = Char_heights(doc, number).height * percentage / 100;
    const unsigned char precision = record->Has(kFontDevice) ? kDeviceOutPrecision : 0;
    font.CreateFont(height > 0 ? height : 50, 0, escapement, escapement, RunFontWeight(*record),
                    (record->style & 1) != 0, 0, 0, 0, precision, 0, 1, 0, face);
}

bool IsPrinterResidentFont(CDravikDoc& doc, int number)
{
    const font_record* record = RunFontRecord(doc, number);
    return record && HasPrinterResidentVariant(*record);
}

int32_t ShrinkToFitWidth(CDravikDoc& doc, const CFormText& text)
{
    const auto* box = dynamic_cast<const CFormDataBox*>(&text);
    if (!box)
        return 0;
    if (text.columns && text.columns->widths.GetSize() > 0)
        return ResolveValueUnitDots(doc, text.columns->widths[0]);
    const int32_t width = ResolveValueUnitDots(doc, box->boxWidth);
    return width > 0 ? width : text.measuredWidth;
}

int ShrinkToFitPercentage(CDravikDoc& doc, const CFormText& text, int32_t widest)
{
    const auto* box = dynamic_cast<const CFormDataBox*>(&text);
    if (!box || !box->reduceToFit || widest <= 0)
        return 100;
    const int32_t width = ShrinkToFitWidth(doc, text);
    if (width >= widest)
        return 100;
    // 100 x (width - 6 dots) / widest, rounded.
    const int32_t percentage = (widest / 2 + 100 * width - 100 * kShrinkInsetDots) / widest;
    return percentage < 100 ? std::max<int32_t>(percentage, 1) : 100;
}

// Lines are measured only for a box that reduces.
int TextShrinkPercentage(CDravikDoc& doc, const CFormText& text)
{
    const auto* box = dynamic_cast<const CFormDataBox*>(&text);
    return box && box->reduceToFit ? ShrinkToFitPercentage(doc, text, WidestTextLine(doc, text)) : 100;
}

void DrawTextLinesHorizontal(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable, int32_t xOffset,
                             int32_t yOffset, const RECT& work, int viewRotation, int fontMode)
{
    const int turns = (text.rotation + (viewRotation == 4 ? 0 : viewRotation)) & 3;
    CRect box(work);
    box.NormalizeRect();
    box.OffsetRect(MilliDotsToDots(xOffset), MilliDotsToDots(yOffset));
    int32_t extent = TextBoxExtent(doc, text);
    // Only the untransformed design view reduces a text to its box.
    const int percentage = fontMode == 4 ? TextShrinkPercentage(doc, text) : 100;
    int32_t inset = 0;
    if (percentage < 100) {
        // Aligned in the box at full size, then drawn reduced from 6 dots in.
        extent = ShrinkToFitWidth(doc, text) * 100 / percentage;
        inset = kShrinkInsetDots;
    }
    const std::vector<PlacedTextLine> lines = PlaceTextLines(doc, text, extent);

    const COLORREF startColour = dc.GetTextColor();
    const WhiteRunShown shown(doc, text, useColourTable);
    CFont* previous = dc.GetCurrentFont();
    CFont runFont;
    int selectedFont = -1;
    for (const PlacedTextLine& line : lines) {
        for (const PlacedTextPiece& piece : line.pieces) {
            if (piece.font != selectedFont) {
                dc.SelectObject(previous);
                runFont.DeleteObject();
                CreateRunFont(dc, doc, runFont, piece.font, turns, percentage);
                dc.SelectObject(&runFont);
                selectedFont = piece.font;
            }
            if (useColourTable && piece.colourSlot >= 0)
                dc.SetTextColor(
                    shown(GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(piece.colourSlot)}, false)));
            const POINT at = TurnedTextPoint(box, turns, inset + ShrunkLength(piece.x, percentage),
                                             ShrunkLength(piece.top, percentage));
            const POINT end = TurnedTextPoint(box, turns, inset + ShrunkLength(piece.x + piece.width, percentage),
                                              ShrunkLength(piece.top + line.height, percentage));
            if (DrawBarcodeFacePiece(dc, doc, text, piece.font, piece.text, RECT{at.x, at.y, end.x, end.y}, turns))
                continue;
            const font_record* record = RunFontRecord(doc, piece.font);
            // A white-on-black slot keeps its look; a mirrored one is flipped.
            const bool mirrored = IsMirroredFont(record) && !InvertedRunLook::IsOn(dc, record);
            const InvertedRunLook inverted(dc, record);
            // The printer keeps its own widths for a resident font's run.
            if (piece.pitch == 0 && text.alignment < 5 && IsPrinterResidentFont(doc, piece.font)) {
                dc.ExtTextOut(at.x, at.y, 0, nullptr, piece.text, nullptr);
                continue;
            }
            // Each character at the document font's width, so the screen
            // shows the lines as the layout measured them.
            std::vector<int> advances;
            advances.reserve(piece.text.size());
            for (size_t i = 0; i < piece.text.size(); ++i)
                advances.push_back(ShrunkLength(CharacterAdvance(doc, piece, i), percentage));
            if (mirrored && DrawMirroredRun(dc, runFont, at, turns, piece.text, advances))
                continue;
            dc.ExtTextOut(at.x, at.y, 0, nullptr, piece.text, advances.data());
        }
        if (line.underlines.empty())
            continue;
        CPen pen;
        // The underline record's own colour when it gives one.
        const bool ownColour = text.underline && (text.underline->flags & kUnderlineColourApplies) != 0;
        const COLORREF lineColour =
            ownColour ? GetDocColorValue(doc, ColorReference{static_cast<uint8_t>(text.underline->colour & 0xFF)}, false)
                      : dc.GetTextColor();
        LOGBRUSH brush{BS_SOLID, lineColour, 0};
        pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, kUnderlineWidth, &brush);
        CPen* oldPen = dc.SelectObject(&pen);
        for (const UnderlineSpan& span : line.underlines) {
            const int32_t y = ShrunkLength(span.y, percentage);
            dc.MoveTo(TurnedTextPoint(box, turns, inset + ShrunkLength(span.x1, percentage), y));
            dc.LineTo(TurnedTextPoint(box, turns, inset + ShrunkLength(span.x2, percentage), y));
        }
        dc.SelectObject(oldPen);
    }
    dc.SelectObject(previous);
    dc.SetTextColor(startColour);
}

bool DrawsHorizontalLines(const CFormText& text, int viewTurns)
{
    if (text.direction == 0)
        return true;
    return text.direction == 1 && ((text.rotation & 1) != 0 || (viewTurns & 1) != 0);
}

void DrawTextLinesVertical(CDC& dc, CDravikDoc& doc, const CFormText& text, bool useColourTable, int32_t xOffset,
                           int32_t yOffset, int, int viewRotation, int)
{
    // Stacked characters, one below the other in each run's font, lines
    // side by side a cell apart; a fixed pitch steps them by the pitch. A
    // reduced box steps them closer, from 6 dots in.
    const int turns = viewRotation == 4 ? 0 : viewRotation & 3;
    const int percentage = TextShrinkPercentage(doc, text);
    const int32_t pitch = text.horizontalSpacingOn ? std::max(ResolveValueUnit(doc, text.horizontalSpacing), 0) : 0;
    const int32_t top = MilliDotsToDots(yOffset);
    int32_t x = MilliDotsToDots(xOffset) + (percentage < 100 ? kShrinkInsetDots : 0);
    int32_t y = top;
    int32_t lineWidth = 0;
    const COLORREF startColour = dc.GetTextColor();
    const WhiteRunShown shown(doc, text, useColourTable);
    CFont* previous = dc.GetCurrentFont();
    CFont runFont;
    int font = -1;
    int wanted = 1;
    for (const text_data_record& run : ShownRuns(doc, text)) {
        if (run.SetsFont())
            wanted = run.fontNumber;
        if (wanted != font) {
            dc.SelectObject(previous);
            runFont.DeleteObject();
            CreateRunFont(dc, doc, runFont, wanted, turns, percentage);
            dc.SelectObject(&runFont);
            font = wanted;
        }
        if (useColourTable && run.SetsColour())
            dc.SetTextColor(shown(GetDocColorValue(doc, ColorReference{run.ColourSlot()}, false)));
        const CharHeights cell = Char_heights(doc, font);
        const int32_t step = std::max<int32_t>(ShrunkLength(cell.height > 0 ? cell.height : LineHeight(dc), percentage), 1);
        lineWidth = std::max(lineWidth, step);
        for (size_t i = 0; i < run.text.size(); ++i) {
            const int32_t down = pitch > 0 ? ShrunkLength(MilliDotsToDots(static_cast<int32_t>(i) * pitch), percentage)
                                           : static_cast<int32_t>(i) * step;
            dc.TextOut(x, y + down, CString(1, run.text[i]));
        }
        y += pitch > 0 ? ShrunkLength(MilliDotsToDots(static_cast<int32_t>(run.text.size()) * pitch), percentage)
                       : static_cast<int32_t>(run.text.size()) * step;
        if (EndsLine(run)) {
            y = top;
            x += lineWidth;
            lineWidth = 0;
        }
    }
    dc.SelectObject(previous);
    dc.SetTextColor(startColour);
}
