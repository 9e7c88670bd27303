/*
 * Builds the colour dialog from a template made in code and packs colours with red in the low
 * byte. OnInitDialog copies the caller's custom colours into a working array, which the buttons
 * show and OnAddCustom changes; OnOK writes it back. While the dialog is open the three edit
 * fields hold the current colour, and OnOK reads the result from them.
 */
#include "platform/ui/CColorDialog.h"

#include <algorithm>

#include "platform/text/Format.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using D = CColorDialog;

platform::DialogTemplate ColorDialogTemplate()
{
    platform::DialogTemplate t{D::IDD, u"Color", {0, 0, 250, 160}, {
        {ControlKind::Static, 0, u"&Custom colors:", CRect(6, 6, 90, 14)},
        {ControlKind::Static, 0, u"&Red:", CRect(168, 20, 190, 28)},
        {ControlKind::Edit, D::kRed, u"", CRect(192, 18, 218, 30)},
        {ControlKind::Static, 0, u"&Green:", CRect(168, 36, 190, 44)},
        {ControlKind::Edit, D::kGreen, u"", CRect(192, 34, 218, 46)},
        {ControlKind::Static, 0, u"&Blue:", CRect(168, 52, 190, 60)},
        {ControlKind::Edit, D::kBlue, u"", CRect(192, 50, 218, 62)},
        {ControlKind::PushButton, D::kAddCustom, u"&Add to Custom Colors", CRect(158, 70, 244, 84)},
        {ControlKind::PushButton, IDOK, u"OK", CRect(6, 140, 50, 154), platform::ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", CRect(56, 140, 100, 154)},
    }};
    // Columns are 30 units apart and rows 16: slot 5 falls in column 1 of row 1, at x = 36, y =
    // 34.
    for (int i = 0; i < D::kCustomCount; ++i) {
        const int x = 6 + (i % 4) * 30;
        const int y = 18 + (i / 4) * 16;
        t.controls.push_back({ControlKind::PushButton, D::kFirstCustom + static_cast<UINT>(i), u"",
                              CRect(x, y, x + 28, y + 14)});
    }
    return t;
}

int ColorDialogChannel(const CWnd& dialog, UINT id)
{
    // A field without a value counts as 0 and 300 becomes 255, so a channel cannot spill into its
    // neighbour when FieldColor packs them.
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
    // The caller's array must hold kCustomCount entries and stay alive until OnOK, which writes
    // through the same pointer. Without one the slots keep their present colours, white at first.
    if (m_CustomColors)
        std::copy_n(m_CustomColors, kCustomCount, m_Working.begin());
    m_NextCustom = 0;
    for (int i = 0; i < kCustomCount; ++i)
        ShowCustomColor(i);
    WriteFields(m_Color);
    return true;
}

uint32_t CColorDialog::FieldColor() const
{
    // Red 255, green 128 and blue 0 pack to 0x0080FF.
    return static_cast<uint32_t>(ColorDialogChannel(*this, kRed) | ColorDialogChannel(*this, kGreen) << 8
                                 | ColorDialogChannel(*this, kBlue) << 16);
}

void CColorDialog::WriteFields(uint32_t color)
{
    SetDlgItemText(kRed, platform::Format(u"%u", color & 0xFF));
    SetDlgItemText(kGreen, platform::Format(u"%u", (color >> 8) & 0xFF));
    SetDlgItemText(kBlue, platform::Format(u"%u", (color >> 16) & 0xFF));
}

// Each custom colour's button names it as hexadecimal red, green, blue.
void CColorDialog::ShowCustomColor(int index)
{
    const uint32_t c = m_Working[static_cast<size_t>(index)];
    SetDlgItemText(kFirstCustom + static_cast<UINT>(index),
                   platform::Format(u"%02X%02X%02X", c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
}

void CColorDialog::OnCustomColor(UINT id)
{
    // The control range in the message map bounds the id, which keeps this index within the array.
    WriteFields(m_Working[id - kFirstCustom]);
}

void CColorDialog::OnAddCustom()
{
    m_Working[static_cast<size_t>(m_NextCustom)] = FieldColor();
    ShowCustomColor(m_NextCustom);
    // After slot 15 the next colour goes into slot 0 again and replaces what was there.
    m_NextCustom = (m_NextCustom + 1) % kCustomCount;
}

void CColorDialog::OnOK()
{
    // Read while the edit fields still exist; DoModal releases them before it returns to the
    // caller.
    m_Color = FieldColor();
    if (m_CustomColors)
        std::copy(m_Working.begin(), m_Working.end(), m_CustomColors);
    CDialog::OnOK();
}
