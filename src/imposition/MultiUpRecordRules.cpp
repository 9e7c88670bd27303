/*
 * Writes page, sheet and bleed values into settings records and copies a form's record into a
 * job's that is still empty. The paper size is kept twice, as 16-bit whole dots and as a resolved
 * value with its unit, so code that changes it must write both.
 */
#include "imposition/MultiUpRecordRules.h"

#include <cstring>

#include "model/PaperSizes.h"
#include "core/MilliDotsToDots.h"
#include "units/Length.h"

namespace {

using Rec = MultiUpSettings_record;

// The bytes from the margins through the flag word.
constexpr size_t kSeededJobBytes = offsetof(Rec, flags) + sizeof(Rec::flags);
// Pins the size of the copied prefix: a field added or resized before the flag word stops the
// build instead of silently changing what SeedJobRecordFromForm copies.
static_assert(kSeededJobBytes == 88);

uint16_t DotsField(int32_t internal)
{
    return static_cast<uint16_t>(MilliDotsToDots(internal));
}

// The portrait bit and the orientation value carry the same fact, so they are written together.
void SetPortrait(Rec& record, bool portrait)
{
    record.flags = portrait ? (record.flags | Rec::kPortrait) : (record.flags & ~Rec::kPortrait);
    record.SetOrientation(portrait ? 1 : 0);
}

}  // namespace

int SetRecordSheetSize(MultiUpSettings_record& record, int32_t width, int32_t height)
{
    const int code = ClassifyPaperSize(width, height);
    SetPaperSizeCode(record, false, code);
    record.virtualWidth = value_unit::Resolved(width, record.virtualWidth.Unit());
    record.virtualHeight = value_unit::Resolved(height, record.virtualHeight.Unit());
    return code;
}

void SetRecordPaper(MultiUpSettings_record& record, int32_t width, int32_t height)
{
    record.pageWidthDots = DotsField(width);
    record.pageHeightDots = DotsField(height);
    record.pageWidth = value_unit::Resolved(width, record.pageWidth.Unit());
    record.pageHeight = value_unit::Resolved(height, record.pageHeight.Unit());
}

void StoreBleedMargins(MultiUpSettings_record& record, int32_t bleed)
{
    const bool wholeDots = bleed % Length::kMilliDotsPerDot == 0;
    // A bleed of 37500 is stored as 3750 hundredths, that is 37.5 dots; either form has to fit a
    // signed 16-bit field.
    const int16_t margin = static_cast<int16_t>(wholeDots ? Length::FromMilliDots(bleed).WholeDots() : bleed / 10);
    for (int16_t& m : record.margins)
        m = margin;
    // The bit is cleared as well as set, since the record may still carry it from an earlier
    // bleed.
    if (wholeDots)
        record.options &= static_cast<uint16_t>(~Rec::kMarginHundredths);
    else
        record.options |= Rec::kMarginHundredths;
}

void ApplyVirtualPageToFormRecord(MultiUpSettings_record& record, int32_t virtualWidth, int32_t virtualHeight,
                                  int32_t bleed, bool placingByHand)
{
    record.pageWidth = value_unit::Resolved(virtualWidth, record.pageWidth.Unit());
    record.pageHeight = value_unit::Resolved(virtualHeight, record.pageHeight.Unit());
    record.pageWidthDots = DotsField(virtualWidth);
    record.pageHeightDots = DotsField(virtualHeight);
    StoreBleedMargins(record, bleed);
    // A square page counts as portrait.
    if (!placingByHand)
        SetPortrait(record, virtualHeight >= virtualWidth);
}

bool IsJobRecordUnset(const MultiUpSettings_record& job)
{
    return (job.flags & Rec::kPageCodeGiven) == 0 && job.pageWidthDots == 0 && job.pageHeightDots == 0;
}

bool SeedJobRecordFromForm(MultiUpSettings_record& job, const MultiUpSettings_record& form)
{
    if (!IsJobRecordUnset(job))
        return false;
    // Fields after the flag word keep the job's own values.
    std::memcpy(static_cast<void*>(&job), &form, kSeededJobBytes);
    return true;
}

bool SeedJobRecordForPaperSize(MultiUpSettings_record& job, const MultiUpSettings_record& form)
{
    // Unlike IsJobRecordUnset, this test looks at the form name and ignores the page-code flag.
    const bool jobEmpty = job.formName[0] == 0 && job.pageWidthDots == 0 && job.pageHeightDots == 0;
    const bool formSized = form.pageWidthDots != 0 && form.pageHeightDots != 0;
    if (!jobEmpty || !formSized)
        return false;
    job = form;
    return true;
}
