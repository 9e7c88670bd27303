#include "model/CFormBox.h"

#include <algorithm>
#include <cstring>

#include "workspace/Workspace.h"
#include "files/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/ConditionElementArrays.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormBox, CObject, CFormBox::kSchema)

CFormBox::CFormBox()
{
    x = y = width = height = repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

CFormBox::CFormBox(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    std::fill(std::begin(unitCodes), std::end(unitCodes), static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));
    borderWidth = 4;
    if (doc) {
        const BoxDefaults& d = doc->BoxDefault;
        lineStyle = d.w0;
        borderWidth = d.h1;
        areaMask = d.w2;
        cornerMask = d.w3;
        diagonals = d.w4;
        radius = d.h5;
        filled = d.b6;
        lineColour.slot = static_cast<uint8_t>(d.w7);
        fillColour.slot = static_cast<uint8_t>(d.w8);
        static_assert(sizeof d.zeros == sizeof fills);
        std::memcpy(fills, d.zeros, sizeof fills);
        gridNumber = doc->CurrentGridNumber;
    }
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    for (value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        InitUnitValue(*value);
}

void CFormBox::ClearLists()
{
    ClearRepeatsAndConditions(repeats, conditions);
}

void CFormBox::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormBox::Store, &CFormBox::Load);
}

void CFormBox::Store(CArchive& archive, CDravikDoc* doc) const
{
    const FormRepeats stored = StoredRepeats(repeats);
    archive << lineStyle << repeats.axis << repeats.mode << unitCodes[0] << unitCodes[1] << unitCodes[2];
    archive << areaMask << cornerMask << diagonals << borderWidth << radius << gridNumber << omrTag;
    archive << stored.count << objectNumber << stackingNumber << int32_t{filled};
    WriteRaw(archive, lineColour);
    WriteRaw(archive, fillColour);
    WriteRaw(archive, fills);
    for (const value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    archive << int32_t{objectRect.left} << int32_t{objectRect.top} << int32_t{objectRect.right}
            << int32_t{objectRect.bottom};
    StoreRepeatValues(archive, stored, StaggeredFill::ResolvedFirst);
    // Schema 2
    archive << drawingOrder << placementWord << backgroundPlane;
    // Schema 3
    StoreConditionBlock(archive, doc, *this);
    // Schema 4
    archive << PlaneFlags(templatePlane, locked);
}

void CFormBox::Load(CArchive& archive, CDravikDoc& doc)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionBox], kSchema);
    lineStyle = ReadLineStyle(archive);
    repeats.axis = ReadChecked(archive, 0, 2);
    repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, unitCodes);
    areaMask = ReadChecked(archive, 0, 15);
    cornerMask = ReadChecked(archive, 0, 16);
    diagonals = ReadChecked(archive, 0, 3);
    archive >> borderWidth >> radius >> gridNumber >> omrTag >> repeats.count >> objectNumber >> stackingNumber;
    // Every kind moves the counter past what it read, so that new objects
    // never share a stacking number.
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    filled = ReadFlagWord(archive);
    ReadRaw(archive, lineColour);
    ReadRaw(archive, fillColour);
    ReadRaw(archive, fills);
    for (value_unit* value : {&x, &y, &width, &height, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    int32_t rect[4] = {};
    archive >> rect[0] >> rect[1] >> rect[2] >> rect[3];
    objectRect = RECT{rect[0], rect[1], rect[2], rect[3]};
    LoadRepeatValues(archive, repeats, RepeatStaggered);
    if (schema >= 2)
        archive >> drawingOrder >> placementWord >> backgroundPlane;
    if (schema >= 3)
        LoadConditionBlock(archive, doc, *this);
    if (schema >= 4)
        ReadPlaneFlags(archive, doc, templatePlane, locked);
}

void CFormBox::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, x, change);
    ReexpressX(doc, width, change);
    ReexpressY(doc, y, change);
    ReexpressY(doc, height, change);
    if (repeats.count != 0 && repeats.mode == RepeatEven && repeats.AlongX() && change.oldWidth == 0) {
        // Without a cell width the step moves with the cell heights.
        FormRepeats byHeights = repeats;
        byHeights.axis = 1;
        ReexpressRepeats(doc, byHeights, change);
        repeats.stepY = byHeights.stepY;
        return;
    }
    ReexpressRepeats(doc, repeats, change);
}
