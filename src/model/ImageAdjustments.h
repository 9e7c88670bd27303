#pragma once

// The stored adjustments of an image object applied to a holder: mirror,
// flip, then brightness, contrast and sharpening in steps of 20.
// Done in media/; declared here because the image object applies its own.

class CFormImage;
class CImageSuper;

// The sharpening result (0 when there is none); 0 when either is null.
int ApplyImageAdjustments(const CFormImage* image, CImageSuper* holder);
