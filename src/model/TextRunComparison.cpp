/*
 * Decides whether two run arrays would draw alike. AreTextRunsEqual pairs runs by index and stops
 * at the first difference in font, colour, compared flags or text. With a document, fonts and
 * colours that differ in number can still match through their names and values.
 */
#include "model/TextRunComparison.h"

#include "model/DocColorSlots.h"
#include "model/FontLookup.h"
#include "model/CDravikDoc.h"

namespace {

// Tab before, underline, tab count, superscript, subscript: the line-end
// and joining bits are the measurement's and are left aside.
constexpr uint32_t kComparedRunFlags = text_data_record::kTabBefore | text_data_record::kUnderlined |
                                       text_data_record::kTabCountMask | text_data_record::kSuperscript |
                                       text_data_record::kSubscript;

bool SameRunFont(CDravikDoc* doc, const text_data_record& a, const text_data_record& b)
{
    if (a.fontNumber == b.fontNumber)
        return true;
    return doc != nullptr && IsSameFontByName(*doc, a.fontNumber, b.fontNumber);
}

}  // namespace

bool IsSameFontByName(OrvexDoc_struct& doc, int first, int second)
{
    const int count = doc.FontTable.fontCount;
    // fontCount is itself a number in use, so only numbers above it are refused.
    if (first < 0 || second < 0 || first > count || second > count)
        return false;
    FontNameOfNumber a, b;
    if (!GetFontNameByIndex(doc, first, a, false, false) || !GetFontNameByIndex(doc, second, b, false, false))
        return false;
    return a.name == b.name;
}

bool SameGivenColour(CDravikDoc& doc, bool givenA, uint8_t slotA, bool givenB, uint8_t slotB)
{
    // Just one side has the bit here, and the choice picks that side's slot: given slot 5 against
    // no colour differs, given slot 0 matches.
    if (givenA != givenB)
        return (givenA ? slotA : slotB) == 0;
    if (!givenA || slotA == slotB)
        return true;
    return GetDocColorValue(doc, ColorReference{slotA}, false) == GetDocColorValue(doc, ColorReference{slotB}, false);
}

bool AreTextRunsEqual(CDravikDoc* doc, const OCArray<text_data_record>& a, const OCArray<text_data_record>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = a.GetSize() - 1; i >= 0; --i) {
        const text_data_record& x = a[i];
        const text_data_record& y = b[i];
        // Font numbers count only when both runs set a font; two runs that set none match whatever
        // their numbers.
        if (x.SetsFont() != y.SetsFont() || (x.SetsFont() && !SameRunFont(doc, x, y)))
            return false;
        if (doc != nullptr) {
            if (!SameGivenColour(*doc, x.SetsColour(), x.ColourSlot(), y.SetsColour(), y.ColourSlot()))
                return false;
        } else if (x.SetsColour() != y.SetsColour() || (x.SetsColour() && x.ColourSlot() != y.ColourSlot())) {
            return false;
        }
        if ((x.flags & kComparedRunFlags) != (y.flags & kComparedRunFlags) || x.text != y.text)
            return false;
    }
    return true;
}
