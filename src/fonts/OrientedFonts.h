#pragma once

// The fonts of a turned text or data box moved to the font of its
// orientation: a printer font is another resource per orientation, a
// Windows font has an oriented variant name.

#include <array>
#include <cstdint>
#include <functional>

#include "platform/text/CString.h"

struct OrvexDoc_struct;
class CFormDataBox;
class CFormText;
class MergedRecord;

// The number of the same font in orientation `code`, or a negative number
// when there is none; a number without a table entry stays as it is. The
// result is marked used.
int GetOrientedFontNumber(int number, int code, CString& name, OrvexDoc_struct& doc);

// Old font number (its low byte) to the number chosen for the new
// orientation; 0 not yet known. One lookup per distinct font of an object.
class OrientedFontCache {
public:
    using Lookup = std::function<int(int number, int code)>;
    OrientedFontCache(int code, Lookup lookup) : code_(code), lookup_(std::move(lookup)) {}
    // The font for the run, or a negative number when there is none.
    int Resolve(int number);

private:
    int code_;
    Lookup lookup_;
    std::array<int16_t, 257> known_{};
};

// True when some run needed another font; the fonts left unused are not
// compacted here. The lookup defaults to GetOrientedFontNumber.
bool RemapTextRunFonts(OrvexDoc_struct& doc, CFormText& text, const OrientedFontCache::Lookup& lookup = {});
// A data box's runs, those `shown` holds for it among them (the window's
// record where none is given).
bool RemapDataBoxRunFonts(OrvexDoc_struct& doc, CFormDataBox& box, const OrientedFontCache::Lookup& lookup = {});
bool RemapDataBoxRunFonts(OrvexDoc_struct& doc, MergedRecord& shown, CFormDataBox& box,
                          const OrientedFontCache::Lookup& lookup = {});
