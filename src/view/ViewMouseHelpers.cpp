/*
 * Keeps points inside the page less its edge strips, orders corner pairs and answers questions
 * about a form object for the mouse code. The strips come from CutterStripMargins as plain dots,
 * and KeepCoordinatesOnPage scales them by its dot size, so one routine serves whole dots and
 * thousandths. The object questions look up the behaviour of the kind and pass the object to it; a
 * null object or a kind without a behaviour gets the neutral answer. Nothing is stored between
 * calls.
 */
#include "view/ViewMouseHelpers.h"

#include <algorithm>
#include <utility>

#include "model/CFormBox.h"
#include "model/CFormCircle.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormLine.h"
#include "model/CFormOMR.h"
#include "model/CFormPath.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"

namespace {

constexpr int32_t kViewMouseHelpersFeedStrip = 60;
constexpr int32_t kViewMouseHelpersNarrowStrip = 50;
constexpr int32_t kViewMouseHelpersWideStrip = 100;
constexpr int16_t kViewMouseHelpersNoLineWidth = 4;

// Keeps one coordinate within [low, size - high); true when it moved.
bool ViewMouseHelpersKeep(int32_t& v, int32_t low, int32_t high, int32_t size, int32_t dot)
{
    if (v < low) {
        v = low;
        return true;
    }
    if (v >= size - high) {
        // The upper bound is exclusive, hence one more dot off: with size 1000, high 50 and dot 1,
        // a value of 950 or more becomes 949.
        v = size - high - dot;
        return true;
    }
    return false;
}

}  // namespace

PageEdgeStrips CutterStripMargins(bool stripOption, bool orientationBit, bool stripOrderBit)
{
    if (!stripOption)
        return {};
    const int32_t first = stripOrderBit ? kViewMouseHelpersWideStrip : kViewMouseHelpersNarrowStrip;
    const int32_t second = stripOrderBit ? kViewMouseHelpersNarrowStrip : kViewMouseHelpersWideStrip;
    // The fields run left, top, right, bottom: without both bits the strips are 60, 50, 60, 100.
    if (!orientationBit)
        return {kViewMouseHelpersFeedStrip, first, kViewMouseHelpersFeedStrip, second};
    return {first, kViewMouseHelpersFeedStrip, second, kViewMouseHelpersFeedStrip};
}

bool KeepCoordinatesOnPage(POINT& point, int32_t half, int32_t width, int32_t height, const PageEdgeStrips& strips,
                           int32_t dot)
{
    const bool movedX =
        ViewMouseHelpersKeep(point.x, half + strips.left * dot, half + strips.right * dot, width, dot);
    const bool movedY =
        ViewMouseHelpersKeep(point.y, half + strips.top * dot, half + strips.bottom * dot, height, dot);
    // Both axes were already kept above; calling them inside this expression would skip y whenever
    // x moved.
    return movedX || movedY;
}

void OrderCorners(POINT& a, POINT& b)
{
    if (a.x > b.x)
        std::swap(a.x, b.x);
    if (a.y > b.y)
        std::swap(a.y, b.y);
}

void PointMax(POINT& result, POINT a, POINT b) { result = {std::max(a.x, b.x), std::max(a.y, b.y)}; }

void PointMin(POINT& result, POINT a, POINT b) { result = {std::min(a.x, b.x), std::min(a.y, b.y)}; }

void SwapIfSheetTurned(bool turned, int32_t& width, int32_t& height)
{
    if (turned)
        std::swap(width, height);
}

bool HasRepeatCopies(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour && behaviour->HasRepeatCopies(*object);
}

int16_t GetObjectLineWidth(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    if (!object || !behaviour)
        return kViewMouseHelpersNoLineWidth;
    return behaviour->LineWidth(*object).value_or(kViewMouseHelpersNoLineWidth);
}

bool HasBorderSides(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour && behaviour->HasBorderSides(*object);
}

bool IsObjectLocked(int kind, const CObject* object)
{
    const FormObjectBehaviour* behaviour = BehaviourOfKind(kind);
    return object && behaviour && behaviour->IsLocked(*object);
}

int16_t PositionCodeRowStart(int16_t code)
{
    // Without this test -1 would become 0, since the division truncates towards zero.
    if (code < 0 || code > 8)
        return code;
    return static_cast<int16_t>(code / 3 * 3);
}
