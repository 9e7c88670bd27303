/*
 * Lets the user describe a delimited record: its name, its line number, its delimiter and, if
 * wanted, the names of its fields, next to sample lines read from the data. Opening the dialog
 * fills the controls from the members, and the handlers then carry edits back into the members.
 * The name list exists twice, as a vector and as list box rows, and each edit must keep both in
 * the same order. Additions and renames pass one common name check. A shared changed flag decides
 * whether Cancel asks first, while OK validates the names before closing.
 */
#include "dataui/CDataDelimFieldsDlg.h"

#include <algorithm>
#include <array>

#include "core/MessageBoxes.h"
#include "core/NumberReports.h"
#include "core/NumberTextChecks.h"
#include "core/NumberTexts.h"
#include "model/SpinStepping.h"
#include "model/DataFieldTable.h"
#include "model/DataFileState.h"
#include "data/DelimiterText.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Workspace.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using DelimFields = CDataDelimFieldsDlg;

// Radio buttons in choice order, the character and the edit's text of each.
constexpr std::array<UINT, 7> kDelimFieldsRadios{2589, 2590, 2591, 2592, 2598, 2599, 2593};
// This table, the texts below and the first six buttons share one index: choice 3 is the Comma
// button, the character ',' and the text ",". The seventh button, Other, has no entry here.
constexpr std::array<char, 6> kDelimFieldsCharacters{'\t', ':', ';', ',', '^', '~'};
// Tab can't be shown as itself, so it is written as a backslash and its decimal code, the form the
// dialog's hint describes.
constexpr std::array<const char16_t*, 6> kDelimFieldsTexts{u"\\9", u":", u";", u",", u"^", u"~"};
// Counted per dialog object by AskAboutDuplicate; later duplicates are refused without a message.
constexpr int kDelimFieldsMaxDuplicatePrompts = 3;
constexpr int kDelimFieldsMaxSampleLines = 1000;

const platform::DialogTemplate& DelimFieldsTemplate()
{
    static const platform::DialogTemplate kDelimFieldsTemplate{DelimFields::IDD, u"Delimited Fields", {0, 0, 330, 250}, {
        {ControlKind::Static, 0, u"Delimited field is single row of Line mode data containing common delimiter.  "
                                 u"Separating into multiple fields, which maybe named, using this delimiter.", {7, 7, 323, 27}},
        {ControlKind::Static, 0, u"&Record Name:", {7, 32, 60, 42}},
        {ControlKind::Edit, DelimFields::kRecordNameEdit, u"", {62, 30, 180, 44}},
        {ControlKind::Static, 0, u"&Line Number:", {190, 32, 240, 42}},
        {ControlKind::Edit, DelimFields::kLineEdit, u"", {242, 30, 282, 44}, ctl::Number},
        {ControlKind::Spin, DelimFields::kLineSpin, u"", {282, 30, 292, 44}, ctl::AutoBuddy},
        {ControlKind::RadioButton, kDelimFieldsRadios[0], u"&Tab", {7, 52, 50, 62}, ctl::Group},
        {ControlKind::RadioButton, kDelimFieldsRadios[1], u"&Colon", {52, 52, 95, 62}},
        {ControlKind::RadioButton, kDelimFieldsRadios[2], u"&Semi-Colon", {97, 52, 150, 62}},
        {ControlKind::RadioButton, kDelimFieldsRadios[3], u"Co&mma", {152, 52, 195, 62}},
        {ControlKind::RadioButton, kDelimFieldsRadios[4], u"C&aret", {197, 52, 235, 62}},
        {ControlKind::RadioButton, kDelimFieldsRadios[5], u"T&ilde", {237, 52, 275, 62}},
        {ControlKind::RadioButton, kDelimFieldsRadios[6], u"&Other", {7, 66, 50, 76}},
        {ControlKind::Edit, DelimFields::kOtherEdit, u"", {52, 64, 90, 78}, ctl::Disabled},
        {ControlKind::Static, 0, u"Enter a character, or decimal value of an ASCII character preceded by backslash "
                                 u"(e.g. \\12 is form-feed)", {95, 64, 323, 82}},
        {ControlKind::CheckBox, DelimFields::kNamedFieldsCheck,
         u"&Named Fields (define names in list below in proper order using 4 icon buttons on right side of title bar)",
         {7, 86, 323, 96}},
        {ControlKind::Static, 0, u"Field Names:", {7, 100, 160, 110}},
        {ControlKind::ListBox, DelimFields::kFieldNameList, u"", {7, 112, 160, 200}},
        {ControlKind::Static, DelimFields::kFileLabel, u"", {165, 100, 323, 110}},
        {ControlKind::ListBox, DelimFields::kSampleList, u"", {165, 112, 323, 200}},
        {ControlKind::PushButton, IDOK, u"OK", {200, 228, 258, 242}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {265, 228, 323, 242}},
    }};
    return kDelimFieldsTemplate;
}

}  // namespace

