/*
 * Lets the user set design options on one page of an options dialog. The template is generated
 * from tables, and check boxes, ids and m_Flags are tied together by position alone. Flags and
 * units travel through DoDataExchange, while the font and its size are selected in OnInitDialog
 * and read back by their own change handlers. The handlers for flags, font and size also set
 * m_Changed.
 */
#include "app/CGridPreferencePage.h"

#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DesignPage = CGridPreferencePage;

// The order is that of the ids from kFirstFlag and of m_Flags, with one more text at the end for
// m_Transparency. A new flag must take the same position in each.
constexpr const char16_t* kDesignFlagTexts[DesignPage::kFlagCount + 1] = {
    u"Show &Zero/White Lines", u"S&how Ruler", u"Show &Margins", u"Show &Data Borders",
    u"P&artial Lasso Group Selection", u"Show &CMYK Color Selector", u"Default to CMYK Colors",
    u"Center Import Background Image", u"Enable Crop Marks on new jobs", u"Show Condition Trees Expanded",
    u"Select Mode after Item Draw", u"Show Images &Transparently"};

constexpr const char16_t* kDesignFontSizes[] = {
    u"4", u"5", u"6", u"7", u"8", u"9", u"10", u"11", u"12", u"13", u"14", u"15", u"16", u"17",
    u"18", u"20", u"22", u"24", u"26", u"28", u"30", u"32", u"34", u"36", u"40", u"44", u"48", u"56",
    u"64", u"72", u"80", u"92", u"104", u"120", u"136", u"152", u"168", u"184", u"200", u"216", u"232", u"255"};

const platform::DialogTemplate& GridPreferenceTemplate()
{
    static const platform::DialogTemplate kGridPreferenceTemplate = [] {
        platform::DialogTemplate t{DesignPage::IDD, u"Design", {0, 0, 300, 230}, {}};
        // Rows are 12 units apart: i = 2 gives id 1303 and a top edge of 7 + 24 = 31.
        for (int i = 0; i <= DesignPage::kFlagCount; ++i)
            t.controls.push_back({ControlKind::CheckBox, DesignPage::kFirstFlag + static_cast<UINT>(i), kDesignFlagTexts[i],
                                  {7, 7 + i * 12, 160, 17 + i * 12}});
        // Both unit lists use this order, and OnInitDialog relies on Inches being entry 0.
        const std::vector<CString> units{u"Inches", u"Centimeters", u"Dots"};
        t.controls.push_back({ControlKind::Static, 0, u"Form &Unit:", {170, 7, 230, 17}});
        t.controls.push_back({ControlKind::ComboBox, DesignPage::kFormUnit, u"", {232, 5, 293, 60}, ctl::DropList, units});
        t.controls.push_back({ControlKind::GroupBox, 0, u"Ruler", {168, 24, 295, 50}});
        t.controls.push_back({ControlKind::Static, 0, u"Ru&ler Units:", {174, 34, 230, 44}});
        t.controls.push_back({ControlKind::ComboBox, DesignPage::kRulerUnit, u"", {232, 32, 290, 90}, ctl::DropList, units});
        t.controls.push_back({ControlKind::Static, DesignPage::kFontLabel, u"Font:", {170, 60, 200, 70}, ctl::Hidden});
        t.controls.push_back({ControlKind::ComboBox, DesignPage::kFont, u"", {170, 72, 260, 160}, ctl::DropList | ctl::Hidden});
        std::vector<CString> sizes(std::begin(kDesignFontSizes), std::end(kDesignFontSizes));
        t.controls.push_back(
            {ControlKind::ComboBox, DesignPage::kFontSize, u"", {262, 72, 293, 160}, ctl::DropList | ctl::Hidden, sizes});
        return t;
    }();
    return kGridPreferenceTemplate;
}

// Selects the first entry that begins with the text, so the order of the list matters: "12" finds
// "12" at index 8 before it could reach "120" at index 33. An empty text matches the first entry,
// and a text without a match leaves the selection as it was.
void SelectDesignEntryStartingWith(CComboBox& box, const CString& text)
{
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetLBText(i).starts_with(text)) {
            box.SetCurSel(i);
            return;
        }
}

}  // namespace

CGridPreferencePage::CGridPreferencePage() : COptionsPage(GridPreferenceTemplate(), true) {}

