/*
 * Lets the user choose the PDF reader, kerning and an override colour for background text. The
 * members are filled before the page opens, OnInitDialog sets the controls from them, and the
 * handlers write each choice straight back. A new colour is stored in OnColourChosen, which keeps
 * the RGB value, the CMYK value and the popup well in agreement.
 */
#include "app/CPDFSettingsPage.h"

#include "colours/ColourConversions.h"
#include "platform/text/StringCompare.h"
#include "richtext/ui/ColourWell.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using PdfPage = CPDFSettingsPage;

const platform::DialogTemplate& PdfSettingsTemplate()
{
    static const platform::DialogTemplate kPdfSettingsTemplate{PdfPage::IDD, u"PDF Settings", {0, 0, 300, 150}, {
        {ControlKind::CheckBox, PdfPage::kKerning, u"Enable Kerning on TrueType Fonts", {7, 7, 250, 17}, ctl::Hidden},
        {ControlKind::CheckBox, PdfPage::kGdiPlus, u"Copy Images into PDF Using GDI+ method", {7, 21, 250, 31}, ctl::Hidden},
        {ControlKind::Static, 0, u"PDF Reader:", {7, 39, 60, 49}},
        {ControlKind::ComboBox, PdfPage::kReader, u"", {62, 37, 293, 100}, ctl::DropList},
        {ControlKind::Static, 0, u"Background Text Color Override:", {7, 59, 130, 69}},
        {ControlKind::PushButton, PdfPage::kColourWell, u"", {132, 57, 172, 71}, ctl::OwnerDraw},
    }};
    return kPdfSettingsTemplate;
}

}  // namespace

CPDFSettingsPage::CPDFSettingsPage() : COptionsPage(PdfSettingsTemplate(), false) {}

const MessageMap& CPDFSettingsPage::ClassMessageMap()
{
    // The two flag ids, 1401 and 1402, are adjacent, so one range covers both and OnFlag tells
    // them apart by id.
    static const MessageMap map = MessageMapOf<CPDFSettingsPage>(COptionsPage::ClassMessageMap())
        .CommandRange(kKerning, kGdiPlus, &CPDFSettingsPage::OnFlag)
        .Control(kReader, CBN_SELCHANGE, &CPDFSettingsPage::OnReader)
        .Command(kColourWell, &CPDFSettingsPage::OnWell)
        .Message(kColourChosenMessage, &CPDFSettingsPage::OnColourChosen);
    return map;
}

void CPDFSettingsPage::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    DDX_Check(pDX, kKerning, m_Kerning);
    DDX_Check(pDX, kGdiPlus, m_GdiPlus);
}

bool CPDFSettingsPage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    GetDlgItem(kKerning)->ShowWindow(SW_SHOW);
    // The GDI+ choice stays hidden: images go into the PDF one way here,
    // whatever the stored setting says.
    auto& readers = *GetDlgItemAs<CComboBox>(kReader);
    for (const CString& path : m_ReaderPaths)
        readers.AddString(path);
    // With no known readers the list stays empty and without a selection, which OnReader checks
    // for.
    if (!m_ReaderPaths.empty()) {
        readers.AddString(u"<Reset>");
        // When no entry matches m_Reader the first one is shown, but m_Reader keeps its value
        // until the user picks something.
        int selected = 0;
        for (int i = 0; i < readers.GetCount(); ++i)
            if (platform::EqualsNoCase(readers.GetLBText(i), m_Reader))
                selected = i;
        readers.SetCurSel(selected);
    }
    m_WellButton.SubclassDlgItem(kColourWell, this);
    m_WellButton.SetColor(m_OverrideRgb);
    // The popup may be null, so each later use of m_Well tests it first.
    m_Well = MakeCmykColourWell(this, kColourWell, m_OverrideRgb);
    if (m_Well) {
        m_Well->m_IsCmyk = m_IsCmyk;
        // The stored CMYK value and both indices go to the popup only in CMYK mode; otherwise it
        // starts from the RGB colour alone.
        if (m_IsCmyk) {
            m_Well->m_CmykColor = m_OverrideCmyk;
            m_Well->m_FifthColorPercent = m_FirstIndex;
            m_Well->m_Reserved = m_SecondIndex;
        }
    }
    m_Ready = 1;
    return true;
}

void CPDFSettingsPage::OnFlag(UINT id)
{
    // The member is flipped, not read from the box, so it must have started equal to the tick; the
    // data exchange sees to that.
    int& flag = id == kKerning ? m_Kerning : m_GdiPlus;
    flag = flag ? 0 : 1;
    m_Changed = 1;
}

void CPDFSettingsPage::OnReader()
{
    auto& readers = *GetDlgItemAs<CComboBox>(kReader);
    if (readers.GetCurSel() < 0)
        return;
    const CString chosen = readers.GetLBText(readers.GetCurSel());
    // The same path in another letter case is stored but does not count as a change.
    if (!platform::EqualsNoCase(chosen, m_Reader))
        m_Changed = 1;
    m_Reader = chosen;
}

void CPDFSettingsPage::OnWell()
{
    // Without the popup, the picked colour is sent in the message's usual form: MAKEWPARAM(0, id)
    // puts the well's id in the high word, where OnColourChosen looks for it. No pick sends
    // nothing.
    if (m_Well)
        m_Well->ShowColorDialog();
    else if (const std::optional<uint32_t> colour = PickWellColour(this, m_OverrideRgb))
        SendMessage(kColourChosenMessage, MAKEWPARAM(0, kColourWell), static_cast<LPARAM>(*colour));
}

LRESULT CPDFSettingsPage::OnColourChosen(WPARAM wParam, LPARAM colour)
{
    if (HIWORD(wParam) != kColourWell)
        return 0;
    const auto rgb = static_cast<uint32_t>(colour);
    m_OverrideRgb = rgb;
    m_WellButton.SetColor(rgb);
    if (!m_Well)
        return 0;
    // A choice from the popup brings its own mode and CMYK value; an RGB choice leaves
    // m_OverrideCmyk as it was. With no choice to read, a page in CMYK mode derives the value from
    // the RGB colour, so the two still describe one colour.
    if (const std::optional<ColourWellChoice> choice = CurrentColourWellChoice()) {
        m_IsCmyk = choice->isCmyk ? 1 : 0;
        m_Well->m_IsCmyk = m_IsCmyk;
        if (choice->isCmyk) {
            m_OverrideCmyk = choice->cmykColor;
            m_Well->m_CmykColor = m_OverrideCmyk;
        }
        m_FirstIndex = choice->fifthColorPercent;
        m_Well->m_FifthColorPercent = m_FirstIndex;
    } else if (m_IsCmyk) {
        m_OverrideCmyk = RgbToCmyk(rgb);
        m_Well->m_CmykColor = m_OverrideCmyk;
    }
    m_Well->m_Color = rgb;
    m_Changed = 1;
    return 0;
}
