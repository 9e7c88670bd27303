#pragma once

// JPEG copies of images for PDF output: an existing, up-to-date JPEG beside
// the image or in the images folders is used as it is; otherwise the image
// is loaded (adjusted, in grey when asked) and saved as a JPEG beside it.

#include "platform/text/CString.h"

class CFormImage;
struct OrvexDoc_struct;

struct JpegForPdf {
    bool usable = false;           // `path` names a usable JPEG or the image itself
    bool existingJpegUsed = false; // an up-to-date JPEG was found
    int resolution = 0;            // the loaded image's x resolution
};

// `path` (a bare name is looked for in the local, then the global images
// folder) becomes the JPEG's path when one is used or written.
JpegForPdf ConvertImageToJpegForPdf(OrvexDoc_struct& doc, CFormImage* image, CString& path, bool grey, bool adjust);
