/*
 * Carries a template's values into a freshly made job and hands the job back with its forms in
 * place. StartNewJobFromTemplate gives StartNewJob a callback that runs ApplyTemplateToNewJob and
 * answers with the first form's name. Bleed is settled first, because crop marks, margins and the
 * multiple-up layout are worked out after it and partly from it. Once the job exists, the back
 * side is made, then form records are built for design files, then the first image is placed.
 * Template lengths are in thousandths of a dot, and are turned into dots or hundredths where a
 * record needs them.
 */
#include "files/TemplateNewJob.h"

#include <algorithm>
#include <cstdlib>

#include "core/FileNames.h"
#include "model/PaperSizes.h"
#include "units/value_unit.h"
#include "job/ImportTemplateStructure.h"
#include "data/CVplJob.h"
#include "job/JobPageMeasures.h"
#include "files/NewJob.h"
#include "job/SheetSizeNames.h"
#include "files/FormRecordBuild.h"
#include "files/TemplateBackSide.h"
#include "job/TemplateImages.h"
#include "model/CDravikDoc.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

// Set in the page setup's flags only when the template's own margins have been written there.
constexpr uint32_t kTemplateNewJobMarginsGiven = 0x80000;
constexpr size_t kTemplateNewJobTextChars = 95;
constexpr size_t kTemplateNewJobNameChars = 127;

int32_t TemplateNewJobDots(int32_t value)
{
    return Length::FromMilliDots(value).Dots();
}

// The four margins as hundredths of a dot, or whole dots when every one is.
void SetTemplateMargins(MultiUpSettings_record& page, const int32_t (&margins)[4])
{
    // Hundredths are needed as soon as one margin has a fraction: 12000 gives 1200, remainder 0,
    // so it is whole, while 12340 gives 1234, remainder 34. A rest below a hundredth is dropped,
    // so 12005 counts as whole.
    bool wholeDots = true;
    for (const int32_t m : margins)
        wholeDots = wholeDots && (m / 10) % 100 == 0;
    // All four margins share one unit because a single option bit tells readers which it is. With
    // 12000 and 12340 together they are stored as 1200 and 1234.
    for (int i = 0; i < 4; ++i)
        page.margins[i] =
            static_cast<int16_t>(wholeDots ? Length::FromMilliDots(margins[i]).WholeDots() : margins[i] / 10);
    if (wholeDots)
        page.options &= static_cast<uint16_t>(~MultiUpSettings_record::kMarginHundredths);
    else
        page.options |= MultiUpSettings_record::kMarginHundredths;
}

