/*
 * Copies a job's multiple-up settings into plain dialog values and writes edited values back into
 * the job and its document. The order of writing back matters: the counts go first because they
 * decide the multiple-up switch, and the switch then decides whether margins and custom positions
 * are taken. The job holds rows, columns, stack and some switches twice, in its sheet settings and
 * in its own members, and both copies are set together. The result tells the caller whether counts
 * changed and whether the forms need refreshing.
 */
#include "job/MultiUpSettingsTransfer.h"

#include "data/CVplJob.h"
#include "model/CDravikDoc.h"

namespace {

bool IsMultiUpCount(int32_t count)
{
    // The upper limit of 500 also keeps the narrowing to int16_t in TakeMultiUpCounts free of
    // loss.
    return count >= 1 && count <= kMultiUpCountLimit;
}

// Each count in range that differs becomes the job's; true when one did.
bool TakeMultiUpCounts(CVplJob& job, const MultiUpJobValues& values)
{
    JobMultiUpSettings& m = job.sheet.multiUp;
    bool changed = false;
    if (IsMultiUpCount(values.rows) && values.rows != m.rows) {
        m.rows = static_cast<int16_t>(values.rows);
        changed = true;
    }
    if (IsMultiUpCount(values.columns) && values.columns != m.columns) {
        m.columns = static_cast<int16_t>(values.columns);
        changed = true;
    }
    // Tests the job's counts, not the dialog's, so an earlier count above 1 still switches
    // multiple-up on when the new one was out of range. The switch is only ever set here; clearing
    // it is left to TakeMultiUpValues.
    if (m.rows > 1 || m.columns > 1)
        job.multiUp = true;
    job.rows = m.rows;
    job.columns = m.columns;
    return changed;
}

// The method of the dialog as the job's stack: none, stacked (negative) or
// a Z-sort stack of the dialog's size.
void TakeMultiUpStack(CVplJob& job, const MultiUpJobValues& values)
{
    // One number holds method and size: 0 is no stack, -1 is the line method, and a positive value
    // is the stack size, at least 1. MultiUpValuesOfJob decodes the same scheme.
    int16_t stack = 0;
    if (values.method == 2)
        stack = static_cast<int16_t>(values.stackSize > 0 ? values.stackSize : 1);
    else if (values.method == 1)
        stack = -1;
    job.sheet.multiUp.stack = stack;
    job.stackSetting = stack;
}

// A two-sided job: it prints duplex, or one of its forms is a back
// ("<name>_back.dtd", as New Job and the template wizard name them).
bool MultiUpJobHasBackForm(const CVplJob& job)
{
    if (job.IsDuplex())
        return true;
    for (const JobSet& set : job.jobSets)
        for (const _form_record& form : set.forms) {
            // Without a dot, rfind gives npos and the whole name is the stem. Only A to Z are
            // lowered, so "Card_BACK.dtd" counts as a back, while a form named just "_back" does
            // not, as something must precede the suffix.
            CString stem = form.name.substr(0, form.name.rfind(u'.'));
            for (char16_t& c : stem)
                if (c >= u'A' && c <= u'Z')
                    c = static_cast<char16_t>(c - u'A' + u'a');
            if (stem.size() > 5 && stem.ends_with(u"_back"))
                return true;
        }
    return false;
}

}  // namespace

MultiUpJobValues MultiUpValuesOfJob(const CVplJob& job)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    MultiUpJobValues v;
    v.multiUp = job.multiUp;
    v.rows = m.rows;
    v.columns = m.columns;
    // The measures are ordered left, top, right, bottom, horizontal gap, vertical gap, minimum
    // margin. TakeMultiUpValues writes them by the same indexes, so both must change together.
    v.marginLeft = m.measures[0];
    v.marginTop = m.measures[1];
    v.marginRight = m.measures[2];
    v.marginBottom = m.measures[3];
    v.gapH = m.measures[4];
    v.gapV = m.measures[5];
    v.minimumMargin = m.measures[6];
    v.bleed = job.options.bleed;
    v.method = m.stack < 0 ? 1 : (m.stack > 0 ? 2 : 0);
    v.stackSize = m.stack > 0 ? m.stack : 1;
    v.direction = m.positionList ? 2 : 0;
    // A repeat of 1 is shown as 0, meaning no repeat; on the way back 0 becomes 1 again.
    v.dataRepeat = m.numberUp > 1 ? m.numberUp : 0;
    v.sameRecord = m.gang != 0;
    v.frontBackground = m.names[0];
    v.backBackground = m.names[1];
    v.templateType = job.sheet.templ.number;
    v.templateNumber = static_cast<int32_t>(job.sheet.templ.minor);
    v.feedCode = job.feedCode;
    v.longEdgeFeed = job.longEdgeFeed;
    v.dataAttached = !job.dataFileName.empty();
    v.hasBackForm = MultiUpJobHasBackForm(job);
    v.cropMarks = job.options.cropMarks.on;
    v.record = job.pageSetup;
    v.customX = m.positions[0];
    v.customY = m.positions[1];
    v.customRotations = m.orientations;
    return v;
}

