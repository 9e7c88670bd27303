#pragma once

// "Template Identify Pages" as a modal dialog (30191): after a wizard that
// built a new template, the job name and the front and back forms of the
// project. OK closes only on names a file may carry.

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CImportTemplatePageCustom : public CDialog {
public:
    static constexpr UINT IDD = 30191;
    static constexpr UINT kTemplateName = 3991, kJobName = 3994, kFront = 3653, kBack = 3654, kTwoSided = 4202,
                          kProjectExists = 1073, kFrontExists = 1071, kBackExists = 1072, kUseJobName = 4034,
                          kBrowseFront = 3992, kBrowseBack = 3993;

    explicit CImportTemplatePageCustom(OrvexDoc_struct& doc, CWnd* parent = nullptr);

    CString TemplateName;
    CString JobName;
    CString FrontForm;
    CString BackForm;
    int TwoSided = 0;
    bool JobChanged = false;
    bool Changed = false;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id) override;

private:
    bool FormExists(const CString& name) const;
    // "...": a form from the forms folder into the combo.
    void Browse(UINT id, CString& name);
    void OnBrowseFront() { Browse(kFront, FrontForm); }
    void OnBrowseBack() { Browse(kBack, BackForm); }
    void RefreshExistence();
    void FillFormCombo(UINT id, const CString& name);
    void OnJobNameChange();
    void ValidateJobName();
    void OnUseJobName();
    void OnFrontChange() { TakeFormName(kFront, FrontForm); }
    void OnBackChange() { TakeFormName(kBack, BackForm); }
    void OnFrontLeave() { ShowTypedFormName(kFront, FrontForm); }
    void OnBackLeave() { ShowTypedFormName(kBack, BackForm); }
    void TakeFormName(UINT id, CString& name);
    void ShowTypedFormName(UINT id, CString& name);
    void OnTwoSided();
    // The edit's text made a valid file name (written back when corrected).
    bool AcceptName(UINT id, CString& name);

    OrvexDoc_struct* doc_;
    bool jobPending_ = false;
};
