#include "job/ui/MultiUpSettingsCommand.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "model/MeasurementTexts.h"
#include "model/MeasurementValues.h"
#include "model/PaperSizes.h"
#include "units/value_unit.h"
#include "files/JobFormsBleed.h"
#include "imposition/ui/CMultiUpSettings.h"
#include "job/ImportTemplateStructure.h"
#include "job/JobChangeMark.h"
#include "job/JobPageMeasures.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "job/MultiUpSettingsTransfer.h"
#include "job/OrderedCellSize.h"
#include "job/UpdateAllFormsInJob.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Format.h"
#include "platform/profile/ProfileStore.h"
#include "platform/ui/Messages.h"
#include "workspace/SettingsSection.h"
#include "workspace/WindowRequests.h"
#include "workspace/Workspace.h"
#include "units/Length.h"

namespace {

constexpr std::u16string_view kMultiUpShowPreviewEntry = u"Show Template Preview";

// The dialog's preview switch kept in the settings: read when the dialog
// opens, written back when the user changed it, whatever the answer.
class MultiUpPreviewSetting {
public:
    MultiUpPreviewSetting()
        : profile_(GetWorkspace() ? GetWorkspace()->m_SettingsStore : nullptr),
          shown_(profile_ ? profile_->GetProfileInt(g_SettingsSection, kMultiUpShowPreviewEntry, 1) : 1)
    {
    }
    int Shown() const { return shown_; }
    void Keep(int answer) const
    {
        if (profile_ && answer != shown_)
            profile_->WriteProfileInt(g_SettingsSection, kMultiUpShowPreviewEntry, answer);
    }

private:
    platform::ProfileStore* profile_;
    int shown_;
};

uint32_t MultiUpPreferredUnit()
{
    const Workspace* frame = GetWorkspace();
    return frame ? frame->m_Preferences.OptionWords[0] >> 28 : 0;
}

// The unit of the dialog: the preferences' form unit, where inches and
// centimetres follow the paper (metric papers in millimetres).
uint32_t MultiUpDialogUnit(int paperCode)
{
    const uint32_t unit = MultiUpPreferredUnit();
    if (unit > 1)
        return unit;
    return IsMetricPaperCode(paperCode) ? (1u | kUnitMillimetreFlag) : 0u;
}

struct MultiUpDialogSheet {
    int32_t width = 0, height = 0;
    uint32_t orientation = 0;
};

// The job's sheet as the dialog shows it: the job's paper, or an upright
// paper of the record's code while the job has none yet (never the form's
// page, which is one up). The orientation is the job's, turned to agree
// with the sheet's shape.
MultiUpDialogSheet MultiUpSheetOfJob(const CVplJob& job)
{
    MultiUpDialogSheet sheet;
    uint32_t orientation = job.pageSetup.Orientation();
    if (job.paperWidth > 0 && job.paperHeight > 0) {
        sheet.width = job.paperWidth;
        sheet.height = job.paperHeight;
    } else {
        const int code = GetPaperSizeCode(job.pageSetup, false);
        const PaperSides sides = PaperSizeFromIndex(IsStandardPaperCode(code) ? code : 0);
        const bool landscape = (job.pageSetup.flags & MultiUpSettings_record::kOrientationFixed) != 0 &&
                               (orientation & 1) == 0;
        sheet.width = landscape ? sides.longSide : sides.shortSide;
        sheet.height = landscape ? sides.shortSide : sides.longSide;
    }
    if ((orientation & 1) == 0 && sheet.width < sheet.height)
        orientation += 1;
    else if ((orientation & 1) != 0 && sheet.height < sheet.width)
        orientation -= 1;
    sheet.orientation = orientation & 3;
    return sheet;
}

// The dialog's texts and sizes from the job and its form.
void FillMultiUpDialog(CMultiUpSettings& d, CDravikDoc& doc, const CVplJob& job)
{
    const JobMultiUpSettings& m = job.sheet.multiUp;
    const int paperCode = GetPaperSizeCode(job.pageSetup, false);
    d.PaperCode = paperCode;
    const MultiUpDialogSheet sheet = MultiUpSheetOfJob(job);
    // The unit of the paper the Size list will name: a job read back from
    // its file may keep no paper code of its own.
    d.Unit = MultiUpDialogUnit(ClassifyPaperSize(sheet.width, sheet.height));
    d.UnitFollowsPaper = MultiUpPreferredUnit() <= 1;
    auto text = [&](int32_t value, int axis) { return FormatMeasurement(doc, value, d.Unit, axis, false, false); };
    if (job.multiUp) {
        d.RowsText = platform::Format(u"%u", static_cast<uint32_t>(m.rows));
        d.ColumnsText = platform::Format(u"%u", static_cast<uint32_t>(m.columns));
        d.DataRepeatText = m.numberUp > 1 ? platform::Format(u"%u", static_cast<uint32_t>(m.numberUp)) : CString(u"0");
    }
    const int32_t sheetWidth = sheet.width, sheetHeight = sheet.height;
    d.Orientation = static_cast<int>(sheet.orientation);
    d.SheetWidthText = text(sheetWidth, 0);
    d.SheetHeightText = text(sheetHeight, 1);
    const int32_t bleed = job.options.bleed;
    d.BleedOn = bleed != 0 ? 1 : 0;
    if (bleed != 0)
        d.BleedText = text(bleed, 0);
    else if ((d.Unit & 0xF) == 1)
        d.BleedText = u"3 mm";
    else if ((d.Unit & 0xF) == 2)
        d.BleedText = u"37.5 dt";
    d.LeftText = text(m.measures[0] + bleed, 0);
    d.TopText = text(m.measures[1] + bleed, 1);
    d.RightText = text(m.measures[2] + bleed, 0);
    d.BottomText = text(m.measures[3] + bleed, 1);
    d.MinimumMarginText = text(m.measures[6] < 0 ? 0 : m.measures[6], 0);
    // The up keeps the form's own shape, whichever way the sheet lies.
    GetOrderedCellSize(doc, d.VirtualWidth, d.VirtualHeight, static_cast<int>(doc.PageSetup.Orientation() & 1));
    if (d.VirtualWidth <= 0 || d.VirtualHeight <= 0) {
        // A page not resolved yet: its size in dots.
        d.VirtualWidth = Length::FromDots(doc.PageSetup.pageWidthDots).MilliDots();
        d.VirtualHeight = Length::FromDots(doc.PageSetup.pageHeightDots).MilliDots();
    }
    d.PitchHText = text(m.columns > 1 ? GapShownAsPitch(m.measures[4], d.VirtualWidth) : d.VirtualWidth - 2 * bleed, 0);
    d.PitchVText = text(m.rows > 1 ? GapShownAsPitch(m.measures[5], d.VirtualHeight) : d.VirtualHeight - 2 * bleed, 1);
    d.FrontName = m.names[0];
    d.BackName = m.names[1];
}

// A cutter template job (VoruVod or Triumph) hands the dialog its template
// number, feed and long-edge feed; a ManuSet number (0 to 100) needs no
// conversion when the layout is edited.
struct MultiUpTemplateSwitches {
    bool cutterTemplate = false;
    bool noConversion = false;
};

MultiUpTemplateSwitches GiveTemplateValues(CMultiUpSettings& d, const MultiUpJobValues& values)
{
    MultiUpTemplateSwitches switches;
    if (values.templateType != kTemplateVoruVod && values.templateType != kTemplateTriumph)
        return switches;
    switches.cutterTemplate = true;
    switches.noConversion = values.templateNumber >= 0 && values.templateNumber <= 100;
    d.VoruVod = values.templateType == kTemplateVoruVod;
    d.LongEdgeFeed = values.longEdgeFeed ? 1 : 0;
    d.NoConversionNeeded = switches.noConversion;
    return switches;
}

// A form made from a template: the wizard's kind, or its title.
bool MultiUpFormIsTemplate(const CDravikDoc& doc)
{
    constexpr std::u16string_view kTemplateTitle = u"Template: ";
    return GetTemplateType(&doc) != 0 || std::u16string_view(doc.Title).starts_with(kTemplateTitle);
}

// A new bleed: the form's page becomes the cut page with the bleed round
// it, and its margins the bleed.
void TakeBleedPage(CDravikDoc& doc, const MultiUpSettings_record& previewed)
{
    MultiUpSettings_record& page = doc.PageSetup;
    std::copy(std::begin(previewed.margins), std::end(previewed.margins), std::begin(page.margins));
    page.options = previewed.options;
    page.pageWidth = previewed.pageWidth;
    page.pageHeight = previewed.pageHeight;
    page.pageWidthDots = previewed.pageWidthDots;
    page.pageHeightDots = previewed.pageHeightDots;
    doc.PageWidth = ResolveValueUnit(doc, page.pageWidth);
    doc.PageHeight = ResolveValueUnit(doc, page.pageHeight);
    doc.SyncPageSizeDots(doc.GetFirstView(), GetWorkspace());
}

}  // namespace

