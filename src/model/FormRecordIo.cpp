/*
 * Small steps for reading and writing object records, in which bad input ends in an archive
 * exception and some stored values are adjusted on the way in. ReadLineStyle builds on
 * ReadChecked, and PlaneFlags and ReadPlaneFlags share the two bit constants, so writer and reader
 * stay in step. StoredRepeats prepares a repetition so that the mode check on loading accepts it.
 */
#include "model/FormRecordIo.h"

#include "model/DesignFileChecks.h"
#include "model/CDravikDoc.h"
#include "model/ConditionElementArrays.h"

namespace {

constexpr uint8_t kTemplatePlaneBit = 0x1;
constexpr uint8_t kLockedBit = 0x2;

}  // namespace

int CheckedSchema(CArchive& archive, int schema, unsigned highest)
{
    if (schema < 1 || schema > static_cast<int>(highest))
        archive.ThrowArchiveException(CArchiveException::badSchema);
    return schema;
}

int32_t ReadChecked(CArchive& archive, int32_t low, int32_t high)
{
    int32_t value = 0;
    archive >> value;
    return ConfirmValueInRange(value, low, high);
}

int32_t ReadLineStyle(CArchive& archive)
{
    const int32_t style = ReadChecked(archive, 0, 3);
    return style == 3 ? 0 : style;
}

void ReadUnitCodes(CArchive& archive, int32_t (&units)[3])
{
    for (int32_t& unit : units) {
        archive >> unit;
        CheckUnitCode(unit);
    }
}

uint8_t ReadFlagWord(CArchive& archive)
{
    int32_t word = 0;
    archive >> word;
    return static_cast<uint8_t>(word & 0xFF);
}

void StoreRect(CArchive& archive, const RECT& rect)
{
    archive << int32_t{rect.left} << int32_t{rect.top} << int32_t{rect.right} << int32_t{rect.bottom};
}

RECT LoadRect(CArchive& archive)
{
    int32_t v[4] = {};
    archive >> v[0] >> v[1] >> v[2] >> v[3];
    return RECT{v[0], v[1], v[2], v[3]};
}

uint8_t PlaneFlags(uint8_t templatePlane, uint8_t locked)
{
    return static_cast<uint8_t>((templatePlane ? kTemplatePlaneBit : 0) | (locked ? kLockedBit : 0));
}

uint8_t ReadPlaneFlags(CArchive& archive, const CDravikDoc& doc, uint8_t& templatePlane, uint8_t& locked)
{
    uint8_t flags = 0;
    archive >> flags;
    // The byte is returned as read: 3 in a document without a background name gives templatePlane
    // 0 and locked 1, yet returns 3.
    templatePlane = (flags & kTemplatePlaneBit) && !doc.TemplateBackgroundName.empty() ? 1 : 0;
    locked = (flags & kLockedBit) ? 1 : 0;
    return flags;
}

void ReadConditions(CArchive& archive, CDravikDoc& doc, OCArray<cfe_condition>& conditions, uint8_t& hasConditions)
{
    uint16_t count = 0;
    archive >> count;
    conditions.RemoveAll();
    // Only raised here: with a count of 0 the flag keeps the value the caller loaded before.
    if (count > 0)
        hasConditions = 1;
    ReadConditionElementArray(archive, &doc, conditions, count);
}

FormRepeats StoredRepeats(const FormRepeats& repeats)
{
    FormRepeats stored = repeats;
    // Mode 4 with count 5 goes out as mode 4 with count 0; mode, steps and lists stay as they are.
    if (stored.mode < RepeatExact || stored.mode >= RepeatNone)
        stored.count = 0;
    return stored;
}
