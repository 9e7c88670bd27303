#include "job/ui/TemplateFinishing.h"

#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "app/CutterTemplateNames.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "data/FileNameChecks.h"
#include "dataui/CDefineDataRepeat.h"
#include "model/FormFileNames.h"
#include "model/JobNames.h"
#include "files/ui/CNameJob.h"
#include "job/ImportTemplateStructure.h"
#include "job/ui/CropMarkRoomSwitch.h"
#include "data/CVplJob.h"
#include "files/CreateNewProjectForms.h"
#include "job/JobFormNames.h"
#include "data/JobWindowState.h"
#include "files/NewJob.h"
#include "job/TemplateImages.h"
#include "files/TemplateNewJob.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/FixedField.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Format.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "workspace/Workspace.h"

namespace {

// The design a template's data settings come from; empty when none exists.
CString TemplateDesignPath(const CDravikDoc& doc, const ImportTemplateStructure& t, bool& frontNamed)
{
    frontNamed = !t.wizardFrontFile.empty();
    if (frontNamed) {
        const LocatedFile front = LocateFormFile(doc, t.wizardFrontFile);
        if (!front.Missing())
            return front.path;
    }
    if (t.type == kTemplateLabels || t.type == kTemplateLetter1 || t.wizardBackFile.empty())
        return CString();
    frontNamed = false;
    const LocatedFile back = LocateFormFile(doc, t.wizardBackFile);
    return back.Missing() ? CString() : back.path;
}

// The template's stack count in a job without data: a Z-sort stack is not
// supported there, so the records take one place each, repeated.
void TemplateNoDataStacking(ImportTemplateStructure& t, const CDravikDoc& doc)
{
    const bool zSort = t.multiUpMode != kMultiUpNone && t.stackCount > 0 && !t.stacked;
    if (!zSort || doc.NoDataRecordCount <= 0)
        return;
    const bool repeatKind = t.type == kTemplateCards || IsDataRepeatTemplate(t.type) || t.type == kTemplateTriumph;
    if (!repeatKind) {
        ShowOkBox(platform::LoadString(15471), CString(u"Torvanis"), platform::MessageIcon::Information);
        t.stackCount = 0;
    }
    t.dataRepeatPositive = 1;
    t.stackCount = 1;
}

// The job's name: the wizard's, or for a PDF template the "Name Project"
// answer; a kept proposal uses up the next job number.
CString TemplateJobName(const ImportTemplateStructure& t, CDravikDoc& doc, Workspace& frame)
{
    CString name = t.wizardJobName;
    if (name.empty() && t.type == kTemplatePdf && !t.wizardPagesSet) {
        CNameJob dialog(&doc);
        dialog.m_StartName = MakeNewJobName(doc, false);
        dialog.m_ProjectName = dialog.m_StartName;
        if (dialog.DoModal() == IDOK) {
            name = dialog.m_ProjectName;
            if (name == dialog.m_StartName)
                ++frame.m_Preferences.JobCount;
        }
    }
    StripInvalidFileNameChars(name, false);
    return name;
}

constexpr size_t kTemplateFinishingNameChars = 127;
constexpr size_t kTemplateFinishingShortNameBytes = 23;
constexpr size_t kTemplateFinishingTextChars = 95;

// The design view's undo snapshot before a template image is added.
void TemplateFinishingSnapshot(CDravikDoc& doc)
{
    if (auto* view = dynamic_cast<CDravikView*>(doc.GetFirstView()))
        view->undo.SaveUndoSnapshot(doc, true, true, false);
}

// The form named after a design file: the file's name without extension,
// tabs and commas, cut to safe characters (the next free job form name
// when nothing is left) is the short form name, and the path follows it.
void NameFormAfterDesign(CDravikDoc& doc, Workspace& frame, std::u16string_view design)
{
    const NameAndExtension typed = SplitFileExtension(FileNamePart(design));
    CString name = typed.name;
    std::erase_if(name, [](char16_t c) { return c == u'\t' || c == u','; });
    SanitizeTemplateName(name);
    std::string bytes = name.empty() ? NextUnusedJobFormNameNarrow(&doc, frame.m_Preferences.FormCount)
                                     : platform::Utf16ToAnsi(name);
    if (bytes.size() > kTemplateFinishingShortNameBytes)
        bytes.resize(kTemplateFinishingShortNameBytes);
    platform::CopyToField(doc.FormName, bytes);
    const CString before = doc.DocumentPath;
    // The form file keeps the extension as the user typed it.
    const CString extension = platform::EqualsNoCase(typed.extension, u"dtd") ? typed.extension : CString(u"dtd");
    const CString file =
        AssignFormFileToDocument(&frame, doc, JoinNameAndExtension(platform::AnsiToUtf16(bytes), extension));
    // A form already named so keeps its path as written: the job lists it
    // by that name, and names differ by case on this system.
    if (doc.DocumentPath == before && !platform::EqualsNoCase(FileNamePart(before), file))
        doc.DocumentPath = file;
}

// A letter template of one image: the image goes on the form and New Job
// runs with the template's name and kind.
void TemplateFinishingSingleImage(const ImportTemplateStructure& t, CDravikDoc& doc, Workspace& frame)
{
    if (t.wizardPagesSet && !t.wizardFrontFile.empty())
        NameFormAfterDesign(doc, frame, t.wizardFrontFile);
    const CString print = t.printImages.empty() ? CString() : t.printImages.front();
    const CString image = !print.empty() ? print : (t.images.empty() ? CString() : t.images.front());
    if (!image.empty())
        PlaceTemplateImage(doc, nullptr, image, print, TemplateFinishingSnapshot);
    doc.SyncPageSizeDots(nullptr, &frame);
    NewJobRequest request;
    request.applyTemplate = [&t, &doc](CVplJob& job) -> std::optional<CString> {
        job.sheet.templ.name = t.name.substr(0, kTemplateFinishingNameChars);
        job.sheet.templ.number = t.type;
        job.sheet.templ.minor = static_cast<uint32_t>(std::max(t.templateNumber, 0));
        job.sheet.templ.text = t.selection.substr(0, kTemplateFinishingTextChars);
        doc.TemplateType = static_cast<int32_t>(t.type);
        return CString();
    };
    if (CVplJob* job = StartNewJob(doc, frame, request))
        frame.m_JobWindow.MakeJobCurrent(*job);
}

// New Job runs in the form's view, which keeps the template for it; a form
// without a view gets its job from the engine alone. The new job, or null
// after a reported failure (the document's former job stays then).
CVplJob* RunTemplateNewJob(ImportTemplateStructure& t, CDravikDoc& doc, Workspace& frame)
{
    auto* view = dynamic_cast<CDravikView*>(doc.GetFirstView());
    if (!view)
        return StartNewJobFromTemplate(doc, frame, t, ConfirmTemplateDataRepeat, SetCropMarkRoomSwitch,
                                       TemplateFinishingSnapshot);
    CVplJob* const former = doc.Job;
    doc.Job = nullptr;
    view->jobCommands.pendingTemplate = &t;
    view->jobCommands.OnNewJob();
    view->jobCommands.pendingTemplate = nullptr;
    CVplJob* const job = doc.Job;
    if (!job)
        doc.Job = former;
    return job;
}

}  // namespace

