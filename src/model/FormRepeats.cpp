/*
 * Writes, reads, re-expresses and lays out the repetitions of a form object, with the mode
 * deciding which axis and which values count. Storing and loading mirror each other: both take the
 * modes' values in the same order, and since no list length is written, count and mode must be
 * known before the lists are read. Exact and random positions come from the lists xs and ys, while
 * the layout of even and staggered repetitions comes from stepX and stepY. The resolved origins
 * leave out the object itself.
 */
#include "model/FormRepeats.h"

#include "model/MeasurementValues.h"
#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "model/TextParagraphRecords.h"
#include "platform/archive/CArchive.h"

namespace {

value_unit EmptyValue()
{
    value_unit value;
    InitUnitValue(value);
    return value;
}

void StorePadded(CArchive& archive, const OCArray<value_unit>& values, int count, const value_unit& pad)
{
    // The reader takes exactly `count` values, so a short list is filled up: one value with count
    // 3 goes out as value, pad, pad. Values past the count are not written.
    for (int i = 0; i < count; ++i)
        StoreValueUnit(archive, i < values.GetSize() ? values[i] : pad);
}

void LoadInto(CArchive& archive, OCArray<value_unit>& values, int count)
{
    for (int i = 0; i < count; ++i)
        values.Add(LoadValueUnit(archive));
}

const grid_specification& GridOf(const CDravikDoc& doc, int number)
{
    // A number outside 0 to kMaxFormGrids - 1 falls back to grid 0.
    return doc.GridTable[number >= 0 && number < kMaxFormGrids ? number : 0];
}

}  // namespace

void StoreRepeatLists(CArchive& archive, int32_t mode, bool alongX, int count, const OCArray<value_unit>& xs,
                      const OCArray<value_unit>& ys, const value_unit& pad, StaggeredFill fill)
{
    if (count == 0)
        return;
    switch (mode) {
    case RepeatExact:
        StorePadded(archive, alongX ? xs : ys, count, pad);
        break;
    case RepeatEven:
        StorePadded(archive, alongX ? xs : ys, 1, pad);
        break;
    case RepeatRandom:
        StorePadded(archive, xs, count, pad);
        StorePadded(archive, ys, count, pad);
        break;
    case RepeatStaggered: {
        const value_unit first = xs.IsEmpty() ? pad : xs[0];
        StoreValueUnit(archive, first);
        if (!ys.IsEmpty()) {
            StoreValueUnit(archive, ys[0]);
        } else if (fill == StaggeredFill::ResolvedFirst) {
            // Starting from a copy of the first value keeps its other members and flags; only the
            // value is zeroed and the flags change from literal to resolved.
            value_unit zero = first;
            zero.flags = (zero.flags | value_unit::kResolved) & ~value_unit::kLiteral;
            zero.value = 0;
            StoreValueUnit(archive, zero);
        } else {
            StoreValueUnit(archive, pad);
        }
        break;
    }
    default:
        break;
    }
}

void LoadRepeatLists(CArchive& archive, int32_t mode, bool alongX, int count, OCArray<value_unit>& xs,
                     OCArray<value_unit>& ys)
{
    xs.RemoveAll();
    ys.RemoveAll();
    if (count == 0)
        return;
    switch (mode) {
    case RepeatExact:
        LoadInto(archive, alongX ? xs : ys, count);
        break;
    case RepeatEven:
        LoadInto(archive, alongX ? xs : ys, 1);
        break;
    case RepeatRandom:
        LoadInto(archive, xs, count);
        LoadInto(archive, ys, count);
        break;
    case RepeatStaggered:
        LoadInto(archive, xs, 1);
        LoadInto(archive, ys, 1);
        break;
    default:
        break;
    }
}

void StoreRepeatValues(CArchive& archive, const FormRepeats& repeats, StaggeredFill fill)
{
    StoreRepeatLists(archive, repeats.mode, repeats.AlongX(), repeats.count, repeats.xs, repeats.ys, EmptyValue(),
                     fill);
}

void LoadRepeatValues(CArchive& archive, FormRepeats& repeats, int32_t highestMode)
{
    // A count of 0 passes with any mode, since nothing is read for it. Before the throw the lists
    // are emptied, so the object keeps no positions from earlier.
    if (repeats.count != 0 && repeats.mode > highestMode) {
        repeats.xs.RemoveAll();
        repeats.ys.RemoveAll();
        archive.ThrowArchiveException(CArchiveException::badIndex);
    }
    LoadRepeatLists(archive, repeats.mode, repeats.AlongX(), repeats.count, repeats.xs, repeats.ys);
}

