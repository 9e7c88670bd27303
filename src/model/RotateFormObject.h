#pragma once

// Quarter turns of the records of logos and images.

class CDravikDoc;
class CFormImage;
class CFormLogo;

// One quarter turn of a logo's record: its orientation, turn to do and the
// resource's orientation advance, width and height change places.
void RotateRecordQuarterTurn(CFormLogo& logo);

// Turns an image's record by `turn` quarter turns (1 to 3; others change
// only the bounds) and computes its bounds again.
void RotateFormObject(CDravikDoc& doc, int turn, CFormImage& image);
