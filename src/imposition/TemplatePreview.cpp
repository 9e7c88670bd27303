/*
 * Paints an imposition template to scale and builds the window title. The painter works on its own
 * copy of the values: it picks the scale from the longer sheet side, centres the sheet, turns
 * pitches into gaps and draws the ups, and then lays cut lines, cutter marks and crop marks over
 * them. One mapping object converts sheet positions to pixels for these steps, so they line up.
 * The device context is saved before the first drawing call and restored on both ways out after
 * it.
 */
#include "imposition/TemplatePreview.h"

#include <algorithm>
#include <cmath>

#include "model/MeasurementTexts.h"
#include "model/PaperSizes.h"
#include "core/MilliDotsToDots.h"
#include "platform/gdi/CFont.h"
#include "platform/text/StringCompare.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CPen.h"
#include "platform/text/Format.h"
#include "units/Length.h"

namespace {

constexpr COLORREF kPreviewBackground = RGB(222, 222, 222);
constexpr COLORREF kPreviewBleed = RGB(255, 179, 255);
constexpr COLORREF kPreviewUp = RGB(166, 202, 240);
constexpr COLORREF kPreviewCrease = RGB(191, 64, 191);
constexpr COLORREF kPreviewPerforation = RGB(0, 255, 0);
// In device pixels, so the folded corner keeps its size whatever the scale.
constexpr int kPreviewFold = 10;

// The word before the number applies to type 5 alone: 120 gives "FlexMode #120", while 175 lies
// between the ranges and gives "#175", as it would for another type. Zero and negative numbers
// give an empty label. The two leading blanks set the label off from the title text.
CString PreviewNumberLabel(uint32_t type, int32_t number)
{
    if (number <= 0)
        return {};
    const auto n = static_cast<uint32_t>(number);
    if (type == 5) {
        if (number <= 100)
            return platform::Format(u"  ManuSet #%u", n);
        if (number >= 101 && number <= 150)
            return platform::Format(u"  FlexMode #%u", n);
        if (number >= 200 && number <= 599)
            return platform::Format(u"  PreSet #%u", n);
    }
    return platform::Format(u"  #%u", n);
}

// Internal units to device pixels.
class PreviewMapping {
public:
    PreviewMapping(const CRect& area, double scale, int offsetX, int offsetY)
        : area_(area), scale_(scale), offsetX_(offsetX), offsetY_(offsetY)
    {
    }
    // The scale is pixels per dot, so scaling thousandths of a dot gives thousandths of a pixel,
    // which the conversion brings to whole pixels. At a scale of 0.25, a length of 600000 becomes
    // 150000 and then 150 pixels.
    int Length(int64_t v) const { return MilliDotsToDots(static_cast<int32_t>(std::trunc(v * scale_))); }
    // The offset is added after rounding. Positions must be passed in whole, not as sums of
    // converted lengths, or neighbouring edges drift apart by a pixel.
    int X(int64_t v) const { return Length(v) + area_.left + offsetX_; }
    int Y(int64_t v) const { return Length(v) + area_.top + offsetY_; }

private:
    CRect area_;
    double scale_;
    int offsetX_, offsetY_;
};

// Decides whether the value is a pitch or a gap; the order of the tests matters. With a trim of
// 1000000, a value of 1050000 is a pitch and gives 50000. A value just short of the trim that
// still equals the cell in whole dots means touching ups, so it gives 0 instead of a huge gap.
int32_t PreviewGap(int32_t pitch, int32_t trim, int32_t cell, int32_t d)
{
    if (pitch >= trim)
        return pitch - trim;
    if (MilliDotsToDots(pitch) == MilliDotsToDots(cell))
        return 0;
    if (pitch >= 2 * d)
        return pitch - 2 * d;
    return pitch;
}

// The outline is drawn and filled with the pen and brush the caller has selected.
void DrawPreviewUp(CDC& dc, const PreviewMapping& map, const CRect& sheetRect, int32_t x, int32_t y, int32_t trimW,
                   int32_t trimH, int32_t d)
{
    // The bleed box goes down first and the trim is painted over it, which leaves a rim of bleed
    // colour.
    if (d > 0) {
        const CRect bleedBox(map.X(x - d), map.Y(y - d), map.X(int64_t{x} + trimW + d), map.Y(int64_t{y} + trimH + d));
        dc.FillSolidRect(&bleedBox, kPreviewBleed);
    }
    CRect trim(map.X(x), map.Y(y), map.X(int64_t{x} + trimW), map.Y(int64_t{y} + trimH));
    trim.left = std::max(trim.left, sheetRect.left);
    trim.top = std::max(trim.top, sheetRect.top);
    trim.right = std::min(trim.right, sheetRect.right);
    trim.bottom = std::min(trim.bottom, sheetRect.bottom);
    // White under the trim keeps the bleed colour from showing in the notch that the polygon
    // leaves at the top left corner.
    if (d > 0)
        dc.FillSolidRect(&trim, RGB(255, 255, 255));
    const POINT outline[] = {
        {trim.left + kPreviewFold, trim.top}, {trim.left + kPreviewFold, trim.top + kPreviewFold},
        {trim.left, trim.top + kPreviewFold}, {trim.left, trim.bottom}, {trim.right, trim.bottom},
        {trim.right, trim.top},
    };
    // The outline steps around a square of `kPreviewFold` pixels at the top left; the diagonal
    // drawn next turns that notch into a folded corner.
    dc.Polygon(outline, 6);
    dc.MoveTo(trim.left + kPreviewFold, trim.top);
    dc.LineTo(trim.left, trim.top + kPreviewFold);
}

// Sizes without bleed; the gaps lie between trims, so an up starts at the margin plus its index
// times trim and gap.
struct PreviewGrid {
    int32_t trimW, trimH, gapH, gapV, rows, columns;
};

void DrawPreviewCutLines(CDC& dc, const PreviewMapping& map, const CRect& sheetRect, const TemplatePreviewValues& v,
                         const PreviewGrid& g, bool portrait)
{
    // A portrait sheet feeds along its height, a landscape one along its width, and long-edge feed
    // reverses this. Creases lie across the feed and perforations along it, so this one flag turns
    // both sets of lines.
    const bool verticalFeed = v.longEdgeFeed ? !portrait : portrait;
    CPen crease(PS_SOLID, 1, kPreviewCrease);
    CPen* old = dc.SelectObject(&crease);
    const int strips = verticalFeed ? g.rows : g.columns;
    int64_t start = verticalFeed ? v.marginTop : v.marginLeft;
    // A pitch value that is really a gap is smaller than the cell, and then the cell size is the
    // step.
    const int64_t advance = verticalFeed ? std::max(v.vPitch, v.cellHeight) : std::max(v.hPitch, v.cellWidth);
    for (int s = 0; s < strips && v.creases[0] != 0; ++s) {
        int64_t at = start;
        for (const int32_t crease : v.creases) {
            if (crease == 0)
                break;
            // The entries are distances from the previous crease: 500000 and 250000 put lines at
            // 500000 and 750000 from the start of the strip. The first zero ends the list.
            at += crease;
            if (verticalFeed) {
                dc.MoveTo(sheetRect.left, map.Y(at));
                dc.LineTo(sheetRect.right, map.Y(at));
            } else {
                dc.MoveTo(map.X(at), sheetRect.top);
                dc.LineTo(map.X(at), sheetRect.bottom);
            }
        }
        start += advance;
    }
    CPen perforation(PS_SOLID, 1, kPreviewPerforation);
    dc.SelectObject(&perforation);
    int lines = 0;
    int64_t stripStart = verticalFeed ? v.marginRight : v.marginTop;
    const int64_t otherAdvance = verticalFeed ? std::max(v.hPitch, v.cellWidth) : std::max(v.vPitch, v.cellHeight);
    // At most two perforation lines are drawn in total. Two entries use them up in the first
    // strip; a single entry is repeated one strip further on.
    for (int s = 0; s < 2 && lines < 2; ++s) {
        int64_t at = stripStart;
        for (const int32_t p : v.perforations) {
            if (p == 0 || lines >= 2)
                break;
            at += p;
            if (verticalFeed) {
                // With vertical feed the distances count from the right edge of the sheet,
                // matching the right margin used as the start.
                const int x = map.X(int64_t{v.sheetWidth} - at);
                dc.MoveTo(x, sheetRect.top);
                dc.LineTo(x, sheetRect.bottom);
            } else {
                dc.MoveTo(sheetRect.left, map.Y(at));
                dc.LineTo(sheetRect.right, map.Y(at));
            }
            ++lines;
        }
        stripStart += otherAdvance;
    }
    // The local pens are about to be destroyed, and a GDI object must not be selected in a device
    // context when it is deleted.
    dc.SelectObject(old);
}

// The grid comes by value because its gaps are adjusted here for the marks alone.
void DrawPreviewCropMarks(CDC& dc, const PreviewMapping& map, const TemplatePreviewValues& v, PreviewGrid g,
                          bool verticalFeed)
{
    // The template's own values count only as a pair; if either is zero, both come from the
    // defaults, which are in dots and need converting.
    const bool own = v.cropMarkLength != 0 && v.cropMarkOffset != 0;
    const int64_t length = own ? v.cropMarkLength : Length::FromDots(v.defaultCropMarkLength).WideMilliDots();
    // The offset is subtracted from 35 dots, so a larger offset brings the mark nearer to the cut:
    // 10000 leaves 25000.
    const int64_t away = own ? 35000 - int64_t{v.cropMarkOffset}
                             : Length::FromDots(35 - int64_t{v.defaultCropMarkOffset}).WideMilliDots();
    const auto settle = [](int32_t gap, int32_t trim) { return gap < 0 ? 0 : (gap >= trim ? gap - trim : gap); };
    g.gapH = settle(g.gapH, g.trimW);
    g.gapV = settle(g.gapV, g.trimH);
    // A gap of zero is replaced by an even share of the room between the margins. With a sheet of
    // 3300000, margins of 75000 and three columns, the share is 1050000, and a trim of 1000000
    // leaves a gap of 50000.
    if (g.gapH == 0 && g.columns >= 1)
        g.gapH = (v.sheetWidth - v.marginRight - v.marginLeft) / g.columns - g.trimW;
    if (g.gapV == 0 && g.rows >= 1)
        g.gapV = (v.sheetHeight - v.marginBottom - v.marginTop) / g.rows - g.trimH;
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc.SelectObject(&black);
    // The next four values are the outer cut edges of the whole grid. Marks are placed outside
    // them, so none runs through an up.
    const int64_t top = v.marginTop;
    const int64_t bottom = top + int64_t{g.rows - 1} * (g.trimH + g.gapV) + g.trimH;
    const int64_t left = v.marginLeft;
    const int64_t right = left + int64_t{g.columns - 1} * (g.trimW + g.gapH) + g.trimW;
    const auto vertical = [&](int64_t x, int64_t y0, int64_t y1) {
        dc.MoveTo(map.X(x), map.Y(y0));
        dc.LineTo(map.X(x), map.Y(y1));
    };
    const auto horizontal = [&](int64_t y, int64_t x0, int64_t x1) {
        dc.MoveTo(map.X(x0), map.Y(y));
        dc.LineTo(map.X(x1), map.Y(y));
    };
    if (v.marginTop > 0) {
        // A start value that no cut position equals, so the first cut is drawn.
        int64_t previous = INT64_MIN;
        for (int c = 0; c < g.columns; ++c) {
            const int64_t cutLeft = left + int64_t{c} * (g.trimW + g.gapH);
            for (const int64_t x : {cutLeft, cutLeft + g.trimW}) {
                // Ups that touch share a cut: the right edge of one is the left edge of the next,
                // and its mark is drawn once.
                if (x == previous)
                    continue;
                // Where the cutter's strip reaches the ups, the marks on the leading side are left
                // out; the opposite side keeps its marks. For horizontal feed the same is done on
                // the left, further down.
                if (!(v.cutMarkOverlap && verticalFeed && v.showCutMark))
                    vertical(x, top - length - away, top - away);
                vertical(x, bottom + away, bottom + length + away);
                previous = x;
            }
        }
    }
    if (v.marginLeft >= 0) {
        int64_t previous = INT64_MIN;
        for (int r = 0; r < g.rows; ++r) {
            const int64_t cutTop = top + int64_t{r} * (g.trimH + g.gapV);
            for (const int64_t y : {cutTop, cutTop + g.trimH}) {
                if (y == previous)
                    continue;
                if (!(v.cutMarkOverlap && !verticalFeed))
                    horizontal(y, left - length - away, left - away);
                horizontal(y, right + away, right + length + away);
                previous = y;
            }
        }
    }
    dc.SelectObject(old);
}

// Dots at 300 dpi to internal units.
constexpr int64_t PreviewDots(double dots)
{
    // The argument is a double to allow half dots: 1297.5 gives 1297500.
    return static_cast<int64_t>(dots * 1000);
}

void FillPreviewBox(CDC& dc, const PreviewMapping& map, int64_t x0, int64_t y0, int64_t x1, int64_t y1)
{
    const CRect box(map.X(std::min(x0, x1)), map.Y(std::min(y0, y1)), map.X(std::max(x0, x1)), map.Y(std::max(y0, y1)));
    dc.FillSolidRect(&box, RGB(0, 0, 0));
}

// The cut-mark distance must hold a value, since it is read without a test; the painter checks it
// before calling. The same marks exist in two positions: for vertical feed they are measured from
// the right edge and down from the top, otherwise down from the top and in from the left.
void DrawPreviewCutterMarks(CDC& dc, const PreviewMapping& map, const TemplatePreviewValues& v, bool verticalFeed)
{
    const int64_t c = *v.cutMarkDistance;
    const int64_t w = v.sheetWidth;
    const bool precision = platform::StartsWithNoCase(v.cutterBackground, u"PrecisionCardPro")
        && !platform::FindNoCase(v.cutterBackground, u"TemplateNM").has_value();
    if (precision) {
        // These backgrounds get one square of 75 dots and nothing else, neither the wide box nor
        // the barcode.
        if (!v.showCutMark)
            return;
        if (verticalFeed)
            FillPreviewBox(dc, map, w - PreviewDots(1297.5), c, w - PreviewDots(1222.5), c + PreviewDots(75));
        else
            FillPreviewBox(dc, map, c, PreviewDots(1222.5), c + PreviewDots(75), PreviewDots(1297.5));
        return;
    }
    // The box is 240 dots across the feed and 60 along it, starting at the cut-mark distance.
    if (!v.noCutMarkBox && v.showCutMark) {
        if (verticalFeed)
            FillPreviewBox(dc, map, w - PreviewDots(600), c, w - PreviewDots(360), c + PreviewDots(60));
        else
            FillPreviewBox(dc, map, c, PreviewDots(360), c + PreviewDots(60), PreviewDots(600));
    }
    if (!v.showCutMark || v.templateNumber <= 0 || c < 0)
        return;
    CRect text = verticalFeed
        ? CRect(map.X(w - PreviewDots(1650)), map.Y(c - PreviewDots(19)), map.X(w - PreviewDots(1140)),
                map.Y(c + PreviewDots(78)))
        : CRect(map.X(c - PreviewDots(19)), map.Y(PreviewDots(1140)), map.X(c + PreviewDots(78)),
                map.Y(PreviewDots(1650)));
    CFont font;
    // Escapement is in tenths of a degree, so 900 turns the text by 90 degrees to run along the
    // left side.
    const int escapement = verticalFeed ? 0 : 900;
    // Without the font the barcode is left out and the rest of the preview stands.
    if (!font.CreateFont(15, 0, escapement, escapement, FW_NORMAL, 0, 0, 0, SYMBOL_CHARSET, 0, 0, 0, 0,
                         u"WASP 128 L"))
        return;
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(v.barcodeText, &text, DT_SINGLELINE | (verticalFeed ? DT_CENTER : DT_VCENTER));
    dc.SelectObject(old);
}

}  // namespace

