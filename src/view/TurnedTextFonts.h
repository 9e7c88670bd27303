#pragma once

// The view's side of turning a text's fonts: the unused fonts are
// compacted after the runs moved to the fonts of the new orientation.

#include "fonts/OrientedFonts.h"

class CDC;
class CDravikView;

inline int GetOrientedFontNumber(int number, int code, CString& name, CDC*, OrvexDoc_struct& doc)
{
    return GetOrientedFontNumber(number, code, name, doc);
}

// True when some run needed another font. The lookup defaults to
// GetOrientedFontNumber; compaction is done here unless the preferences
// leave it to the caller, then the view's count of deferred compactions
// grows.
bool RemapTextFontsToOrientation(CDC* dc, OrvexDoc_struct& doc, CDravikView* view, CFormText& text,
                                 const OrientedFontCache::Lookup& lookup = {});
bool RemapDataBoxFontsToOrientation(CDC* dc, OrvexDoc_struct& doc, CDravikView* view, CFormDataBox& box,
                                    const OrientedFontCache::Lookup& lookup = {});
