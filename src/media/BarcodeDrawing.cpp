#include "media/BarcodeDrawing.h"

#include "media/DataBoxLook.h"
#include "media/IntelligentMailDrawing.h"
#include "media/MatrixSymbolDrawing.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "platform/gdi/CBitmap.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CPen.h"
#include "platform/gdi/GdiConstants.h"

namespace {

struct PlaceholderRow {
    int resource;
    std::array<uint8_t, 8> rows;
};

constexpr PlaceholderRow kPlaceholderPatterns[] = {
    {kPlaceholderPdf417, {0x1F, 0x7F, 0x7F, 0xCD, 0xED, 0xEC, 0xFF, 0xFF}},
    {kPlaceholderDataMatrix, {0x7F, 0x77, 0x57, 0x57, 0xDD, 0xDD, 0xDD, 0xFD}},
    {kPlaceholderIntelligentMail, {0x3F, 0x3F, 0xFF, 0xCF, 0xCC, 0xFC, 0xFF, 0xFF}},
    {kPlaceholderQRCode, {0x3F, 0x39, 0xF9, 0xFF, 0xFC, 0xCC, 0xCF, 0xFF}},
    {kPlaceholderMaxiCodeAztec, {0x9D, 0x39, 0xFB, 0xCF, 0x9F, 0xFC, 0xF9, 0xFF}},
};

constexpr COLORREF kDataBorderColour = 0xFF6400;
constexpr COLORREF kGlyphFill = 0xDEDEDE;

// The pattern filled over the rectangle with the null pen; one unit wider
// and taller unless `exact`.
void FillPlaceholder(CDC& dc, int resource, CPoint topLeft, CPoint bottomRight, bool exact)
{
    const auto rows = PlaceholderPatternRows(resource);
    if (!rows)
        return;
    uint8_t words[16] = {};
    for (size_t i = 0; i < 8; ++i)
        words[i * 2] = (*rows)[i];
    CBitmap pattern;
    CBrush brush;
    if (!pattern.CreateBitmap(8, 8, 1, 1, words) || !brush.CreatePatternBrush(&pattern))
        return;
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    CBrush* oldBrush = dc.SelectObject(&brush);
    const int extra = exact ? 0 : 1;
    dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + extra, bottomRight.y + extra);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void FillGlyphBox(CDC& dc, CPoint topLeft, CPoint bottomRight)
{
    CBrush grey(kGlyphFill);
    CGdiObject* oldPen = dc.SelectStockObject(NULL_PEN);
    CBrush* oldBrush = dc.SelectObject(&grey);
    dc.Rectangle(topLeft.x, topLeft.y, bottomRight.x + 1, bottomRight.y + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

}  // namespace

std::optional<std::array<uint8_t, 8>> PlaceholderPatternRows(int resource)
{
    for (const PlaceholderRow& row : kPlaceholderPatterns)
        if (row.resource == resource)
            return row.rows;
    return std::nullopt;
}

int DataBoxSymbolAngle(int orientation, const DesignPlacement* placement)
{
    int angle = orientation * 90;
    if (placement && placement->active && placement->rotation != 0) {
        angle += placement->rotation * 90;
        if (angle >= 360)
            angle %= 360;
    }
    return angle;
}

DataBoxOutlinePen ChooseDataBoxOutlinePen(int lineWidth, bool printing, bool showDataBorders, bool selected,
                                          bool solidFill, COLORREF lineColour)
{
    if (lineWidth == 0 && !printing && (showDataBorders || selected))
        return {true, 1, kDataBorderColour};
    if (lineWidth > 0 || solidFill)
        return {true, lineWidth, lineColour};
    return {};
}

bool DrawDataBoxSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint bottomRight,
                       const DesignPlacement* placement, bool alternatePass, BarcodeFieldValues& values,
                       const SymbolPlacementMembers* members)
{
    const int angle = DataBoxSymbolAngle(box.rotation, placement);
    const COLORREF colour = BarcodeSymbolColour(doc, box);
    const bool ownColour = box.runs.GetSize() > 0 && box.runs[0].SetsColour();
    const COLORREF oldText = ownColour ? dc.SetTextColor(colour) : dc.GetTextColor();
    bool symbology = true;
    CPoint corner = bottomRight;
    if (box.pdf417Older) {
        FillGlyphBox(dc, topLeft, bottomRight);
    } else if (box.pdf417) {
        FillPlaceholder(dc, kPlaceholderPdf417, topLeft, bottomRight, false);
    } else if (box.maxiCode) {
        if (!DrawMaxiCodeSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members))
            FillPlaceholder(dc, kPlaceholderMaxiCodeAztec, topLeft, bottomRight, false);
    } else if (box.aztec) {
        if (!DrawAztecSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members))
            FillPlaceholder(dc, kPlaceholderMaxiCodeAztec, topLeft, bottomRight, false);
    } else if (box.dataMatrix) {
        FillPlaceholder(dc, kPlaceholderDataMatrix, topLeft, bottomRight, false);
    } else if (box.usps4State) {
        if (alternatePass || !DrawIntelligentMailBarcode(topLeft, box, angle, doc, dc, values, members))
            FillPlaceholder(dc, kPlaceholderIntelligentMail, topLeft, bottomRight, false);
    } else if (box.qrCode) {
        if (!DrawQRCodeSymbol(doc, dc, box, topLeft, corner, placement, angle, values, members))
            FillPlaceholder(dc, kPlaceholderQRCode, topLeft, bottomRight, true);
    } else {
        symbology = false;
    }
    if (ownColour)
        dc.SetTextColor(oldText);
    return symbology;
}
