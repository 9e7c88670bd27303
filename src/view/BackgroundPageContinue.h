#pragma once

// The pages after the first of a multi-page background file, offered to
// the project's next form.

#include "platform/text/CString.h"

class CDravikDoc;
class CDravikView;
class CFormImage;

// After `first` (page 1 of `path`) became the background of `doc`: asks
// "Continue adding pages of '%s' to project?" when the file has more pages
// and the project a further form; with Yes the view shows the next form and
// page 2 becomes its background. True when it was placed.
bool OfferBackgroundPagesToProject(CDravikView& view, CDravikDoc& doc, const CFormImage& first, const CString& path);
