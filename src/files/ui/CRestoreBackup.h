#pragma once

// "Restore from backup": shows a corrupted form file and the backup found
// beside it, with their sizes and times; Restore (IDOK) or Cancel.

#include "platform/ui/CDialog.h"

class CRestoreBackup : public CDialog {
public:
    static constexpr UINT IDD = 1065;
    static constexpr UINT kCorruptPathId = 3653;
    static constexpr UINT kCorruptTimeId = 4025;
    static constexpr UINT kCorruptSizeId = 4038;
    static constexpr UINT kBackupPathId = 3654;
    static constexpr UINT kBackupSizeId = 4039;
    static constexpr UINT kBackupTimeId = 4024;

    explicit CRestoreBackup(CWnd* parent = nullptr);

    CString m_corruptPath;
    CString m_corruptTime;
    CString m_corruptSize;
    CString m_backupPath;
    CString m_backupSize;
    int64_t m_backupModified = 0;  // seconds since 1970; the time field shows it

protected:
    bool OnInitDialog() override;
};

// "%A, %B %d, %Y %X" of a time in local time; empty before the year 1900.
CString FormatBackupTime(int64_t seconds);
