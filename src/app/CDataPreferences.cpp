/*
 * Lets the user choose the data font, its size and two colours, keeping the choices in members and
 * setting m_Changed when one is made. OnInitDialog fills the lists and colour buttons from those
 * members, and the handlers write selections back. A colour takes a longer path: OnWell opens a
 * picker, and the result arrives as kColourChosenMessage, where OnColourChosen updates the stored
 * colour, the button and, if there is one, the CMYK popup well.
 */
#include "app/CDataPreferences.h"

#include <algorithm>

#include "colours/ColourConversions.h"
#include "richtext/ui/ColourWell.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DataPage = CDataPreferences;

const platform::DialogTemplate& DataPreferencesTemplate()
{
    static const platform::DialogTemplate kDataPreferencesTemplate{DataPage::IDD, u"Data", {0, 0, 300, 150}, {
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
        {ControlKind::PushButton, DataPage::kNameColour, u"", {82, 61, 122, 75}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"Data color:", {7, 81, 80, 91}},
        {ControlKind::PushButton, DataPage::kDataColour, u"", {82, 79, 122, 93}, ctl::OwnerDraw},
    }};
    return kDataPreferencesTemplate;
}

void SelectDataEntryStartingWith(CComboBox& box, const CString& text)
{
    // The first match wins, so the list order matters: "10" selects the entry at index 4 and never
    // reaches "10.5". If nothing matches, the selection is left alone.
    for (int i = 0; i < box.GetCount(); ++i)
        if (box.GetLBText(i).starts_with(text)) {
            box.SetCurSel(i);
            return;
        }
}

}  // namespace

CDataPreferences::CDataPreferences() : COptionsPage(DataPreferencesTemplate(), true) {}

const MessageMap& CDataPreferences::ClassMessageMap()
{
    // One range serves both wells because their ids, 1573 and 1574, are neighbours; keep them
    // adjacent.
    static const MessageMap map = MessageMapOf<CDataPreferences>(COptionsPage::ClassMessageMap())
        .Control(kFont, CBN_SELCHANGE, &CDataPreferences::OnFont)
        .Control(kFixedFont, CBN_SELCHANGE, &CDataPreferences::OnFixedFont)
        .Control(kSize, CBN_SELCHANGE, &CDataPreferences::OnSize)
        .CommandRange(kNameColour, kDataColour, &CDataPreferences::OnWell)
        .Message(kColourChosenMessage, &CDataPreferences::OnColourChosen);
    return map;
}

bool CDataPreferences::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // A point is 25.4 / 72 = 0.353 mm, the figure shown when the form unit is metric.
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
    // A name already in the list is skipped, so a font reported twice appears once.
    for (const CString& name : m_FontNames)
        if (fonts.FindStringExact(-1, name) < 0)
            fonts.AddString(name);
    // If the stored font is not installed the search gives -1, which leaves nothing selected.
    // OnFont ignores that state, so the stored name survives until the user picks another.
    fonts.SetCurSel(fonts.FindStringExact(-1, m_FontName));
    // Subclassing ties the member to the button made from the template, so that a later SetColor
    // in OnColourChosen reaches the visible control.
    m_NameButton.SubclassDlgItem(kNameColour, this);
    m_NameButton.SetColor(m_NameColour);
    m_DataButton.SubclassDlgItem(kDataColour, this);
    m_DataButton.SetColor(m_DataColour);
    m_NameWell = MakeCmykColourWell(this, kNameColour, m_NameColour);
    m_DataWell = MakeCmykColourWell(this, kDataColour, m_DataColour);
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
    // m_Fixed follows the chosen font: it is 1 only when the name is also in the fixed-pitch list.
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
    // The size is kept as the list's text, so "10.5" needs no rounding or conversion here.
    m_SizeText = sizes.GetLBText(sizes.GetCurSel());
    m_Changed = 1;
}

void CDataPreferences::OnWell(UINT id)
{
    // A well may be null. The plain picker is used then, and its result is sent as the same
    // message, so both ways end in OnColourChosen; a cancelled picker sends nothing.
    CMYKPopupColorWell* well = id == kNameColour ? m_NameWell.get() : m_DataWell.get();
    if (well) {
        well->ShowColorDialog();
    } else if (const std::optional<uint32_t> colour = PickWellColour(this, id == kNameColour ? m_NameColour : m_DataColour)) {
        SendMessage(kColourChosenMessage, MAKEWPARAM(0, id), static_cast<LPARAM>(*colour));
    }
}

LRESULT CDataPreferences::OnColourChosen(WPARAM wParam, LPARAM colour)
{
    // The id sits in the high word: for the name colour, 1573 gives wParam 0x06250000. Other ids
    // are ignored.
    const UINT id = HIWORD(wParam);
    if (id != kNameColour && id != kDataColour)
        return 0;
    const bool name = id == kNameColour;
    uint32_t& stored = name ? m_NameColour : m_DataColour;
    uint32_t& cmyk = name ? m_NameCmyk : m_DataCmyk;
    CMYKPopupColorWell* well = name ? m_NameWell.get() : m_DataWell.get();
    const auto rgb = static_cast<uint32_t>(colour);
    if (rgb != stored) {
        stored = rgb;
        m_Changed = 1;
    }
    (name ? m_NameButton : m_DataButton).SetColor(rgb);
    // Without a popup well only the RGB colour is kept; m_IsCmyk and the CMYK values stay as they
    // were.
    if (!well)
        return 0;
    if (const std::optional<ColourWellChoice> choice = CurrentColourWellChoice()) {
        m_IsCmyk = choice->isCmyk ? 1 : 0;
        cmyk = choice->isCmyk ? choice->cmykColor : 0x80000000;
        well->m_IsCmyk = m_IsCmyk;
        well->m_CmykColor = cmyk;
        // Set even if the RGB value is unchanged, because the CMYK value or the mode may differ.
        m_Changed = 1;
    } else if (m_IsCmyk) {
        // No choice is on record but the page is in CMYK mode, so the CMYK value is derived from
        // the RGB one to keep the two in step.
        cmyk = RgbToCmyk(rgb);
        well->m_CmykColor = cmyk;
    }
    well->m_Color = rgb;
    return 0;
}
