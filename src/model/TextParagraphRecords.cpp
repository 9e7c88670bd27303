/*
 * Compares the paragraph records and writes them to and reads them from an archive. Fields carry
 * no tags, so each load must read in the exact order and widths its store used. Storing takes no
 * version and writes the longer form, while the dot leader and column loads use textVersion to
 * leave out what records before version 4 lack. Lists go through one pair of helpers, a 16-bit
 * count followed by the raw values.
 */
#include "model/TextParagraphRecords.h"

#include <cstring>

#include "model/DesignFileChecks.h"
#include "platform/archive/ArchiveString.h"
#include "platform/archive/CArchive.h"

namespace {

// Compares stored bytes, flags included, so two values of equal length in different units count as
// different.
bool SameValues(const OCArray<value_unit>& a, const OCArray<value_unit>& b)
{
    if (a.GetSize() != b.GetSize())
        return false;
    for (int i = 0; i < a.GetSize(); ++i)
        if (std::memcmp(&a[i], &b[i], sizeof(value_unit)) != 0)
            return false;
    return true;
}

bool SameValue(const value_unit& a, const value_unit& b)
{
    return std::memcmp(&a, &b, sizeof(value_unit)) == 0;
}

void StoreValues(CArchive& archive, const OCArray<value_unit>& values)
{
    archive << static_cast<uint16_t>(values.GetSize());
    for (const value_unit& value : values)
        StoreValueUnit(archive, value);
}

void LoadValues(CArchive& archive, OCArray<value_unit>& values, int limit)
{
    uint16_t count = 0;
    archive >> count;
    // The count is checked before the list is emptied or filled, so a bad one throws with the old
    // values still in place.
    ConfirmValueInRange(count, 0, limit);
    values.RemoveAll();
    for (int i = 0; i < count; ++i)
        values.Add(LoadValueUnit(archive));
}

}  // namespace

bool operator==(const tab_record& a, const tab_record& b)
{
    return a.mode == b.mode && a.value == b.value && SameValue(a.interval, b.interval) && SameValues(a.stops, b.stops);
}

bool operator==(const text_column_record& a, const text_column_record& b)
{
    return a.flags == b.flags && a.columnCount == b.columnCount && a.values[0] == b.values[0]
        && a.values[1] == b.values[1] && SameValue(a.first, b.first) && SameValue(a.indentation, b.indentation)
        && SameValues(a.widths, b.widths) && SameValues(a.heights, b.heights);
}

value_unit ResolvedZeroValue()
{
    value_unit zero;
    zero.flags = value_unit::kResolved;
    return zero;
}

void StoreValueUnit(CArchive& archive, const value_unit& value)
{
    archive.Write(&value, sizeof value);
}

value_unit LoadValueUnit(CArchive& archive)
{
    value_unit value;
    // A short read throws, so a partly filled value never reaches a record.
    if (archive.Read(&value, sizeof value) != sizeof value)
        archive.ThrowArchiveException(CArchiveException::endOfFile);
    return value;
}

void StoreDotLeader(CArchive& archive, const dot_leader_record& record)
{
    archive << record.flags << record.value << uint16_t{0} << record.colour << record.extra;
    WriteArchiveString(archive, record.leader);
}

void LoadDotLeader(CArchive& archive, dot_leader_record& record, int textVersion)
{
    uint16_t zero = 0;
    archive >> record.flags >> record.value >> zero >> record.colour;
    // Set first because older records do not hold this field and the caller's record may carry an
    // earlier value.
    record.extra = 0;
    if (textVersion >= 4)
        archive >> record.extra;
    record.leader = ReadArchiveString(archive);
}

void StoreTabRecord(CArchive& archive, const tab_record& record)
{
    archive << record.mode << record.value;
    StoreValueUnit(archive, record.interval);
    StoreValues(archive, record.stops);
}

void LoadTabRecord(CArchive& archive, tab_record& record)
{
    archive >> record.mode >> record.value;
    record.interval = LoadValueUnit(archive);
    LoadValues(archive, record.stops, kMaxTabStops);
}

void StoreColumnRecord(CArchive& archive, const text_column_record& record)
{
    // The flags byte is spread out in the stored form: flags 5 writes the words 1 and 0 at the
    // front, then a 32-bit 1 and the indentation value at the end.
    const uint16_t indentation = (record.flags & text_column_record::kIndentation) ? 1 : 0;
    archive << static_cast<uint16_t>(record.flags & 1) << static_cast<uint16_t>((record.flags >> 1) & 1)
            << static_cast<uint16_t>(record.columnCount) << record.values[0] << record.values[1];
    StoreValueUnit(archive, record.first);
    StoreValues(archive, record.widths);
    StoreValues(archive, record.heights);
    archive << static_cast<uint32_t>(indentation);
    if (indentation)
        StoreValueUnit(archive, record.indentation);
}

void LoadColumnRecord(CArchive& archive, text_column_record& record, int textVersion)
{
    record.indentation = ResolvedZeroValue();
    uint16_t newRecord = 0, justify = 0, count = 0;
    archive >> newRecord >> justify >> count >> record.values[0] >> record.values[1];
    // Assigning rather than adding clears an old indentation bit; it is set again below only when
    // the archive holds a value.
    record.flags = static_cast<uint8_t>((newRecord ? text_column_record::kNewRecord : 0)
                                        | (justify ? text_column_record::kJustifyLastLine : 0));
    record.columnCount = static_cast<uint8_t>(count & 0xFF);
    record.first = LoadValueUnit(archive);
    LoadValues(archive, record.widths, kMaxTextColumns);
    LoadValues(archive, record.heights, kMaxTextColumns);
    // Older records end here, and reading on would take bytes that belong to whatever follows.
    if (textVersion < 4)
        return;
    int32_t indentation = 0;
    archive >> indentation;
    ConfirmValueInRange(indentation, 0, 1);
    if (indentation) {
        record.flags |= text_column_record::kIndentation;
        record.indentation = LoadValueUnit(archive);
    }
}

void StoreUnderline(CArchive& archive, const underline_record& record)
{
    // Fields go out in stored order with a literal zero in the third place, whatever the member
    // holds.
    archive << record.flags << record.value14 << uint16_t{0} << record.value2 << record.value4 << record.colour;
}

void LoadUnderline(CArchive& archive, underline_record& record)
{
    archive >> record.flags >> record.value14 >> record.zero >> record.value2 >> record.value4 >> record.colour;
    // The word is read to keep the position, then cleared, since the defaulted comparison includes
    // it and stray contents would make equal styles differ.
    record.zero = 0;
}
