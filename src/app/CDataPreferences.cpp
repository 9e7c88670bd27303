#include "app/CDataPreferences.h"

#include <algorithm>

#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DataPage = CDataPreferences;

const platform::DialogTemplate kDataPreferencesTemplate{DataPage::IDD, u"Data", {0, 0, 300, 150}, {
    {ControlKind::CheckBox, DataPage::kBold, u"&Bold", {7, 7, 60, 17}, ctl::Hidden},
    {ControlKind::CheckBox, DataPage::kBorders, u"Show &Data Borders", {70, 7, 160, 17}, ctl::Hidden},
    {ControlKind::ComboBox, DataPage::kFixedFont, u"(fixed pitch only)", {170, 5, 293, 80}, ctl::DropList | ctl::Hidden},
    {ControlKind::Static, 0, u"&Font Name:", {7, 25, 60, 35}},
    {ControlKind::ComboBox, DataPage::kFont, u"", {62, 23, 200, 100}, ctl::DropList | ctl::Sorted},
    {ControlKind::Static, 0, u"&Size:", {7, 43, 60, 53}},
    {ControlKind::ComboBox, DataPage::kSize, u"", {62, 41, 110, 120}, ctl::DropList,
     {u"8", u"8.5", u"9", u"9.5", u"10", u"10.5", u"11", u"11.5", u"12", u"12.5", u"13", u"13.5", u"14"}},
    {ControlKind::Static, DataPage::kPointsLabel, u"Points (1/72\")", {114, 43, 200, 53}},
    {ControlKind::Static, 0, u"Field name color:", {7, 63, 80, 73}},
    {ControlKind::Custom, DataPage::kNameColour, u"", {82, 61, 122, 75}},
    {ControlKind::Static, 0, u"Data color:", {7, 81, 80, 91}},
    {ControlKind::Custom, DataPage::kDataColour, u"", {82, 79, 122, 93}},
}};

void SelectDataEntryStartingWith(CComboBox& box, const CString& text)
{
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetLBText(i).starts_with(text)) {
            box.SetCurSel(i);
            return;
        }
}

}  // namespace

CDataPreferences::CDataPreferences() : COptionsPage(kDataPreferencesTemplate, true) {}

const MessageMap& CDataPreferences::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataPreferences>(COptionsPage::ClassMessageMap())
        .Control(kFont, CBN_SELCHANGE, &CDataPreferences::OnFont)
        .Control(kFixedFont, CBN_SELCHANGE, &CDataPreferences::OnFixedFont)
        .Control(kSize, CBN_SELCHANGE, &CDataPreferences::OnSize);
    return map;
}

bool CDataPreferences::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    if (m_Metric)
        SetDlgItemText(kPointsLabel, u"Points (0,353mm)");
    SelectDataEntryStartingWith(*GetDlgItemAs<CComboBox>(kSize), m_SizeText);
    auto& fixed = *GetDlgItemAs<CComboBox>(kFixedFont);
    fixed.ResetContent();
    for (const CString& name : m_FixedFontNames)
        fixed.AddString(name);
    fixed.SetCurSel(fixed.FindStringExact(-1, m_FixedFontName));
    auto& fonts = *GetDlgItemAs<CComboBox>(kFont);
    fonts.ResetContent();
    for (const CString& name : m_FontNames)
        if (fonts.FindStringExact(-1, name) < 0)
            fonts.AddString(name);
    fonts.SetCurSel(fonts.FindStringExact(-1, m_FontName));
    m_Ready = 1;
    return true;
}

void CDataPreferences::OnFont()
{
    auto& fonts = *GetDlgItemAs<CComboBox>(kFont);
    if (fonts.GetCurSel() < 0)
        return;
    const CString chosen = fonts.GetLBText(fonts.GetCurSel());
    if (chosen != m_FontName)
        m_Changed = 1;
    m_FontName = chosen;
    m_Fixed = std::find(m_FixedFontNames.begin(), m_FixedFontNames.end(), chosen) != m_FixedFontNames.end() ? 1 : 0;
}

void CDataPreferences::OnFixedFont()
{
    auto& fixed = *GetDlgItemAs<CComboBox>(kFixedFont);
    if (fixed.GetCurSel() < 0)
        return;
    const CString chosen = fixed.GetLBText(fixed.GetCurSel());
    if (chosen != m_FixedFontName)
        m_Changed = 1;
    m_FixedFontName = chosen;
}

void CDataPreferences::OnSize()
{
    auto& sizes = *GetDlgItemAs<CComboBox>(kSize);
    if (sizes.GetCurSel() < 0)
        return;
    m_SizeText = sizes.GetLBText(sizes.GetCurSel());
    m_Changed = 1;
}