CDataDelimFieldsDlg::CDataDelimFieldsDlg(CWnd* parent) : CDialog(DelimFieldsTemplate(), parent) {}

const MessageMap& CDataDelimFieldsDlg::ClassMessageMap()
{
    // The range runs from 2589 to 2599, which takes in Other at 2593 as well as the ids 2594 to
    // 2597 that belong to no button here. OnChooseDelimiter ignores those.
    static const MessageMap map = MessageMapOf<DelimFields>(CDialog::ClassMessageMap())
                                      .CommandRange(kDelimFieldsRadios[0], kDelimFieldsRadios[5], &DelimFields::OnChooseDelimiter)
                                      .Control(kOtherEdit, EN_KILLFOCUS, &DelimFields::OnLeaveOther)
                                      .Command(kNamedFieldsCheck, &DelimFields::OnNamedFields)
                                      .Notify(kLineSpin, UDN_DELTAPOS, &DelimFields::OnSpinLine)
                                      .Control(kLineEdit, EN_CHANGE, &DelimFields::OnLineChange)
                                      .Control(kRecordNameEdit, EN_CHANGE, &DelimFields::OnRecordNameChange)
                                      .Control(kSampleList, LBN_SELCHANGE, &DelimFields::OnSelectSample);
    return map;
}

bool CDataDelimFieldsDlg::OnInitDialog()
{
    const bool result = CDialog::OnInitDialog();
    // A listed character picks its button; anything else stays as Other.
    if (!m_delimiterText.empty()) {
        // Only the first character is compared. A comma gives choice 3; a text that starts with a
        // backslash matches no listed character and opens as Other.
        const char16_t first = m_delimiterText[0];
        const auto it = std::find(kDelimFieldsCharacters.begin(), kDelimFieldsCharacters.end(), first);
        m_delimiterChoice = it != kDelimFieldsCharacters.end() ? static_cast<int>(it - kDelimFieldsCharacters.begin())
                                                               : kOtherChoice;
    }
    SetDlgItemText(kRecordNameEdit, m_recordName);
    SetDlgItemText(kLineEdit, platform::Format(u"%d", m_lineNumber));
    ShowChoice();
    CheckDlgButton(kNamedFieldsCheck, m_namedFields ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kFieldNameList)->EnableWindow(m_namedFields);
    FillNameList();
    if (auto* samples = GetDlgItemAs<CListBox>(kSampleList)) {
        std::u16string line;
        // The count is tested before reading, so no line past the cap is taken from the sample.
        // Without a data state the list stays empty.
        while (sampleLineCount_ < kDelimFieldsMaxSampleLines && m_dataState &&
               ReadSampleLine(*m_dataState, m_sample, line)) {
            // Lines of a file with CR LF ends would otherwise keep the CR at their end.
            if (!line.empty() && line.back() == u'\r')
                line.pop_back();
            samples->AddString(line);
            ++sampleLineCount_;
        }
        sampleCut_ = sampleLineCount_ >= kDelimFieldsMaxSampleLines;
        if (sampleLineCount_ > 0) {
            samples->SetCurSel(std::clamp(m_lineNumber, 1, sampleLineCount_) - 1);
            ShowPosition();
        }
    }
    // OnOK compares against this, so that a record keeping its name is not reported as a duplicate
    // of itself.
    initialRecordName_ = m_recordName;
    return result;
}