// Fills the sheet's multiple-up settings and mirrors rows, columns, stack and custom placement in
// the job's own fields, so the two must be changed together.
void TakeTemplateMultiUp(const ImportTemplateStructure& t, CDravikDoc& doc, CVplJob& job, int32_t bleed,
                         const DataRepeatChoice& chooseRepeat)
{
    JobMultiUpSettings& m = job.sheet.multiUp;
    job.multiUp = true;
    // Clamped before the narrowing to 16 bits. A template with 0 rows or columns still gets one
    // copy.
    m.rows = static_cast<int16_t>(std::clamp<uint32_t>(t.upRows, 1, 500));
    m.columns = static_cast<int16_t>(std::clamp<uint32_t>(t.upColumns, 1, 500));
    job.rows = m.rows;
    job.columns = m.columns;
    // A negative bleed does not widen the margins here; it counts as none. With a margin of 10000
    // and a bleed of 3000 the measure becomes 7000.
    const int32_t cut = bleed > 0 ? bleed : 0;
    m.measures[0] = t.marginLeft - cut;
    m.measures[1] = t.marginTop - cut;
    m.measures[2] = t.marginRight - cut;
    m.measures[3] = t.marginBottom - cut;
    m.measures[6] = t.minimumMargin;
    // The gap between copies is the pitch less the design: 90000 less 85000 leaves 5000. A pitch
    // smaller than the design, or one not given, leaves no gap.
    m.measures[4] = t.pitchHorizontal >= t.designWidth ? t.pitchHorizontal - t.designWidth : 0;
    m.measures[5] = t.pitchVertical >= t.designHeight ? t.pitchVertical - t.designHeight : 0;

    // A repeat of 0 counts as 1. The choice is asked for only when the repeat does not fill the
    // sheet: 4 on a sheet of 2 by 5 is asked about, 10 is not. Without a callback the template's
    // figure stands.
    int32_t repeat = std::max<int32_t>(t.dataRepeat, 1);
    if (repeat > 1 && IsDataRepeatTemplate(t.type) && repeat != m.rows * m.columns && chooseRepeat) {
        repeat = std::max<int32_t>(chooseRepeat(repeat), 1);
        m.gang = t.dataRepeatPositive ? 0 : 1;
    }
    // Capped before it is narrowed, so a large repeat cannot wrap to a negative one.
    job.SetDataRepeat(static_cast<int16_t>(std::min<int32_t>(repeat, INT16_MAX)));
    job.oneRecordPerSheet = m.gang != 0;

    // The cutter form and its back, unless the template shows no cut mark.
    const bool forms = !t.templateFlag && (!t.layoutForm1.empty() || !t.layoutForm2.empty());
    m.names[0] = forms ? t.layoutForm1 : CString();
    m.names[1] = forms ? t.layoutForm2 : CString();
    // Column order, and the back side ordered apart, by the MULTIUP kind.
    m.placement[0] = t.multiUpMode == kMultiUpColumns || t.multiUpMode == kMultiUpBackSideColumns;
    m.placement[1] = t.multiUpMode == kMultiUpBackSideRows || t.multiUpMode == kMultiUpBackSideColumns;

    // The sign carries the stacked setting: 25 is kept as -25 when stacked, as 25 when not. A
    // count of 0 leaves the stack settings as they were.
    if (t.stackCount != 0) {
        const auto count = static_cast<int16_t>(std::min<uint32_t>(t.stackCount, INT16_MAX));
        m.stack = t.stacked ? static_cast<int16_t>(-count) : count;
        job.stackSetting = m.stack;
    }
    // The orientation list and the two position lists run in parallel, one entry for each copy, so
    // they are emptied together and filled together.
    if (t.multiUpMode == kMultiUpCustom) {
        m.positionList = true;
        job.customPlacement = true;
        m.orientations.clear();
        m.positions[0].clear();
        m.positions[1].clear();
        for (const TemplateMultiUp& up : t.customUps) {
            m.orientations.push_back(static_cast<int32_t>(up.orientation));
            m.positions[0].push_back(up.x);
            m.positions[1].push_back(up.y);
        }
        m.closing[0] = t.designWidth;
        m.closing[1] = t.designHeight;
    }
    doc.SetModifiedFlag(true);
}

// Writes the paper in three forms that must agree: whole dots and the size code in the page
// record, and exact lengths in both the record and the job.
void TakeTemplatePaper(const ImportTemplateStructure& t, CDravikDoc& doc, CVplJob& job)
{
    MultiUpSettings_record& page = job.pageSetup;
    page.SetOrientation(t.paperOrientation & 3);
    // The orientation's low bit goes into the flags unshifted, after the old portrait flag has
    // been cleared.
    page.flags = (page.flags & ~MultiUpSettings_record::kPortrait) | (t.paperOrientation & 1)
        | MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven;
    const int32_t widthDots = TemplateNewJobDots(t.paperWidth);
    const int32_t heightDots = TemplateNewJobDots(t.paperHeight);
    page.pageWidthDots = static_cast<uint16_t>(widthDots);
    page.pageHeightDots = static_cast<uint16_t>(heightDots);
    CString name;
    // Only the code is used here; the name is a by-product of the lookup. An unlisted size marks
    // both the document's page setup and the job's page.
    const int code = SheetSizeName(name, widthDots, heightDots);
    if (code == kSheetSizeCustom) {
        doc.PageSetup.flags |= MultiUpSettings_record::kPageCodeSet;
        page.flags |= MultiUpSettings_record::kPageCodeSet | MultiUpSettings_record::kCustomPage;
    }
    SetPaperSizeCode(page, false, code);
    // The template's length replaces the value, while the unit already chosen for the page is
    // kept.
    page.pageWidth = value_unit::Resolved(t.paperWidth, page.pageWidth.Unit());
    page.pageHeight = value_unit::Resolved(t.paperHeight, page.pageHeight.Unit());
    job.paperWidth = t.paperWidth;
    job.paperHeight = t.paperHeight;
    // A single design that exactly fills its paper needs no fixed orientation or page code, so the
    // two flags set above are taken off again.
    if (t.multiUpMode == kMultiUpNone && t.paperWidth == t.designWidth && t.paperHeight == t.designHeight)
        page.flags &= ~(MultiUpSettings_record::kOrientationFixed | MultiUpSettings_record::kPageCodeGiven);
    // A negative mode means the template says nothing about duplex, and the job keeps its own.
    if (t.duplexMode >= 0)
        job.duplex = t.duplexMode;
    doc.SetModifiedFlag(true);
}

}  // namespace

