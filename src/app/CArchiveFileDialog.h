#pragma once

// The file dialogs of project archives: saving one, with "Include PDF
// output", and choosing archives to restore, with "&Open job after restore".

#include <cstdint>

#include "platform/ui/CFileDialog.h"
#include "platform/ui/MessageMap.h"

class CArchiveFileDialog : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30230;
    static constexpr UINT kIncludePdf = 1099;

    CArchiveFileDialog(const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    int32_t m_IncludePDF = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnIncludePdf();
};

class COpenArchiveDlg : public CFileDialog {
public:
    static constexpr UINT kExtraTemplate = 30218;
    static constexpr UINT kOpenJob = 1228;

    COpenArchiveDlg(const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    int32_t m_OpenJob = 1;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void OnOpenJob();
};
