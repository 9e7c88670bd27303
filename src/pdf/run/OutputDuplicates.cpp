/*
 * Decides whether an object joining an output order is new, a repeat, or a line that existing
 * lines can take in. AddIfNotDuplicate looks for an equal object first, then tries the line merge,
 * and inserts through InsertInOutputOrder only when neither applies. The merge compares intervals
 * along the line's direction and changes the coordinates of lines already in the order, so it adds
 * and removes no entry. The order holds raw pointers: a refused object stays with the caller, and
 * DeleteArrayObjects frees those in the array.
 */
#include "pdf/run/OutputDuplicates.h"

#include "model/DocColorSlots.h"
#include "model/MeasurementValues.h"
#include "model/CDravikDoc.h"
#include "model/CFormLine.h"
#include "model/FormObjectBehaviour.h"
#include "model/FormObjectKind.h"
#include "pdf/run/OutputOrder.h"

namespace {

bool IsMergeableLine(const CFormLine& line)
{
    return line.repeats.count == 0 &&
           (line.orientation == CFormLine::Horizontal || line.orientation == CFormLine::Vertical);
}

// Whatever is not horizontal is read as vertical, so a line must pass IsMergeableLine before it
// comes here or to CrossCoordinate.
LineSpan SpanAlongLine(OrvexDoc_struct& doc, const CFormLine& line)
{
    if (line.orientation == CFormLine::Horizontal)
        return {ResolveValueUnitDots(doc, line.x1), ResolveValueUnitDots(doc, line.x2)};
    return {ResolveValueUnitDots(doc, line.y1), ResolveValueUnitDots(doc, line.y2)};
}

int32_t CrossCoordinate(OrvexDoc_struct& doc, const CFormLine& line)
{
    return ResolveValueUnitDots(doc, line.orientation == CFormLine::Horizontal ? line.y1 : line.x1);
}

bool IsMergeCandidate(OrvexDoc_struct& doc, const CFormLine& line, const CFormLine& candidate)
{
    // Orientation is tested before the cross coordinates, which would otherwise compare a y with
    // an x. Colours are compared by the value GetDocColorValue returns, so lines whose colour
    // fields differ can still match.
    return IsMergeableLine(candidate) && candidate.orientation == line.orientation &&
           candidate.lineStyle == line.lineStyle && candidate.width == line.width &&
           GetDocColorValue(doc, candidate.colour, false) == GetDocColorValue(doc, line.colour, false) &&
           CrossCoordinate(doc, candidate) == CrossCoordinate(doc, line);
}

// The coordinate and its dots value are copied as a pair; one alone would leave the two fields
// describing different ends.
void TakeLineStart(CFormLine& target, const CFormLine& source)
{
    if (source.orientation == CFormLine::Horizontal) {
        target.x1 = source.x1;
        target.startXDots = source.startXDots;
    } else {
        target.y1 = source.y1;
        target.startYDots = source.startYDots;
    }
}

void TakeLineEnd(CFormLine& target, const CFormLine& source)
{
    if (source.orientation == CFormLine::Horizontal) {
        target.x2 = source.x2;
        target.endXDots = source.endXDots;
    } else {
        target.y2 = source.y2;
        target.endYDots = source.endYDots;
    }
}

// Graphs and OMR marks are never dropped.
bool IsSameObject(CDravikDoc& doc, const s_FormArrayElements& a, const s_FormArrayElements& b)
{
    // A kind without a behaviour counts as different, so its objects are kept. Both object
    // pointers are dereferenced here, so the caller tests them for null.
    const FormObjectBehaviour* behaviour = BehaviourOfKind(a.kind);
    return behaviour != nullptr && behaviour->IsSameForOutput(doc, *a.object, *b.object);
}

}  // namespace

LineOverlap ClassifyLineOverlap(LineSpan running, LineSpan old)
{
    // Both spans need start <= end. Equal spans give NewCoversOld, because that test comes first.
    // For a running span of 20 to 60, an old span of 10 to 40 gives AtOldEnd and one of 40 to 80
    // falls through to AtOldStart, which is left only for b < l <= c < m.
    const int32_t b = running.start, c = running.end, l = old.start, m = old.end;
    if (m < b || c < l)
        return LineOverlap::Apart;
    if (b <= l && m <= c)
        return LineOverlap::NewCoversOld;
    if ((l < b && c <= m) || (l == b && c < m))
        return LineOverlap::OldCoversNew;
    if (l < b && b <= m && m < c)
        return LineOverlap::AtOldEnd;
    return LineOverlap::AtOldStart;
}

LineSpan RunningSpanAfter(LineOverlap overlap, LineSpan running, LineSpan old)
{
    switch (overlap) {
    case LineOverlap::OldCoversNew: return old;
    case LineOverlap::AtOldEnd: return {running.start, old.end};
    case LineOverlap::AtOldStart: return {old.start, running.end};
    default: return running;
    }
}

bool MergeLineIntoOrder(OrvexDoc_struct& doc, const CFormLine& line, OCArray<s_FormArrayElements>& order)
{
    if (!IsMergeableLine(line))
        return false;
    LineSpan running = SpanAlongLine(doc, line);
    bool merged = false;
    // The loop goes on after a hit, so one new line can extend several lines of the order.
    for (int i = order.GetSize() - 1; i >= 0; --i) {
        if (order[i].kind != KindLine || !order[i].object)
            continue;
        auto& candidate = static_cast<CFormLine&>(*order[i].object);
        if (!IsMergeCandidate(doc, line, candidate))
            continue;
        const LineSpan old = SpanAlongLine(doc, candidate);
        const LineOverlap overlap = ClassifyLineOverlap(running, old);
        switch (overlap) {
        case LineOverlap::NewCoversOld:
            TakeLineStart(candidate, line);
            TakeLineEnd(candidate, line);
            break;
        case LineOverlap::AtOldEnd:
            TakeLineEnd(candidate, line);
            break;
        case LineOverlap::AtOldStart:
            TakeLineStart(candidate, line);
            break;
        default:
            break;
        }
        // OldCoversNew alters no coordinate but still counts as merged: the candidate already
        // spans the interval.
        if (overlap != LineOverlap::Apart)
            merged = true;
        running = RunningSpanAfter(overlap, running, old);
    }
    return merged;
}

bool AddIfNotDuplicate(CDravikDoc& doc, const s_FormArrayElements& entry, OCArray<s_FormArrayElements>& order,
                       bool mergeLines)
{
    // The kinds must match first, because IsSameObject applies the behaviour of the entry's kind
    // to both objects.
    for (int i = order.GetSize() - 1; i >= 0; --i)
        if (order[i].kind == entry.kind && order[i].object && entry.object && IsSameObject(doc, entry, order[i]))
            return false;
    if (mergeLines && entry.kind == KindLine && entry.object &&
        MergeLineIntoOrder(doc, static_cast<const CFormLine&>(*entry.object), order))
        return false;
    InsertInOutputOrder(order, entry, doc);
    return true;
}

void DeleteArrayObjects(OCArray<s_FormArrayElements>& order)
{
    for (int i = order.GetSize() - 1; i >= 0; --i) {
        delete order[i].object;
        // Clearing the pointer keeps a second call from deleting the object again, and the null
        // tests above then skip the entry.
        order[i].object = nullptr;
    }
}
