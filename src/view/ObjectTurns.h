#pragma once

// Quarter turns of texts, data boxes and images: the turn tables and the
// queries of the ribbon's rotation entries.

#include <cstdint>

class CObject;
struct OrvexDoc_struct;

// n when n is not 0; for 0 the turns that bring `current` back to 0.
int RelativeQuarterTurns(int current, int n);
// The alignment code after n quarter turns; codes outside 0..8 stay.
int TurnedAlignment(int alignment, int n);
// The rotation code of a text or data box, the quarter-turn count of an
// image, 0 for other kinds.
int GetObjectTurn(int kind, const CObject* object);
// The object's turn relative to the page. `mirror` becomes 0 for a
// horizontal flip, 1 for a vertical one (else untouched); `flag` 1 for a
// text or data box that is not a barcode, 0 for a barcode, and the
// image's data-driven flag for an image.
int GetSelectionTurn(const OrvexDoc_struct& doc, int kind, const CObject* object, int& mirror, int& flag);
