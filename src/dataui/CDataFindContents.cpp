/*
 * Runs a search form whose rows open one after another: naming a field in one row unlocks the box
 * of the next, and ticking that box opens its list and text. OnInitDialog rebuilds this state from
 * the members and sets ready_ last, after which the handlers respond. They store field names, use
 * flags and the two options at once, whereas the content texts travel through DoDataExchange. Rows
 * are numbered from 0 in the code, and row 0 has no box because it always takes part.
 */
#include "dataui/CDataFindContents.h"

#include "model/TextConversion.h"
#include "model/dataTable.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using D = CDataFindContents;

const platform::DialogTemplate& FindTemplate()
{
    // The rows are generated, so the template is built by a lambda that runs once, on first use.
    // The row tops are 7, 27, 47 and 67; the last row ends at 80, clear of the option boxes at 90.
    static const platform::DialogTemplate kCDataFindContentsTemplate = [] {
        platform::DialogTemplate t{D::IDD, u"Find a data record", {0, 0, 300, 130}, {}};
        for (int i = 0; i < D::kConditions; ++i) {
            const int top = 7 + 20 * i;
            // Row 0 is usable from the start; the later lists and texts stay disabled until their
            // row is in use.
            const uint32_t later = i == 0 ? 0 : ctl::Disabled;
            if (i > 0)
                t.controls.push_back({ControlKind::CheckBox, D::kUseBoxes[i], u"and", {7, top, 37, top + 12}, ctl::Disabled});
            t.controls.push_back({ControlKind::Static, 0, u"Field:", {40, top + 2, 62, top + 12}});
            t.controls.push_back({ControlKind::ComboBox, D::kNameLists[i], u"", {64, top, 160, top + 80},
                                  ctl::DropList | later});
            t.controls.push_back({ControlKind::Static, 0, u"contains", {164, top + 2, 196, top + 12}});
            t.controls.push_back({ControlKind::Edit, D::kContentEdits[i], u"", {198, top, 293, top + 13}, later});
        }
        t.controls.push_back({ControlKind::CheckBox, D::kIgnoreCaseBox, u"Ignore case", {7, 90, 80, 102}});
        t.controls.push_back({ControlKind::CheckBox, D::kMatchAnyBox, u"OR vs AND", {90, 90, 160, 102}});
        // OK starts disabled because a search needs at least the first field; NameChosen and
        // OnInitDialog enable it.
        t.controls.push_back({ControlKind::PushButton, IDOK, u"OK", {186, 109, 236, 123}, ctl::DefaultButton | ctl::Disabled});
        t.controls.push_back({ControlKind::PushButton, IDCANCEL, u"Cancel", {243, 109, 293, 123}});
        return t;
    }();
    return kCDataFindContentsTemplate;
}

}  // namespace

CDataFindContents::CDataFindContents(CWnd* parent) : CDialog(FindTemplate(), parent) {}

const MessageMap& CDataFindContents::ClassMessageMap()
{
    // A map entry carries no row number, so each row has its own small handler that passes its
    // index to NameChosen or UseClicked.
    static const MessageMap map = MessageMapOf<CDataFindContents>(CDialog::ClassMessageMap())
                                      .Control(kNameLists[0], CBN_SELCHANGE, &D::OnSelectName1)
                                      .Control(kNameLists[1], CBN_SELCHANGE, &D::OnSelectName2)
                                      .Control(kNameLists[2], CBN_SELCHANGE, &D::OnSelectName3)
                                      .Control(kNameLists[3], CBN_SELCHANGE, &D::OnSelectName4)
                                      .Control(kUseBoxes[1], BN_CLICKED, &D::OnClickUse2)
                                      .Control(kUseBoxes[2], BN_CLICKED, &D::OnClickUse3)
                                      .Control(kUseBoxes[3], BN_CLICKED, &D::OnClickUse4)
                                      .Control(kMatchAnyBox, BN_CLICKED, &D::OnClickMatchAny)
                                      .Control(kIgnoreCaseBox, BN_CLICKED, &D::OnClickIgnoreCase);
    return map;
}

void CDataFindContents::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(enable);
}

// Every list receives the same names in table order, without the system variables. Without a
// document the lists stay empty.
void CDataFindContents::FillNameLists()
{
    if (!m_document)
        return;
    for (const UINT id : kNameLists) {
        auto* list = GetDlgItemAs<CComboBox>(id);
        for (const dataTable& row : m_document->DataState.fields.rows) {
            if (!(row.flags & kRowSystemVariable))
                list->AddString(ToUNICODE(RowName(row)));
        }
    }
}