void CDataDelimFieldsDlg::FillNameList()
{
    auto* list = GetDlgItemAs<CListBox>(kFieldNameList);
    if (!list)
        return;
    list->ResetContent();
    for (const CString& name : m_fieldNames)
        list->AddString(name);
    // Clearing the list drops its selection, so it is set again here; a negative index means no
    // name is selected.
    if (m_selectedName >= 0)
        list->SetCurSel(m_selectedName);
}

// Brings the radio buttons and the character edit in line with m_delimiterChoice. Any choice other
// than Other indexes the text table and so must lie between 0 and 5.
void CDataDelimFieldsDlg::ShowChoice()
{
    for (size_t i = 0; i < kDelimFieldsRadios.size(); ++i)
        CheckDlgButton(kDelimFieldsRadios[i], static_cast<int>(i) == m_delimiterChoice ? BST_CHECKED : BST_UNCHECKED);
    const bool other = m_delimiterChoice == kOtherChoice;
    // The text typed for Other stays in m_delimiterText while a listed character is shown, so
    // going back to Other brings it up again.
    SetDlgItemText(kOtherEdit, other ? m_delimiterText : CString(kDelimFieldsTexts[m_delimiterChoice]));
    GetDlgItem(kOtherEdit)->EnableWindow(other);
}

void CDataDelimFieldsDlg::ShowPosition()
{
    const auto* samples = GetDlgItemAs<CListBox>(kSampleList);
    if (!samples || samples->GetCurSel() < 0)
        return;
    SetDlgItemText(kFileLabel, platform::Format(u"%s, Line %u of %u%c", m_dataFileName,
                                                static_cast<unsigned>(samples->GetCurSel() + 1),
                                                static_cast<unsigned>(sampleLineCount_), sampleCut_ ? u'+' : u' '));
}

void CDataDelimFieldsDlg::OnChooseDelimiter(UINT id)
{
    const auto it = std::find(kDelimFieldsRadios.begin(), kDelimFieldsRadios.end(), id);
    if (it == kDelimFieldsRadios.end())
        return;
    const int choice = static_cast<int>(it - kDelimFieldsRadios.begin());
    // Pressing the button that is already chosen is no change, so Cancel won't ask because of it.
    if (choice != m_delimiterChoice)
        m_changed = true;
    m_delimiterChoice = choice;
    ShowChoice();
}

// Stores the typed delimiter when the edit loses the focus. With a listed character chosen the
// edit only displays that character's text, which must not replace the one kept for Other.
void CDataDelimFieldsDlg::OnLeaveOther()
{
    if (m_delimiterChoice != kOtherChoice)
        return;
    const CString text = GetDlgItemText(kOtherEdit);
    if (text != m_delimiterText)
        m_changed = true;
    m_delimiterText = text;
}

void CDataDelimFieldsDlg::OnNamedFields()
{
    m_namedFields = IsDlgButtonChecked(kNamedFieldsCheck) == BST_CHECKED;
    GetDlgItem(kFieldNameList)->EnableWindow(m_namedFields);
    // Every click counts as a change, even one that restores the earlier state.
    m_changed = true;
}

void CDataDelimFieldsDlg::OnSpinLine(NMHDR& header, LRESULT& result)
{
    const auto& updown = static_cast<const NMUPDOWN&>(header);
    // The value stops at both ends: 32767 plus 1 stays 32767, and 0 minus 1 stays 0.
    const int stepped = std::clamp(TextToInt(GetDlgItemText(kLineEdit)) + updown.iDelta, 0, 32767);
    SetDlgItemText(kLineEdit, platform::Format(u"%d", stepped));
    m_changed = true;
    // A nonzero result tells the up-down control not to move its own position, as the edit has
    // already been given the new number.
    result = 1;
}

void CDataDelimFieldsDlg::OnLineChange()
{
    CString text = GetDlgItemText(kLineEdit);
    // ValidateNumberText can alter the text it is given, so the typed form is kept for the error
    // report and for seeing whether a correction was made.
    const CString typed = text;
    if (!ValidateNumberText(text, true)) {
        // After a failed check m_lineNumber keeps its last valid value.
        ReportInvalidNumber(typed);
        return;
    }
    if (text != typed) {
        SetDlgItemText(kLineEdit, text);
        m_changed = true;
    }
    m_lineNumber = TextToInt(text);
}

