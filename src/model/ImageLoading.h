#pragma once

// Between the form objects and their image holders: creating a holder for
// a file with the document's load options, the load-time colour
// conversions, and releasing holders. Logos, the variable-data engine and
// output use the same calls.
// Done in media/, where the image kinds and the ink catalogue are known.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/gdi/Geometry.h"
#include "platform/text/CString.h"

class CImageSuper;
class CDravikDoc;

// A holder loaded from the file with the conversion applied; null after a
// reported failure.
std::unique_ptr<CImageSuper> CreateImageHolder(CDravikDoc& doc, const CString& path, int conversion,
                                               uint16_t pageNumber, uint8_t loadOption);
// 1 shaded black, 2 solid black, 3 shaded ink, 4 solid ink, 5 highlight
// extraction, 6 highlight conversion (adds the default colours); other
// numbers nothing. A 1-bit holder is left as it is.
void ApplyLoadConversion(CDravikDoc& doc, CImageSuper& holder, int conversion, COLORREF colour);

// The kind and holder an image-bearing object keeps side by side.
struct ImageHandle {
    int32_t& kind;
    std::unique_ptr<CImageSuper>& holder;
};
// 1 with a holder of the kinds that get one (sizes from it), else 0; the
// sizes start at 0 and `outWord` is always 4.
int LoadImageForKind(CDravikDoc& doc, ImageHandle handle, const CString& path, int conversion, uint16_t& width,
                     uint16_t& height, uint16_t pageNumber, uint8_t loadOption, uint32_t& outWord);
// Deletes the holder and clears the kind.
void ReleaseImageHandle(ImageHandle handle);

// "DIB", "GIF", ... by image kind (message 10032); empty for other kinds.
std::u16string_view ImageKindName(int kind);
