#pragma once

// "Bullet Definitions": the default bullet, one of seven symbol bullets and
// four numbering styles.

#include <cstdint>

#include "app/COptionsPage.h"

struct BulletDefinition {
    const char16_t* name;
    const char16_t* font;  // null for numbering
    uint16_t code;
    const char16_t* sample;
};

class CPreferenceBullet : public COptionsPage {
public:
    static constexpr UINT IDD = 1062;
    static constexpr UINT kFirstCell = 1601;    // eleven sample cells
    static constexpr UINT kFirstButton = 1621;  // one radio button under each
    static constexpr UINT kNameId = 1640, kCodeId = 1641;
    static constexpr UINT kFontList = 1642;     // hidden
    static constexpr int kBulletCount = 11;

    CPreferenceBullet();

    static const BulletDefinition& Bullet(int index);

    int m_Selected = 0;
    CString m_Name;
    CString m_CodeText;
    // The families the hidden font list is filled from (the sheet's fonts).
    CStringArray m_FontNames;

    static const MessageMap& ClassMessageMap();
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void ShowSelected();
    // A symbol bullet's cell shows its character in the bullet's font.
    void ApplySampleFont(int index);
    void OnBullet(UINT id);
};
