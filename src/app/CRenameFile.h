#pragma once

// "Rename File": the old name, the new name typed, a note, and whether a
// file of the new name exists. OK stays disabled while the name is unchanged.

#include <cstdint>

#include "platform/ui/CDialog.h"

struct OrvexDoc_struct;

class CRenameFile : public CDialog {
public:
    static constexpr UINT IDD = 1056;
    static constexpr UINT kOldNameId = 3995, kNewNameId = 3996, kNoteId = 3998;
    static constexpr UINT kRenamePagesId = 1123, kExistsId = 1073, kAllExtensionsId = 1124;

    explicit CRenameFile(CWnd* parent = nullptr);

    CString m_NewName;
    CString m_OldName;
    CString m_Note;
    int m_RenamePages = 1;
    int m_AllExtensions = 0;
    int32_t m_FolderKind = 1;
    bool m_IsJob = false;
    int m_Exists = 0;
    const OrvexDoc_struct* m_Document = nullptr;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnChangeNewName();
    void OnRenamePages();
};
