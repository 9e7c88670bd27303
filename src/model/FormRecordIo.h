#pragma once

// Reading and writing steps that the records of lines, boxes, circles,
// paths and OMR fields share. Checks throw the archive exception.

#include <cstdint>

#include "model/cfe_condition.h"
#include "model/ConditionElementArrays.h"
#include "model/FormRepeats.h"
#include "platform/archive/CArchive.h"
#include "platform/archive/OCArray.h"
#include "platform/gdi/Geometry.h"

class CDravikDoc;

// Throws badSchema unless 1 <= schema <= highest.
int CheckedSchema(CArchive& archive, int schema, unsigned highest);
// A 32-bit value in [low, high], else badIndex.
int32_t ReadChecked(CArchive& archive, int32_t low, int32_t high);
// 0..3; the invisible style 3 reads back as solid.
int32_t ReadLineStyle(CArchive& archive);
// Three unit codes: 8 and out of range throw, 9 becomes the form unit.
void ReadUnitCodes(CArchive& archive, int32_t (&units)[3]);
// A flag stored in a 32-bit word: its low byte.
uint8_t ReadFlagWord(CArchive& archive);

// A rectangle as four 32-bit words: left, top, right, bottom.
void StoreRect(CArchive& archive, const RECT& rect);
RECT LoadRect(CArchive& archive);

// Bit 0 template-background plane, bit 1 locked.
uint8_t PlaneFlags(uint8_t templatePlane, uint8_t locked);
// The template plane is taken only while the document names a template
// background. Returns the flags byte read.
uint8_t ReadPlaneFlags(CArchive& archive, const CDravikDoc& doc, uint8_t& templatePlane, uint8_t& locked);

// The 16-bit count and the texts; has-conditions is set when any were stored.
void ReadConditions(CArchive& archive, CDravikDoc& doc, OCArray<cfe_condition>& conditions, uint8_t& hasConditions);

// The repetition as written: no count without a repeating mode, so that
// every written record reads back.
FormRepeats StoredRepeats(const FormRepeats& repeats);

template <typename T>
void WriteRaw(CArchive& archive, const T& record)
{
    archive.Write(&record, sizeof record);
}

template <typename T>
void ReadRaw(CArchive& archive, T& record)
{
    if (archive.Read(&record, sizeof record) != sizeof record)
        archive.ThrowArchiveException(CArchiveException::endOfFile);
}

// The conditional-elements block of the records: both flags, the
// attachment, then the elements with their trees.
template <typename Object>
void StoreConditionBlock(CArchive& archive, CDravikDoc* doc, const Object& object)
{
    archive << object.hasConditions << object.suppressed;
    WriteRaw(archive, object.attachment);
    archive << static_cast<uint16_t>(object.conditions.GetSize());
    WriteConditionElementArray(archive, doc, object.conditions, object.conditions.GetSize());
}

template <typename Object>
void LoadConditionBlock(CArchive& archive, CDravikDoc& doc, Object& object)
{
    archive >> object.hasConditions >> object.suppressed;
    ReadRaw(archive, object.attachment);
    ReadConditions(archive, doc, object.conditions, object.hasConditions);
}
