/*
 * Runs a property page that sets how line data is cut into records: by fixed length, an ASCII
 * value, a text, PCC bytes, channel 1 or a condition on a field, together with the record size, a
 * prefix and the data file. OnInitDialog fills the controls from the members, and from then on the
 * handlers write choices back to the members and set m_changed. Two flags guard this: ready_ holds
 * handlers back until filling is done, and showing_ marks text set by code so that it isn't taken
 * for typing. A chosen data file is only noted at first and is copied in OnOK, while a PCC table
 * goes into the document at once.
 */
#include "dataui/CDataEditLine.h"

#include <algorithm>

#include "core/ListHelpers.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "dataui/CDataEditPropSheet.h"
#include "dataui/CDataPCCTable.h"
#include "dataui/CDataVFUDlg.h"
#include "model/ResourceFolderCopies.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CSpinButtonCtrl.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EditLine = CDataEditLine;

// Offered ahead of the table files in the PCC list, in this order. FillCarriageControlTables
// inserts exactly three entries by index, so its loop must change along with this array.
constexpr const char16_t* kEditLineBuiltInTables[] = {u"ANSI", u"IBM1403", u"IBM1403A"};
constexpr UINT kEditLineMaxSpins[] = {EditLine::kCharactersSpin, EditLine::kLinesSpin, EditLine::kPrefixStartSpin,
                                      EditLine::kPrefixLengthSpin};

