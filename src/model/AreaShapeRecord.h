#pragma once

// The record steps boxes and circles share around their own words: how the
// record begins (line style, repetition axis and mode, unit codes), the fill
// switch with both colours and the four side fills, and the end (repeat
// values, then what schemas 2 to 4 added). Also the side fills a new shape
// takes from the document's defaults.

#include <cstdint>
#include <cstring>

#include "model/doc_color_table.h"
#include "model/AreaShading.h"
#include "model/FormRecordIo.h"
#include "model/FormRepeats.h"
#include "platform/archive/CArchive.h"

class CDravikDoc;

template <typename Shape>
void StoreShapeHead(CArchive& archive, const Shape& shape)
{
    archive << shape.lineStyle << shape.repeats.axis << shape.repeats.mode;
    archive << shape.unitCodes[0] << shape.unitCodes[1] << shape.unitCodes[2];
}

template <typename Shape>
void LoadShapeHead(CArchive& archive, Shape& shape)
{
    shape.lineStyle = ReadLineStyle(archive);
    shape.repeats.axis = ReadChecked(archive, 0, 2);
    shape.repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, shape.unitCodes);
}

// `outline` is the kind's line or pen colour.
template <typename Shape>
void StoreShapeFills(CArchive& archive, const Shape& shape, const ColorReference& outline)
{
    archive << int32_t{shape.filled};
    WriteRaw(archive, outline);
    WriteRaw(archive, shape.fillColour);
    WriteRaw(archive, shape.fills);
}

template <typename Shape>
void LoadShapeFills(CArchive& archive, Shape& shape, ColorReference& outline)
{
    shape.filled = ReadFlagWord(archive);
    ReadRaw(archive, outline);
    ReadRaw(archive, shape.fillColour);
    ReadRaw(archive, shape.fills);
}

// The repeat values as `stored` holds them, then schemas 2 to 4.
template <typename Shape>
void StoreShapeTail(CArchive& archive, CDravikDoc* doc, const Shape& shape, const FormRepeats& stored)
{
    StoreRepeatValues(archive, stored, StaggeredFill::ResolvedFirst);
    archive << shape.drawingOrder << shape.placementWord << shape.backgroundPlane;
    StoreConditionBlock(archive, doc, shape);
    archive << PlaneFlags(shape.templatePlane, shape.locked);
}

// A repeat mode above `highestMode` with a count is refused.
template <typename Shape>
void LoadShapeTail(CArchive& archive, CDravikDoc& doc, Shape& shape, int schema, int32_t highestMode)
{
    LoadRepeatValues(archive, shape.repeats, highestMode);
    if (schema >= 2)
        archive >> shape.drawingOrder >> shape.placementWord >> shape.backgroundPlane;
    if (schema >= 3)
        LoadConditionBlock(archive, doc, shape);
    if (schema >= 4)
        ReadPlaneFlags(archive, doc, shape.templatePlane, shape.locked);
}

// The defaults keep the side fills in their `zeros` block.
template <typename Shape, typename Defaults>
void TakeDefaultFills(Shape& shape, const Defaults& defaults)
{
    static_assert(sizeof defaults.zeros == sizeof shape.fills);
    std::memcpy(shape.fills, defaults.zeros, sizeof shape.fills);
}