CString TemplatePreviewTitle(OrvexDoc_struct& doc, const TemplatePreviewValues& v)
{
    const CString label = PreviewNumberLabel(v.templateType, v.templateNumber);
    if (v.paperCode == kPaperCustom) {
        const uint32_t unit = v.metricTitle ? 1 | kUnitMillimetreFlag : 0;
        return platform::Format(u"Template Preview - %s x %s%s", FormatMeasurement(doc, v.sheetWidth, unit, 0, true, false),
                                FormatMeasurement(doc, v.sheetHeight, unit, 1, true, false), label);
    }
    return platform::Format(u"Template Preview - %s%s", PaperSizeName(v.paperCode), label);
}

TemplatePreviewPaint PaintTemplatePreview(CDC& dc, const CRect& area, const TemplatePreviewValues& values)
{
    TemplatePreviewPaint paint;
    TemplatePreviewValues v = values;
    // Without a sheet size the single up stands in for the sheet.
    if (v.sheetWidth == 0 || v.sheetHeight == 0) {
        v.sheetWidth = v.cellWidth;
        v.sheetHeight = v.cellHeight;
    }
    // Returns before the device context is touched, so the caller finds it unchanged and `shown`
    // false.
    if (v.sheetWidth <= 0 || v.sheetHeight <= 0)
        return paint;
    const int saved = dc.SaveDC();
    int offsetX = 0, offsetY = 0;
    // The longer side fills the area and the other is centred; a square sheet counts as portrait.
    // A sheet of 3300000 by 2400000 in an area of 825 by 825 pixels gets scale 0.25 and a height
    // of 600 pixels, so `offsetY` is 225 / 2 + 1 = 113.
    if (v.sheetHeight < v.sheetWidth) {
        paint.scale = area.Width() * 1000.0 / v.sheetWidth;
        offsetY = (area.Height() - MilliDotsToDots(static_cast<int32_t>(std::trunc(v.sheetHeight * paint.scale)))) / 2 + 1;
    } else {
        paint.scale = area.Height() * 1000.0 / v.sheetHeight;
        offsetX = (area.Width() - MilliDotsToDots(static_cast<int32_t>(std::trunc(v.sheetWidth * paint.scale)))) / 2 + 1;
        paint.portraitSheet = true;
    }
    paint.sheetRect = CRect(area.left + offsetX, area.top + offsetY, area.right - offsetX, area.bottom - offsetY);
    dc.FillSolidRect(&area, kPreviewBackground);
    dc.FillSolidRect(&paint.sheetRect, RGB(255, 255, 255));
    // A sheet without a usable up is still painted blank, but `shown` stays false.
    if (v.cellWidth <= 0 || v.cellHeight <= 0) {
        dc.RestoreDC(saved);
        return paint;
    }
    paint.shown = true;
    const PreviewMapping map(area, paint.scale, offsetX, offsetY);
    // With the bleed off, the cell is taken as the trim.
    const int32_t d = v.bleedOn ? v.bleed : 0;
    PreviewGrid g{v.cellWidth - 2 * d, v.cellHeight - 2 * d, 0, 0, std::max(v.rows, 1), std::max(v.columns, 1)};
    // A single row has no neighbour, so a pitch above the trim would only produce a meaningless
    // gap; capping it gives a gap of zero.
    if (v.rows <= 1)
        v.vPitch = std::min(v.vPitch, g.trimH);
    if (v.columns <= 1)
        v.hPitch = std::min(v.hPitch, g.trimW);
    // A value from two bleeds up to the trim is a gap and is raised to a pitch. With a bleed of
    // 37500 and a trim of 1000000, 100000 becomes 1100000 and `PreviewGap` returns 100000 again
    // rather than 25000. The cut lines also step by the raised pitch.
    if (d > 0) {
        if (v.hPitch >= 2 * d && v.hPitch < g.trimW)
            v.hPitch += g.trimW;
        if (v.vPitch >= 2 * d && v.vPitch < g.trimH)
            v.vPitch += g.trimH;
    }
    g.gapH = PreviewGap(v.hPitch, g.trimW, v.cellWidth, d);
    g.gapV = PreviewGap(v.vPitch, g.trimH, v.cellHeight, d);

    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CBrush upFill(kPreviewUp);
    dc.SelectObject(&black);
    dc.SelectObject(&upFill);
    // The limit covers the grid as a whole: of 20 by 20 ups, twelve full rows and 16 ups of the
    // next are drawn.
    for (int r = 0; r < g.rows && paint.upsDrawn < kTemplatePreviewMaxUps; ++r) {
        for (int c = 0; c < g.columns && paint.upsDrawn < kTemplatePreviewMaxUps; ++c) {
            const int64_t x = v.marginLeft + int64_t{c} * (g.trimW + g.gapH);
            const int64_t y = v.marginTop + int64_t{r} * (g.trimH + g.gapV);
            DrawPreviewUp(dc, map, paint.sheetRect, static_cast<int32_t>(x), static_cast<int32_t>(y), g.trimW, g.trimH, d);
            ++paint.upsDrawn;
        }
    }
    // The lines come after the ups, which would otherwise paint over them.
    DrawPreviewCutLines(dc, map, paint.sheetRect, v, g, paint.portraitSheet);
    const bool verticalFeed = v.longEdgeFeed ? !paint.portraitSheet : paint.portraitSheet;
    if (v.cutMarkDistance)
        DrawPreviewCutterMarks(dc, map, v, verticalFeed);
    if (v.drawCropMarks)
        DrawPreviewCropMarks(dc, map, v, g, verticalFeed);
    // Takes the pen and brush out of the device context before they are destroyed on return.
    dc.RestoreDC(saved);
    return paint;
}