const MessageMap& CGridPreferencePage::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CGridPreferencePage>(COptionsPage::ClassMessageMap())
        .CommandRange(kFirstFlag, kFirstFlag + kFlagCount, &CGridPreferencePage::OnFlag)
        .Control(kFont, CBN_SELCHANGE, &CGridPreferencePage::OnFont)
        .Control(kFontSize, CBN_SELCHANGE, &CGridPreferencePage::OnFontSize);
    return map;
}

void CGridPreferencePage::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    for (int i = 0; i < kFlagCount; ++i)
        DDX_Check(pDX, kFirstFlag + static_cast<UINT>(i), m_Flags[static_cast<size_t>(i)]);
    DDX_Check(pDX, kFirstFlag + kFlagCount, m_Transparency);
    DDX_CBString(pDX, kFormUnit, m_FormUnit);
    DDX_CBString(pDX, kRulerUnit, m_RulerUnit);
}

bool CGridPreferencePage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    for (UINT id : {kFontLabel, kFont, kFontSize})
        GetDlgItem(id)->ShowWindow(SW_SHOW);
    // The defaults must be in place before the selections below. Both can be found in their lists:
    // 12 is in the template, and Arial is added here if m_FontNames lacks it.
    if (m_DesignFontSize.empty())
        m_DesignFontSize = u"12";
    if (m_DesignFont.empty())
        m_DesignFont = u"Arial";
    auto& fonts = *GetDlgItemAs<CComboBox>(kFont);
    // The search before each addition keeps a font that is named twice, or that is also among the
    // five fixed ones, from being listed twice.
    for (const CString& name : m_FontNames)
        if (fonts.FindStringExact(-1, name) < 0)
            fonts.AddString(name);
    for (const char16_t* name : {u"Courier", u"Arial", u"Symbol", u"Times", u"ZapfDingbats"})
        if (fonts.FindStringExact(-1, name) < 0)
            fonts.AddString(name);
    SelectDesignEntryStartingWith(fonts, m_DesignFont);
    SelectDesignEntryStartingWith(*GetDlgItemAs<CComboBox>(kFontSize), m_DesignFontSize);
    // Grid cells are no unit of these lists: they become inches.
    for (UINT id : {kRulerUnit, kFormUnit}) {
        CString& text = id == kRulerUnit ? m_RulerUnit : m_FormUnit;
        if (text == u"Grids") {
            // The member is replaced along with the selection, so a later exchange or OnSetActive
            // finds a unit the list contains. m_Changed is not set for this.
            text = u"Inches";
            GetDlgItemAs<CComboBox>(id)->SetCurSel(0);
        }
    }
    m_Ready = 1;
    return true;
}

bool CGridPreferencePage::OnSetActive()
{
    const bool active = COptionsPage::OnSetActive();
    // The units are selected again at each activation, so the lists follow the members if these
    // were altered in the meantime. An empty unit shows as Inches, the first entry.
    SelectDesignEntryStartingWith(*GetDlgItemAs<CComboBox>(kRulerUnit), m_RulerUnit);
    SelectDesignEntryStartingWith(*GetDlgItemAs<CComboBox>(kFormUnit), m_FormUnit);
    return active;
}

void CGridPreferencePage::OnFlag(UINT id)
{
    // Id 1303 flips m_Flags[2]. Id 1312 would give index 11, one past the end of the array, so it
    // is singled out for m_Transparency first.
    int& flag = id == kFirstFlag + kFlagCount ? m_Transparency : m_Flags[id - kFirstFlag];
    flag = flag ? 0 : 1;
    m_Changed = 1;
}

void CGridPreferencePage::OnFont()
{
    auto& box = *GetDlgItemAs<CComboBox>(kFont);
    // Without a selection the index is negative and must not reach GetLBText; the font and
    // m_Changed then stay as they are.
    if (box.GetCurSel() >= 0) {
        m_DesignFont = box.GetLBText(box.GetCurSel());
        m_Changed = 1;
    }
}

void CGridPreferencePage::OnFontSize()
{
    auto& box = *GetDlgItemAs<CComboBox>(kFontSize);
    if (box.GetCurSel() >= 0) {
        m_DesignFontSize = box.GetLBText(box.GetCurSel());
        m_Changed = 1;
    }
}
