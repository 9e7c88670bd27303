#include "files/ui/SaveAsTemplateCommand.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/FileNames.h"
#include "model/MeasurementValues.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "imposition/JobTemplateEntry.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "data/CVplJob.h"
#include "job/MultiUpSettingsTransfer.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/TemplateTypeNames.h"

namespace {

// VoruVod numbers from 151 on are not the cutter's own: saved as new.
constexpr int32_t kSaveTemplateFirstForeignNumber = 151;

// The job's page record's orientation when that record fixes one, else the
// one its forms take; an automatic one keeps the form's own.
uint32_t SaveTemplateSheetOrientation(const CVplJob& job, uint32_t pageOrientation)
{
    if (job.pageSetup.flags & MultiUpSettings_record::kOrientationFixed)
        return job.pageSetup.Orientation();
    if (job.defaultOrientation >= 0 && job.defaultOrientation < 4)
        return static_cast<uint32_t>(job.defaultOrientation);
    return pageOrientation;
}

// A PDF named after the job's first form (a trailing "_1" dropped), in the
// forms folder unless the name is rooted; empty when there is no such file.
CString SaveTemplateSplitPdf(const CDravikDoc& document, const CVplJob& job)
{
    if (job.formEntries.empty())
        return {};
    CString name = platform::PathWithoutExtension(job.formEntries.front().name);
    if (name.ends_with(u"_1"))
        name.resize(name.size() - 2);
    if (name.empty())
        return {};
    name += u".pdf";
    const CString path = IsAbsolutePath(name) ? name : platform::JoinPath(GetFormsFolder(document, false), name);
    return platform::IsExistingFile(path) ? path : CString();
}

// A VoruVod template may go to the cutter: asked once until the user says
// not to ask again; No withdraws the request.
void AskSendingTemplate(CMainFrame& frame, CSaveAsTemplate& dialog)
{
    if (!dialog.Send || frame.m_TemplateNoMoreQuestions || frame.m_TemplateSend)
        return;
    platform::MessageBoxRequest request = platform::MessageBoxRequest::FromStyle(
        u"Sending template to VoruVod; is it turned on and has Main menu active?", u"", MB_YESNO | MB_ICONQUESTION);
    request.checkBoxText = CString(u"Don't ask me again");
    const std::optional<platform::MessageBoxAnswer> answer = ShowProgramMessageBox(request);
    if (!answer)
        return;
    if (answer->checked)
        frame.m_TemplateNoMoreQuestions = true;
    if (answer->button == IDYES)
        frame.m_TemplateSend = true;
    else
        dialog.Send = 0;
}

JobTemplateSource SaveTemplateSource(CDravikDoc& document, const CVplJob& job, uint32_t type, int32_t number,
                                     const CString& name)
{
    JobTemplateSource source;
    source.name = name;
    source.type = type;
    source.number = number;
    source.pageOrientation = document.PageSetup.Orientation();
    // The up's page: the record's page size (its virtual size is the
    // printable part of the paper, not the up).
    source.virtualWidth = ResolveValueUnit(document, document.PageSetup.pageWidth);
    source.virtualHeight = ResolveValueUnit(document, document.PageSetup.pageHeight);
    source.pageWidth = document.PageWidth;
    source.pageHeight = document.PageHeight;
    source.sheetOrientation = SaveTemplateSheetOrientation(job, source.pageOrientation);
    source.sheetWidth = job.paperWidth;
    source.sheetHeight = job.paperHeight;
    source.columnOrder = job.sheet.multiUp.placement[0];
    source.backSideOrder = job.sheet.multiUp.placement[1];
    return source;
}

}  // namespace

void SaveAsTemplate(CMainFrame& frame, CDravikDoc& document)
{
    frame.m_TemplateNotSaved = false;
    const uint32_t type = static_cast<uint32_t>(std::max(GetTemplateType(&document), 0));
    CVplJob* job = document.Job ? document.Job : frame.m_Workspace.m_VplJob;
    // The job's cutter template number comes first (a ManuSet or FlexMode one
    // is found for a job without one).
    int32_t number = document.GetTemplateNumber(job);
    if (type == kTemplateVoruVod && number >= kSaveTemplateFirstForeignNumber)
        number = 0;
    const bool metric = (document.UnitSwitches & kDocMetricSwitch) != 0;

    CSaveAsTemplate dialog(document, &frame);
    dialog.Type = type;
    dialog.TypeText = TemplateTypeName(type);
    dialog.Metric = metric ? 1 : 0;
    dialog.TemplateModified = document.TemplateModified;
    if (number >= 1)
        dialog.NumberText = platform::Format(u"%u", static_cast<unsigned>(number));
    if (job) {
        dialog.JobTemplateType = static_cast<int32_t>(type);
        dialog.PageWidthDots = document.PageWidthDots;
        dialog.PageHeightDots = document.PageHeightDots;
    }
    // The dialog gets no default name (the view keeps none) and no
    // template-mode flag is kept around it (no record holds one).
    if (dialog.DoModal() != IDOK) {
        frame.m_TemplateNotSaved = true;
        return;
    }
    // A form without a job is kept as a template of one page on a sheet of
    // its own size: a job of its defaults has no multiple-up and no sheet.
    CVplJob formAlone;
    if (!job)
        job = &formAlone;

    // The user may have chosen another type or the other file of the type.
    const uint32_t chosenType = dialog.Type;
    const CString& name = dialog.TemplateName;
    TemplateList list;
    std::unique_ptr<ImportTemplateStructure> entry;
    for (const auto& kept : dialog.Templates()) {
        if (!kept)
            continue;
        list.push_back(std::make_unique<ImportTemplateStructure>(*kept));
        if (number >= 1 && !entry && kept->type == chosenType && platform::CompareNoCase(kept->name, name) == 0)
            entry = std::make_unique<ImportTemplateStructure>(*kept);
    }
    if (!entry)
        entry = NewImportTemplate(false);
    if (!entry) {
        frame.m_TemplateNotSaved = true;
        return;
    }
    // The job keeps no cutter value, cutter flag or cutter model, so a cutter
    // type's entry keeps its own TYPE value and no back-side orientation.
    FillTemplateFromJob(*entry, MultiUpValuesOfJob(*job), SaveTemplateSource(document, *job, chosenType, number, name));
    if (chosenType == kTemplatePdf || chosenType == kTemplateEnvelope) {
        if (const CString pdf = SaveTemplateSplitPdf(document, *job); !pdf.empty()) {
            entry->splitPdfFirst = pdf;
            entry->hasSplitPdf = 1;
        }
    }
    const std::optional<CString> saved = SaveJobTemplate(
        document, GetBuiltInTemplateFileName(chosenType, dialog.Metric != 0), list, std::move(entry));
    if (!saved) {
        frame.m_TemplateNotSaved = true;
        return;
    }
    platform::ShowMessageBox(*saved, u"", MB_OK | MB_ICONINFORMATION);
    if (type == kTemplateVoruVod && job->feedCode != 0)
        AskSendingTemplate(frame, dialog);
}
