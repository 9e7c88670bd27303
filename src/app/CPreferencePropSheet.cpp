/*
 * Holds the eight option pages in one sheet and translates between sheet positions and page codes.
 * A switch of the metric box reaches the ruler and form units at once, while the layout page's
 * unit is left in m_PendingLayoutUnit.
 */
#include "app/CPreferencePropSheet.h"

#include <array>

#include "platform/ui/CComboBox.h"

namespace {

// Page codes in sheet order.
constexpr std::array<int, 8> kOptionsPageCodes{0, 1, 2, 3, 4, 5, 6, 7};

}  // namespace

CPreferencePropSheet::CPreferencePropSheet(CWnd* parent) : CPropertySheet(u"Options", parent)
{
    // This order must match kOptionsPageCodes, which is indexed by sheet position.
    for (COptionsPage* page : std::array<COptionsPage*, 8>{&m_System, &m_Layout, &m_Design, &m_Pdf, &m_Data,
                                                            &m_Locations, &m_Tabs, &m_Bullets})
        AddPage(page);
}

CPreferencePropSheet::~CPreferencePropSheet()
{
    // Counting down keeps the remaining indexes valid while pages leave.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        RemovePage(i);
}

int CPreferencePropSheet::LastPageCode() const
{
    const int index = m_LastActivePage ? GetPageIndex(m_LastActivePage) : -1;
    return index >= 0 ? kOptionsPageCodes[static_cast<size_t>(index)] : 0;
}

COptionsPage* CPreferencePropSheet::PageOfCode(int code)
{
    for (size_t i = 0; i < kOptionsPageCodes.size(); ++i)
        if (kOptionsPageCodes[i] == code)
            return static_cast<COptionsPage*>(GetPage(static_cast<int>(i)));
    return &m_System;
}

bool CPreferencePropSheet::AnyPageChanged() const
{
    for (int i = 0; i < GetPageCount(); ++i)
        if (static_cast<const COptionsPage*>(GetPage(i))->m_Changed)
            return true;
    return false;
}

void CPreferencePropSheet::MetricChanged(bool metric)
{
    const CString from = metric ? u"Inches" : u"Centimeters";
    const CString to = metric ? u"Centimeters" : u"Inches";
    for (CString* unit : {&m_Design.m_RulerUnit, &m_Design.m_FormUnit}) {
        // A unit other than the old system's stays. With metric on, "Inches" becomes "Centimeters"
        // and marks the page changed.
        if (*unit != from)
            continue;
        *unit = to;
        m_Design.m_Changed = 1;
    }
    // The members can be written to the controls only once the page has a window.
    if (m_Design.IsWindow()) {
        m_Design.UpdateData(false);
    }
    const int32_t wanted = metric ? CLayoutPref::kMillimeters : CLayoutPref::kInches;
    if (m_Layout.m_Unit != wanted)
        m_PendingLayoutUnit = wanted;
}
