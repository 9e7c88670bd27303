#pragma once

// A property sheet (tabs with OK, Cancel, Apply and Help) or, in wizard
// mode, a wizard (Back, Next, Finish, Cancel). The pages belong to the
// caller; the sheet only refers to them. Its buttons are pressed through
// PressButton (or WM_COMMAND with the button's id); a press on a button that
// is absent or disabled does nothing.

#include <vector>

#include "platform/text/CString.h"
#include "platform/ui/CWnd.h"

class CPropertyPage;

inline constexpr UINT PSWIZB_BACK = 0x1;
inline constexpr UINT PSWIZB_NEXT = 0x2;
inline constexpr UINT PSWIZB_FINISH = 0x4;
inline constexpr UINT PSWIZB_DISABLEDFINISH = 0x8;

class CPropertySheet : public CWnd {
public:
    explicit CPropertySheet(const CString& caption, CWnd* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    void RemovePage(CPropertyPage* page);
    void RemovePage(int index);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    CPropertyPage* GetActivePage() const { return GetPage(active_); }
    int GetActiveIndex() const { return active_; }
    // Before the sheet runs: the page shown first. While it runs: leaves the
    // active page (it may refuse) and shows the other.
    bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page);

    void SetTitle(const CString& title) { SetWindowText(title); }
    void SetWizardMode() { wizard_ = true; }
    bool IsWizard() const { return wizard_; }
    void SetWizardButtons(UINT flags) { wizardButtons_ = flags; }
    UINT GetWizardButtons() const { return wizardButtons_; }
    void SetFinishText(const CString& text) { finishText_ = text; }
    const CString& GetFinishText() const { return finishText_; }
    void ShowApplyButton(bool show) { applyShown_ = show; }
    void ShowHelpButton(bool show) { helpShown_ = show; }

    // Which buttons a user sees and can press (IDOK, IDCANCEL, ID_APPLY_NOW,
    // IDHELP, ID_WIZBACK, ID_WIZNEXT, ID_WIZFINISH).
    bool HasButton(int id) const;
    bool IsButtonEnabled(int id) const;

    // IDOK, IDCANCEL, ID_WIZFINISH, or -1 when it could not be opened.
    virtual int DoModal();
    void EndDialog(int result);
    bool IsEnded() const { return ended_; }
    int GetResult() const { return result_; }

    // Presses a button as a user would; false when it was absent, disabled
    // or its press was refused.
    bool PressButton(int id);
    // Clicks a tab (not in wizard mode).
    bool SelectTab(int index);

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(UINT id, int code, CommandExtra* extra) override;

private:
    bool Activate(int index);
    bool LeaveActive();
    bool Navigate(LRESULT answer, int step);
    bool PressOk(bool close);
    bool PressCancel();
    bool PressFinish();

    std::vector<CPropertyPage*> pages_;
    CWnd* parent_;
    int start_;
    int active_ = -1;
    bool wizard_ = false;
    bool applyShown_ = true;
    bool helpShown_ = true;
    UINT wizardButtons_ = PSWIZB_BACK | PSWIZB_NEXT;
    CString finishText_;
    bool ended_ = false;
    int result_ = 0;
};
