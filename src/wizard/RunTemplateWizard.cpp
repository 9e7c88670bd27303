/*
 * Runs the wizard sheet and turns its state at the end into a template copy and document fields.
 * RunTemplateWizard seeds the names, shows the sheet, saves the two settings whatever the result,
 * and passes the result to FinishedWizardTemplate while the sheet is still alive. For a custom
 * template the names are asked first, because that dialog can change the page format which the
 * transfer then reads. The document's type and number are stored only after Finish, but its title
 * is already set inside FinishedWizardTemplate.
 */
#include "wizard/RunTemplateWizard.h"

#include "app/CutterBackgroundForm.h"
#include "core/FileNames.h"
#include "model/JobNames.h"
#include "model/CDravikDoc.h"
#include "platform/profile/ProfileStore.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePageCustom.h"
#include "wizard/CImportTemplatePropSheet.h"
#include "wizard/TemplatePageRules.h"
#include "wizard/TemplateTypeNames.h"
#include "workspace/SettingsSection.h"
#include "workspace/Workspace.h"

namespace {

constexpr std::u16string_view kShowTemplatePreviewEntry = u"Show Template Preview";
constexpr std::u16string_view kTemplateTypeEntry = u"Template Type";

// A form name safe for a file, ending in ".dtd".
CString RunWizardSafeFormName(const CString& name)
{
    // The name is cleaned before the extension goes on, and an empty result stays empty because
    // EnsureDtdExtension leaves it alone.
    CString safe = MakeSafeName(name, false);
    EnsureDtdExtension(safe);
    return safe;
}

// The job and form names of a new template; false on Cancel.
bool AskCustomTemplateNames(CImportTemplatePropSheet& sheet, ImportTemplateStructure& t)
{
    const CImportTemplateIdentifyBase& identify = sheet.IdentifyPage;
    CImportTemplatePageCustom dialog(sheet.Document());
    dialog.TemplateName = sheet.CustomPage.TemplateText;
    dialog.JobName = identify.JobName;
    dialog.FrontForm = identify.FrontForm;
    dialog.BackForm = identify.BackForm;
    // The dialog holds only 0 or 1, so the exact format stays on the size page.
    dialog.TwoSided = sheet.SizePage.PageFormat != 0 ? 1 : 0;
    if (dialog.DoModal() != IDOK)
        return false;
    CString job = dialog.JobName;
    const NameAndExtension parts = SplitFileExtension(job);
    // Only an hvj extension is cut, in any case; another one stays part of the job name.
    if (platform::EqualsNoCase(parts.extension, u"hvj"))
        job = parts.name;
    t.spareText1 = MakeSafeName(job, false);
    // The job is named from here: the identify pages were not in the sequence.
    t.wizardJobName = t.spareText1;
    t.wizardFrontFile = RunWizardSafeFormName(dialog.FrontForm);
    // An empty back file here marks a one-sided job, or a back name left blank, and
    // FinishedWizardTemplate keeps it empty.
    t.wizardBackFile = dialog.TwoSided && !dialog.BackForm.empty() ? RunWizardSafeFormName(dialog.BackForm) : CString();
    // The transfer takes the sidedness from the size page's format.
    if (!dialog.TwoSided)
        sheet.SizePage.PageFormat = 0;
    else if (sheet.SizePage.PageFormat == 0)
        sheet.SizePage.PageFormat = 1;
    // Read after the adjustment above: format 2 with two sides stays 2, 0 with two sides becomes
    // 1, and one side gives 0.
    t.duplexMode = sheet.SizePage.PageFormat;
    t.name = platform::Format(u"%s - %s", TemplateTypeName(t.type), dialog.TemplateName);
    return true;
}

}  // namespace