// Built once, on first use, and shared by every page. Order matters in it: each AutoBuddy spin
// attaches to the control just before it, so an edit and its spin must stay neighbours, and the
// Group style on the first radio button makes the six act as one choice. The operator texts are
// stored by position, so reordering them would change the meaning of saved conditions.
const platform::DialogTemplate& EditLineTemplate()
{
    static const platform::DialogTemplate kEditLineTemplate{EditLine::IDD, u"Line-Data Parameters", {0, 0, 320, 246}, {
        {ControlKind::Static, 0, u"&Data File:", {7, 9, 55, 19}},
        {ControlKind::Edit, EditLine::kFileEdit, u"", {58, 7, 290, 21}, ctl::ReadOnly},
        {ControlKind::PushButton, EditLine::kBrowseButton, u"...", {292, 7, 313, 21}},
        {ControlKind::GroupBox, 0, u"Record Break", {7, 26, 313, 152}},
        {ControlKind::RadioButton, EditLine::kBreakRadios[0], u"&Fixed Length (see Maximum Record Size)", {14, 37, 200, 47},
         ctl::Group},
        {ControlKind::RadioButton, EditLine::kBreakRadios[1], u"&ASCII Value", {14, 52, 90, 62}},
        {ControlKind::Edit, EditLine::kAsciiEdit, u"", {95, 50, 135, 64}},
        {ControlKind::Static, 0,
         u"Enter a character, or a decimal value of an ASCII character preceded by backslash (e.g. \\12 is a form-feed)",
         {28, 67, 308, 84}},
        {ControlKind::RadioButton, EditLine::kBreakRadios[2], u"&Text", {14, 88, 90, 98}},
        {ControlKind::Edit, EditLine::kBreakTextEdit, u"", {95, 86, 230, 100}},
        {ControlKind::RadioButton, EditLine::kBreakRadios[3], u"&PCC Bytes", {14, 104, 90, 114}},
        {ControlKind::ComboBox, EditLine::kPccCombo, u"", {95, 102, 175, 116}, ctl::DropList},
        {ControlKind::PushButton, EditLine::kSetPccsButton, u"Set PCCs...", {180, 102, 240, 116}},
        {ControlKind::PushButton, EditLine::kSetVfusButton, u"Set VFUs...", {245, 102, 305, 116}},
        {ControlKind::RadioButton, EditLine::kBreakRadios[4], u"C&hannel 1 on", {14, 120, 90, 130}},
        {ControlKind::Edit, EditLine::kChannelEdit, u"", {95, 118, 230, 132}},
        {ControlKind::RadioButton, EditLine::kBreakRadios[5], u"C&ondition", {14, 136, 90, 146}},
        {ControlKind::ComboBox, EditLine::kConditionFieldCombo, u"", {95, 134, 175, 148}, ctl::DropList},
        {ControlKind::ComboBox, EditLine::kConditionOperatorCombo, u"", {180, 134, 240, 148}, ctl::DropList,
         {u"=", u"not=", u">=", u">", u"<=", u"<", u"= (no case)", u"not= (no case)", u"= (anywhere)", u"not= (anywhere)",
          u"changed"}},
        {ControlKind::Edit, EditLine::kConditionValueEdit, u"", {245, 134, 308, 148}},
        {ControlKind::GroupBox, 0, u"Maximum Record Size", {7, 156, 313, 188}},
        {ControlKind::Static, 0, u"&Characters/Line:", {14, 169, 70, 179}},
        {ControlKind::Edit, EditLine::kCharactersEdit, u"", {72, 167, 112, 181}},
        {ControlKind::Spin, EditLine::kCharactersSpin, u"", {112, 167, 122, 181}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"&Lines/Page:", {128, 169, 170, 179}},
        {ControlKind::Edit, EditLine::kLinesEdit, u"", {172, 167, 207, 181}},
        {ControlKind::Spin, EditLine::kLinesSpin, u"", {207, 167, 217, 181}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"Note: Effects all Record Break types", {222, 165, 308, 185}},
        {ControlKind::CheckBox, EditLine::kFixedRecordCheck, u"Fixed Record Length (no cr/lf)", {7, 194, 150, 204}},
        {ControlKind::CheckBox, EditLine::kJoinLinesCheck, u"Join Nonconsecutive Lines", {160, 194, 313, 204},
         ctl::Disabled},
        {ControlKind::CheckBox, EditLine::kPrefixCheck, u"Prefi&x", {7, 211, 50, 221}},
        {ControlKind::Static, 0, u"Sta&rt:", {55, 211, 80, 221}},
        {ControlKind::Edit, EditLine::kPrefixStartEdit, u"", {82, 209, 112, 223}, ctl::Number},
        {ControlKind::Spin, EditLine::kPrefixStartSpin, u"", {112, 209, 122, 223}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"Le&ngth:", {130, 211, 160, 221}},
        {ControlKind::Edit, EditLine::kPrefixLengthEdit, u"", {162, 209, 192, 223}, ctl::Number},
        {ControlKind::Spin, EditLine::kPrefixLengthSpin, u"", {192, 209, 202, 223}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::PushButton, EditLine::kRemoveDataButton, u"Remove Data...", {7, 228, 67, 242}},
        {ControlKind::PushButton, EditLine::kFileInfoButton, u"File Info...", {70, 228, 125, 242}},
    }};
    return kEditLineTemplate;
}

// True when at least one data box refers to exactly this text, final dot included. OnPrefix uses
// it to decide whether switching the prefix on needs a confirmation.
bool EditLineHasEntireRecordBox(const CDravikDoc& doc)
{
    return std::ranges::any_of(doc.ListOf<CFormDataBox>().Objects(),
                               [](const CFormDataBox* box) { return box->fieldReference == u"$$EntireRecord."; });
}

}  // namespace

CDataEditLine::CDataEditLine() : CPropertyPage(EditLineTemplate()) {}

