#pragma once

// "Locations": the user folder and the document's Forms, Fonts, Images,
// Data, Output and Archive folders. A typed folder is checked when its field
// is left, three seconds after the last key, or when the page is left; a
// missing folder is offered for creation, a system folder needs the user's
// consent, and a standard sub-folder moved to a new parent may take every
// other location with it.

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
    static constexpr int kOutputField = 5;
    static constexpr int kArchiveField = 6;
    static int FieldOf(UINT id);
    void OnChange(UINT id);
    void OnLeave(UINT id);
    void CheckField(int field);
    // False once the user declines a folder under a system folder.
    bool ConfirmSystemFolders(const CString& path);
    // Offers to move every location under the typed folder's new parent;
    // true when the user agreed and the fields were moved.
    bool OfferRebase(int field, const CString& typed);
};