bool AdoptTemplateDataSettings(CDravikDoc& doc, const ImportTemplateStructure& t, bool& frontNamed)
{
    const CString path = TemplateDesignPath(doc, t, frontNamed);
    if (path.empty())
        return false;
    std::unique_ptr<CDravikDoc> design;
    try {
        design = std::make_unique<CDravikDoc>();
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"FinishTemplateProcessing");
        return false;
    }
    design->InitDefaults(GetWorkspace(), 1);
    if (!design->ReadDesignFile(path, SplitFileExtension(path, kUpperExtension).extension))
        return false;
    if (design->IsNoDataMode()) {
        doc.DataSettings.definition = DataDefinition();
        doc.DataSettings.dataFileName.clear();
        doc.NoDataRecordCount = design->NoDataRecordCount;
        return true;
    }
    if (design->DataSettings.dataFileName.empty())
        return false;
    doc.DataSettings.definition = design->DataSettings.definition;
    doc.DataSettings.dataFileName = design->DataSettings.dataFileName;
    return true;
}

int32_t TemplateNoDataRecordCount(const ImportTemplateStructure& t)
{
    if (t.multiUpMode == kMultiUpNone || t.dataRepeat > 1)
        return 1;
    const int32_t n = t.multiUpMode == kMultiUpCustom ? static_cast<int32_t>(t.customUps.size())
                                                      : static_cast<int32_t>(t.upRows * t.upColumns);
    return n > 0 ? n : 1;
}