const MessageMap& CDataEditLine::ClassMessageMap()
{
    // The three break values are checked for emptiness on EN_KILLFOCUS rather than EN_CHANGE, so
    // the user can clear a field and type a new value without being interrupted. The record sizes
    // are taken on every EN_CHANGE, which also catches steps made with their spins.
    static const MessageMap map = MessageMapOf<EditLine>(CPropertyPage::ClassMessageMap())
                                      .Command(kBreakRadios[0], &EditLine::OnFixedLength)
                                      .Command(kBreakRadios[1], &EditLine::OnAsciiValue)
                                      .Command(kBreakRadios[2], &EditLine::OnText)
                                      .Command(kBreakRadios[3], &EditLine::OnPccBytes)
                                      .Command(kBreakRadios[4], &EditLine::OnChannel1)
                                      .Command(kBreakRadios[5], &EditLine::OnCondition)
                                      .Control(kAsciiEdit, EN_KILLFOCUS, &EditLine::OnLeaveAscii)
                                      .Control(kBreakTextEdit, EN_KILLFOCUS, &EditLine::OnLeaveBreakText)
                                      .Control(kChannelEdit, EN_KILLFOCUS, &EditLine::OnLeaveChannel)
                                      .Control(kAsciiEdit, EN_CHANGE, &EditLine::OnTick)
                                      .Control(kBreakTextEdit, EN_CHANGE, &EditLine::OnTick)
                                      .Control(kChannelEdit, EN_CHANGE, &EditLine::OnTick)
                                      .Control(kPccCombo, CBN_SELCHANGE, &EditLine::OnChooseTable)
                                      .Control(kConditionFieldCombo, CBN_SELCHANGE, &EditLine::OnChooseField)
                                      .Control(kConditionOperatorCombo, CBN_SELCHANGE, &EditLine::OnChooseOperator)
                                      .Control(kConditionValueEdit, EN_CHANGE, &EditLine::OnTypeValue)
                                      .Control(kCharactersEdit, EN_CHANGE, &EditLine::OnChangeCharacters)
                                      .Control(kLinesEdit, EN_CHANGE, &EditLine::OnChangeLines)
                                      .Control(kPrefixStartEdit, EN_CHANGE, &EditLine::OnTick)
                                      .Control(kPrefixLengthEdit, EN_CHANGE, &EditLine::OnTick)
                                      .Command(kFixedRecordCheck, &EditLine::OnTick)
                                      .Command(kPrefixCheck, &EditLine::OnPrefix)
                                      .Command(kSetPccsButton, &EditLine::OnSetPccs)
                                      .Command(kSetVfusButton, &EditLine::OnSetVfus)
                                      .Command(kBrowseButton, &EditLine::OnBrowse)
                                      .Command(kRemoveDataButton, &EditLine::OnRemoveData)
                                      .Command(kFileInfoButton, &EditLine::OnFileInfo);
    return map;
}

bool CDataEditLine::OnInitDialog()
{
    // Filling the controls sends change notifications; with showing_ on and ready_ still off, the
    // handlers ignore them and the page doesn't count as changed just by opening.
    showing_ = true;
    const bool result = CPropertyPage::OnInitDialog();
    for (const UINT id : kEditLineMaxSpins) {
        if (auto* spin = GetDlgItemAs<CSpinButtonCtrl>(id))
            spin->SetRange32(0, 32767);
    }
    // What PutBackEmptyValue restores when one of these fields is left empty: the value at
    // opening, or the default if there was none. An empty m_asciiValue, for instance, gives a
    // backslash followed by 12, the form-feed named in the dialog's hint.
    storedAscii_ = m_asciiValue.empty() ? CString(u"\\12") : m_asciiValue;
    storedBreakText_ = m_breakText.empty() ? CString(u"END") : m_breakText;
    storedChannelText_ = m_channelText.empty() ? CString(u"END") : m_channelText;
    FillConditionFields();
    FillCarriageControlTables();
    // The clamp keeps an out-of-range stored operator from leaving the combo without a selection:
    // -1 selects entry 0, the equals sign.
    GetDlgItemAs<CComboBox>(kConditionOperatorCombo)->SetCurSel(std::clamp(m_conditionOperator, 0, kOperatorChanged));
    // Comes after both combos are filled, and before ready_ is set, so the first enabling reflects
    // the loaded members.
    EnableForBreakType();
    showing_ = false;
    ready_ = true;
    return result;
}

