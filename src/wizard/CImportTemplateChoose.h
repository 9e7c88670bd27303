#pragma once

// "Create New Project Using Template Wizard": the first page of the
// template wizard. It lists the templates of one type from the built-in
// file and the user's file under a paper filter and a find text, and hands
// the chosen one (or, from the first row, a new custom template) to the
// sheet when it is left with Next.

#include <cstdint>
#include <memory>
#include <vector>

#include "job/ImportTemplateStructure.h"
#include "imposition/TemplatePreview.h"
#include "platform/ui/CPropertyPage.h"

class CImportTemplatePreview;
class CImportTemplatePropSheet;

constexpr std::u16string_view kNewCustomTemplateRow = u"<New Custom Template>";

class CImportTemplateChoose : public CPropertyPage {
public:
    static constexpr UINT IDD = 924;
    static constexpr UINT kType = 3839, kList = 3840, kPaper = 3841, kMetric = 3853, kShowAdditional = 3854,
                          kShowPreview = 3862, kFind = 4038, kNumber = 1221, kSelectionLabel = 1588,
                          kSelection = 1589, kDelete = 1133;

    CImportTemplateChoose();
    ~CImportTemplateChoose() override;

    // Set before the sheet runs.
    uint32_t TemplateType = kTemplatePrecisionCardPro;
    int PaperFilter = 0;
    int Metric = 0;
    int ShowAdditional = 0;
    int ShowPreview = 1;
    CString FindText;
    // What the preview window shows of the chosen template.
    TemplatePreviewValues Preview;
    bool PreviewShown = false;
    // The preview window, open while "Show Preview" is checked and a
    // template is shown; pages that change the values call the refresh.
    std::unique_ptr<CImportTemplatePreview> PreviewWindow;
    void RefreshPreviewWindow();
    // The window's own close: "Show Preview" is cleared.
    void PreviewWindowClosed();

    const TemplateList& Templates() const { return templates_; }
    int FirstUserIndex() const { return firstUserIndex_; }
    int SelectedIndex() const { return selectedIndex_; }
    // The record that receives a copy of the chosen template.
    ImportTemplateStructure& OwnRecord() { return own_; }
    // After a custom template was saved into the list.
    TemplateList& MutableTemplates() { return templates_; }

    bool OnSetActive() override;
    LRESULT OnWizardNext() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    CImportTemplatePropSheet& Sheet() const;
    void LoadTemplates();
    void FillTemplateList();
    void OnListSelection();
    void OnPaperFilter();
    void OnTypeChange();
    void FillTypeList();
    void OnFindChange();
    void OnShowAdditional();
    void OnShowPreview();
    void OnDeleteTemplate();
    void ShowTemplateInPreview(const ImportTemplateStructure& templ);
    void ResetPagesForSelection();
    std::unique_ptr<ImportTemplateStructure> DefaultCustomTemplate() const;
    void SeedPages(ImportTemplateStructure& templ);
    // The template type of each row of the type list.
    std::vector<uint32_t> typeRows_;

    TemplateList templates_;
    int firstUserIndex_ = -1;
    int selectedIndex_ = -1;
    bool newTemplateRow_ = false;
    CString selectedName_;
    ImportTemplateStructure own_;
    bool initialised_ = false;
    std::vector<int> rowTemplates_;  // per row: the template index, -1 separator, -2 new
};
