#pragma once

// Pages of multi-page image files shown by an image object.

#include <cstdint>

#include "platform/text/CString.h"

class CFormImage;
class CImageSuper;
struct OrvexDoc_struct;

// Loads page `page` of the object's file into the holder (a bare name is
// taken from the images folder), then turns it by the object's quarter
// turns and applies its stored adjustments. False when the page could not
// be loaded (the holder keeps its previous picture). A password asked for
// opens this load only and is not stored in the object.
bool ReloadImagePage(OrvexDoc_struct& doc, CFormImage& image, CImageSuper& holder, const CString& fileName,
                     uint16_t page);
