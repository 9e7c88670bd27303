#pragma once

// "Copying...": the modeless window of a file copy, with an animation, four
// status texts, a progress bar and Cancel. The caller steps the bar once per
// item, lets messages through and reads the cancel flag; Cancel (or a click
// anywhere in the window) only sets the flag, and the caller destroys it.

#include <cstdint>

#include "platform/ui/CDialog.h"

class CProgressCtrl;

class CFileCopyDlg : public CDialog {
public:
    static constexpr UINT IDD = 597;
    static constexpr UINT kAnimationId = 2118;
    static constexpr UINT kProgressId = 2119;
    static constexpr UINT kFirstLineId = 2120;
    static constexpr UINT kSecondLineId = 2121;
    static constexpr UINT kRightTitleId = 2122;
    static constexpr UINT kRightValueId = 2123;
    static constexpr UINT kAnimationClip = 599;

    CFileCopyDlg();

    bool Create(CWnd* parent = nullptr);
    void ShowStatusTexts();
    CProgressCtrl* Progress() const;

    CString m_Caption;
    CString m_FirstLine;
    CString m_SecondLine;
    CString m_RightTitle;
    CString m_RightValue;
    int32_t m_ItemCount = 0;
    int32_t m_ProgressRange = 10000;
    uint8_t m_NoProgress = 0;
    uint8_t m_Cancel = 0;

    bool OnInitDialog() override;
    void OnCancel() override;
    bool PreTranslateMessage(platform::MSG& msg) override;
};
