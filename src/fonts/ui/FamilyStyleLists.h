#pragma once

// The style and size lists that the font dialogs share (Change Font and
// Exchange Font use one control layout): filled from what a family offers.

#include "fonts/FontFamilyStyles.h"
#include "platform/text/CString.h"

class CWnd;

// Refills the size list unless `keepSizes`, selecting `size` when one was
// asked for, else the first size (which `size` then takes); refills the
// style list and keeps `style` when it is offered, else takes the first.
void ShowFamilyStylesAndSizes(CWnd& dialog, const FamilyStylesAndSizes& offered, bool keepSizes, bool sizeAsked,
                              CString& size, CString& style);
