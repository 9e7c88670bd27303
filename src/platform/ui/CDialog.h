#pragma once

// A dialog built from its template: the controls are made when the dialog
// opens, OnInitDialog fills them, data exchange moves values between the
// dialog's members and its controls in both directions, and OnOK / OnCancel
// end it. A modal dialog is carried out by the session's UiHost; a modeless
// one lives until DestroyWindow.

#include <memory>
#include <vector>

#include "platform/ui/CWnd.h"
#include "platform/ui/DialogTemplate.h"

class CDataExchange;

class CDialog : public CWnd {
public:
    explicit CDialog(platform::DialogTemplate dialogTemplate, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally; its result (IDOK, IDCANCEL, EndDialog's
    // value), or -1 when it could not be opened.
    virtual int DoModal();
    // Opens the dialog modeless (shown, OnInitDialog run).
    bool Create(CWnd* parent = nullptr);

    void EndDialog(int result);
    bool UpdateData(bool saveAndValidate = true);

    bool IsModal() const { return modal_; }
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }
    const platform::DialogTemplate& Template() const { return template_; }
    UINT GetTemplateId() const { return template_.id; }

    // The default push button (pressed by Enter).
    void SetDefID(UINT id);
    UINT GetDefID() const;
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    void PrevDlgCtrl();

    // Used by CWnd::SubclassDlgItem.
    bool AdoptControl(UINT id, CWnd& control);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    void OnClose() override;

    // Opens the window and its controls and runs OnInitDialog; false when
    // the window exists already.
    bool OpenWindow(CWnd* parent, bool modal);
    // Destroys the window and releases the controls the dialog made.
    void CloseWindow();
    CWnd* DialogParent() const { return parent_; }

private:
    void CreateControls();
    const platform::ControlTemplate* FindEntry(UINT id) const;

    platform::DialogTemplate template_;
    CWnd* parent_;
    std::vector<std::unique_ptr<CWnd>> owned_;
    bool modal_ = false;
    bool ended_ = false;
    int result_ = 0;
};

// Derived dialogs of the newer framework generation behave the same here.
using CDialogEx = CDialog;

// A new control object of the class that serves `kind`.
std::unique_ptr<CWnd> MakeControl(platform::ControlKind kind);
