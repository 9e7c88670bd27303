#pragma once

// Letting go of the picture an image object holds.

class CFormImage;

// Deletes the object's image holder and clears its image kind.
void ReleaseObjectImage(CFormImage& image);