GridCellChange CellChangeBetween(CDravikDoc& doc, int oldGrid, int newGrid)
{
    const grid_specification& before = GridOf(doc, oldGrid);
    const grid_specification& after = GridOf(doc, newGrid);
    // The integer division drops the last digit: a cell width of 1205 gives 120.
    return GridCellChange{ResolveValueUnit(doc, before.cellWidth) / 10, ResolveValueUnit(doc, before.cellHeight) / 10,
                          ResolveValueUnit(doc, after.cellWidth) / 10, ResolveValueUnit(doc, after.cellHeight) / 10};
}

void ReexpressX(CDravikDoc& doc, value_unit& value, const GridCellChange& change)
{
    ReexpressGridCellValue(doc, value, change.oldWidth, change.newWidth);
}

void ReexpressY(CDravikDoc& doc, value_unit& value, const GridCellChange& change)
{
    ReexpressGridCellValue(doc, value, change.oldHeight, change.newHeight);
}

void ReexpressRepeats(CDravikDoc& doc, FormRepeats& repeats, const GridCellChange& change)
{
    if (repeats.count == 0)
        return;
    // Staggered converts both steps, exact along x only the list xs. Mode 4 sets neither `steps`
    // nor `lists`, so nothing changes.
    const bool steps = repeats.mode == RepeatStaggered || repeats.mode == RepeatEven;
    const bool lists = repeats.mode == RepeatRandom || repeats.mode == RepeatExact;
    const bool both = repeats.mode == RepeatStaggered || repeats.mode == RepeatRandom;
    const bool xUsed = both || repeats.AlongX();
    const bool yUsed = both || !repeats.AlongX();
    if (steps && xUsed)
        ReexpressX(doc, repeats.stepX, change);
    if (steps && yUsed)
        ReexpressY(doc, repeats.stepY, change);
    if (lists && xUsed)
        for (int i = 0; i < repeats.xs.GetSize(); ++i)
            ReexpressX(doc, repeats.xs[i], change);
    if (lists && yUsed)
        for (int i = 0; i < repeats.ys.GetSize(); ++i)
            ReexpressY(doc, repeats.ys[i], change);
}

std::vector<RepeatOrigin> RepeatOrigins(OrvexDoc_struct& doc, const FormRepeats& repeats, int32_t x, int32_t y)
{
    std::vector<RepeatOrigin> origins;
    const int count = repeats.count;
    switch (repeats.mode) {
    case RepeatExact: {
        const OCArray<value_unit>& along = repeats.AlongX() ? repeats.xs : repeats.ys;
        // Listed positions replace the object's coordinate on the axis instead of adding to it:
        // with the object at (100, 50) and xs resolving to 300 and 500, the origins are (300, 50)
        // and (500, 50). A list shorter than the count ends the loop early.
        for (int i = 0; i < count && i < along.GetSize(); ++i) {
            const int32_t at = ResolveValueUnit(doc, along[i]);
            origins.push_back(repeats.AlongX() ? RepeatOrigin{at, y} : RepeatOrigin{x, at});
        }
        break;
    }
    case RepeatEven: {
        const int32_t step = ResolveValueUnit(doc, repeats.AlongX() ? repeats.stepX : repeats.stepY);
        // k starts at 1 because the object itself is step 0: from x 100 with step 200 and count 2
        // come 300 and 500.
        for (int k = 1; k <= count; ++k)
            origins.push_back(repeats.AlongX() ? RepeatOrigin{x + k * step, y} : RepeatOrigin{x, y + k * step});
        break;
    }
    case RepeatRandom:
        for (int i = 0; i < count && i < repeats.xs.GetSize() && i < repeats.ys.GetSize(); ++i)
            origins.push_back({ResolveValueUnit(doc, repeats.xs[i]), ResolveValueUnit(doc, repeats.ys[i])});
        break;
    case RepeatStaggered: {
        const int32_t stepX = ResolveValueUnit(doc, repeats.stepX);
        const int32_t stepY = ResolveValueUnit(doc, repeats.stepY);
        for (int k = 1; k <= count; ++k)
            origins.push_back({x + k * stepX, y + k * stepY});
        break;
    }
    default:
        break;
    }
    return origins;
}

bool IsHighlightedRepeat(const std::vector<uint16_t>* highlights, int index)
{
    if (!highlights)
        return false;
    for (const uint16_t entry : *highlights) {
        // Ascending order allows an early end: with entries 2, 5, 9 and index 4 the search stops
        // at 5. In an unsorted list a match could be missed.
        if (entry > index)
            return false;
        if (entry == index)
            return true;
    }
    return false;
}
