#pragma once

// Turning a freshly loaded record image the way its object says: a free
// rotation in degrees, else the object's quarter turns.

class CDravikDoc;
class CFormImage;
class CImageSuper;

// Turns `image` by the object's rotation; a turn of 181 to 359 degrees
// also moves the object down by the growth of the picture's height.
// Nothing when either is null.
void ApplyImageRotation(CImageSuper* image, CDravikDoc& doc, CFormImage* object);
// The same, then an object fitted to its frame takes its scale from the
// picture's resolution.
void ApplyImageRotationAndScale(CImageSuper* image, CDravikDoc& doc, CFormImage* object);
