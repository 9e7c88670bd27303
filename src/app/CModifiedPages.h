#pragma once

// "Verify Saving Pages": the modified pages of a job, each with a tick. Save
// keeps the ticked pages, Discard closes without saving, Close (cancel)
// returns to the design.

#include <cstdint>
#include <vector>

#include "platform/ui/CDialog.h"

class CModifiedPages : public CDialog {
public:
    static constexpr UINT IDD = 1061;
    static constexpr UINT kPageListId = 4013;
    static constexpr UINT kDiscardId = 3;
    static constexpr UINT kCheckAllId = 1582;
    static constexpr UINT kHintId = 224;

    explicit CModifiedPages(CWnd* parent = nullptr);

    CString m_Text;
    int32_t m_CheckedCount = 0;
    int32_t m_TotalCount = 0;
    int32_t m_Discard = 0;
    int32_t m_NoClose = 0;  // set by the caller: "Close" is not offered
    CStringArray m_PageNames;
    std::vector<int32_t> m_SaveFlags;  // one per page, read by the caller

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

private:
    void OnCheckChange();
    void OnCheckAll();
    void OnDiscard();
    void ShowSave(bool on);
};
