#include "files/ui/SaveAsTemplateCommand.h"

#include <algorithm>

#include "app/CMainFrame.h"
#include "core/MeasurementValues.h"
#include "imposition/JobTemplateEntry.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "job/CVplJob.h"
#include "job/MultiUpSettingsTransfer.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "wizard/TemplateTypeNames.h"

namespace {

// VoruVod numbers from 151 on are not the cutter's own: saved as new.
constexpr int32_t kSaveTemplateFirstForeignNumber = 151;

JobTemplateSource SaveTemplateSource(CDravikDoc& document, const CVplJob& job, uint32_t type, int32_t number,
                                     const CString& name)
{
    JobTemplateSource source;
    source.name = name;
    source.type = type;
    source.number = number;
    source.pageOrientation = document.PageSetup.Orientation();
    source.virtualWidth = ResolveValueUnit(document, document.PageSetup.virtualWidth);
    source.virtualHeight = ResolveValueUnit(document, document.PageSetup.virtualHeight);
    source.pageWidth = document.PageWidth;
    source.pageHeight = document.PageHeight;
    // TODO(job): the job's own orientation when its page record does not fix one.
    source.sheetOrientation = job.pageSetup.Orientation();
    source.sheetWidth = job.paperWidth;
    source.sheetHeight = job.paperHeight;
    return source;
}

}  // namespace

void SaveAsTemplate(CMainFrame& frame, CDravikDoc& document)
{
    frame.m_TemplateNotSaved = false;
    const uint32_t type = static_cast<uint32_t>(std::max(GetTemplateType(&document), 0));
    CVplJob* job = document.Job ? document.Job : frame.m_Workspace.m_VplJob;
    int32_t number = document.TemplateNumber;
    if (type == kTemplateVoruVod && number >= kSaveTemplateFirstForeignNumber)
        number = 0;
    const bool metric = (document.UnitSwitches & kDocMetricSwitch) != 0;

    CSaveAsTemplate dialog(document, &frame);
    dialog.Type = type;
    dialog.TypeText = TemplateTypeName(type);
    dialog.Metric = metric ? 1 : 0;
    if (number >= 1)
        dialog.NumberText = platform::Format(u"%u", static_cast<unsigned>(number));
    if (job) {
        dialog.JobTemplateType = static_cast<int32_t>(type);
        dialog.PageWidthDots = document.PageWidthDots;
        dialog.PageHeightDots = document.PageHeightDots;
    }
    // TODO(view): the default name of the view, leaving custom multiple-up
    // placement, and the template-mode flag kept and put back.
    if (dialog.DoModal() != IDOK) {
        frame.m_TemplateNotSaved = true;
        return;
    }
    if (!job) {
        // TODO(job): a form without a job keeps its own page as the template.
        frame.m_TemplateNotSaved = true;
        return;
    }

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
    // TODO(files): the split-PDF file of the PDF and envelope types, the
    // cutter value of the cutter types and the back side's orientation.
    FillTemplateFromJob(*entry, MultiUpValuesOfJob(*job), SaveTemplateSource(document, *job, chosenType, number, name));
    const std::optional<CString> saved = SaveJobTemplate(
        document, GetBuiltInTemplateFileName(chosenType, dialog.Metric != 0), list, std::move(entry));
    if (!saved) {
        frame.m_TemplateNotSaved = true;
        return;
    }
    platform::ShowMessageBox(*saved, u"", MB_OK | MB_ICONINFORMATION);
    // TODO(job): the question about sending a VoruVod template to the cutter.
}
