#pragma once

// The open-file dialog of the program: its title names what is chosen (and
// the current file), and for data files it asks whether the existing data
// settings are kept.

#include <cstdint>

#include "platform/ui/CFileDialog.h"

class CDravikDoc;

class CFileOpenDlg : public CFileDialog {
public:
    static constexpr UINT kExtrasId = 629;
    static constexpr UINT kUseExistingId = 1553;

    // Kinds: 0 form, 2 image, 3 data, 7 output, 10 text; others keep the title.
    CFileOpenDlg(int32_t kind, const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    CString m_CurrentFileName;
    const CString m_InitialFileName;
    int32_t m_Kind;
    int32_t m_UseExistingSettings = 1;
    int32_t m_SkipNameCheck = 0;
    int32_t m_HideUseExisting = 0;
    CDravikDoc* m_Document = nullptr;

    int DoModal() override;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

private:
    void OnUseExistingSettings();
};

class CFileSaveAsDlg : public CFileDialog {
public:
    static constexpr UINT kExtrasId = 606;
    static constexpr UINT kArchiveId = 1549;

    CFileSaveAsDlg(const CString& fileName, const CString& filter, CWnd* parent = nullptr);

    int32_t m_ArchiveResources = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

private:
    void OnArchiveResources();
};
