/*
 * Translates a finished template into job values in one pass: plain fields and margins first, then
 * the grid when the template is multiple-up, then creases and perforations, and last the sheet
 * record. The helpers each fill one group of the same job and rely on the caller to decide whether
 * the group applies. Groups that do not apply keep the defaults of the job structure.
 */
#include "imposition/TemplateMultiUpValues.h"

#include "model/PaperSizes.h"
#include "imposition/ImpositionOrder.h"
#include "core/MilliDotsToDots.h"

namespace {

// A value of at least the size is a pitch and loses the size: 1100000 over a size of 1000000 gives
// 50000 less than 150000 would, that is 100000. A smaller value such as 50000 is already a gap and
// passes unchanged.
int32_t GapOfPitch(int32_t pitch, int32_t size)
{
    return pitch >= size ? pitch - size : pitch;
}

void TakeStacking(const ImportTemplateStructure& templ, MultiUpJobValues& job)
{
    // A count of zero means no stacking: page order with stacks of one, whatever `stacked` says.
    if (templ.stackCount == 0) {
        job.method = kMethodPage;
        job.stackSize = 1;
        return;
    }
    job.method = templ.stacked ? kMethodLine : kMethodStack;
    job.stackSize = static_cast<int>(templ.stackCount);
}

// The three lists are filled in step, so one index describes one up in all of them. The mask keeps
// rotations within 0 to 3.
void TakeCustomPositions(const ImportTemplateStructure& templ, MultiUpJobValues& job)
{
    job.direction = kDirectionCustom;
    for (const TemplateMultiUp& up : templ.customUps) {
        job.customX.push_back(up.x);
        job.customY.push_back(up.y);
        job.customRotations.push_back(static_cast<int32_t>(up.orientation & 3));
    }
}

// The sheet of PSIZE with its orientation and paper code; a custom code
// also marks the page code as set.
void TakeSheet(const ImportTemplateStructure& templ, MultiUpSettings_record& record)
{
    const uint32_t orientation = templ.paperOrientation & 3;
    record.SetOrientation(orientation);
    // The low bit of the orientation is written straight into the flags, which works only while
    // `kPortrait` is bit 0.
    record.flags = (record.flags & ~MultiUpSettings_record::kPortrait) | (orientation & 1);
    record.flags |= MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven;
    record.pageWidth = value_unit::Resolved(templ.paperWidth, UnitInch);
    record.pageHeight = value_unit::Resolved(templ.paperHeight, UnitInch);
    record.pageWidthDots = static_cast<uint16_t>(MilliDotsToDots(templ.paperWidth));
    record.pageHeightDots = static_cast<uint16_t>(MilliDotsToDots(templ.paperHeight));
    const int code = ClassifyPaperSize(templ.paperWidth, templ.paperHeight);
    SetPaperSizeCode(record, false, code);
    if (code == kPaperCustom)
        record.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kCustomPage;
    // A single up as large as the sheet does not need a fixed sheet. The two flags set above are
    // taken back here, so this test has to stay behind them; the custom-page flags are kept.
    const bool oneUpFillsSheet = templ.multiUpMode == kMultiUpNone && templ.paperWidth == templ.designWidth
        && templ.paperHeight == templ.designHeight;
    if (oneUpFillsSheet)
        record.flags &= ~(MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven);
}

}  // namespace

MultiUpJobValues MultiUpJobValuesFromTemplate(const ImportTemplateStructure& templ)
{
    MultiUpJobValues job;
    job.createdFromTemplate = true;
    job.templateType = templ.type;
    job.templateNumber = templ.templateNumber;
    job.feedCode = templ.feedCode;
    job.longEdgeFeed = templ.longEdgeFeed != 0;
    job.bleed = templ.hasBleed ? templ.bleed : 0;
    job.cropMarks = templ.hasCropMarks != 0 && !templ.wizardNoCropMarks;
    job.frontBackground = templ.layoutForm1;
    job.backBackground = templ.layoutForm2;
    job.minimumMargin = templ.minimumMargin;
    job.hasBackForm = templ.duplexMode == 1 || templ.duplexMode == 2;
    job.multiUp = templ.multiUpMode != kMultiUpNone;
    // A negative bleed stays in `job.bleed` but must not enlarge the margins. A margin of 75000
    // with a bleed of 30000 becomes 45000.
    const int32_t bleed = job.bleed > 0 ? job.bleed : 0;
    job.marginLeft = templ.marginLeft - bleed;
    job.marginRight = templ.marginRight - bleed;
    job.marginTop = templ.marginTop - bleed;
    job.marginBottom = templ.marginBottom - bleed;
    if (job.multiUp) {
        job.rows = static_cast<int32_t>(templ.upRows);
        job.columns = static_cast<int32_t>(templ.upColumns);
        job.gapH = GapOfPitch(templ.pitchHorizontal, templ.designWidth);
        job.gapV = GapOfPitch(templ.pitchVertical, templ.designHeight);
        job.dataRepeat = templ.dataRepeat;
        TakeStacking(templ, job);
        if (templ.multiUpMode == kMultiUpColumns)
            job.direction = kDirectionColumn;
        else if (templ.multiUpMode == kMultiUpCustom)
            TakeCustomPositions(templ, job);
    }
    // Zero marks an unused slot; it is skipped rather than ending the list, so later entries still
    // count.
    for (const int32_t crease : templ.creases)
        if (crease != 0)
            job.creases.push_back(crease);
    for (const int32_t perforation : templ.perforations)
        if (perforation != 0)
            job.perforations.push_back(perforation);
    // A paper size alone is not enough: a single up also needs a design size before the sheet is
    // taken over.
    if (templ.hasPaperSize && (job.multiUp || templ.hasDesignSize))
        TakeSheet(templ, job.record);
    return job;
}
