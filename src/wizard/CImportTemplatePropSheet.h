#pragma once

// "Template Input": the template wizard. It owns every page and the
// template the user picks from the choice page's list or builds as a new
// custom one; leaving the choice page builds the rest of the page sequence
// from that template, and Finish writes the pages' answers into it (and, for
// a custom template, saves it into the user's template file).

#include <memory>
#include <vector>

#include "job/ImportTemplateStructure.h"
#include "imposition/InstasetBar.h"
#include "platform/ui/CPropertySheet.h"
#include "wizard/CImportTemplateChoose.h"
#include "wizard/CImportTemplateCustom.h"
#include "wizard/CImportTemplateCutMark.h"
#include "wizard/CImportTemplateDocuments.h"
#include "wizard/CImportTemplateIdentify.h"
#include "wizard/CImportTemplateMultiUp.h"
#include "wizard/CImportTemplateSize.h"

struct OrvexDoc_struct;

class CImportTemplatePropSheet : public CPropertySheet {
public:
    explicit CImportTemplatePropSheet(OrvexDoc_struct& doc, CWnd* parent = nullptr);
    ~CImportTemplatePropSheet() override;

    OrvexDoc_struct& Document() { return *doc_; }

    CImportTemplateChoose ChoosePage;
    CImportTemplateSize SizePage;
    CImportTemplateMultiUp MultiUpPage;
    CImportTemplateDocuments DocumentsPage;
    CImportTemplateCutMark CutMarkPage;
    CImportTemplatePage IdentifyPage;
    CImportTemplatePageSimple SimpleIdentifyPage;
    CImportTemplateCustom CustomPage;

    // The main frame's Instaset bars, for the custom page's bar list.
    std::vector<InstasetBar> InstasetBars;
    std::vector<InstasetBar> MetricInstasetBars;

    // Null until the choice page is left.
    ImportTemplateStructure* SelectedTemplate() const { return selected_; }
    bool CustomMode() const { return customMode_; }
    bool SimpleIdentify() const { return simpleIdentify_; }
    bool MiravelTemplate = false;
    CString TemplateTypeNameText;

    // The choice page chose a list template (copied into its own record)
    // or, with null, asks for a new custom template of `type`.
    void SelectListTemplate(ImportTemplateStructure* templ);
    ImportTemplateStructure* StartCustomTemplate(std::unique_ptr<ImportTemplateStructure> templ);
    // Removes every page but the choice page and adds those the selected
    // template asks for.
    void BuildPageSequence();

    // The answers of every page shown into the template.
    void TransferAnswersToTemplate(ImportTemplateStructure& templ);
    // Finish in custom mode: the new template into the list and the user's file.
    void SaveCustomTemplate();
    // "Do you wish to exit from this wizard?"; true on Yes.
    bool AskExit();

    // The sheet's buttons as a page asks for them: 1 Back, 3 Back and
    // Next, 5 Back and Finish, 9 Back and a disabled Finish.
    void PostWizardButtons(UINT flags) { SetWizardButtons(flags); }

private:
    void TransferLayoutAnswers(ImportTemplateStructure& templ);
    void ApplyTwoSidedAnswer(ImportTemplateStructure& templ);
    void TransferSizeAnswers(ImportTemplateStructure& templ, bool useSimple);
    void TransferDocumentAnswers(ImportTemplateStructure& templ, bool bothSides);

    OrvexDoc_struct* doc_;
    ImportTemplateStructure* selected_ = nullptr;
    std::unique_ptr<ImportTemplateStructure> customTemplate_;
    bool customMode_ = false;
    bool simpleIdentify_ = false;
};

// "Note: Applications developed for VoruVod cutters use a background ..."
// with "MM" for unit 1, else "inches".
CString FormatCutterBackgroundNote(uint32_t unit);
