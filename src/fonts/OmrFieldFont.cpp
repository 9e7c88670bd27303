// The steps of a new OMR field that need the document's fonts: the rates of
// a standard current cell, the cell grid and the mark font, which a document
// on show defines when its table lacks it.

#include <string_view>

#include "fonts/FontSlots.h"
#include "model/CDravikDoc.h"
#include "model/CFormOMR.h"
#include "model/FontLookup.h"
#include "model/FontTableBits.h"

namespace {

constexpr int32_t kOmrFieldCellsPerInch = 300000;
constexpr char16_t kOmrFontLetters[] = u"LPJI";
constexpr uint32_t kPlainOmrFontName = 1u << 31;   // document option word
constexpr uint32_t kNoCellGridOnCreate = 1u << 16; // document option word

// The rates a new field takes: the grid's when it is a standard OMR cell.
void RatesFromCurrentGrid(const CDravikDoc& doc, int32_t& cpi, int32_t& lpi)
{
    const int32_t cellWidth = doc.GridCellWidth;
    const int32_t cellHeight = doc.GridCellHeight;
    const int32_t gridCpi = cellWidth > 0 ? kOmrFieldCellsPerInch / cellWidth : 0;
    const int32_t gridLpi = cellHeight > 0 ? kOmrFieldCellsPerInch / cellHeight : 0;
    const auto standard = [](int32_t rate) { return rate == 5 || rate == 6 || rate == 8; };
    if ((doc.PageSetup.flags & 1u) == 0 && gridLpi == 6 && standard(gridCpi)) {
        cpi = gridCpi;
        lpi = 6;
    } else if ((doc.PageSetup.flags & 1u) != 0 && gridCpi == 6 && standard(gridLpi)) {
        cpi = 6;
        lpi = gridLpi;
    }
}

// The document font number of a name, marked as used. A name beyond the
// font count is defined when the document has a view (its new number, or
// -1); without a view the number found is returned.
int ResolveFontNumber(CDravikDoc& doc, std::u16string_view name)
{
    const int number = FindFontNumber(doc, name);
    if (number > doc.FontTable.fontCount) {
        // Not in the table yet: a document on show defines it.
        if (!doc.GetFirstView())
            return number;
        return DefineFontSlot(doc, name, false, false, true);
    }
    MarkFontUsed(doc, number);
    return number;
}

}  // namespace

void CFormOMR::TakeCellGridAndFont(CDravikDoc& doc)
{
    RatesFromCurrentGrid(doc, charsPerInch, linesPerInch);
    if (!(doc.DocumentOptions & kNoCellGridOnCreate))
        ResolveCellGrid(doc);
    const CString fontName = (doc.DocumentOptions & kPlainOmrFontName)
                                 ? CString(u"OMR")
                                 : CString(u"OMR") + kOmrFontLetters[orientation & 3];
    markFont = static_cast<int16_t>(ResolveFontNumber(doc, fontName));
}
