/*
 * Translates between the document's font and colour tables and the looks an editor shows. Going
 * in, a font number becomes a face, size and style, taken from the font record and then from the
 * sized identifier if the name is one. Coming back, a look is matched to an existing font first,
 * then to a sized variant of its family, and a new slot is defined only when these give nothing.
 * Looking up a font or colour on the way back can therefore add to the document.
 */
#include "richtext/EditorFonts.h"

#include "model/DocColorSlots.h"
#include "model/FontLookup.h"
#include "fonts/FontSlots.h"
#include "model/PrinterFontNames.h"
#include "model/font_record.h"
#include "model/OrvexDoc_struct.h"

namespace {

// Orientation codes 0-3 by the letter of a sized identifier.
constexpr std::u16string_view kEditorFontsOrientationLetters = u"LPJI";

}  // namespace

int DocumentEditorFonts::FontCount() const { return doc_.FontTable.fontCount; }

EditorFontLook DocumentEditorFonts::Look(int fontNumber)
{
    // A number without a name returns this default look: no face, 1200 hundredths (12 points), no
    // styles.
    EditorFontLook look;
    FontNameOfNumber name;
    if (!GetFontNameByIndex(doc_, fontNumber, name, false, false))
        return look;
    look.face = name.name;
    if (const font_record* record = LookupFontRecordNotLogo(doc_, name.name)) {
        if (record->pointSize != 0)
            look.hundredths = record->pointSize;
        look.italic = (record->style & 1) != 0;
        // The bits from kFontWeightShift up hold the weight, and 10 or more counts as bold.
        look.bold = (record->flags >> kFontWeightShift) >= 0xA;
    }
    // A sized identifier names its own size and style.
    const DecodedFontName sized = DecodePrinterFontName(doc_, name.name);
    // This comes after the record's values so that the size and style in the identifier win,
    // provided its base family exists.
    if (sized.decoded && FontRecordExists(doc_, sized.baseName)) {
        look.hundredths = sized.pointSize;
        look.bold = sized.bold;
        look.italic = sized.italic;
    }
    return look;
}

int DocumentEditorFonts::StyledVariant(const EditorFontLook& look)
{
    const DecodedFontName sized = DecodePrinterFontName(doc_, look.face);
    // A sized face is reduced to its base family first, so the new identifier is built from the
    // family and not from another size of it.
    const CString family = sized.decoded ? sized.baseName : look.face;
    if (!FontRecordExists(doc_, family))
        return -1;
    SizedIdentifierRequest request;
    request.pointSize = look.hundredths;
    request.bold = look.bold;
    request.italic = look.italic;
    request.underscore = sized.underscore;
    request.plus = sized.plus;
    request.symbolSet = sized.symbolSet;
    request.orientationCode = GetDefaultFontOrientation(doc_);
    if (sized.decoded) {
        // The letter's index is the code: P gives 1. An unlisted letter leaves the document's
        // default orientation in place.
        const size_t letter = kEditorFontsOrientationLetters.find(sized.orientationLetter);
        if (letter != std::u16string_view::npos)
            request.orientationCode = static_cast<int>(letter);
    }
    const CString identifier = MakePrinterFontIdentifier(doc_, family, request);
    const int found = FindFontForRecord(doc_, identifier);
    return found != -1 ? found : DefineFontSlot(doc_, identifier, false, false, false);
}

int DocumentEditorFonts::FontFor(const EditorFontLook& look)
{
    const int found = FindFontNumber(doc_, look.face);
    if (found >= 1 && found <= FontCount()) {
        // A run made bold, italic or of another size in the editor keeps
        // its family in the size and style it shows.
        const EditorFontLook own = Look(found);
        // Only size, bold and italic are compared; reverse, opaque and screen do not lead to
        // another font.
        if (own.hundredths == look.hundredths && own.bold == look.bold && own.italic == look.italic)
            return found;
        const int styled = StyledVariant(look);
        return styled > 0 ? styled : found;
    }
    // A scalable family is defined at the size and style the editor shows.
    if (LookupPrinterFont(doc_, look.face)) {
        const int styled = StyledVariant(look);
        if (styled > 0)
            return styled;
    }
    const int made = DefineFontSlot(doc_, look.face, false, false, false);
    // Font numbers start at 1, so font 1 stands in when no slot could be made.
    return made > 0 ? made : 1;
}

uint32_t DocumentEditorFonts::ColourValue(int slot) const
{
    ColorReference ref;
    ref.slot = static_cast<uint8_t>(slot);
    return GetDocColorValue(doc_, ref, false);
}

int DocumentEditorFonts::ColourSlot(uint32_t rgb)
{
    const int found = FindDocColor(doc_, rgb, 0, false);
    return found >= 0 ? found : CreateDocColorSlot(doc_, rgb, 0, false);
}
