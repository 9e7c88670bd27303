#include "fonts/ui/CSetFont.h"

#include <string>

#include "fonts/BarcodeFontNames.h"
#include "fonts/BuildFontNameFromParts.h"
#include "fonts/FontLookup.h"
#include "model/CFormDDGraph.h"
#include "model/CFormOMR.h"
#include "model/CFormText.h"
#include "model/FormObjectKind.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using S = CSetFont;

const platform::DialogTemplate kSetFontTemplate{S::IDD, u"Exchange Font", {0, 0, 299, 164}, {
    {ControlKind::Static, 0, u"S&elect Font:", {7, 9, 60, 19}},
    {ControlKind::ComboBox, S::kSelectedFontCombo, u"", {64, 7, 200, 20}, ctl::DropList},
    {ControlKind::Static, 0, u"Affected:", {206, 9, 240, 19}},
    {ControlKind::Edit, S::kAffectedEdit, u"", {242, 7, 292, 20}, ctl::ReadOnly | ctl::Number},
    {ControlKind::Static, 0, u"Ch&ange to:", {7, 27, 60, 37}},
    {ControlKind::Edit, S::kChangeToEdit, u"", {64, 25, 292, 38}},
    {ControlKind::Static, 0, u"&Font:", {7, 44, 120, 52}},
    {ControlKind::Edit, S::kFontEdit, u"", {7, 53, 120, 65}},
    {ControlKind::ListBox, S::kFontList, u"", {7, 66, 120, 130}, ctl::OwnerDraw},
    {ControlKind::Static, 0, u"&Style:", {126, 44, 186, 52}},
    {ControlKind::Edit, S::kStyleEdit, u"", {126, 53, 186, 65}, ctl::ReadOnly},
    {ControlKind::ListBox, S::kStyleList, u"", {126, 66, 186, 130}},
    {ControlKind::Static, 0, u"Si&ze:", {192, 44, 230, 52}},
    {ControlKind::Edit, S::kSizeEdit, u"", {192, 53, 222, 65}},
    {ControlKind::Spin, S::kSizeSpin, u"", {222, 53, 230, 65}, ctl::AutoBuddy},
    {ControlKind::ListBox, S::kSizeList, u"", {192, 66, 230, 130}},
    {ControlKind::Static, 0, u"&Orientation:", {236, 44, 292, 52}},
    {ControlKind::Edit, S::kOrientationEdit, u"", {236, 53, 292, 65}, ctl::ReadOnly},
    {ControlKind::ListBox, S::kOrientationList, u"", {236, 66, 292, 130}},
    {ControlKind::CheckBox, S::kExchangeBaseCheck, u"E&xchange Base Font", {7, 134, 120, 144}, ctl::Hidden},
    {ControlKind::GroupBox, 0, u"Sample", {126, 132, 186, 160}},
    {ControlKind::Static, S::kSample, u"AaBbYyZz", {130, 142, 182, 156}},
    {ControlKind::PushButton, IDOK, u"&OK", {192, 143, 240, 157}, ctl::DefaultButton},
    {ControlKind::PushButton, IDCANCEL, u"&Cancel", {244, 143, 292, 157}},
}};

constexpr const char16_t* kSetFontOrientations[] = {u"Landscape", u"Portrait", u"Inv-Landscape", u"Inv-Portrait"};

CString SetFontNumberText(int value)
{
    const std::string digits = std::to_string(value);
    return CString(digits.begin(), digits.end());
}

}  // namespace

CSetFont::CSetFont(CWnd* parent) : CDialog(kSetFontTemplate, parent) {}

const MessageMap& CSetFont::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CSetFont>(CDialog::ClassMessageMap())
                                      .Control(kSelectedFontCombo, CBN_SELCHANGE, &S::OnSelectedFontChange)
                                      .Control(kStyleList, LBN_SELCHANGE, &S::OnStyleSelect)
                                      .Control(kSizeList, LBN_SELCHANGE, &S::OnSizeSelect)
                                      .Control(kOrientationList, LBN_SELCHANGE, &S::OnOrientationSelect)
                                      .Control(kFontEdit, EN_KILLFOCUS, &S::OnPartEdited)
                                      .Control(kSizeEdit, EN_KILLFOCUS, &S::OnPartEdited)
                                      .Control(kExchangeBaseCheck, BN_CLICKED, &S::OnExchangeBase);
    return map;
}

void CSetFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kChangeToEdit, m_ChangeTo);
    DDX_Text(pDX, kFontEdit, m_FontName);
    DDX_Text(pDX, kSizeEdit, m_Size);
    DDX_Text(pDX, kStyleEdit, m_Style);
    DDX_Text(pDX, kOrientationEdit, m_Orientation);
    DDX_Check(pDX, kExchangeBaseCheck, m_ExchangeBase);
    DDX_Text(pDX, kAffectedEdit, m_Affected);
}