// Carries the edits, check boxes and radio buttons both ways. The PCC table, condition field and
// operator combos are not exchanged here; they are selected while the page opens and kept current
// by their own CBN_SELCHANGE handlers.
void CDataEditLine::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // The earlier state is put back at the end instead of plain false, because this can run inside
    // OnInitDialog, where showing_ must stay on until the combos are filled too.
    const bool before = showing_;
    showing_ = true;
    DDX_Text(pDX, kFileEdit, m_dataFileName);
    DDX_Text(pDX, kCharactersEdit, m_charactersPerLine);
    DDX_Text(pDX, kLinesEdit, m_linesPerPage);
    // Stores the position of the checked button in kBreakRadios, 0 to 5. The comparisons with 1 to
    // 5 elsewhere in this class rely on that order.
    DDX_Radio(pDX, kBreakRadios[0], m_breakType);
    DDX_Text(pDX, kAsciiEdit, m_asciiValue);
    DDX_Text(pDX, kBreakTextEdit, m_breakText);
    DDX_Text(pDX, kChannelEdit, m_channelText);
    DDX_Text(pDX, kConditionValueEdit, m_conditionValue);
    DDX_Check(pDX, kFixedRecordCheck, m_fixedRecordLength);
    DDX_Check(pDX, kPrefixCheck, m_prefixOn);
    DDX_Text(pDX, kPrefixStartEdit, m_prefixStart);
    DDX_Text(pDX, kPrefixLengthEdit, m_prefixLength);
    DDX_Check(pDX, kJoinLinesCheck, m_joinLines);
    showing_ = before;
}

// Lists the document's search-area fields for the condition break. The stored field is selected
// only if the condition type is in use; otherwise the combo stays without a selection and
// ChooseBreakType picks the first field when the user switches to that type.
void CDataEditLine::FillConditionFields()
{
    auto* fields = GetDlgItemAs<CComboBox>(kConditionFieldCombo);
    int found = -1;
    if (m_document) {
        const auto& rows = m_document->DataState.fields.rows;
        for (int i = 0; i < rows.GetSize(); ++i) {
            if (!rows[i].isSearchArea)
                continue;
            const CString name = WideFromNarrowForDocument(*m_document, RowName(rows[i]));
            const int index = fields->AddString(name);
            // The found < 0 test makes the first match win when several rows have the same name,
            // ignoring case.
            if (m_breakType == 5 && found < 0 && platform::EqualsNoCase(name, m_conditionField))
                found = index;
        }
    }
    if (found >= 0)
        fields->SetCurSel(found);
    // A condition needs a field to test, so its radio button is disabled when the list is empty,
    // which includes having no document.
    GetDlgItem(kBreakRadios[5])->EnableWindow(fields->GetCount() > 0);
}

void CDataEditLine::FillCarriageControlTables()
{
    auto* tables = GetDlgItemAs<CComboBox>(kPccCombo);
    FillComboWithFiles(*tables, platform::JoinPath(GetUserOrProgramFolder(false), u"*.PCC"), u"", true);
    // Inserting at 0, 1 and 2 pushes the files down and keeps the built-in names on top. The
    // selection must be made after this, since the insertions shift the index of every file.
    for (int i = 0; i < 3; ++i)
        tables->InsertString(i, kEditLineBuiltInTables[i]);
    // A name that isn't in the list gives a negative index, which leaves the combo with nothing
    // selected. m_pccTableName itself is kept.
    if (m_breakType == 3)
        tables->SetCurSel(FindComboStringNoCase(*tables, m_pccTableName));
}

