#pragma once

// "Options": the property sheet of the user's preferences. It owns its
// pages; the Options command fills their members, runs the sheet and takes
// the members back after OK. The sheet remembers the last page of those
// that remember themselves, and carries a unit the System page chose for
// the Page Layout page.

#include "app/CDataPreferences.h"
#include "app/CGridPreferencePage.h"
#include "app/CLayoutPref.h"
#include "app/CLocationPreferences.h"
#include "app/CPDFSettingsPage.h"
#include "app/CPreferenceBullet.h"
#include "app/CPreferencePage.h"
#include "platform/ui/CPropertySheet.h"
#include "richtext/ui/CTextTabsPage.h"

class CPreferencePropSheet : public CPropertySheet {
public:
    explicit CPreferencePropSheet(CWnd* parent = nullptr);
    // The pages are members: they leave the sheet before they go.
    ~CPreferencePropSheet() override;

    CPreferencePage m_System;
    CLayoutPref m_Layout;
    CGridPreferencePage m_Design;
    CPDFSettingsPage m_Pdf;
    CDataPreferences m_Data;
    CLocationPreferences m_Locations;
    CTextTabsPage m_Tabs;
    CPreferenceBullet m_Bullets;

    COptionsPage* m_LastActivePage = nullptr;
    int32_t m_PendingLayoutUnit = -1;

    // The code of the last activated page (0 System ... 5 Locations, 6
    // Tabs, 7 Bullet Definitions), 0 when none.
    int LastPageCode() const;
    // The page of a code; the System page for codes the sheet does not hold.
    COptionsPage* PageOfCode(int code);
    bool AnyPageChanged() const;
    // The System page's metric box switched: the Design page's units follow,
    // and the Page Layout page will follow when it is shown.
    void MetricChanged(bool metric);
};