bool CSetFont::OnInitDialog()
{
    if (m_Scope != 2)
        SetWindowText(u"Exchange Font - Selected Items Only");
    auto* fonts = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    if (m_Document) {
        for (int number = 1; number <= m_Document->FontTable.fontCount; ++number) {
            FontNameOfNumber name;
            if (!GetFontNameByIndex(*m_Document, number, name, false, false))
                continue;
            fonts->AddString(name.name);
            m_DocumentFontNames.push_back(name.name);
        }
    }
    // TODO(fonts): the face list of the font catalogue (kinds 4, 2, 64 and
    // 128 as the Change Font dialog fills it) and the sample's drawing.
    auto* styles = GetDlgItemAs<CListBox>(kStyleList);
    for (std::u16string_view style : kFontStyleNames)
        styles->AddString(CString(style));
    auto* sizes = GetDlgItemAs<CListBox>(kSizeList);
    for (int size : kStandardPointSizes)
        sizes->AddString(SetFontNumberText(size));
    auto* orientations = GetDlgItemAs<CListBox>(kOrientationList);
    for (const char16_t* name : kSetFontOrientations)
        orientations->AddString(name);
    orientations->SetCurSel(orientations->FindStringExact(-1, m_Orientation));
    CountAffected();
    CDialog::OnInitDialog();
    fonts->SetCurSel(fonts->FindStringExact(-1, m_SelectedFont));
    m_Open = true;
    ComposeChangeTo();
    return true;
}

void CSetFont::CountAffected()
{
    m_Affected = 0;
    if (!m_Document)
        return;
    const int number = FindFontNumber(*m_Document, m_SelectedFont);
    for (const s_FormGroupElements& member : m_Objects) {
        bool uses = false;
        if (member.kind == KindText || member.kind == KindDataBox) {
            for (const text_data_record& run : static_cast<const CFormText*>(member.object)->runs)
                uses = uses || (run.SetsFont() ? run.fontNumber : 1) == number;
        } else if (member.kind == KindDDGraph) {
            uses = static_cast<const CFormDDGraph*>(member.object)->fontNumber == number;
        } else if (member.kind == KindOmr) {
            uses = static_cast<const CFormOMR*>(member.object)->textFont == number;
        }
        m_Affected += uses ? 1 : 0;
    }
}

void CSetFont::ComposeChangeTo()
{
    if (!m_Open || !m_Document)
        return;
    m_FontName = GetDlgItemText(kFontEdit);
    m_Size = GetDlgItemText(kSizeEdit);
    if (const auto name = BuildFontNameFromParts(*m_Document, m_FontName, m_Style, m_Size, m_Orientation)) {
        m_ChangeTo = *name;
        m_ChangeToCopy = *name;
        SetDlgItemText(kChangeToEdit, m_ChangeTo);
    }
}

void CSetFont::OnSelectedFontChange()
{
    const auto* fonts = GetDlgItemAs<CComboBox>(kSelectedFontCombo);
    if (fonts->GetCurSel() < 0)
        return;
    m_SelectedFont = fonts->GetLBText(fonts->GetCurSel());
    CountAffected();
    SetDlgItemText(kAffectedEdit, SetFontNumberText(m_Affected));
}

void CSetFont::OnStyleSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kStyleList);
    if (list->GetCurSel() < 0)
        return;
    m_Style = list->GetText(list->GetCurSel());
    SetDlgItemText(kStyleEdit, m_Style);
    ComposeChangeTo();
}

void CSetFont::OnSizeSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kSizeList);
    if (list->GetCurSel() < 0)
        return;
    SetDlgItemText(kSizeEdit, list->GetText(list->GetCurSel()));
    ComposeChangeTo();
}

void CSetFont::OnOrientationSelect()
{
    const auto* list = GetDlgItemAs<CListBox>(kOrientationList);
    if (list->GetCurSel() < 0)
        return;
    m_Orientation = list->GetText(list->GetCurSel());
    SetDlgItemText(kOrientationEdit, m_Orientation);
    ComposeChangeTo();
}

void CSetFont::OnPartEdited() { ComposeChangeTo(); }

void CSetFont::OnExchangeBase()
{
    const bool base = GetDlgItemAs<CButton>(kExchangeBaseCheck)->GetCheck() != 0;
    FontNameOfNumber first;
    if (base && m_Document && GetFontNameByIndex(*m_Document, 1, first, false, false))
        SetDlgItemText(kChangeToEdit, first.name);
    else
        SetDlgItemText(kChangeToEdit, m_ChangeToCopy);
}