int32_t ConfirmTemplateDataRepeat(int32_t templateRepeat)
{
    const CString text = platform::Format(
        u"Template was defined with a Data Repeat value of %d.  Do you want to keep this?", templateRepeat);
    if (AskWithButtons(text, CString(u"Torvanis"), platform::MessageIcon::Question,
                       platform::ButtonsOfStyle(MB_YESNO), IDYES) == IDYES)
        return templateRepeat;
    return AskDataRepeat(u"1").value_or(1);
}

int FinishTemplateProcessing(ImportTemplateStructure& t, CDravikDoc& doc, Workspace& frame)
{
    bool frontNamed = false;
    bool applied = AdoptTemplateDataSettings(doc, t, frontNamed);
    if (!applied && (IsDataRepeatTemplate(t.type) || t.type == kTemplateTriumph)) {
        doc.NoDataRecordCount = TemplateNoDataRecordCount(t);
        doc.DataSettings.dataFileName.clear();
        applied = true;
    }
    if (!applied && !IsDataRepeatTemplate(t.type) && t.type != kTemplateTriumph) {
        // Kinds that read data ask for their file through the form's view.
        if (auto* view = dynamic_cast<CDravikView*>(doc.GetFirstView())) {
            view->dataSettings.importingData = true;
            view->dataSettings.SelectDataFile();
            view->dataSettings.importingData = false;
            // Whether a file was chosen or not, the finishing goes on.
        }
    }
    if (doc.NoDataRecordCount > 0 && t.stackMarkB && t.stackCount > 1)
        t.stackCount = 1;
    if (applied) {
        // A back sharing the front's data needs a duplex template that stacks.
        if (t.duplexMode < 0) {
            t.stackMarkB = 0;
            if (!t.stacked)
                t.stackCount = 0;
        } else if (t.stackCount == 0) {
            t.stackMarkB = 0;
        }
        TemplateNoDataStacking(t, doc);
    }
    if (t.type == kTemplateLetter1 && t.multiUpMode == kMultiUpNone) {
        TemplateFinishingSingleImage(t, doc, frame);
        return 1;
    }

    const CString name = TemplateJobName(t, doc, frame);
    ImportTemplateStructure named = t;
    named.wizardJobName = name;
    bool designRead = false;
    if (!t.wizardFrontFile.empty()) {
        const LocatedFile front = LocateFormFile(doc, t.wizardFrontFile);
        if (!front.Missing())
            designRead = doc.ReadDesignFile(front.path, SplitFileExtension(front.path, kUpperExtension).extension);
        else
            NameFormAfterDesign(doc, frame, t.wizardFrontFile);
        doc.TemplateType = static_cast<int32_t>(t.type);
    }
    // A new form is one up of the sheet: the template's design size is its
    // page, the paper goes to the job.
    if (!designRead && t.hasDesignSize && t.designWidth > 0 && t.designHeight > 0)
        SetFormPageSize(doc, t.designWidth, t.designHeight, t.designOrientation & 3);
    CVplJob* job = RunTemplateNewJob(named, doc, frame);
    if (!job)
        return 1;
    if (doc.NoDataRecordCount > 0) {
        job->noDataCount = doc.NoDataRecordCount;
        job->dataFileName.clear();
    }
    // The job window lists the new job's forms, and with them a back side
    // that the front's condition names: the run prints the pages it lists.
    frame.m_JobWindow.MakeJobCurrent(*job);
    return 1;
}
