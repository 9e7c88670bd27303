#include "platform/ui/CColorDialog.h"

#include <algorithm>

#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using D = CColorDialog;

platform::DialogTemplate ColorDialogTemplate()
{
    platform::DialogTemplate t{D::IDD, u"Color", {0, 0, 222, 130}, {
        {ControlKind::Static, 0, u"&Custom colors:", CRect(6, 6, 90, 14)},
        {ControlKind::Static, 0, u"&Red:", CRect(140, 20, 162, 28)},
        {ControlKind::Edit, D::kRed, u"", CRect(164, 18, 190, 30)},
        {ControlKind::Static, 0, u"&Green:", CRect(140, 36, 162, 44)},
        {ControlKind::Edit, D::kGreen, u"", CRect(164, 34, 190, 46)},
        {ControlKind::Static, 0, u"&Blue:", CRect(140, 52, 162, 60)},
        {ControlKind::Edit, D::kBlue, u"", CRect(164, 50, 190, 62)},
        {ControlKind::PushButton, D::kAddCustom, u"&Add to Custom Colors", CRect(130, 70, 216, 84)},
        {ControlKind::PushButton, IDOK, u"OK", CRect(6, 110, 50, 124), platform::ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", CRect(56, 110, 100, 124)},
    }};
    for (int i = 0; i < D::kCustomCount; ++i) {
        const int x = 6 + (i % 8) * 15;
        const int y = 18 + (i / 8) * 15;
        t.controls.push_back({ControlKind::PushButton, D::kFirstCustom + static_cast<UINT>(i), u"",
                              CRect(x, y, x + 13, y + 13)});
    }
    return t;
}

int ColorDialogChannel(const CWnd& dialog, UINT id)
{
    const std::optional<int> value = dialog.GetDlgItemInt(id, false);
    return value ? std::clamp(*value, 0, 255) : 0;
}

}  // namespace

CColorDialog::CColorDialog(uint32_t initial, UINT flags, CWnd* parent)
    : CDialog(ColorDialogTemplate(), parent), m_Color(initial & 0xFFFFFF), m_Flags(flags)
{
    m_Working.fill(0xFFFFFF);
}

const MessageMap& CColorDialog::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CColorDialog>(CDialog::ClassMessageMap())
        .ControlRange(kFirstCustom, kFirstCustom + kCustomCount - 1, BN_CLICKED, &CColorDialog::OnCustomColor)
        .Control(kAddCustom, BN_CLICKED, &CColorDialog::OnAddCustom);
    return map;
}

bool CColorDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_CustomColors)
        std::copy_n(m_CustomColors, kCustomCount, m_Working.begin());
    m_NextCustom = 0;
    WriteFields(m_Color);
    return true;
}

uint32_t CColorDialog::FieldColor() const
{
    return static_cast<uint32_t>(ColorDialogChannel(*this, kRed) | ColorDialogChannel(*this, kGreen) << 8
                                 | ColorDialogChannel(*this, kBlue) << 16);
}

void CColorDialog::WriteFields(uint32_t color)
{
    SetDlgItemText(kRed, platform::Format(u"%u", color & 0xFF));
    SetDlgItemText(kGreen, platform::Format(u"%u", (color >> 8) & 0xFF));
    SetDlgItemText(kBlue, platform::Format(u"%u", (color >> 16) & 0xFF));
}

void CColorDialog::OnCustomColor(UINT id)
{
    WriteFields(m_Working[id - kFirstCustom]);
}

void CColorDialog::OnAddCustom()
{
    m_Working[static_cast<size_t>(m_NextCustom)] = FieldColor();
    m_NextCustom = (m_NextCustom + 1) % kCustomCount;
}

void CColorDialog::OnOK()
{
    m_Color = FieldColor();
    if (m_CustomColors)
        std::copy(m_Working.begin(), m_Working.end(), m_CustomColors);
    CDialog::OnOK();
}
