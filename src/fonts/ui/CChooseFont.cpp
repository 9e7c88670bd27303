/*
 * Offers the named fonts of a document in a sorted combo box and hands the chosen name back in
 * m_FontName.
 */
#include "fonts/ui/CChooseFont.h"

#include "model/FontLookup.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& ChooseFontTemplate()
{
    // Built on the first call and kept, so the reference passed to CDialog stays valid.
    static const platform::DialogTemplate kChooseFontTemplate{CChooseFont::IDD, u"Choose A Defined Font", {0, 0, 186, 110}, {
        {ControlKind::Static, 0, u"Choose one from current font list", {7, 7, 179, 16}},
        {ControlKind::ComboBox, CChooseFont::kFontCombo, u"", {7, 18, 124, 103}, ctl::Sorted},
        {ControlKind::PushButton, IDOK, u"OK", {129, 18, 179, 32}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {129, 36, 179, 50}},
    }};
    return kChooseFontTemplate;
}

}  // namespace

CChooseFont::CChooseFont(CWnd* parent) : CDialog(ChooseFontTemplate(), parent) {}

void CChooseFont::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_CBString(pDX, kFontCombo, m_FontName);
}

bool CChooseFont::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* combo = GetDlgItemAs<CComboBox>(kFontCombo);
    // Without a document the dialog still opens, with an empty list.
    if (m_Document == nullptr || combo == nullptr)
        return true;
    // Unassigned numbers have no name and stay out; the combo sorts the rest.
    for (int number = 1; number <= m_Document->FontTable.fontCount; ++number) {
        // A fresh record for each number, so that no name carries over from the number before.
        FontNameOfNumber font;
        if (GetFontNameByIndex(*m_Document, number, font, false, false) && !font.name.empty())
            combo->AddString(font.name);
    }
    // True leaves it to the dialog to place the first focus.
    return true;
}
