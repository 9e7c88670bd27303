#pragma once

// The windows dialog of an MDI frame: the open child windows by title, the
// active one selected; Activate (or a double click) brings the chosen window
// to the front and ends the dialog, Close Window asks the chosen window to
// close and lists what is left.

#include <vector>

#include "platform/ui/CDialog.h"
#include "platform/ui/WinTypes.h"

class CMDIFrameWnd;

namespace platform {

class WindowsDialog : public CDialog {
public:
    static constexpr UINT kTemplateId = 131;
    static constexpr UINT kListId = 100;
    static constexpr UINT kActivateId = 101;
    static constexpr UINT kCloseWindowId = 102;

    explicit WindowsDialog(CMDIFrameWnd& frame);

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

private:
    void FillList();
    void UpdateButtons();
    // The chosen window, when it is still open.
    CWnd* Chosen() const;
    void OnSelect();
    void OnActivate();
    void OnCloseWindow();

    HWND frame_;
    std::vector<HWND> shown_;
};

}  // namespace platform