MultiUpSettingsOutcome OnMultiUpSettings(JobWindowState& window, CDravikDoc& doc,
                                         const std::function<void()>& saveTemplateAgain)
{
    if (!doc.Job)
        return MultiUpSettingsOutcome::Unchanged;
    CVplJob& job = *doc.Job;
    window.SaveJobTreeState(&doc, true, false);
    const MultiUpSettings_record formBefore = doc.PageSetup;
    const MultiUpSettings_record jobBefore = job.pageSetup;
    uint32_t orientation = doc.PageSetup.Orientation();
    // A template that lays the job out many-up opens the dialog many-up.
    const bool switchedOn = !job.multiUp && job.sheet.templ.flags[0];

    MultiUpJobValues values = MultiUpValuesOfJob(job);
    if (switchedOn)
        values.multiUp = true;
    const MultiUpPreviewSetting preview;
    CMultiUpSettings dialog;
    dialog.ShowPreview = preview.Shown();
    dialog.Document = &doc;
    dialog.Job = &values;
    dialog.FormRecord = &doc.PageSetup;
    dialog.ViewOrientation = &orientation;
    FillMultiUpDialog(dialog, doc, job);
    const MultiUpTemplateSwitches templateSwitches = GiveTemplateValues(dialog, values);
    const bool confirmed = dialog.DoModal() == IDOK;
    preview.Keep(dialog.ShowPreview);
    const auto& flags = dialog.Model.flags;
    if (!confirmed || !(flags.changed || flags.orderChanged || flags.paperChanged)) {
        window.PopJobTreeState();
        doc.PageSetup = formBefore;
        job.pageSetup = jobBefore;
        return flags.applied ? MultiUpSettingsOutcome::PreviewWithdrawn : MultiUpSettingsOutcome::Unchanged;
    }
    // The dialog's preview changed the form's record; the answers say what stays.
    const MultiUpSettings_record previewed = doc.PageSetup;
    doc.PageSetup = formBefore;
    if (values.bleed != job.options.bleed) {
        TakeBleedPage(doc, previewed);
        if (Workspace* frame = GetWorkspace())
            ChangeBleedOfJobForms(*frame, job, doc, job.options.bleed, values.bleed);
    }
    const MultiUpTakeResult taken = TakeMultiUpValues(job, doc, values, values.multiUp, templateSwitches.cutterTemplate);
    // A job without data shows its new record count.
    int records = 0;
    if (taken.countsChanged && IsNoDataJob(job, records))
        if (Workspace* frame = GetWorkspace())
            frame->Windows().UpdateRecordIndicators(&doc, doc.GetFirstView());
    if (taken.refreshForms && window.job == &job && window.document)
        UpdateMUSChangesInAllFormsInJob(window, doc.PageSetup, doc.NoDataRecordCount, kJobFormsCopyPage);
    window.jobChanged = true;
    MarkJobChanged(doc);
    // The template the form was made from keeps the new layout too; the job
    // keeps its own front background whatever the save did with it.
    const bool templateOrPage = flags.TemplateChanged() || flags.paperChanged;
    if (saveTemplateAgain && templateOrPage && (templateSwitches.cutterTemplate || templateSwitches.noConversion)
        && MultiUpFormIsTemplate(doc)) {
        const CString front = job.sheet.multiUp.names[0];
        saveTemplateAgain();
        if (window.job == &job)
            job.sheet.multiUp.names[0] = front;
    }
    return MultiUpSettingsOutcome::Changed;
}