// Works from m_breakType, m_conditionOperator and m_prefixOn, not from the controls, so callers
// must update those members first.
void CDataEditLine::EnableForBreakType()
{
    const int type = m_breakType;
    GetDlgItem(kAsciiEdit)->EnableWindow(type == 1);
    GetDlgItem(kBreakTextEdit)->EnableWindow(type == 2);
    GetDlgItem(kChannelEdit)->EnableWindow(type == 4);
    for (const UINT id : {kPccCombo, kSetPccsButton, kSetVfusButton})
        GetDlgItem(id)->EnableWindow(type == 3);
    GetDlgItem(kConditionFieldCombo)->EnableWindow(type == 5);
    GetDlgItem(kConditionOperatorCombo)->EnableWindow(type == 5);
    // The "changed" operator has no value to compare with, so the value field stays off for it
    // even under the condition type.
    GetDlgItem(kConditionValueEdit)->EnableWindow(type == 5 && m_conditionOperator != kOperatorChanged);
    // PCC, channel and condition records end where their marks say.
    const bool byLines = type != 3 && type != 4 && type != 5;
    GetDlgItem(kLinesEdit)->EnableWindow(byLines);
    GetDlgItem(kLinesSpin)->EnableWindow(byLines);
    // The prefix is independent of the break type, so its four controls follow only the check box.
    const bool prefix = m_prefixOn != 0;
    for (const UINT id : {kPrefixStartEdit, kPrefixStartSpin, kPrefixLengthEdit, kPrefixLengthSpin})
        GetDlgItem(id)->EnableWindow(prefix);
}

// Takes the new type, 0 to 5, as the position of its radio button. The members are set before
// EnableForBreakType because it reads them, and the focus moves last because a disabled control
// can't receive it.
void CDataEditLine::ChooseBreakType(int type)
{
    if (!ready_)
        return;
    m_breakType = type;
    if (type == 5) {
        auto* fields = GetDlgItemAs<CComboBox>(kConditionFieldCombo);
        // Selecting an entry from code sends no CBN_SELCHANGE, so OnChooseField won't run and
        // m_conditionField has to be set here as well. Without that the combo would show a field
        // the member doesn't hold.
        if (fields->GetCurSel() < 0 && fields->GetCount() > 0) {
            fields->SetCurSel(0);
            m_conditionField = fields->GetLBText(0);
        }
    }
    EnableForBreakType();
    // Indexed by break type: 4 moves the focus to the channel text, for example. The 0 for fixed
    // length means there is no field of its own to go to, so the focus stays where it is.
    constexpr UINT kFocusOfType[] = {0, kAsciiEdit, kBreakTextEdit, kPccCombo, kChannelEdit, kConditionFieldCombo};
    if (const UINT focus = kFocusOfType[type])
        GetDlgItem(focus)->SetFocus();
    m_changed = true;
}

// Refuses an empty break value: reports it, then writes back the stored text, or the fallback if
// that is empty too. Only a field with no characters at all counts as empty; a single space is
// accepted as a value.
void CDataEditLine::PutBackEmptyValue(UINT id, const CString& stored, const char16_t* fallback)
{
    if (!ready_ || !GetDlgItemText(id).empty())
        return;
    MessageBox(platform::LoadString(18048), CString(), MB_OK | MB_ICONSTOP);
    SetDlgItemText(id, stored.empty() ? CString(fallback) : stored);
}

void CDataEditLine::OnLeaveAscii()
{
    PutBackEmptyValue(kAsciiEdit, storedAscii_, u"\\12");
}

void CDataEditLine::OnLeaveBreakText()
{
    PutBackEmptyValue(kBreakTextEdit, storedBreakText_, u"END");
}

void CDataEditLine::OnLeaveChannel()
{
    PutBackEmptyValue(kChannelEdit, storedChannelText_, u"END");
}

void CDataEditLine::OnChooseTable()
{
    if (!ready_)
        return;
    auto* tables = GetDlgItemAs<CComboBox>(kPccCombo);
    // With nothing selected the index is negative and the previous table name is kept.
    if (const int index = tables->GetCurSel(); index >= 0)
        m_pccTableName = tables->GetLBText(index);
    m_changed = true;
}

