/*
 * Draws a piece of text set in an uninstalled barcode face as solid rectangles. The document font
 * is mapped to a Windows face, that face to one of the drawn barcode faces, and its layout to a
 * symbology whose encoder yields bar and space widths in modules, which are then scaled to dots
 * along the line. A step that finds nothing returns false before the first rectangle is filled, so
 * the caller can still show the text another way.
 */
#include "fonts/BarcodeFaceBars.h"

#include <algorithm>
#include <map>
#include <numeric>

#include "fonts/BarcodeFontNames.h"
#include "fonts/PrinterFontFaces.h"
#include "fonts/WaspBarcodes.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/Code39FullAscii.h"
#include "model/doc_font_table.h"
#include "model/font_record.h"
#include "platform/barcode/LinearSymbols.h"
#include "platform/barcode/SymbolText.h"
#include "platform/fonts/FontResolver.h"
#include "platform/gdi/CDC.h"
#include "platform/text/Utf.h"

namespace {

// Asked of the font configuration once for each face: the view draws often.
bool BarcodeFaceInstalled(const CString& face)
{
    // Kept until the program ends, so a font installed meanwhile is not noticed for a face already
    // asked about.
    static std::map<CString, bool> known;
    const auto found = known.find(face);
    if (found != known.end())
        return found->second;
    const bool installed = platform::SystemFontResolver().IsInstalled(platform::Utf16ToUtf8(face));
    known.emplace(face, installed);
    return installed;
}

}  // namespace

bool DrawBarcodeFacePiece(CDC& dc, CDravikDoc& doc, const CFormText& text, int font, const CString& piece,
                          const RECT& cell, int turns)
{
    if (piece.empty())
        return false;
    WindowsFontMapping mapping;
    if (!MapPrinterFontToWindowsFont(doc, font, mapping))
        return false;
    const std::optional<CString> face = FindDrawnBarcodeFace(mapping.face);
    if (!face || BarcodeFaceInstalled(*face))
        return false;
    const font_record* record = SlotOrFontZero(doc.FontTable, font);
    const int size = record != nullptr ? record->pointSize : 0;
    const WaspBarcode barcode = WaspBarcodeLayout(*face, piece, size, 0, 0, 0, IsCode39FullAscii(text));
    const std::optional<platform::LinearSymbology> kind = platform::LibraryBarcodeSymbology(barcode.symbology);
    if (!kind)
        return false;
    const auto encoded = platform::EncodeLinear(*kind, platform::SymbolBytes(barcode.data, false));
    if (!encoded)
        return false;
    const std::vector<int>& widths = encoded.symbol->widths;
    const int modules = std::accumulate(widths.begin(), widths.end(), 0);
    if (modules <= 0)
        return false;
    CRect area(cell);
    area.NormalizeRect();
    // The bars stand across the line: along x for upright text, along y when
    // turned a quarter; as long as the printed symbol, from the line's start.
    const bool across = (turns & 1) == 0;
    // A layout width of zero or less falls back to the cell's extent along the line.
    const int length = barcode.width > 0 ? barcode.width : (across ? area.Width() : area.Height());
    // Turned a half or three quarters, the line runs back along its axis.
    const bool backwards = turns == 2 || turns == 3;
    const COLORREF ink = dc.GetTextColor();
    int at = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        // Both edges come from the running module total, so rounding does not accumulate and
        // neighbours share an edge: with 100 dots for 30 modules, widths 2, 1 and 3 end at 6, 10
        // and 20.
        const int from = at * length / modules;
        at += widths[i];
        const int to = at * length / modules;
        if (i % 2 != 0 || to <= from)
            continue;  // a space
        const int extent = across ? area.Width() : area.Height();
        // Mirrored from the far end of the cell: with an extent of 100, a bar from 0 to 6 starts
        // at 94.
        const int start = backwards ? extent - to : from;
        if (across)
            dc.FillSolidRect(area.left + start, area.top, to - from, area.Height(), ink);
        else
            dc.FillSolidRect(area.left, area.top + start, area.Width(), to - from, ink);
    }
    return true;
}
