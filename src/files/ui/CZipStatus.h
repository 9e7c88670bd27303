#pragma once

// The progress window of zipping and unzipping: the title, the member at
// work ("File Name:"), a bar and Cancel. Cancel only sets the flag the
// archive code reads; the window stays until its owner destroys it.

#include <memory>

#include "files/ZipStatusWindow.h"
#include "platform/ui/CDialog.h"

class CProgressCtrl;

class CZipStatus : public CDialog, public ZipStatusWindow {
public:
    static constexpr UINT IDD = 805;
    static constexpr UINT kFileNameLabel = 3530;
    static constexpr UINT kFileName = 2952;
    static constexpr UINT kProgressBar = 2953;
    static constexpr UINT kTitleText = 3531;

    explicit CZipStatus(CWnd* parent = nullptr);
    ~CZipStatus() override;

    // The modeless window.
    bool CreateZipStatusWindow();

    void SetTitle(const CString& title) override;
    void SetShowFileName(bool show) override;
    void ShowZipStatusFileName(const CString& name) override;
    void SetPosition(int position) override;
    bool Cancelled() override;

    CProgressCtrl* Bar() const;

    CString m_FileName;
    CString m_Title;
    CString m_LastFileName;
    int m_StepCount = 0;
    bool m_Cancel = false;
    bool m_ShowFileName = true;

    bool OnInitDialog() override;
    void OnCancel() override;
};

// Opens the window with its title when there is a user interface; null
// otherwise (the archive code then works without one).
std::unique_ptr<CZipStatus> CreateZipStatusWindow(const CString& title, bool showFileName, CWnd* parent = nullptr);
