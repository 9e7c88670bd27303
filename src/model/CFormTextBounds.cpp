/*
 * Works out where a text lies, in dots. CalcBounds chooses a size from the columns, the frame or
 * the last measurement, lets a barcode replace it with its symbol's size, adds a hanging indent
 * and lays the rectangle out from the anchor by the rotation. That rectangle is relative to the
 * grid. NormalizeBounds then orders its corners, shifts it to the page and reports whether it is
 * usable, so it needs CalcBounds to have run on the current content.
 */
#include "model/CFormText.h"

#include <algorithm>
#include <utility>

#include "workspace/Workspace.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/ObjectBounds.h"
#include "model/QRCodeSide.h"
#include "model/ScopedGrid.h"
#include "model/Symbology.h"
#include "core/MilliDotsToDots.h"
#include "model/ShownRuns.h"

namespace {

constexpr uint32_t kQrSizeAsMeasured = 1u << 20;  // third option word
constexpr int32_t kSquareSymbolDots = 300;        // MaxiCode and Aztec
constexpr int32_t kFrameInset = 4;                // dots inside a data box's frame
constexpr int kLongMatrixData = 100;              // an oblong matrix symbol only below this

bool Upright(int32_t rotation) { return rotation == 0 || rotation == 2; }
bool Turned(int32_t rotation) { return rotation == 1 || rotation == 3; }

// Counts the text of the runs as shown for the merged record, so the length is that of the data to
// be encoded.
int RunTextLength(const MergedRecord& merged, const CFormText& text)
{
    int length = 0;
    for (const text_data_record& run : ShownRuns(merged, text))
        length += static_cast<int>(run.text.size());
    return length;
}

// Lines measured along the text are drawn turned a quarter: their length
// runs down the page and their depth across it.
bool LinesTurnedAcross(const CFormText& text)
{
    // Random direction (2) and barcodes are left out, so their measured width and height are not
    // exchanged.
    return Turned(text.rotation) && (text.direction == 0 || text.direction == 1) && !text.IsBarcode();
}

struct TextSize {
    int32_t w = 0;
    int32_t h = 0;
};

}  // namespace

void CFormText::CalcBounds(CDravikDoc& doc) { CalcBounds(doc, doc.WindowMerged()); }

