#pragma once

// One search of the design view's hit testing and the tests of each object
// kind it runs (ViewHitKinds.cpp). A test that accepts an object records it
// among the view's hit candidates.

#include <cstdint>

#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CDravikView;
class CObject;

struct HitSearch {
    CDravikView& view;
    CDravikDoc& doc;
    POINT point;      // display dots
    int clipType = 0; // of the clip box: 0 error, 1 empty, 2 simple
    CRect clip;       // inflated by 1
    bool retest = false;
};

// Runs the test of `kind` on the object; on a hit sets `found` and appends
// (object, kind) to the candidates. Kinds 0..8 and 11; others never hit.
bool HitTestObjectOfKind(HitSearch& search, CObject* object, int kind, CObject*& found);
// The second pass over boxes and circles: their inside counts.
bool HitTestBoxInterior(HitSearch& search, CObject* box, CObject*& found);
bool HitTestCircleInterior(HitSearch& search, CObject* circle, CObject*& found);
