#pragma once

// The files of logos and images read from a design file, attached once
// found. Attaching sets an object to its file's natural geometry; what the
// design file stored (place, turns, ink colour, scale) is put back.

#include <cstdint>

#include "platform/text/CString.h"

class CDravikDoc;
class CFormImage;
class CFormLogo;

// False when the logo left the form: its file could not be attached, or it
// lies off the page. `colour` is the ink colour its record carried.
bool AttachLoadedLogo(CDravikDoc& doc, CFormLogo& logo, const CString& path, uint32_t colour);

// As for logos; `shadeIndex` (none below 0) names the palette entry that
// takes `shadeColour`.
bool AttachLoadedImage(CDravikDoc& doc, CFormImage& image, const CString& path, int32_t shadeIndex,
                       uint32_t shadeColour);