void CDataDelimFieldsDlg::OnRecordNameChange()
{
    m_recordName = GetDlgItemText(kRecordNameEdit);
}

void CDataDelimFieldsDlg::OnSelectSample()
{
    ShowPosition();
}

// Works out the delimiter as one byte, trying in turn the listed character, the parsed Other text,
// and the first character of that text. An empty Other text gives a comma. Choice 2, for example,
// gives ';' without looking at the text.
uint8_t CDataDelimFieldsDlg::DelimiterCharacter() const
{
    if (m_delimiterChoice >= 0 && m_delimiterChoice < kOtherChoice)
        return static_cast<uint8_t>(kDelimFieldsCharacters[m_delimiterChoice]);
    if (const std::optional<uint8_t> parsed = ParseDelimiterText(m_delimiterText))
        return *parsed;
    return m_delimiterText.empty() ? ',' : static_cast<uint8_t>(m_delimiterText[0]);
}

// Looks for the name among both the field rows and the delimited records. The record's present
// name would be found too, so OnOK calls this only when the name has changed.
bool CDataDelimFieldsDlg::IsRecordNameTaken(const CString& name) const
{
    // Rows and records hold narrow names, so the name is converted once before comparing.
    const std::string narrow = NarrowFieldName(name, m_dataState && m_dataState->settings.definition.convertText);
    if (m_fieldRows) {
        for (int i = 0; i < m_fieldRows->GetSize(); ++i) {
            if (narrow == (*m_fieldRows)[i].name)
                return true;
        }
    }
    if (m_records) {
        for (const delimited_record& record : *m_records) {
            if (narrow == record.name)
                return true;
        }
    }
    return false;
}

// Judges a field name for AddName and RenameName, cheapest tests first: empty, badly formed, then
// clashes with the other names, the record's name, the delimited records and the field rows. It
// only returns a verdict; messages are left to the callers.
CDataDelimFieldsDlg::NameCheck CDataDelimFieldsDlg::CheckName(int position, const CString& name, bool renaming,
                                                             const CString& oldName) const
{
    if (name.empty())
        return NameCheck::Empty;
    if (!IsValidFieldName(name, m_extendedNames))
        return NameCheck::Invalid;
    for (size_t i = 0; i < m_fieldNames.size(); ++i) {
        if (m_fieldNames[i] == name && static_cast<int>(i) != position)
            return NameCheck::Duplicate;
    }
    // A field can't have the name of the record it belongs to.
    if (name == m_recordName)
        return NameCheck::Duplicate;
    if (m_records) {
        const std::string narrow = NarrowFieldName(name, false);
        for (const delimited_record& record : *m_records) {
            if (narrow == record.name)
                return NameCheck::Duplicate;
        }
    }
    // The record's own rows carry its names; only other rows clash.
    const bool ownName = renaming ? name == oldName
                                  : position < static_cast<int>(m_fieldNames.size()) && m_fieldNames[position] == name;
    if (!ownName && m_fieldRows) {
        const std::string narrow = NarrowFieldName(name, false);
        for (int i = 0; i < m_fieldRows->GetSize(); ++i) {
            if (narrow == (*m_fieldRows)[i].name)
                return NameCheck::Duplicate;
        }
    }
    // Despite its word, Taken is the passing result: AddName and RenameName go ahead with this
    // value alone.
    return NameCheck::Taken;
}

// Reports a clashing name, at most three times per dialog. The answer is not handed back: AddName,
// RenameName and OnOK turn the name down whichever button is pressed.
void CDataDelimFieldsDlg::AskAboutDuplicate(const CString& name)
{
    if (m_duplicatePrompts >= kDelimFieldsMaxDuplicatePrompts)
        return;
    ++m_duplicatePrompts;
    Workspace* workspace = GetWorkspace();
    if (workspace && workspace->DuplicateNameIgnoreAll)
        return;
    constexpr int kAnswerIgnoreAll = 100;
    const int answer = AskWithButtons(platform::FormatRuntime(platform::LoadString(18027), name), u"Information",
                                      platform::MessageIcon::Stop,
                                      {{u"&Ignore", IDIGNORE}, {u"I&gnore All", kAnswerIgnoreAll}, {u"Cancel", IDCANCEL}},
                                      IDCANCEL);
    // Kept in the workspace rather than in the dialog, so the choice still holds when the dialog
    // is opened again.
    if (answer == kAnswerIgnoreAll && workspace)
        workspace->DuplicateNameIgnoreAll = 1;
}

