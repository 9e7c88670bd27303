#pragma once

// A piece of text in a barcode face whose font is not installed, shown on
// the design view as the bars the output run prints in its place (and not
// as its characters in a stand-in face).

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
class CFormText;

// Draws `piece`, set in document font `font`, as bars filling `cell` (page
// dots: the piece's extent along its line by the line's height), turned
// `turns` quarter turns; false when it is no such piece or its data makes
// no symbol, and nothing was drawn.
bool DrawBarcodeFacePiece(CDC& dc, CDravikDoc& doc, const CFormText& text, int font, const CString& piece,
                          const RECT& cell, int turns);