bool IsDataRepeatTemplate(uint32_t type)
{
    return type == kTemplateVoruVod || type == kTemplateDuplo || type == kTemplateGraphicWhizard ||
           type == kTemplatePrecisionCardPro;
}

bool ApplyTemplateToNewJob(const ImportTemplateStructure& t, CDravikDoc& doc, CVplJob& job,
                           const DataRepeatChoice& chooseRepeat, const CropMarkRoomSetter& setCropMarkRoom)
{
    const int32_t bleed = t.hasBleed ? t.bleed : 0;
    job.options.bleed = bleed;
    job.sheet.templ.text = t.selection.substr(0, kTemplateNewJobTextChars);
    doc.TemplateType = static_cast<int32_t>(t.type);
    job.sheet.templ.number = t.type;
    job.sheet.templ.minor = static_cast<uint32_t>(std::max(t.templateNumber, 0));
    job.feedCode = t.feedCode;
    job.longEdgeFeed = t.longEdgeFeed != 0;
    // Both ends count: numbers 101 and 150 of this one template type turn it on, 100 and 151 do
    // not.
    job.flexMode = t.type == kTemplateVoruVod && t.templateNumber >= 101 && t.templateNumber <= 150;

    JobCropMarks& marks = job.options.cropMarks;
    // Without crop marks in the template the job's settings are left alone, not switched off. A
    // count of 0 becomes 2, and a length or offset of 0 keeps the job's value.
    if (t.hasCropMarks && !t.wizardNoCropMarks) {
        marks.on = true;
        marks.horizontal = static_cast<uint16_t>(t.cropMarksHor ? t.cropMarksHor : 2);
        marks.vertical = static_cast<uint16_t>(t.cropMarksVer ? t.cropMarksVer : 2);
        if (t.cropMarkLength > 0)
            marks.length = static_cast<uint16_t>(TemplateNewJobDots(t.cropMarkLength));
        if (t.cropMarkOffset > 0)
            marks.edgeOffset = static_cast<uint16_t>(TemplateNewJobDots(t.cropMarkOffset));
        // Called last, so that the setter finds the marks already filled in.
        if (setCropMarkRoom)
            setCropMarkRoom(doc, job, t);
    }
    // Comes before the template's margins, which may overwrite these just below.
    if (bleed != 0)
        SetMarginsToBleed(doc.PageSetup, bleed);

    if (t.multiUpMode != kMultiUpNone) {
        TakeTemplateMultiUp(t, doc, job, bleed, chooseRepeat);
    } else {
        // The page record takes top, left, bottom, right, while the measures take left, top,
        // right, bottom and keep the bleed in. If all four margins equal the bleed, every
        // difference is 0 and nothing is written.
        const int32_t margins[4] = {t.marginTop - bleed, t.marginLeft - bleed, t.marginBottom - bleed,
                                    t.marginRight - bleed};
        if (t.hasMargins && (margins[0] || margins[1] || margins[2] || margins[3])) {
            JobMultiUpSettings& m = job.sheet.multiUp;
            m.measures[0] = t.marginLeft;
            m.measures[1] = t.marginTop;
            m.measures[2] = t.marginRight;
            m.measures[3] = t.marginBottom;
            SetTemplateMargins(doc.PageSetup, margins);
            doc.PageSetup.flags |= kTemplateNewJobMarginsGiven;
        }
    }

    // Paper alone is not enough: without a multiple-up layout the design size must be known too.
    // Otherwise only the duplex mode is taken over.
    if (t.hasPaperSize && (t.multiUpMode != kMultiUpNone || t.hasDesignSize))
        TakeTemplatePaper(t, doc, job);
    else if (t.hasPaperSize && t.duplexMode >= 0 && t.duplexMode != job.duplex)
        job.duplex = t.duplexMode;
    if (t.type == kTemplatePdf && t.duplexMode >= 0) {
        job.duplex = t.duplexMode;
        doc.SetModifiedFlag(true);
    }
    // True makes the caller pass on an empty form name in place of the template's first file.
    return (t.hasSplitPdf || t.type == kTemplatePdf) && !t.splitPdfFirst.empty();
}

