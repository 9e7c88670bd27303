#pragma once

// The picture a record image shows when its file is missing, cannot be
// shown or has no name: a framed bitmap with the reason written in red.

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CDC;
class CDravikDoc;
class CFormImage;
class CImageSuper;

// Draws the placeholder into `image` (at least 500 x 250 pixels, the size of
// `frame`, unscaled for an object fitted to its frame) and records the
// colour mode in it. The text is "Image name in data is empty" for an empty
// name, else "Image '%s' not displayable" or "Image '%s' not found". False
// when the bitmap cannot be made.
bool DrawMissingImagePlaceholder(CDC& dc, CDravikDoc& doc, CImageSuper& image, const CString& fileName,
                                 int colourMode, bool notDisplayable, const RECT& frame, CFormImage& object);