// One flag joins all the conditions, so the captions change together; "and" and "or" cannot be
// mixed.
void CDataFindContents::ShowJoinCaptions()
{
    for (int i = 1; i < kConditions; ++i)
        SetDlgItemText(kUseBoxes[i], m_matchAny ? u"or" : u"and");
}

bool CDataFindContents::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillNameLists();
    // This pass opens rows by their use flags; the next one goes by the saved field names and has
    // the last word on the boxes.
    for (int i = 1; i < kConditions; ++i) {
        if (m_use[i]) {
            Enable(kNameLists[i], true);
            Enable(kContentEdits[i], true);
            if (i + 1 < kConditions)
                Enable(kUseBoxes[i + 1], true);
        } else if (i == 1) {
            Enable(kUseBoxes[1], true);
        }
    }
    // Saved names count as conditions in use, whatever m_use said, up to the first empty one. With
    // names in rows 0 and 1 and none in row 2, last ends at 1: boxes 1 and 2 can be changed and
    // box 3 is locked.
    if (!m_fieldNames[0].empty()) {
        Enable(IDOK, true);
        GetDlgItemAs<CComboBox>(kNameLists[0])->SelectString(-1, m_fieldNames[0]);
        int last = 0;
        for (int i = 1; i < kConditions && !m_fieldNames[i].empty(); ++i) {
            GetDlgItemAs<CComboBox>(kNameLists[i])->SelectString(-1, m_fieldNames[i]);
            Enable(kNameLists[i], true);
            Enable(kContentEdits[i], true);
            CheckDlgButton(kUseBoxes[i], 1);
            m_use[i] = 1;
            last = i;
        }
        // Only the last condition in use and the one after it may change.
        for (int i = 1; i < kConditions; ++i)
            Enable(kUseBoxes[i], i == last || i == last + 1);
    }
    ShowJoinCaptions();
    // Set last, so that notifications raised while the lists are filled and selected cannot
    // overwrite the opener's members.
    ready_ = true;
    return true;
}

// The check loop starts at 1 because kUseBoxes[0] is not a control. The field names are missing
// here because NameChosen keeps them up to date.
void CDataFindContents::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < kConditions; ++i)
        DDX_Text(pDX, kContentEdits[i], m_contents[i]);
    for (int i = 1; i < kConditions; ++i)
        DDX_Check(pDX, kUseBoxes[i], m_use[i]);
    DDX_Check(pDX, kIgnoreCaseBox, m_ignoreCase);
    DDX_Check(pDX, kMatchAnyBox, m_matchAny);
}

void CDataFindContents::NameChosen(int n)
{
    if (!ready_)
        return;
    const auto* list = GetDlgItemAs<CComboBox>(kNameLists[n]);
    const int chosen = list->GetCurSel();
    // No selection gives an empty name, which disables OK for row 0 and locks the next unused
    // row's box.
    m_fieldNames[n] = chosen >= 0 ? list->GetLBText(chosen) : CString();
    const bool named = !m_fieldNames[n].empty();
    if (n == 0)
        Enable(IDOK, named);
    // If the next row is already in use, its box is left alone: it may be locked because a later
    // row is in use too, and a new name here must not unlock it.
    if (n + 1 < kConditions && !m_use[n + 1])
        Enable(kUseBoxes[n + 1], named);
}

// Keeps the rows in use contiguous, so they are removed from the last one backwards. Unticking box
// 2 closes its list and text, locks box 3 and frees box 1. The row's name stays in m_fieldNames,
// so m_use is what tells that the row is out.
void CDataFindContents::UseClicked(int n)
{
    if (!ready_)
        return;
    const bool on = IsDlgButtonChecked(kUseBoxes[n]) != 0;
    m_use[n] = on ? 1 : 0;
    Enable(kNameLists[n], on);
    Enable(kContentEdits[n], on);
    // The next row needs both this tick and a field name here; a freshly ticked row without a name
    // does not unlock it.
    if (n + 1 < kConditions)
        Enable(kUseBoxes[n + 1], on && !m_fieldNames[n].empty());
    // Row 1 is left out because the row before it has no box.
    if (n > 1)
        Enable(kUseBoxes[n - 1], !on);
}

void CDataFindContents::OnClickMatchAny()
{
    if (!ready_)
        return;
    m_matchAny = IsDlgButtonChecked(kMatchAnyBox) ? 1 : 0;
    ShowJoinCaptions();
}

void CDataFindContents::OnClickIgnoreCase()
{
    if (!ready_)
        return;
    m_ignoreCase = IsDlgButtonChecked(kIgnoreCaseBox) ? 1 : 0;
}
