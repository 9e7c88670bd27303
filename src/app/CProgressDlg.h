#pragma once

// The small modeless window of long operations on the user-interface
// thread: a text line, a progress bar and Cancel. The operation steps the
// bar, pumps messages and polls the cancel flag; Cancel only sets the flag.

#include "platform/ui/CDialog.h"

class CProgressCtrl;

class CProgressDlg : public CDialog {
public:
    static constexpr UINT IDD = 2051;
    static constexpr UINT kProgressBar = 2052;
    static constexpr UINT kStatusText = 2053;

    CProgressDlg();

    // The modeless window; the caller sets the step count before.
    bool Create();
    void SetStatusText(const CString& text);

    CProgressCtrl* Bar() const;
    // Sets the bar's position; the previous one.
    int SetPos(int position);
    int StepIt();

    int m_StepCount = 100;
    int m_StepSize = 1;
    int m_Cancel = 0;

    bool OnInitDialog() override;
    void OnCancel() override;
    // A left button press anywhere in the dialog cancels too.
    bool PreTranslateMessage(platform::MSG& msg) override;
};
