#include "model/FormRepeats.h"

#include "core/MeasurementValues.h"
#include "files/DesignFileChecks.h"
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

value_unit FirstOrEmpty(const OCArray<value_unit>& values)
{
    return values.IsEmpty() ? EmptyValue() : values[0];
}

void StorePadded(CArchive& archive, const OCArray<value_unit>& values, int count)
{
    for (int i = 0; i < count; ++i)
        StoreValueUnit(archive, i < values.GetSize() ? values[i] : EmptyValue());
}

void LoadInto(CArchive& archive, OCArray<value_unit>& values, int count)
{
    for (int i = 0; i < count; ++i)
        values.Add(LoadValueUnit(archive));
}

const grid_specification& GridOf(const CDravikDoc& doc, int number)
{
    return doc.GridTable[number >= 0 && number < kMaxFormGrids ? number : 0];
}

}  // namespace

void StoreRepeatValues(CArchive& archive, const FormRepeats& repeats, StaggeredFill fill)
{
    if (repeats.count == 0)
        return;
    const OCArray<value_unit>& along = repeats.AlongX() ? repeats.xs : repeats.ys;
    switch (repeats.mode) {
    case RepeatExact:
        StorePadded(archive, along, repeats.count);
        break;
    case RepeatEven:
        StoreValueUnit(archive, FirstOrEmpty(along));
        break;
    case RepeatRandom:
        StorePadded(archive, repeats.xs, repeats.count);
        StorePadded(archive, repeats.ys, repeats.count);
        break;
    case RepeatStaggered: {
        const value_unit first = FirstOrEmpty(repeats.xs);
        StoreValueUnit(archive, first);
        if (!repeats.ys.IsEmpty()) {
            StoreValueUnit(archive, repeats.ys[0]);
        } else if (fill == StaggeredFill::ResolvedFirst) {
            value_unit zero = first;
            zero.flags = (zero.flags | value_unit::kResolved) & ~value_unit::kLiteral;
            zero.value = 0;
            StoreValueUnit(archive, zero);
        } else {
            StoreValueUnit(archive, EmptyValue());
        }
        break;
    }
    default:
        break;
    }
}

void LoadRepeatValues(CArchive& archive, FormRepeats& repeats, int32_t highestMode)
{
    repeats.xs.RemoveAll();
    repeats.ys.RemoveAll();
    if (repeats.count == 0)
        return;
    if (repeats.mode > highestMode)
        archive.ThrowArchiveException(CArchiveException::badIndex);
    OCArray<value_unit>& along = repeats.AlongX() ? repeats.xs : repeats.ys;
    switch (repeats.mode) {
    case RepeatExact:
        LoadInto(archive, along, repeats.count);
        break;
    case RepeatEven:
        LoadInto(archive, along, 1);
        break;
    case RepeatRandom:
        LoadInto(archive, repeats.xs, repeats.count);
        LoadInto(archive, repeats.ys, repeats.count);
        break;
    case RepeatStaggered:
        LoadInto(archive, repeats.xs, 1);
        LoadInto(archive, repeats.ys, 1);
        break;
    default:
        break;
    }
}

GridCellChange CellChangeBetween(CDravikDoc& doc, int oldGrid, int newGrid)
{
    const grid_specification& before = GridOf(doc, oldGrid);
    const grid_specification& after = GridOf(doc, newGrid);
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
        for (int i = 0; i < count && i < along.GetSize(); ++i) {
            const int32_t at = ResolveValueUnit(doc, along[i]);
            origins.push_back(repeats.AlongX() ? RepeatOrigin{at, y} : RepeatOrigin{x, at});
        }
        break;
    }
    case RepeatEven: {
        const int32_t step = ResolveValueUnit(doc, repeats.AlongX() ? repeats.stepX : repeats.stepY);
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
        if (entry > index)
            return false;
        if (entry == index)
            return true;
    }
    return false;
}