void CDataEditLine::OnChooseField()
{
    if (!ready_)
        return;
    auto* fields = GetDlgItemAs<CComboBox>(kConditionFieldCombo);
    if (const int index = fields->GetCurSel(); index >= 0)
        m_conditionField = fields->GetLBText(index);
    m_changed = true;
}

void CDataEditLine::OnChooseOperator()
{
    if (!ready_)
        return;
    // With no selection GetCurSel returns -1, which the max turns into 0, the equals sign, so the
    // member stays a valid index.
    m_conditionOperator = std::max(0, GetDlgItemAs<CComboBox>(kConditionOperatorCombo)->GetCurSel());
    GetDlgItem(kConditionValueEdit)->EnableWindow(m_conditionOperator != kOperatorChanged);
    m_changed = true;
}

// Copies the value on each keystroke, so the member is current without waiting for a data
// exchange.
void CDataEditLine::OnTypeValue()
{
    if (!ready_ || showing_)
        return;
    m_conditionValue = GetDlgItemText(kConditionValueEdit);
    m_changed = true;
}

void CDataEditLine::OnChangeCharacters()
{
    // 500 is shown only when a rejected entry can't be replaced by an earlier positive value;
    // OnChangeLines does the same with 60.
    TakeRecordSize(kCharactersEdit, m_charactersPerLine, 500);
}

void CDataEditLine::OnChangeLines()
{
    TakeRecordSize(kLinesEdit, m_linesPerPage, 60);
}

// Checks a record size while it is being typed. Empty text is let through silently, since the user
// may be about to enter a new number, and the member keeps its last value meanwhile. Text that
// isn't a number is reported but left in the field. Zero or less is reported and replaced: with
// member at 80, typing 0 brings back 80, while with member at 0 the field shows the fallback.
void CDataEditLine::TakeRecordSize(UINT id, int& member, int fallback)
{
    if (!ready_ || showing_)
        return;
    const CString text = GetDlgItemText(id);
    if (text.empty())
        return;
    if (!IsNumericText(text, true)) {
        ReportInvalidNumber(text);
        return;
    }
    const int32_t value = TextToInt(text);
    if (value > 0) {
        // Typing the same number again doesn't mark the page as changed.
        if (value != member)
            m_changed = true;
        member = value;
        return;
    }
    ReportNumberMustBePositive(text);
    // Writing the text triggers EN_CHANGE, which would lead straight back into this method;
    // showing_ makes that inner call return at once.
    showing_ = true;
    SetDlgItemText(id, platform::Format(u"%d", member < 1 ? fallback : member));
    showing_ = false;
}

