#pragma once

// "File Sharing Status": a design file is opened elsewhere; the user opens it
// read-only, allows changes, chooses another file or, when the file is old
// enough, takes its ownership over.

#include <cstdint>

#include "platform/ui/CDialog.h"

// Ownership may be taken over from a file created more than 11 whole hours
// before `now` (seconds since 1970).
bool OwnershipTransferAllowed(int64_t created, int64_t now);

class CFileSharingStatus : public CDialog {
public:
    static constexpr UINT IDD = 1067;
    static constexpr UINT kOpenedFileId = 1582;
    static constexpr UINT kOwnerId = 1583;
    static constexpr UINT kReadOnlyId = 1584;  // the first of the four choices
    static constexpr UINT kAllowChangesId = 1585;
    static constexpr UINT kAnotherFileId = 1586;
    static constexpr UINT kTransferId = 1587;

    explicit CFileSharingStatus(CWnd* parent = nullptr);

    CString m_OpenedFile;
    CString m_Owner;
    CString m_ExaminedPath;
    int32_t m_Behavior = 0;  // 0 read-only, 1 allow changes, 2 another file, 3 transfer

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void OnBehavior(UINT id);
};
