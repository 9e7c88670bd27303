#pragma once

// MaxiCode, Aztec and QR Code symbols of a box: the data gathered from its
// runs, encoded, and placed on the box (BlitSymbolBitmap).

#include <optional>
#include <string>

#include "media/DataBoxLook.h"
#include "model/text_data_record.h"
#include "platform/archive/OCArray.h"

#include "platform/barcode/MonoBitmap.h"
#include "platform/barcode/SymbolText.h"
#include "platform/gdi/Geometry.h"

class BarcodeFieldValues;
class CDC;
class CFormText;
struct DesignPlacement;
struct Symbology;
struct OrvexDoc_struct;

// The runs' texts (those the box shows) as each encoder takes them, every character kept (Latin-1
// bytes, or UTF-8 under its ECI when a run holds a character above U+00FF):
// MaxiCode stops at the run that would bring the data to 256 bytes, Aztec at
// 3,750; QR Code skips a run that would reach 7,100, upper-cases with the
// box's flag and puts a line feed after a run that ends its line.
platform::SymbolText MaxiCodeSymbolData(const OCArray<text_data_record>& runs, const CFormText& box,
                                  BarcodeFieldValues& values);
platform::SymbolText AztecSymbolData(const OCArray<text_data_record>& runs, const CFormText& box,
                                  BarcodeFieldValues& values);
platform::SymbolText QRCodeSymbolData(const OCArray<text_data_record>& runs, const CFormText& box,
                                  BarcodeFieldValues& values);
// The QR Code version that holds the data at the level (0-3).
int QRCodeVersionForSymbol(const platform::SymbolText& data, int level);

// The side in dots of the square the PDF library's own QR Code encoder (the
// default one) fills with the symbol, the quiet zone left out.
int LibraryQRCodeSide(const CFormText& box);
// The user chose the alternative QR Code encoder ("Use Alt QRCode Encoder"):
// modules of the box's scale instead of the library's square.
bool AltQRCodeEncoderChosen();

// Module sizes in pixels from a scale in percent.
int AztecModuleSize(int scalePercent);
int QRCodeModuleSize(int scalePercent);
// The box's correction level is a share of check words in percent (23 by
// default); the encoder offers 10, 23, 36 and 50 (1-4), 0 its default.
int AztecCorrectionChoice(int percent);

// How a placed symbol is turned: the angle of the drawing (0, 90, 180,
// 270), the box's own rotation in degrees and its mirror flags. With
// `fitSquare` the corners handed over are the square the symbol fills.
struct SymbolTurn {
    int angle = 0;
    int rotation = 0;
    bool mirrorH = false;
    bool mirrorV = false;
    bool fitSquare = false;
};

// The turn of a box's symbol drawn at `angle`; fit-square applies to data
// boxes only.
SymbolTurn SymbolTurnOf(const CFormText& box, const SymbolPlacementMembers& members, int angle);

// The square (page dots) a fit-square symbol fills: the smaller frame side
// less the left and right margins, at the box's position plus the left and
// top margins. Empty when the margins leave no room.
std::optional<CRect> FitSquareRect(const SymbolPlacementMembers& members, CPoint position);

// True for the symbologies whose symbol can be fitted as a square.
bool HasSquareSymbol(const CFormText& box);

// Places the symbol (dark modules in `colour`, light ones white) at
// `topLeft`; `bottomRight` becomes topLeft + size, or stays the fitted
// square's corner. Unturned symbols are copied as they are; others, and
// fitted ones, go through an image holder that turns, mirrors and scales
// them. Sets the box's measured size. True when copied.
bool BlitSymbolBitmap(const platform::MonoBitmap& symbol, COLORREF colour, CPoint topLeft, CPoint& bottomRight,
                      CSize& size, CFormText& box, const DesignPlacement* placement, const SymbolTurn& turn,
                      OrvexDoc_struct* doc, CDC& dc);

// `members` null: the box's own.
bool DrawMaxiCodeSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                        const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                        const SymbolPlacementMembers* members = nullptr);
bool DrawAztecSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                     const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                     const SymbolPlacementMembers* members = nullptr);
// A symbology shown as modules (`SymbolView::Modules`): the runs up to its
// data limit, encoded by its row, modules of its scale with one light module
// around.
bool DrawModuleSymbol(const Symbology& symbology, OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft,
                      CPoint& bottomRight, const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                      const SymbolPlacementMembers* members = nullptr);
bool DrawQRCodeSymbol(OrvexDoc_struct* doc, CDC& dc, CFormText& box, CPoint topLeft, CPoint& bottomRight,
                      const DesignPlacement* placement, int angle, BarcodeFieldValues& values,
                      const SymbolPlacementMembers* members = nullptr);

// The first run's own colour, else black.
COLORREF BarcodeSymbolColour(const OrvexDoc_struct* doc, const CFormText& box);
