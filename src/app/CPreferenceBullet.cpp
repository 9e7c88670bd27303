/*
 * Offers the default bullet as a row of samples with radio buttons. One table drives the page: an
 * index into it is also the cell's offset from kFirstCell, the button's offset from kFirstButton
 * and the value of m_Selected, so reordering the table changes what a given m_Selected means. A
 * click goes through OnBullet to ShowSelected, which copies the bullet's name and code to the
 * members and the edits.
 */
#include "app/CPreferenceBullet.h"

#include <array>

#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using BulletPage = CPreferenceBullet;

// A row with a font is drawn from its character code and has no sample; a row without one needs a
// sample, because the template builds the cell's text from it. Fewer rows than kBulletCount would
// still compile and leave null names at the end.
constexpr std::array<BulletDefinition, BulletPage::kBulletCount> kBulletDefinitions{{
    {u"Filled circle", u"Wingdings", 108, nullptr},
    {u"Filled square", u"Wingdings", 110, nullptr},
    {u"Square", u"Wingdings", 113, nullptr},
    {u"Diamond", u"Wingdings", 117, nullptr},
    {u"Four diamonds", u"Wingdings", 118, nullptr},
    {u"Arrow", u"Wingdings", 232, nullptr},
    {u"Check", u"Wingdings", 252, nullptr},
    {u"Numerals", nullptr, 0, u"0,1,2"},
    {u"Lettering A-Z", nullptr, 0, u"A,B,C"},
    {u"Lettering a-z", nullptr, 0, u"a,b,c"},
    {u"Roman Numerals", nullptr, 0, u"i,ii,iii"},
}};

const platform::DialogTemplate& BulletTemplate()
{
    static const platform::DialogTemplate kBulletTemplate = [] {
        platform::DialogTemplate t{BulletPage::IDD, u"Bullet Definitions", {0, 0, 300, 150}, {
            {ControlKind::GroupBox, 0, u"Default Bullet Definitions", {7, 7, 293, 110}},
        }};
        for (int i = 0; i < BulletPage::kBulletCount; ++i) {
            // Seven cells fill the first row and the rest the second. For i = 8 the column is 1,
            // so left is 14 + 39 = 53 and top is 20 + 44 = 64, with the radio button at top 89.
            const int row = i < 7 ? 0 : 1;
            const int column = i < 7 ? i : i - 7;
            const int left = 14 + column * 39;
            const int top = 20 + row * 44;
            const BulletDefinition& b = kBulletDefinitions[static_cast<size_t>(i)];
            const CString text = b.font ? CString(1, static_cast<char16_t>(b.code)) : CString(b.sample);
            t.controls.push_back({ControlKind::Static, BulletPage::kFirstCell + static_cast<UINT>(i), text,
                                  {left, top, left + 32, top + 22}});
            // Only the first button opens a group, so all of them form one set and DDX_Radio can
            // exchange m_Selected as an index within it.
            t.controls.push_back({ControlKind::RadioButton, BulletPage::kFirstButton + static_cast<UINT>(i), u"",
                                  {left + 10, top + 25, left + 22, top + 35}, i == 0 ? ctl::Group : 0u});
        }
        t.controls.push_back({ControlKind::Static, 0, u"Bullet name:", {7, 118, 60, 128}});
        t.controls.push_back({ControlKind::Edit, BulletPage::kNameId, u"", {62, 116, 200, 130}, ctl::ReadOnly});
        t.controls.push_back({ControlKind::Edit, BulletPage::kCodeId, u"", {210, 116, 250, 130}, ctl::Hidden});
        t.controls.push_back({ControlKind::Static, 0, u"Font:", {7, 134, 40, 144}, ctl::Hidden});
        t.controls.push_back(
            {ControlKind::ComboBox, BulletPage::kFontList, u"", {42, 132, 200, 220}, ctl::DropList | ctl::Hidden});
        return t;
    }();
    return kBulletTemplate;
}

}  // namespace

