#pragma once

// The 2-D and postal symbologies a text or data box can be drawn as, one row
// of the table each. A text's record keeps one flag a symbology, so the row
// names its flag (and its module scale, where it has one); the code that
// asks which symbology an object carries, or what it can do, asks the table.

#include <cstdint>
#include <span>
#include <string_view>

class CFormText;

// Numbered as the 2-D barcode insert commands, the "Quickkey Barcode Type"
// setting and the 2-D barcode page number them.
enum class SymbologyId : int {
    None = 0,
    Pdf417 = 1,
    MaxiCode = 2,
    DataMatrix = 3,
    Usps4State = 4,
    QrCode = 5,
    Aztec = 6,
};

struct Symbology {
    SymbologyId id;
    // The resource listing's name, also the item type box's caption.
    std::u16string_view name;
    // Its entry in the 2-D barcode page's "Show Data As:" list.
    std::u16string_view choice;
    // The item type box's image code.
    int statusCode;
    uint8_t CFormText::*flag;
    // A second flag an older design file sets for the same symbology.
    uint8_t CFormText::*olderFlag;
    // The module size in percent; none for the symbologies of fixed size.
    uint16_t CFormText::*scale;
    // Encoded as one symbol of modules; the others are drawn as pieces in
    // a barcode font.
    bool wholeSymbol;
    // A matrix or stacked symbol (all but the postal bars).
    bool twoDimensional;

    bool IsSetOn(const CFormText& text) const;
};

// The rows in the order an object's symbology is found: a record with more
// than one flag set is the first of them.
std::span<const Symbology> Symbologies();

const Symbology* FindSymbology(SymbologyId id);
// The object's symbology, or none.
const Symbology* SymbologyOf(const CFormText& text);
// The first of the object's symbologies that has a module scale.
const Symbology* ScaledSymbologyOf(const CFormText& text);
// Whether a symbology whose `property` is `wanted` is set on the object.
bool CarriesSymbology(const CFormText& text, bool Symbology::*property, bool wanted = true);