// Switching the prefix on asks first if a data box shows the entire record; switching it off never
// asks.
void CDataEditLine::OnPrefix()
{
    if (!ready_)
        return;
    const bool on = IsDlgButtonChecked(kPrefixCheck) == BST_CHECKED;
    if (on && m_document && EditLineHasEntireRecordBox(*m_document) &&
        MessageBox(platform::LoadString(18019), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        // Any answer but Yes clears the box again and leaves m_prefixOn and m_changed alone.
        // Setting the check from code sends no click, so this handler isn't entered a second time.
        CheckDlgButton(kPrefixCheck, BST_UNCHECKED);
        return;
    }
    m_prefixOn = on ? 1 : 0;
    EnableForBreakType();
    m_changed = true;
}

// Opens the table dialog on the document's current table, or on the page's own name when there is
// no document. Cancelling, an empty name or a table without rows leaves everything as it was.
void CDataEditLine::OnSetPccs()
{
    CDataPCCTable dialog(this);
    dialog.m_tableName = m_document ? m_document->DataState.pccTableName : m_pccTableName;
    dialog.m_owner = m_document;
    if (dialog.DoModal() != IDOK || dialog.m_tableName.empty() || dialog.m_rows.GetSize() < 1)
        return;
    auto* tables = GetDlgItemAs<CComboBox>(kPccCombo);
    // Looked up without regard to case before adding, so saving a table under a name already
    // listed reselects that entry rather than listing it twice.
    int index = FindComboStringNoCase(*tables, dialog.m_tableName);
    if (index < 0)
        index = tables->AddString(dialog.m_tableName);
    tables->SetCurSel(index);
    m_pccTableName = dialog.m_tableName;
    // The table file is saved already; the form takes it at once.
    if (m_document) {
        m_document->DataState.pccTableName = dialog.m_tableName;
        m_document->DataState.pccTable = dialog.m_rows;
    }
    m_changed = true;
}

// Unlike the PCC table, the result stays in the page's m_vfuTable and is not written to the
// document here. The table is stored back only after OK.
void CDataEditLine::OnSetVfus()
{
    CDataVFUDlg dialog(this);
    dialog.FillFromTable(m_vfuTable);
    if (dialog.DoModal() != IDOK)
        return;
    dialog.StoreIntoTable(m_vfuTable);
    m_changed = true;
}

void CDataEditLine::OnBrowse()
{
    CFileDialog dialog(true, u"csv", {}, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       u"All Files (*.*)|*.*|Text Files (*.txt)|*.txt|Data Files (*.csv;*.prn;*.dbf)|*.csv;*.prn;*.dbf|"
                       u"XML Files (.*xml)|*.xml||",
                       this);
    dialog.SetTitle(u"Choose Data File");
    dialog.SetInitialFolder(m_dataFolder);
    if (dialog.DoModal() == IDOK)
        TakeFileName(dialog.GetPathName());
}

// Ignores an empty name and the name already in use, compared without case. A file directly in the
// data folder is kept by its bare name; any other keeps its full path and is marked for copying in
// OnOK.
void CDataEditLine::TakeFileName(const CString& text)
{
    if (text.empty() || platform::EqualsNoCase(text, m_dataFileName))
        return;
    m_changed = true;
    // Joins the folder with the bare file name and compares the result with the whole path. With
    // data folder C:\Jobs, C:\Jobs\a.csv matches and becomes a.csv, but C:\Jobs\old\a.csv doesn't,
    // because the join gives C:\Jobs\a.csv. Separators are normalized on both sides so that a
    // different slash style doesn't spoil the match.
    const bool inDataFolder =
        !m_dataFolder.empty() &&
        platform::EqualsNoCase(platform::NormalizeSeparators(platform::JoinPath(m_dataFolder, platform::PathFileName(text))),
                               platform::NormalizeSeparators(text));
    m_dataFileName = inDataFolder ? platform::PathFileName(text) : text;
    m_fileChanged = !inDataFolder;
    showing_ = true;
    SetDlgItemText(kFileEdit, m_dataFileName);
    showing_ = false;
}

// Copies a data file chosen from outside the data folder, which is put off until now so that
// merely browsing copies nothing. The name is shortened to its bare form only if the copy
// succeeds; otherwise the full path stays.
void CDataEditLine::OnOK()
{
    if (m_fileChanged && m_document) {
        if (CopyFileToResourceFolder(m_document, m_dataFileName, m_dataFileName, 4, nullptr, false))
            m_dataFileName = platform::PathFileName(m_dataFileName);
        m_fileChanged = false;
    }
}

// Returning false keeps the sheet open. The decision is the sheet's, since it covers more than
// this page; in any other kind of sheet cancelling is simply allowed.
bool CDataEditLine::OnQueryCancel()
{
    auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet());
    return !sheet || sheet->QueryDiscardChanges();
}

// Removing data is the sheet's work, so the button only passes the request on and does nothing if
// the page sits in another kind of sheet. OnFileInfo follows the same pattern.
void CDataEditLine::OnRemoveData()
{
    if (auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet()))
        sheet->RemoveData();
}

void CDataEditLine::OnFileInfo()
{
    if (auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet()))
        sheet->ShowFileInfo();
}