CPreferenceBullet::CPreferenceBullet() : COptionsPage(BulletTemplate(), true) {}

const BulletDefinition& CPreferenceBullet::Bullet(int index)
{
    // An index out of range gives the first bullet, so Bullet(-1) is "Filled circle" and an
    // unchecked value cannot read past the table.
    return kBulletDefinitions[static_cast<size_t>(index >= 0 && index < kBulletCount ? index : 0)];
}

const MessageMap& CPreferenceBullet::ClassMessageMap()
{
    // The range runs from 1621 to 1621 + 11 - 1 = 1631, one id for each bullet.
    static const MessageMap map = MessageMapOf<CPreferenceBullet>(COptionsPage::ClassMessageMap())
        .CommandRange(kFirstButton, kFirstButton + kBulletCount - 1, &CPreferenceBullet::OnBullet);
    return map;
}

void CPreferenceBullet::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    DDX_Radio(pDX, kFirstButton, m_Selected);
    DDX_Text(pDX, kNameId, m_Name);
    DDX_Text(pDX, kCodeId, m_CodeText);
}

bool CPreferenceBullet::OnInitDialog()
{
    // Runs before the base call so that the data exchange finds m_Name and m_CodeText already set
    // for the selected bullet.
    ShowSelected();
    COptionsPage::OnInitDialog();
    // Unlike the other pages' lists, a family an entry already begins with
    // (any case) stays out.
    if (auto* fonts = GetDlgItemAs<CComboBox>(kFontList))
        for (const CString& name : m_FontNames)
            if (fonts->FindString(-1, name) < 0)
                fonts->AddString(name);
    for (int i = 0; i < kBulletCount; ++i)
        ApplySampleFont(i);
    ApplySampleFont(m_Selected);
    m_Ready = 1;
    return true;
}

void CPreferenceBullet::ApplySampleFont(int index)
{
    const BulletDefinition& bullet = Bullet(index);
    CWnd* cell = GetDlgItem(kFirstCell + static_cast<UINT>(index));
    // Numbering styles have no font; their cells keep the sample text and font they got from the
    // template.
    if (!bullet.font || !cell)
        return;
    // The cell keeps its own copy of the font; the page's goes at once.
    LOGFONTW spec;
    spec.lfHeight = 25;
    spec.lfWeight = 400;
    // Wingdings is a symbol font; asking for another character set could make Windows substitute a
    // font with ordinary letters.
    spec.lfCharSet = SYMBOL_CHARSET;
    spec.lfOutPrecision = OUT_TT_PRECIS;
    spec.lfPitchAndFamily = FF_MODERN;
    platform::CopyToField(spec.lfFaceName, bullet.font);
    CFont font;
    if (font.CreateFontIndirect(&spec))
        cell->SetFont(&font);
    // Set even when the font could not be created; the cell then shows the character in the font
    // it already had.
    cell->SetWindowText(CString(1, static_cast<char16_t>(bullet.code)));
}

void CPreferenceBullet::ShowSelected()
{
    const BulletDefinition& bullet = Bullet(m_Selected);
    m_Name = bullet.name;
    // A numbering style has no character code, so m_CodeText keeps its earlier value.
    if (bullet.font)
        m_CodeText = platform::Format(u"%u", static_cast<unsigned>(bullet.code));
    // The members are filled even without a window; only the edits need one.
    if (IsWindow()) {
        SetDlgItemText(kNameId, m_Name);
        SetDlgItemText(kCodeId, m_CodeText);
    }
}

void CPreferenceBullet::OnBullet(UINT id)
{
    // Id 1628 gives 1628 - 1621 = 7, "Numerals". Clicking the bullet already selected is not a
    // change.
    const int index = static_cast<int>(id - kFirstButton);
    if (index != m_Selected)
        m_Changed = 1;
    m_Selected = index;
    ShowSelected();
}