void SeedTemplateWizardNames(CImportTemplatePropSheet& sheet, const CString& jobName)
{
    // Both pages are seeded because SimpleIdentify() decides only at the end which one is read.
    CImportTemplateIdentifyBase* const pages[] = {&sheet.IdentifyPage, &sheet.SimpleIdentifyPage};
    for (CImportTemplateIdentifyBase* page : pages) {
        page->JobName = jobName;
        page->FrontForm = platform::Format(u"%s.dtd", jobName);
        page->BackForm = platform::Format(u"%s_back.dtd", jobName);
    }
}

std::optional<ImportTemplateStructure> FinishedWizardTemplate(CImportTemplatePropSheet& sheet, int result)
{
    ImportTemplateStructure* selected = sheet.SelectedTemplate();
    if (result != ID_WIZFINISH || !selected)
        return std::nullopt;
    // Must come before the title and the transfer, as it sets the template's name and the page
    // format. Cancel returns before anything is written to the template.
    if (sheet.CustomMode() && !AskCustomTemplateNames(sheet, *selected))
        return std::nullopt;
    sheet.Document().Title = u"Template: " + selected->name;
    sheet.TransferAnswersToTemplate(*selected);
    ApplyVoruVodFeedDefault(*selected);
    // A template that already names a layout form keeps it.
    if ((selected->type == kTemplateVoruVod || selected->type == kTemplateTriumph) && !selected->templateFlag
        && selected->layoutForm1.empty())
        AssignCutterBackgroundForm(sheet.Document(), *selected);
    const CImportTemplateIdentifyBase& identify = sheet.SimpleIdentify()
        ? static_cast<const CImportTemplateIdentifyBase&>(sheet.SimpleIdentifyPage)
        : sheet.IdentifyPage;
    // Names from the custom dialog win; the page only fills what is still empty.
    if (selected->wizardFrontFile.empty())
        selected->wizardFrontFile = identify.FrontForm;
    if (selected->wizardBackFile.empty() && !sheet.CustomMode())
        selected->wizardBackFile = identify.BackForm;
    // Returned as a copy, so it outlives the sheet and its list.
    return *selected;
}

void StoreTemplateInDocument(CDravikDoc& doc, const ImportTemplateStructure& t)
{
    doc.TemplateType = static_cast<int32_t>(t.type);
    const bool cutter = t.type == kTemplateVoruVod || t.type == kTemplateTriumph;
    // Other types get 0, so no number or feed code of an earlier cutter template stays behind.
    doc.TemplateNumber = cutter ? t.templateNumber : 0;
    doc.FeedCode = cutter ? t.feedCode : 0;
}

std::optional<ImportTemplateStructure> RunTemplateWizard(CDravikDoc& doc, const CString& jobName,
                                                         uint32_t& templateType)
{
    // Without a store the preview is on and neither setting is written.
    platform::ProfileStore* profile = GetWorkspace() ? GetWorkspace()->m_SettingsStore : nullptr;
    const int showPreview = profile ? profile->GetProfileInt(g_SettingsSection, kShowTemplatePreviewEntry, 1) : 1;
    std::optional<ImportTemplateStructure> finished;
    {
        // The sheet lives only in this block and is gone before the document is updated.
        CImportTemplatePropSheet sheet(doc);
        sheet.ChoosePage.TemplateType = templateType;
        sheet.ChoosePage.ShowPreview = showPreview;
        SeedTemplateWizardNames(sheet, jobName);
        const int result = sheet.DoModal();
        if (profile && sheet.ChoosePage.ShowPreview != showPreview)
            profile->WriteProfileInt(g_SettingsSection, kShowTemplatePreviewEntry, sheet.ChoosePage.ShowPreview);
        // The type chosen is where the wizard opens next time, in this run and the next.
        if (sheet.ChoosePage.TemplateType != templateType) {
            templateType = sheet.ChoosePage.TemplateType;
            if (profile)
                profile->WriteProfileInt(g_SettingsSection, kTemplateTypeEntry, static_cast<int>(templateType));
        }
        finished = FinishedWizardTemplate(sheet, result);
    }
    if (finished)
        StoreTemplateInDocument(doc, *finished);
    return finished;
}
