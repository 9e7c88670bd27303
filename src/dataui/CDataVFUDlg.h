#pragma once

// "Channel Assignments": the line of each channel stop 2 to 9, A, B, C of
// the vertical format unit, with its "New Page" mark. The opener fills the
// dialog from the channel table and stores it back after IDOK.

#include "model/vfuEntry.h"
#include "platform/archive/OCArray.h"
#include "platform/ui/CDialog.h"
#include "platform/ui/MessageMap.h"

class CDataVFUDlg : public CDialog {
public:
    static constexpr UINT IDD = 678;
    static constexpr int kChannels = 11;
    // Line Number edits and New Page boxes, in the order of kVfuChannels.
    static constexpr UINT kLineIds[kChannels] = {2414, 2415, 2416, 2417, 2424, 2418, 2423, 2419, 2420, 2422, 2421};
    static constexpr UINT kNewPageIds[kChannels] = {2425, 2427, 2428, 2429, 2430, 2431, 2432, 2433, 2434, 2435, 2436};

    explicit CDataVFUDlg(CWnd* parent = nullptr);

    CString m_lineTexts[kChannels];
    int m_newPage[kChannels] = {};

    // A table of exactly 11 rows shows each non-zero line (New Page when
    // negative); any other table shows every channel empty.
    void FillFromTable(const OCArray<vfuEntry>& table);
    // The table after IDOK: 11 rows of the typed lines (negated for New
    // Page), or empty when no channel has a line.
    void StoreIntoTable(OCArray<vfuEntry>& table) const;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

protected:
    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // A ticked New Page needs its line number.
    void OnOK() override;
};