bool CDataDelimFieldsDlg::AddName(int position, const CString& name)
{
    auto* list = GetDlgItemAs<CListBox>(kFieldNameList);
    // A position past the end appends: with three names, 9 becomes 3. A negative one inserts at
    // the front.
    position = std::clamp(position, 0, static_cast<int>(m_fieldNames.size()));
    const NameCheck check = CheckName(position, name, false, CString());
    if (check == NameCheck::Invalid)
        MessageBox(platform::LoadString(18024), CString(), MB_OK | MB_ICONINFORMATION);
    else if (check == NameCheck::Duplicate)
        AskAboutDuplicate(name);
    // An empty name gets here without any message and is simply refused.
    if (check != NameCheck::Taken)
        return false;
    m_fieldNames.insert(m_fieldNames.begin() + position, name);
    if (list)
        list->InsertString(position, name);
    m_changed = true;
    return true;
}

bool CDataDelimFieldsDlg::RenameName(int position, const CString& name)
{
    if (position < 0 || position >= static_cast<int>(m_fieldNames.size()))
        return false;
    m_changed = true;
    const NameCheck check = CheckName(position, name, true, m_fieldNames[position]);
    if (check == NameCheck::Invalid)
        MessageBox(platform::LoadString(18024), CString(), MB_OK | MB_ICONINFORMATION);
    else if (check == NameCheck::Duplicate)
        AskAboutDuplicate(name);
    if (check != NameCheck::Taken)
        return false;
    // The vector and the list box are both updated at the same position; the list row is replaced
    // by deleting it and inserting the new text.
    m_fieldNames[position] = name;
    if (auto* list = GetDlgItemAs<CListBox>(kFieldNameList)) {
        list->DeleteString(position);
        list->InsertString(position, name);
    }
    return true;
}

// Moves one name so that it ends up at index to. Indexes outside the list and moves onto the same
// place do nothing.
void CDataDelimFieldsDlg::MoveName(int from, int to)
{
    const int count = static_cast<int>(m_fieldNames.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    const CString name = m_fieldNames[from];
    m_fieldNames.erase(m_fieldNames.begin() + from);
    // The target counts in the list after the removal: moving 0 to 2 in A B C D leaves B C D, and
    // inserting at 2 gives B C A D.
    m_fieldNames.insert(m_fieldNames.begin() + to, name);
    FillNameList();
    m_changed = true;
}

void CDataDelimFieldsDlg::DeleteName(int position)
{
    // Covers a call with no name selected, where the position is negative.
    if (position < 0 || position >= static_cast<int>(m_fieldNames.size()))
        return;
    m_fieldNames.erase(m_fieldNames.begin() + position);
    if (auto* list = GetDlgItemAs<CListBox>(kFieldNameList))
        list->DeleteString(position);
    m_changed = true;
}

void CDataDelimFieldsDlg::OnOK()
{
    // Enter can press OK while the focus is still in the delimiter edit, so its text is fetched
    // here as well.
    OnLeaveOther();
    m_recordName = GetDlgItemText(kRecordNameEdit);
    // Each failed check returns before EndDialog, which keeps the dialog open with the entries as
    // they are.
    if (!IsValidFieldName(m_recordName, m_extendedNames)) {
        MessageBox(platform::LoadString(18024), CString(), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(kRecordNameEdit));
        return;
    }
    if (m_recordName != initialRecordName_ && IsRecordNameTaken(m_recordName)) {
        AskAboutDuplicate(m_recordName);
        return;
    }
    // Without named fields an empty list is accepted.
    if (m_namedFields && m_fieldNames.empty()) {
        MessageBox(platform::LoadString(18049), CString(), MB_OK | MB_ICONSTOP);
        return;
    }
    EndDialog(IDOK);
}

void CDataDelimFieldsDlg::OnCancel()
{
    // No keeps the dialog open.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}
