#pragma once

// "Locations": the user folder and the document's Forms, Fonts, Images,
// Data, Output and Archive folders. A typed folder is checked when its field
// is left, three seconds after the last key, or when the page is left; a
// missing folder is offered for creation.

#include <array>
#include <cstdint>

#include "app/COptionsPage.h"

class CLocationPreferences : public COptionsPage {
public:
    static constexpr UINT IDD = 30229;
    static constexpr int kFieldCount = 7;
    // User, Forms, Fonts, Images, Data, Output, Archive.
    static constexpr std::array<UINT, kFieldCount> kFieldIds{1117, 1400, 1401, 1120, 1122, 1124, 1126};

    CLocationPreferences();

    std::array<CString, kFieldCount> m_Folders;
    std::array<int32_t, kFieldCount> m_Pending{};

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;
    bool OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnTimer(UINT_PTR id) override;

private:
    static int FieldOf(UINT id);
    void OnChange(UINT id);
    void OnLeave(UINT id);
    void CheckField(int field);
};
