/*
 * Converts crop-mark values between their stored form and the form a dialog shows, and carries the
 * edited values into a job or into the defaults. The conversions are pure functions. Applying a
 * choice changes just the job, while storing defaults fills the frame's record first and then
 * writes the settings from that record, so both hold the same values.
 */
#include "app/CropMarkChoice.h"

#include <algorithm>

#include "platform/profile/ProfileStore.h"
#include "platform/text/FixedField.h"
#include "workspace/FrameSettings.h"
#include "workspace/SettingsSection.h"
#include "units/Length.h"

namespace {

// The stored edge offset counts dots in from this reach.
constexpr int32_t kCropMarkEdgeReachDots = 35;

}  // namespace

int CropMarkThicknessIndex(uint16_t code)
{
    // Not a strict inverse of the function below: a stored code 3 shows as index 2 and would be
    // saved again as 8.
    return code == 2 ? 0 : code == 4 ? 1 : 2;
}

uint16_t CropMarkThicknessCode(int index)
{
    return index == 0 ? 2 : index == 1 ? 4 : 8;
}

int32_t CropMarkEdgeOffsetShown(uint16_t stored)
{
    // A stored 10 shows as 35 - 10 = 25 dots, in thousandths of a dot; a stored value above 35
    // shows as negative.
    return Length::FromDots(kCropMarkEdgeReachDots - int32_t{stored}).MilliDots();
}

uint16_t CropMarkEdgeOffsetStored(int32_t shown)
{
    const Length inward = Length::FromMilliDots(Length::FromDots(kCropMarkEdgeReachDots).WideMilliDots() - shown);
    // An offset shown as more than 35 dots would give a negative number, which the unsigned cast
    // would turn into a huge one, so it is stored as 0.
    return static_cast<uint16_t>(std::clamp(inward.WholeDots(), 0, 0xFFFF));
}

CropMarkOutcome ApplyCropMarkChoice(JobCropMarks& job, const JobCropMarks& chosen)
{
    CropMarkOutcome outcome;
    // The switch follows from the two counts alone; the `on` flag in the chosen values is not
    // read.
    const bool on = chosen.horizontal > 0 && chosen.vertical > 0;
    outcome.oneCountMissing = !on && (chosen.horizontal > 0) != (chosen.vertical > 0);
    // Comparing `on` as well means that a job whose flag disagrees with its counts is reported as
    // changed and put right.
    outcome.changed = on != job.on || chosen.horizontal != job.horizontal || chosen.vertical != job.vertical ||
                      chosen.length != job.length || chosen.edgeOffset != job.edgeOffset ||
                      chosen.thickness != job.thickness || chosen.colour != job.colour;
    if (!outcome.changed)
        return outcome;
    job.on = on;
    job.horizontal = chosen.horizontal;
    job.vertical = chosen.vertical;
    job.length = chosen.length;
    job.edgeOffset = chosen.edgeOffset;
    job.thickness = chosen.thickness;
    job.colour = chosen.colour;
    return outcome;
}

void StoreCropMarkDefaults(const JobCropMarks& marks, const CropMarkPlacement& placement, CropMarkSettings& frame,
                           platform::ProfileStore& store)
{
    frame.horizontal = static_cast<uint8_t>(marks.horizontal);
    frame.vertical = static_cast<uint8_t>(marks.vertical);
    frame.lineThickness = static_cast<uint8_t>(marks.thickness);
    frame.physical = placement.physical ? 1 : 0;
    frame.custom = placement.custom ? 1 : 0;
    frame.showBackSide = placement.showBackSide ? 1 : 0;
    frame.hideTopMarks = placement.hideTopMarks ? 1 : 0;
    frame.length = marks.length;
    frame.edgeOffset = marks.edgeOffset;
    platform::CopyToField(frame.colour, marks.colour.substr(0, 15));
    const auto write = [&store](std::u16string_view key, int value) {
        store.WriteProfileInt(g_SettingsSection, key, value);
    };
    write(u"CropMarkHor", frame.horizontal);
    write(u"CropMarkVer", frame.vertical);
    write(u"CropMarkLineThick", frame.lineThickness);
    // This switch is not among the values taken over above, so the frame's present setting is
    // written.
    write(u"CropMarkOff", frame.offsetSwitch);
    write(u"CropMarkPhysical", frame.physical);
    write(u"CropMarkCustom", frame.custom);
    write(u"CropMarkShowBackSide", frame.showBackSide);
    write(u"CropMarkHideTopMarks", frame.hideTopMarks);
    write(u"CropMarkLength", frame.length);
    write(u"CropMarkEdgeOffset", frame.edgeOffset);
    store.WriteProfileString(g_SettingsSection, u"CropMarkColor", platform::FieldText(frame.colour));
}