// Besides the placed rectangle this updates the measured size for several barcode kinds, so it
// must run again when the data, the rotation or the symbol options change.
void CFormText::CalcBounds(CDravikDoc& doc, const MergedRecord& merged)
{
    const int32_t px = ResolveValueUnitDots(doc, x);
    const int32_t py = ResolveValueUnitDots(doc, y);
    auto* box = AsDataBox(this);
    const bool columnBox = box && columns && box->flagI;
    const bool conditional = box && box->conditionalText;
    const bool named = !name.empty();
    const int32_t acw = activeColumnWidth;
    const int32_t ach = activeColumnHeight;
    // The measured extent as it stands on the page.
    const bool across = LinesTurnedAcross(*this);
    // A line measured 600 by 50 and turned a quarter takes 50 across the page and 600 down it.
    const int32_t mw = across ? measuredHeight : measuredWidth;
    const int32_t mh = across ? measuredWidth : measuredHeight;
    const bool hasColumnWidth = columns && !columns->widths.IsEmpty();
    const int32_t firstColumn = hasColumnWidth ? ResolveValueUnitDots(doc, columns->widths[0]) : 0;
    TextSize size;

    if (columnWidthOn || columnBox) {
        // True when the lines run across the page: horizontal text that is upright, or text of
        // another direction that is turned.
        const bool along = (direction == 0 && Upright(rotation)) || (direction != 0 && Turned(rotation));
        if (along && direction != 0) {
            if (!box || named || value43 == 3 || value43 == 5 || value43 == 6 || value43 == 7) {
                size.h = acw != 0 ? acw : mh;
                size.w = named && ach != 0 ? ach : mw;
            } else {
                size.w = mw;
                size.h = box->byte10 && columnWidthOn && hasColumnWidth && firstColumn > 0 ? firstColumn : mh;
            }
        } else if (along) {
            size.w = columnBox && hasColumnWidth ? firstColumn : (acw != 0 ? acw : mw);
            // A named text takes its column height as it is. A data box without conditional text
            // takes the larger of measured and column height, so 120 measured in a column of 200
            // gives 200; anything else keeps the measured height.
            if (named && ach != 0)
                size.h = ach;
            else
                size.h = box && !conditional && ach != 0 ? std::max(mh, ach) : mh;
        } else {
            size.w = acw != 0 ? acw : mw;
            // Here a data box takes the smaller of the two heights instead: 120 measured in a
            // column of 200 stays 120.
            if (named && ach != 0)
                size.h = ach;
            else
                size.h = box && !conditional && ach != 0 ? std::min(mh, ach) : mh;
        }
    } else {
        // Without column mode a framed data box fills its frame less the inset, so an upright
        // frame 504 wide gives 500. A data box that measured 0 keeps the extent of its previous
        // rectangle and does not collapse.
        const bool framed = box && box->byte12 && frameKind != 0;
        if (framed && Upright(rotation) && frameWidth != 0)
            size.w = frameWidth - kFrameInset;
        else
            size.w = box && mw == 0 ? placedRect.right - placedRect.left : mw;
        if (framed && Turned(rotation) && frameHeight != 0)
            size.h = frameHeight - kFrameInset;
        else
            size.h = box && mh == 0 ? placedRect.bottom - placedRect.top : mh;
    }

    // Barcodes take their symbol's size; a data box sizes its symbol for
    // the data the record put into it first.
    int mode = 0;
    if (const Symbology* symbology = SymbologyOf(*this)) {
        switch (symbology->sizing) {
        case SymbolSizing::FixedSquare:
            // With a fixed symbol size, both the size chosen above and the stored measurement
            // stay.
            if (!fixedSymbolSize) {
                size = {kSquareSymbolDots, kSquareSymbolDots};
                measuredWidth = measuredHeight = kSquareSymbolDots;
            }
            break;
        case SymbolSizing::MatrixForData: {
            const MatrixSizeOptions& options = *symbology->matrixSizing;
            // Has to come before the measured size is read below, as the symbol depends on the
            // data shown.
            if (box)
                box->SizeMatrixSymbolForData(ShownRuns(merged, *box), mode, options);
            // The member pointer selects the square option belonging to this symbology. When it is
            // off, 99 characters still give an oblong symbol, while 100 give a square one.
            if (!(this->*options.square) && RunTextLength(merged, *this) < kLongMatrixData) {
                if (Turned(rotation))
                    std::swap(measuredWidth, measuredHeight);
                size = {measuredWidth, measuredHeight};
            } else {
                size = {measuredWidth, measuredWidth};
            }
            break;
        }
        case SymbolSizing::QRForData:
            // The library's symbol is as large as its scale says, in a frame
            // or a data box too; the other encoder's is measured when drawn.
            if (!fixedSymbolSize && (GetWorkspace()->m_Preferences.OptionWords[2] & kQrSizeAsMeasured) == 0) {
                const int32_t side = QRCodeSideDots(*this);
                measuredWidth = measuredHeight = static_cast<uint16_t>(side);
                size = {side, side};
            }
            break;
        case SymbolSizing::StackedForData:
            if (box)
                box->SizePDF417SymbolForData(ShownRuns(merged, *box), mode);
            size = {measuredWidth, measuredHeight};
            break;
        case SymbolSizing::PostalBars:
            measuredWidth = Upright(rotation) ? 910 : 50;
            measuredHeight = Upright(rotation) ? 50 : 910;
            break;
        }
    } else if ((direction == 1 && Upright(rotation)) || (direction == 0 && Turned(rotation))) {
        // Text turned across its direction is measured three quarters short.
        size.w = 4 * size.w / 3;
    }

    int32_t shift = 0;
    if (columns && (columns->flags & text_column_record::kIndentation) != 0) {
        const int32_t indentation = ResolveValueUnitDots(doc, columns->indentation);
        if (indentation < 0) {
            // The hanging indent lengthens the lines, down the page when turned.
            (across ? size.h : size.w) -= indentation;
            shift = indentation;
        }
    }

    const int32_t w = size.w;
    const int32_t h = size.h;
    // The anchor is the text's own top-left corner carried round by the rotation, the same choice
    // of corner as in SetAnchorFromRect; the two must agree or a resized text would jump.
    switch (rotation) {
    case 0: placedRect = RECT{px + shift, py, px + shift + w, py + h}; break;
    case 1: placedRect = RECT{px - w, py + shift, px, py + shift + h}; break;
    case 2: placedRect = RECT{px - shift - w, py - h, px - shift, py}; break;
    case 3: placedRect = RECT{px, py - shift - h, px + w, py - shift}; break;
    default: break;
    }
}

// An early return of 1 leaves the display rectangle as it was, so callers must not draw from it
// then.
int CFormText::NormalizeBounds(CDravikDoc& doc, bool forced)
{
    if (!forced && (DegenerateDots(placedRect.left, placedRect.right) || DegenerateDots(placedRect.top, placedRect.bottom)))
        return 1;
    OrderCorners(placedRect);
    // Stands ahead of the origin reads so that they apply to this object's grid.
    const ScopedGrid grid(doc, gridNumber);
    CRect display(placedRect);
    display.OffsetRect(doc.GridOriginDotsX, doc.GridOriginDotsY);
    displayRect = display;
    return IsOffPage(doc, display) ? 3 : 0;
}

// Sets no grid itself: the origin is the one the document holds at the time of the call, so the
// caller must have this object's grid in force.
RECT CFormText::GetFrameRect(CDravikDoc& doc) const
{
    const int32_t left = ResolveValueUnitDots(doc, frameX) + doc.GridOriginDotsX;
    const int32_t top = ResolveValueUnitDots(doc, frameY) + doc.GridOriginDotsY;
    return RECT{left, top, left + frameWidth, top + frameHeight};
}
