/*
 * Builds a two-page property sheet: one page exchanges a language name and two check boxes with
 * plain members, the other edits a user word list directly through the spelling engine. The caller
 * fills the members before DoModal and takes the option values back after OK. The word page
 * borrows its engine pointer and list id and keeps no words of its own, refilling its list box
 * from the engine after an addition or deletion. Without an engine or list the box stays empty and
 * both commands show an error.
 */
#include "richtext/ui/CSpellPropSheet.h"

#include "platform/strings/StringTable.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

// Finnish and Portuguese are not offered.
const platform::DialogTemplate& SpellOptionsTemplate()
{
    // Static, so the returned reference outlives every page built from it.
    static const platform::DialogTemplate kSpellOptionsTemplate{CSpellOptionsDlg::IDD, u"Spelling Options", {0, 0, 220, 90}, {
        {ControlKind::Static, 0, u"&Language:", {7, 9, 60, 17}},
        {ControlKind::ComboBox, CSpellOptionsDlg::kLanguageId, u"", {64, 7, 200, 90}, ctl::DropList | ctl::Sorted,
         {u"American English", u"Danish", u"Dutch", u"French", u"German", u"Italian", u"Norwegian", u"Spanish",
          u"Swedish", u"UK English"}},
        {ControlKind::CheckBox, CSpellOptionsDlg::kIgnoreCapitalizedId, u"Ignore Capitalized &Words", {7, 30, 200, 40}},
        {ControlKind::CheckBox, CSpellOptionsDlg::kUseCustomId, u"Use &Custom Dictionary", {7, 46, 200, 56}},
    }};
    return kSpellOptionsTemplate;
}

const platform::DialogTemplate& SpellModifyTemplate()
{
    // Add and Delete start disabled because the edit box is empty and nothing is selected yet;
    // OnUpdateWordEdit and OnSelchangeWords switch them afterwards.
    static const platform::DialogTemplate kSpellModifyTemplate{CSpellModifyDlg::IDD, u"Custom Dictionary", {0, 0, 220, 150}, {
        {ControlKind::GroupBox, 0, u"Add &words to custom dictionary", {7, 7, 213, 40}},
        {ControlKind::Edit, CSpellModifyDlg::kWordId, u"", {14, 20, 150, 32}},
        {ControlKind::PushButton, CSpellModifyDlg::kAddId, u"&Add", {156, 19, 206, 33}, ctl::Disabled},
        {ControlKind::GroupBox, 0, u"D&elete words from custom dictionary", {7, 46, 213, 143}},
        {ControlKind::ListBox, CSpellModifyDlg::kWordsId, u"", {14, 58, 150, 136}, ctl::Sorted | ctl::ExtendedSel},
        {ControlKind::PushButton, CSpellModifyDlg::kDeleteId, u"&Delete", {156, 58, 206, 72}, ctl::Disabled},
    }};
    return kSpellModifyTemplate;
}

// Upper bound on the words listed, which also ends the walk in ListUserWords if the engine keeps
// returning words.
constexpr int kSpellListedWordsMax = 2499;

}  // namespace

CSpellOptionsDlg::CSpellOptionsDlg() : CPropertyPage(SpellOptionsTemplate()) {}

void CSpellOptionsDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Check(pDX, kIgnoreCapitalizedId, m_IgnoreCapitalized);
    DDX_Check(pDX, kUseCustomId, m_UseCustomDictionary);
    // The same calls serve both directions, filling the controls and reading them back. The
    // language travels as text, so its place in the sorted list does not matter.
    DDX_CBString(pDX, kLanguageId, m_Language);
}

CSpellModifyDlg::CSpellModifyDlg() : CPropertyPage(SpellModifyTemplate()) {}

const MessageMap& CSpellModifyDlg::ClassMessageMap()
{
    // Chained to the base page's map, so messages not listed here still reach CPropertyPage.
    static const MessageMap map = MessageMapOf<CSpellModifyDlg>(CPropertyPage::ClassMessageMap())
                                      .Command(kAddId, &CSpellModifyDlg::OnAddWord)
                                      .Command(kDeleteId, &CSpellModifyDlg::OnDeleteWords)
                                      .Control(kWordsId, LBN_SELCHANGE, &CSpellModifyDlg::OnSelchangeWords)
                                      .Control(kWordId, EN_CHANGE, &CSpellModifyDlg::OnUpdateWordEdit);
    return map;
}

bool CSpellModifyDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    ListUserWords();
    return true;
}

void CSpellModifyDlg::ListUserWords()
{
    auto* list = GetDlgItemAs<CListBox>(kWordsId);
    // Emptied before the check, so that a missing engine or list leaves no old words on show.
    list->ResetContent();
    if (!m_Engine || !m_UserList)
        return;
    // Each word found is the key for the next call, starting from a single space. For a list of
    // "ant" and "bee" the keys are " ", "ant" and "bee", and the third call returns nothing and
    // ends the loop.
    CString previous = u" ";
    for (int n = 0; n < kSpellListedWordsMax; ++n) {
        const auto next = m_Engine->NextWord(m_UserList, previous);
        if (!next)
            break;
        list->AddString(*next);
        previous = *next;
    }
}

void CSpellModifyDlg::OnAddWord()
{
    if (!m_Engine || !m_UserList) {
        platform::ShowMessageBox(platform::LoadString(15015), u"", MB_OK | MB_ICONERROR);
        return;
    }
    m_Engine->AddWord(m_UserList, GetDlgItemText(kWordId));
    SetDlgItemText(kWordId, CString());
    // Read again from the engine instead of adding the typed text, so the box shows what the list
    // really holds.
    ListUserWords();
}

void CSpellModifyDlg::OnDeleteWords()
{
    if (!m_Engine || !m_UserList) {
        platform::ShowMessageBox(platform::LoadString(15015), u"", MB_OK | MB_ICONERROR);
        return;
    }
    auto* list = GetDlgItemAs<CListBox>(kWordsId);
    // The selected indexes are collected once and stay valid, because the box itself is not
    // changed until the loop is over.
    for (const int at : list->GetSelItems())
        m_Engine->DeleteWord(m_UserList, list->GetText(at));
    ListUserWords();
    // The refilled box has no selection, so the button is disabled here without waiting for a
    // selection message.
    GetDlgItem(kDeleteId)->EnableWindow(false);
}

void CSpellModifyDlg::OnSelchangeWords()
{
    // The box allows extended selection, so the whole set of selected items is tested, not a
    // single current one.
    GetDlgItem(kDeleteId)->EnableWindow(!GetDlgItemAs<CListBox>(kWordsId)->GetSelItems().empty());
}

void CSpellModifyDlg::OnUpdateWordEdit()
{
    GetDlgItem(kAddId)->EnableWindow(!GetDlgItemText(kWordId).empty());
}

CSpellPropSheet::CSpellPropSheet(CWnd* parent) : CPropertySheet(platform::LoadString(25246), parent)
{
    // The caller stores the options only after DoModal returns IDOK, which leaves nothing for an
    // Apply button to do.
    ShowApplyButton(false);
    // The sheet is given the addresses of pages it does not own; the order of these calls sets the
    // order of the tabs.
    AddPage(&m_Options);
    AddPage(&m_Modify);
}
