#pragma once

// The 2-D and postal symbologies a text or data box can be drawn as, one row
// of the table each. A text's record keeps one flag a symbology, so the row
// names its flag (and its module scale, where it has one); the code that
// asks which symbology an object carries, or what it can do, how it is
// sized, drawn on screen and in the PDF, which options the 2-D barcode page
// shows for it and where the record keeps them, and which Insert Barcode
// command places it, asks the table.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/barcode/BarcodeResult.h"
#include "platform/barcode/ModuleMatrix.h"

class CFormText;

// Numbered as the 2-D barcode insert commands, the "Quickkey Barcode Type"
// setting and the 2-D barcode page number them. Named where code asks for
// one symbology by name; a row needs no name here.
enum class SymbologyId : int {
    None = 0,
    Pdf417 = 1,
    MaxiCode = 2,
    Usps4State = 4,
    QrCode = 5,
    Aztec = 6,
};

// How a symbol takes its size on the form.
enum class SymbolSizing : uint8_t {
    FixedSquare,     // a square of one size, unless the object keeps its own
    MatrixForData,   // sized for the record's data, square or oblong
    QRForData,       // sized for the record's data unless kept as measured
    StackedForData,  // rows and columns for the record's data
    PostalBars,      // bars of one length
};

// The options a matrix symbol is sized for its data by.
struct MatrixSizeOptions {
    uint8_t CFormText::*square;
    uint16_t CFormText::*scale;
    uint16_t CFormText::*size;
};

// The design view's pattern for a symbol it does not draw: its resource
// number and 8 rows, top first (bit set = white).
struct SymbolPlaceholder {
    int resource;
    std::array<uint8_t, 8> rows;
    // Filled over the box exactly; otherwise one unit wider and taller.
    bool exact;
};

// How the design view shows a symbol.
enum class SymbolView : uint8_t {
    Placeholder,    // its placeholder pattern only
    Modules,        // the row's modules, a square of 4 dots at 100 % scale
    MaxiCodeRings,  // MaxiCode's hexagons and finder rings
    QRCodeModules,  // sized as the PDF's QR Code
    PostalBars,     // the Intelligent Mail bars
};

// Encodes a symbol's bytes (`eci` names their character set) with the
// options the text's record keeps.
using SymbolEncoder = platform::BarcodeResult<platform::ModuleMatrix> (*)(const CFormText& text,
                                                                          std::string_view data, int eci);

// A setting of the symbology shown on the 2-D barcode page as one control
// (a whole number in an edit with its label and spin buttons, or a check
// box), kept in one member of the text record. The page lays the settings
// of a symbology out one under the other, in the table's order.
struct SymbologySetting {
    enum class Control : uint8_t { Number, Check };
    Control control;
    uint32_t id;
    // The label's (or the check box's) caption.
    std::u16string_view caption;
    // The label's and the spin buttons' ids; none for a check box.
    uint32_t labelId;
    uint32_t spinId;
    uint16_t CFormText::*number;
    uint8_t CFormText::*check;
    // What the Insert Barcode command sets it to.
    int placedValue;
};

struct Symbology {
    SymbologyId id;
    // The resource listing's name, also the item type box's caption and the
    // name the PDF library draws a module symbol by.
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
    SymbolSizing sizing;
    // The options a data box's symbol is sized for its data by, when it is.
    const MatrixSizeOptions* matrixSizing;
    SymbolPlaceholder placeholder;
    // Drawn in pieces by the PDF library's module symbol call (by its name),
    // moved up and left by this quiet zone; 0: drawn another way.
    int32_t libraryQuietDots;
    // The Insert Barcode menu's command and caption.
    uint32_t insertCommand;
    std::u16string_view insertCaption;
    // The caption of the 2-D barcode page's options group.
    std::u16string_view optionsCaption;
    // The settings the page shows and copies back to the record as they
    // are; the page's own handlers serve the others.
    std::span<const SymbologySetting> settings;
    SymbolView view;
    // For a view of `Modules`: the encoder (none: the PDF library's module
    // symbol of the row's name, with its default options) and the most
    // bytes its data takes (a run that would reach it is left out).
    SymbolEncoder encode;
    size_t dataLimit;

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
// The first of the object's symbologies whose `property` is `wanted`.
const Symbology* SymbologyWith(const CFormText& text, bool Symbology::*property, bool wanted = true);
// Whether a symbology whose `property` is `wanted` is set on the object.
bool CarriesSymbology(const CFormText& text, bool Symbology::*property, bool wanted = true);
// The placeholder pattern rows of a resource number; empty for another.
const SymbolPlaceholder* FindSymbolPlaceholder(int resource);
// A setting's value in the record, and the record's member set to one.
int SettingValue(const CFormText& text, const SymbologySetting& setting);
void SetSettingValue(CFormText& text, const SymbologySetting& setting, int value);
// The symbol's modules as the row encodes them.
platform::BarcodeResult<platform::ModuleMatrix> EncodeSymbol(const Symbology& symbology, const CFormText& text,
                                                             std::string_view data, int eci);
