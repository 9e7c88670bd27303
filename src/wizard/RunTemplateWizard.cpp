#include "wizard/RunTemplateWizard.h"

#include "platform/text/Format.h"
#include "platform/ui/Messages.h"
#include "wizard/CImportTemplatePropSheet.h"

void SeedTemplateWizardNames(CImportTemplatePropSheet& sheet, const CString& jobName)
{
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
    sheet.TransferAnswersToTemplate(*selected);
    if (selected->type == kTemplateVoruVod && selected->feedCode == 0)
        selected->feedCode = ((selected->paperOrientation & 1) != 0) != (selected->longEdgeFeed != 0) ? 2 : 1;
    const CImportTemplateIdentifyBase& identify = sheet.SimpleIdentify()
        ? static_cast<const CImportTemplateIdentifyBase&>(sheet.SimpleIdentifyPage)
        : sheet.IdentifyPage;
    if (selected->wizardFrontFile.empty())
        selected->wizardFrontFile = identify.FrontForm;
    if (selected->wizardBackFile.empty())
        selected->wizardBackFile = identify.BackForm;
    return *selected;
}

std::optional<ImportTemplateStructure> RunTemplateWizard(OrvexDoc_struct& doc, const CString& jobName,
                                                         uint32_t templateType)
{
    CImportTemplatePropSheet sheet(doc);
    sheet.ChoosePage.TemplateType = templateType;
    SeedTemplateWizardNames(sheet, jobName);
    const int result = sheet.DoModal();
    return FinishedWizardTemplate(sheet, result);
}
