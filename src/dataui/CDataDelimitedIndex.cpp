/*
 * Keeps a list of numbered parts and a number field in step in one direction: choosing a row
 * writes its number into the field, while typing or spinning leaves the row as it was. The field
 * therefore decides the answer, and OnOK reads that alone. Opening, spinning and OK hold the
 * number between 1 and the count of parts, with 1 as the upper bound too when there are no parts.
 */
#include "dataui/CDataDelimitedIndex.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& DelimitedIndexTemplate()
{
    static const platform::DialogTemplate kDelimitedIndexTemplate{CDataDelimitedIndex::IDD, u"Assign Field Number", {0, 0, 220, 150}, {
        {ControlKind::Static, CDataDelimitedIndex::kNameText, u"", {7, 7, 213, 17}},
        {ControlKind::ListBox, CDataDelimitedIndex::kPartList, u"", {7, 20, 213, 104}},
        {ControlKind::Static, 0, u"Field number:", {7, 112, 62, 122}},
        {ControlKind::Edit, CDataDelimitedIndex::kIndexEdit, u"", {64, 110, 104, 124}},
        {ControlKind::Spin, CDataDelimitedIndex::kIndexSpin, u"", {104, 110, 114, 124}, ctl::AutoBuddy},
        {ControlKind::PushButton, IDOK, u"OK", {106, 130, 156, 144}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {163, 130, 213, 144}},
    }};
    return kDelimitedIndexTemplate;
}

}  // namespace

CDataDelimitedIndex::CDataDelimitedIndex(CWnd* parent) : CDialog(DelimitedIndexTemplate(), parent) {}

const MessageMap& CDataDelimitedIndex::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataDelimitedIndex>(CDialog::ClassMessageMap())
                                      .Control(kPartList, LBN_SELCHANGE, &CDataDelimitedIndex::OnSelectPart)
                                      .Notify(kIndexSpin, UDN_DELTAPOS, &CDataDelimitedIndex::OnSpinIndex);
    return map;
}

bool CDataDelimitedIndex::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    SetDlgItemText(kNameText, m_fieldName);
    if (auto* list = GetDlgItemAs<CListBox>(kPartList)) {
        // Numbered in a fixed-pitch font so that the parts line up.
        for (size_t i = 0; i < m_parts.size(); ++i)
            list->AddString(platform::Format(u"%3u\t%s", static_cast<unsigned>(i + 1), m_parts[i]));
        // The inner max keeps the upper bound at 1 for an empty list, as std::clamp needs a low
        // bound no higher than the high one. With 4 parts, an m_index of 9 becomes 4 and selects
        // row 3, since rows count from 0.
        m_index = std::clamp(m_index, 1, std::max<int>(1, static_cast<int>(m_parts.size())));
        list->SetCurSel(m_index - 1);
    }
    SetDlgItemText(kIndexEdit, platform::Format(u"%d", m_index));
    return result;
}

void CDataDelimitedIndex::OnSelectPart()
{
    if (auto* list = GetDlgItemAs<CListBox>(kPartList); list && list->GetCurSel() >= 0)
        SetDlgItemText(kIndexEdit, platform::Format(u"%d", list->GetCurSel() + 1));
}

void CDataDelimitedIndex::OnSpinIndex(NMHDR& header, LRESULT& result)
{
    const auto& updown = static_cast<const NMUPDOWN&>(header);
    if (CWnd* edit = GetDlgItem(kIndexEdit))
        StepSpinEditValue(*edit, updown.iDelta, 0, 1, std::max<int>(1, static_cast<int>(m_parts.size())));
    // A nonzero result stops the spin control from applying its own step; the new text has been
    // written already.
    result = 1;
}

void CDataDelimitedIndex::OnOK()
{
    // Typed text is not checked on entry, so it is brought into range here: 0 gives 1, and 7 among
    // 4 parts gives 4.
    const int32_t chosen = TextToInt(GetDlgItemText(kIndexEdit));
    m_index = std::clamp<int32_t>(chosen, 1, std::max<int32_t>(1, static_cast<int32_t>(m_parts.size())));
    CDialog::OnOK();
}
