#pragma once

// "Verify Delete Pages": the files of a job, each with a tick; backups and
// the job's PDF start unticked. Delete removes the ticked files.

#include <cstdint>
#include <vector>

#include "platform/ui/CDialog.h"

class CDeletePages : public CDialog {
public:
    static constexpr UINT IDD = 30192;
    static constexpr UINT kListId = 4013;
    static constexpr UINT kCheckedId = 1549;
    static constexpr UINT kUncheckedId = 1550;
    static constexpr UINT kCheckAllId = 1582;

    explicit CDeletePages(CWnd* parent = nullptr);

    CStringArray m_Files;
    std::vector<uint8_t> m_Checks;  // one per file, read by the caller
    int m_Checked = 0;
    int m_Unchecked = 0;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

private:
    void ShowCounts();
    void OnCheckChange();
    void OnCheckAll();
};
