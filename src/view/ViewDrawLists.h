#pragma once

// The draw lists of one paint of the design view: every visible object of
// the page sorted into exactly one list, each list in drawing order.

#include <functional>
#include <vector>

#include "model/OrvexDoc_struct.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;
class CObject;
struct Preferences_record;

// One plane's objects in drawing order: by stacking number, then in the
// order they came. An object comes in once. The screen follows the numbers
// the drawing-order commands set; the output run keeps an order of its own
// (by drawing class and front number).
class ViewDrawList {
public:
    bool Add(CObject* object, int kind, int stacking);
    const std::vector<s_FormArrayElements>& Elements() const { return elements_; }
    bool empty() const { return elements_.empty(); }

private:
    std::vector<s_FormArrayElements> elements_;
    std::vector<int> stacking_;
};

struct DrawListSet {
    ViewDrawList staticList;
    ViewDrawList variableList;
    ViewDrawList tintList;
    ViewDrawList backgroundList;
    ViewDrawList spareList;  // the template form's lists have this shape too
};

struct DrawListOptions {
    bool showZeroLines = false;
    bool drawingSheetCell = false;
    // True when the object's rectangle (page dots) lies outside the paint;
    // none: nothing is culled.
    std::function<bool(const RECT&)> culled;
};

// Every kind's objects but graphs and OMR fields (drawn apart), kind by kind:
// lines, boxes, circles, paths, images, logos, texts, data boxes, then the
// shapes of any other kind.
void SortObjectsIntoLists(CDravikDoc& doc, const DrawListOptions& options, DrawListSet& lists);