CString TemplateFirstFormName(const ImportTemplateStructure& t)
{
    // A print image becomes the form only when there is no first image. If both are given, the
    // image is the form and the print image goes to PlaceTemplateImage instead.
    const bool noImage = t.images.empty() || t.images.front().empty();
    if (!t.printImages.empty() && noImage)
        return t.printImages.front();
    if (t.images.empty())
        return CString();
    if (t.type != kTemplateCards && t.type != kTemplateEnvelope)
        return t.images.front();
    return HasExtension3(t.images.front(), u"DTD") ? t.images.front() : CString();
}

void OpenTemplateDataAndForms(CDravikDoc& doc, CVplJob& job, Workspace& frame, const ImportTemplateStructure& t)
{
    if ((t.type == kTemplateCards || t.type == kTemplateEnvelope) && !t.images.empty()
        && HasExtension3(t.images[0], u"DTD"))
        BuildFormRecords(doc, job, &frame, false, false);
}

CVplJob* StartNewJobFromTemplate(CDravikDoc& doc, Workspace& frame, const ImportTemplateStructure& t,
                                 const DataRepeatChoice& chooseRepeat, const CropMarkRoomSetter& setCropMarkRoom,
                                 const TemplateImageSnapshot& snapshot)
{
    NewJobRequest request;
    request.jobName = t.wizardJobName;
    // The callback holds its surroundings by reference, so the request must not be kept beyond
    // this call.
    request.applyTemplate = [&](CVplJob& job) -> std::optional<CString> {
        job.options.cutterLists[0].clear();
        job.options.cutterLists[1].clear();
        const bool splitOutput = ApplyTemplateToNewJob(t, doc, job, chooseRepeat, setCropMarkRoom);
        if (frame.OpenRecords().GetSize() == 0 && t.type == kTemplatePdf)
            doc.DocumentPath = job.name + u".hvj";
        // The job keeps the template's name; the document keeps none.
        if (!t.name.empty())
            job.sheet.templ.name = t.name.substr(0, kTemplateNewJobNameChars);
        // Cutter values end at the first zero.
        for (const int32_t v : t.creases) {
            if (v == 0)
                break;
            job.options.cutterLists[0].push_back(v);
        }
        for (const int32_t v : t.perforations) {
            if (v == 0)
                break;
            job.options.cutterLists[1].push_back(v);
        }
        return splitOutput ? CString() : TemplateFirstFormName(t);
    };
    CVplJob* job = StartNewJob(doc, frame, request);
    if (!job)
        return nullptr;
    _form_record* first = nullptr;
    if (!job->jobSets.empty() && !job->jobSets[0].forms.empty()) {
        // Setting up the back writes its name into the template, so a copy is handed over and the
        // caller's template stays unchanged.
        ImportTemplateStructure backSide = t;
        SetUpBackSideForms(doc, *job, backSide, 0, snapshot);
        // Taken after the back side is made, since adding a form to the set could move those
        // already there.
        first = &job->jobSets[0].forms[0];
    }
    OpenTemplateDataAndForms(doc, *job, frame, t);
    if (!t.images.empty()) {
        const bool withPrint = !t.images[0].empty() && !t.printImages.empty() && !t.printImages[0].empty();
        PlaceTemplateImage(doc, first, t.images[0], withPrint ? t.printImages[0] : CString(), snapshot);
    }
    return job;
}