MultiUpTakeResult TakeMultiUpValues(CVplJob& job, CDravikDoc& doc, const MultiUpJobValues& values,
                                    bool switchWhenSingle, bool cutterTemplate)
{
    MultiUpTakeResult result;
    JobMultiUpSettings& m = job.sheet.multiUp;
    result.countsChanged = TakeMultiUpCounts(job, values);
    // A document without data prints one record for each up, so 2 rows by 3 columns give 6. A
    // record count of 0 is left alone.
    if (result.countsChanged && doc.NoDataRecordCount > 0) {
        job.noDataCount = m.rows * m.columns;
        doc.NoDataRecordCount = job.noDataCount;
    }
    TakeMultiUpStack(job, values);
    if (values.rows <= 1 && values.columns <= 1 && !cutterTemplate) {
        // The counts were taken above, so a dialog answer of 1 by 1 normally leaves the job at 1
        // by 1 and the switch follows the caller. The other branch is reached when the answer was
        // ignored: 0 by 0 on a 2 by 3 job leaves 2 by 3, which is then reset to a single up.
        if (!job.multiUp || (m.rows <= 1 && m.columns <= 1)) {
            job.multiUp = switchWhenSingle;
        } else {
            job.multiUp = false;
            m.rows = m.columns = 1;
            job.rows = job.columns = 1;
            m.placement[0] = m.placement[1] = false;
            m.positionList = false;
        }
    } else if (job.multiUp) {
        m.positionList = values.HasCustomPositions();
        job.customPlacement = m.positionList;
    }

    const bool freePlacement = values.HasCustomPositions();
    // Custom positions zero the margins. With multiple-up off and no custom positions neither
    // branch runs, and the job keeps the margins it had.
    if (job.multiUp && !freePlacement) {
        m.measures[0] = values.marginLeft;
        m.measures[1] = values.marginTop;
        m.measures[2] = values.marginRight;
        m.measures[3] = values.marginBottom;
    } else if (freePlacement) {
        m.measures[0] = m.measures[1] = m.measures[2] = m.measures[3] = 0;
    }
    // A gap needs a neighbour on its axis: with 1 column and 4 rows the horizontal gap becomes 0
    // and the vertical one is taken.
    m.measures[4] = freePlacement || m.columns <= 1 ? 0 : values.gapH;
    m.measures[5] = freePlacement || m.rows <= 1 ? 0 : values.gapV;
    m.measures[6] = values.minimumMargin;
    job.SetDataRepeat(static_cast<int16_t>(values.dataRepeat > 0 ? values.dataRepeat : 1));
    m.gang = values.sameRecord ? 1 : 0;
    job.oneRecordPerSheet = m.gang != 0;
    m.names[0] = values.frontBackground;
    m.names[1] = values.backBackground;
    if (values.bleed != job.options.bleed) {
        job.options.bleed = values.bleed;
        result.refreshForms = true;
    }
    job.pageSetup = values.record;
    // The flags are added after the record is copied, since the copy would overwrite them.
    job.pageSetup.flags |= MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven;
    // The paper size is taken only when both sides are resolved, so a new width is not paired with
    // an old height.
    if (job.pageSetup.pageWidth.IsResolved() && job.pageSetup.pageHeight.IsResolved()) {
        job.paperWidth = job.pageSetup.pageWidth.value;
        job.paperHeight = job.pageSetup.pageHeight.value;
    }
    if (result.countsChanged)
        result.refreshForms = true;
    job.changed = true;
    doc.SetModifiedFlag(true);
    return result;
}
