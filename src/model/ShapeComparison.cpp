/*
 * Compares parts of two shape copies within one document, turning measurements into dots and
 * colour slots into colour values first, so that parts stored differently can still count as
 * equal.
 */
#include "model/ShapeComparison.h"

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/FormRepeats.h"

bool SameShapeRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameShapeValue(CDravikDoc& doc, const value_unit& a, const value_unit& b)
{
    return ResolveValueUnitDots(doc, a) == ResolveValueUnitDots(doc, b);
}

bool SameShapeColour(CDravikDoc& doc, const ColorReference& a, const ColorReference& b)
{
    return a.slot == b.slot || GetDocColorValue(doc, a, false) == GetDocColorValue(doc, b, false);
}

bool SameRepeatLists(CDravikDoc& doc, const FormRepeats& a, const FormRepeats& b)
{
    // In the other modes the lists are not looked at, so differing entries in xs or ys do not make
    // two shapes differ.
    if (a.mode != RepeatExact && a.mode != RepeatRandom)
        return true;
    const auto sameList = [&doc](const OCArray<value_unit>& x, const OCArray<value_unit>& y) {
        if (x.GetSize() != y.GetSize())
            return false;
        for (int i = 0; i < x.GetSize(); ++i) {
            if (!SameShapeValue(doc, x[i], y[i]))
                return false;
        }
        return true;
    };
    return sameList(a.xs, b.xs) && sameList(a.ys, b.ys);
}
