#include "model/CFormCircle.h"

#include <algorithm>
#include <cstring>

#include "workspace/Workspace.h"
#include "files/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/ConditionElementArrays.h"
#include "model/FormObjectRecord.h"
#include "model/FormRecordIo.h"
#include "model/TextParagraphRecords.h"

IMPLEMENT_SERIAL(CFormCircle, CObject, CFormCircle::kSchema)

CFormCircle::CFormCircle()
{
    centreX = centreY = radius = repeats.stepX = repeats.stepY = ResolvedZeroValue();
}

CFormCircle::CFormCircle(OrvexDoc_struct* doc, uint16_t* objectCounter, uint16_t* stackingCounter)
{
    std::fill(std::begin(unitCodes), std::end(unitCodes), static_cast<int32_t>(GetWorkspace()->m_Preferences.FormUnit()));
    width = 4;
    if (doc) {
        const CircleDefaults& d = doc->CircleDefault;
        lineStyle = d.w0;
        quarters = d.w1;
        width = d.h2;
        sectorMask = d.w3;
        diagonals = d.w4;
        filled = d.b5;
        penColour.slot = static_cast<uint8_t>(d.w6);
        fillColour.slot = static_cast<uint8_t>(d.w7);
        static_assert(sizeof d.zeros == sizeof fills);
        std::memcpy(fills, d.zeros, sizeof fills);
        gridNumber = doc->CurrentGridNumber;
    }
    const FormObjectNumbers numbers = TakeObjectNumbers(*objectCounter, *stackingCounter);
    objectNumber = numbers.objectNumber;
    stackingNumber = numbers.stackingNumber;
    for (value_unit* value : {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY})
        InitUnitValue(*value);
}

void CFormCircle::ClearLists()
{
    ClearRepeatsAndConditions(repeats, conditions);
}

void CFormCircle::ArchiveRecord(CArchive& archive, CDravikDoc* doc)
{
    ArchiveFormObject(*this, archive, doc, &CFormCircle::Store, &CFormCircle::Load);
}

void CFormCircle::Store(CArchive& archive, CDravikDoc* doc) const
{
    const FormRepeats stored = StoredRepeats(repeats);
    archive << lineStyle << repeats.axis << repeats.mode << unitCodes[0] << unitCodes[1] << unitCodes[2];
    archive << quarters << sectorMask << diagonals << width << gridNumber << stored.count << objectNumber
            << stackingNumber << radiusDots << int32_t{filled};
    WriteRaw(archive, penColour);
    WriteRaw(archive, fillColour);
    WriteRaw(archive, fills);
    for (const value_unit* value : {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY})
        StoreValueUnit(archive, *value);
    archive << centreXDots << centreYDots;
    StoreRepeatValues(archive, stored, StaggeredFill::ResolvedFirst);
    // Schema 2
    archive << drawingOrder << placementWord << backgroundPlane;
    // Schema 3
    StoreConditionBlock(archive, doc, *this);
    // Schema 4
    archive << PlaneFlags(templatePlane, locked);
}

void CFormCircle::Load(CArchive& archive, CDravikDoc& doc)
{
    const int schema = CheckedSchema(archive, doc.LoadedVersions[VersionCircle], kSchema);
    lineStyle = ReadLineStyle(archive);
    repeats.axis = ReadChecked(archive, 0, 2);
    repeats.mode = ReadChecked(archive, 0, 4);
    ReadUnitCodes(archive, unitCodes);
    quarters = ReadChecked(archive, 0, 15);
    sectorMask = ReadChecked(archive, 0, 15);
    diagonals = ReadChecked(archive, 0, 3);
    archive >> width >> gridNumber >> repeats.count >> objectNumber >> stackingNumber >> radiusDots;
    RaiseStackingCounter(doc.NextStackingNumber, stackingNumber);
    filled = ReadFlagWord(archive);
    ReadRaw(archive, penColour);
    ReadRaw(archive, fillColour);
    ReadRaw(archive, fills);
    for (value_unit* value : {&centreX, &centreY, &radius, &repeats.stepX, &repeats.stepY})
        *value = LoadValueUnit(archive);
    archive >> centreXDots >> centreYDots;
    // A count with mode 4 reads as no values.
    LoadRepeatValues(archive, repeats, RepeatNone);
    if (schema >= 2)
        archive >> drawingOrder >> placementWord >> backgroundPlane;
    if (schema >= 3)
        LoadConditionBlock(archive, doc, *this);
    if (schema >= 4)
        ReadPlaneFlags(archive, doc, templatePlane, locked);
}

void CFormCircle::ChangeGrid(CDravikDoc& doc, int newGrid)
{
    const GridCellChange change = CellChangeBetween(doc, gridNumber, newGrid);
    gridNumber = static_cast<int16_t>(newGrid);
    ReexpressX(doc, centreX, change);
    ReexpressX(doc, radius, change);
    ReexpressY(doc, centreY, change);
    ReexpressRepeats(doc, repeats, change);
}
