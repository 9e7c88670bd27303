#pragma once

// What the properties scenario needs beside the fixture: objects of each
// kind put on the card in a cell of their own, found again after reopening
// by their place in their kind's list, and the colours and fonts of a PDF.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CObject;

namespace guitest {

// Cell `index` of `count` cells laid over the card's inside (dots).
RECT CardCell(int index, int count);

// An object of `kind` in the design, sized to fill most of `cell`.
void PlaceBox(CDravikDoc& doc, const RECT& cell);
void PlaceCircle(CDravikDoc& doc, const RECT& cell);
void PlaceLine(CDravikDoc& doc, const RECT& cell);
void PlacePath(CDravikDoc& doc, const RECT& cell);
void PlaceDataBox(CDravikDoc& doc, const RECT& cell);
// A data box drawn as a QR Code of its field.
void PlaceQrDataBox(CDravikDoc& doc, const RECT& cell);
// A data box drawn as a square DataMatrix symbol, and one drawn as PDF417.
void PlaceDataMatrixDataBox(CDravikDoc& doc, const RECT& cell);
void PlacePdf417DataBox(CDravikDoc& doc, const RECT& cell);
void PlaceText(CDravikDoc& doc, const RECT& cell);
// An OMR field of the form's defaults.
void PlaceOmr(CDravikDoc& doc, const RECT& cell);
// A printer logo saved from a black bar on white into the images folder,
// put on the card as its file is attached.
void PlaceLogo(CDravikDoc& doc, const RECT& cell);
// A data-driven graph (stored, never drawn) in the form's font.
void PlaceGraph(CDravikDoc& doc, const RECT& cell);

// An object by its kind and its place in that kind's list.
struct PlacedObject {
    int kind = 0;
    int index = -1;
};
// The object `place` adds to the end of its kind's list.
PlacedObject PlaceObject(CDravikDoc& doc, int kind, const RECT& cell,
                         const std::function<void(CDravikDoc&, const RECT&)>& place);
CObject* PlacedAt(CDravikDoc& doc, const PlacedObject& placed);
// Where the object is drawn on the page (dots).
RECT ObjectRectDots(const PlacedObject& placed, CObject& object);

// The share of the pixels of `area` within a few steps of `colour`.
double ColourShare(const QImage& image, const QRect& area, const QColor& colour);

// The PDF in qpdf's uncompressed form (written to `qdf`), as text.
std::string UncompressedPdf(const std::filesystem::path& pdf, const std::filesystem::path& qdf);
// Whether a content stream sets that fill (rg) or stroke (RG) colour, or
// that CMYK fill (k) or stroke (K) colour, each part 0..255.
bool SetsColour(const std::string& content, const char* op, std::initializer_list<int> parts);
// The font names pdffonts lists for the PDF.
QString PdfFontNames(const std::filesystem::path& pdf);

}  // namespace guitest
