#pragma once

// A page of a property sheet or wizard. Its window (and OnInitDialog) comes
// with its first activation and lasts until the sheet ends. Leaving the page
// runs OnKillActive (data exchange into the members; false keeps the page).

#include "platform/ui/CDialog.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
public:
    explicit CPropertyPage(platform::DialogTemplate dialogTemplate);

    CPropertySheet* GetSheet() const { return sheet_; }
    // Marks the page changed, which enables the sheet's Apply button.
    void SetModified(bool changed = true) { modified_ = changed; }
    bool IsModified() const { return modified_; }

    // Activation; the default refreshes the controls from the members when
    // the page comes back.
    virtual bool OnSetActive();
    // Leaving the page; the default exchanges the data into the members.
    virtual bool OnKillActive();
    // OK or Apply pressed; the default calls OnOK and accepts.
    virtual bool OnApply();
    // Cancel pressed after OnQueryCancel agreed; the default calls OnCancel.
    virtual void OnReset();
    virtual bool OnQueryCancel() { return true; }
    // Wizard buttons: 0 moves to the neighbouring page, -1 stays, another
    // value moves to the page with that template id.
    virtual LRESULT OnWizardBack() { return 0; }
    virtual LRESULT OnWizardNext() { return 0; }
    // False keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

    // A page ends nothing itself: the sheet's buttons do.
    void OnOK() override {}
    void OnCancel() override {}

    // Used by the sheet.
    void AttachToSheet(CPropertySheet* sheet) { sheet_ = sheet; }
    bool OpenPageWindow(CWnd* sheetWindow);
    void ClosePageWindow();
    bool FirstActivation() const { return firstActivation_; }

private:
    CPropertySheet* sheet_ = nullptr;
    bool modified_ = false;
    bool firstActivation_ = true;
};
