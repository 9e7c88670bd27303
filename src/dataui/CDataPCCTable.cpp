/*
 * Edits a carriage-control table held twice: as values in m_rows and as tab-separated lines in the
 * row list, where index i means the same row in both. Add, Update and Delete change the two
 * together, and selecting a line copies it back into the input controls. Edits set changed_, which
 * decides whether leaving the table name, OK or Cancel has to save or ask. Changing the name loads
 * another table, or starts a new one from the rows shown.
 */
#include "dataui/CDataPCCTable.h"

#include "data/PCCTableFile.h"
#include "dataui/PCCTableTexts.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/Format.h"
#include "platform/text/Trim.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/Messages.h"
#include "model/ProjectFolders.h"
#include "core/FileNames.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

constexpr uint32_t kNameUndefined = 18092;   // "Name of PCC table is undefined; ..."
constexpr uint32_t kSaveModified = 18093;    // "PCC table %s has been modified. Should table be saved?"
constexpr uint32_t kDiscardChanges = 33216;  // "Discard changes made in dialog box?"

// The drop-down texts come from SkipText for -1 down to -12, the same formatter RefillRowList
// uses, so a picked item reads like a loaded row.
std::vector<CString> ChannelItems()
{
    std::vector<CString> items;
    for (int16_t n = 1; n <= 12; ++n)
        items.push_back(SkipText(static_cast<int16_t>(-n)));
    return items;
}

const platform::DialogTemplate& PccTableTemplate()
{
    // The row list must stay unsorted, because its positions index m_rows directly; the sorted
    // table combo is looked up by text instead. In the Print Record list, index 0 is false and 1
    // is true, which printIndex_ and RowFromControls rely on. Delete starts disabled until a row
    // is selected.
    static const platform::DialogTemplate kCDataPCCTableTemplate{CDataPCCTable::IDD, u"Create/Edit PCC Table Definition",
        {0, 0, 262, 212}, {
        {ControlKind::Static, 0, u"PCC &Table:", {7, 9, 57, 19}},
        {ControlKind::ComboBox, CDataPCCTable::IDC_PCC_TABLE, u"", {60, 7, 180, 90}, ctl::DropDown | ctl::Sorted},
        {ControlKind::Static, 0, u"&Character", {7, 28, 57, 38}},
        {ControlKind::Edit, CDataPCCTable::IDC_PCC_CHARACTER, u"", {60, 26, 100, 38}},
        {ControlKind::Static, 0, u"Pre-&Skip", {7, 45, 57, 55}},
        {ControlKind::ComboBox, CDataPCCTable::IDC_PCC_PRESKIP, u"", {60, 43, 130, 120}, ctl::DropDown,
         ChannelItems()},
        {ControlKind::Static, 0, u"Print &Record", {135, 28, 185, 38}},
        {ControlKind::ComboBox, CDataPCCTable::IDC_PCC_PRINT, u"", {190, 26, 255, 70}, ctl::DropList,
         {u"false", u"true"}},
        {ControlKind::Static, 0, u"P&ost-Skip", {135, 45, 185, 55}},
        {ControlKind::ComboBox, CDataPCCTable::IDC_PCC_POSTSKIP, u"", {190, 43, 255, 120}, ctl::DropDown,
         ChannelItems()},
        {ControlKind::ListBox, CDataPCCTable::IDC_PCC_ROWS, u"", {7, 62, 200, 170}},
        {ControlKind::PushButton, CDataPCCTable::IDC_PCC_ADD, u"&Add", {205, 62, 255, 76}},
        {ControlKind::PushButton, CDataPCCTable::IDC_PCC_UPDATE, u"&Update", {205, 80, 255, 94}},
        {ControlKind::PushButton, CDataPCCTable::IDC_PCC_DELETE, u"&Delete", {205, 98, 255, 112}, ctl::Disabled},
        {ControlKind::Static, 0,
         u"Character: Enter a character, or a decimal value of an ASCII character preceded by backslash "
         u"(e.g. \\49 is '1')",
         {7, 174, 255, 192}},
        {ControlKind::PushButton, IDOK, u"OK", {150, 194, 200, 208}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {205, 194, 255, 208}},
    }};
    return kCDataPCCTableTemplate;
}

// Codes order as signed bytes: 128 to 255 come before 0 to 127.
int SignedCode(uint8_t code)
{
    // For example, code 200 becomes -56 and so sorts ahead of code 65.
    return static_cast<int8_t>(code);
}

bool Ask(CWnd& owner, const CString& text)
{
    return owner.MessageBox(text, CString(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

CDataPCCTable::CDataPCCTable(CWnd* parent) : CDialog(PccTableTemplate(), parent) {}

const MessageMap& CDataPCCTable::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CDataPCCTable>(CDialog::ClassMessageMap())
        .Command(IDC_PCC_ADD, &CDataPCCTable::OnAdd)
        .Command(IDC_PCC_UPDATE, &CDataPCCTable::OnUpdate)
        .Command(IDC_PCC_DELETE, &CDataPCCTable::OnDelete)
        .Control(IDC_PCC_ROWS, LBN_SELCHANGE, &CDataPCCTable::OnSelchangeRows)
        .Control(IDC_PCC_PRESKIP, CBN_EDITCHANGE, &CDataPCCTable::OnSkipTextChange)
        .Control(IDC_PCC_PRESKIP, CBN_SELCHANGE, &CDataPCCTable::OnSkipTextChange)
        .Control(IDC_PCC_POSTSKIP, CBN_EDITCHANGE, &CDataPCCTable::OnSkipTextChange)
        .Control(IDC_PCC_POSTSKIP, CBN_SELCHANGE, &CDataPCCTable::OnSkipTextChange)
        .Control(IDC_PCC_TABLE, CBN_SELCHANGE, &CDataPCCTable::OnSelchangeTable)
        .Control(IDC_PCC_TABLE, CBN_KILLFOCUS, &CDataPCCTable::OnKillfocusTable);
    return map;
}

CComboBox& CDataPCCTable::TableCombo() const
{
    return *GetDlgItemAs<CComboBox>(IDC_PCC_TABLE);
}

CListBox& CDataPCCTable::RowList() const
{
    return *GetDlgItemAs<CListBox>(IDC_PCC_ROWS);
}

bool CDataPCCTable::OnInitDialog()
{
    CDialog::OnInitDialog();
    // An unreadable table opens with no rows. With an empty name nothing is read, and the rows the
    // caller put in m_rows are shown.
    if (!m_tableName.empty() && !ReadPCCFile(m_tableName, m_owner, m_rows))
        m_rows.RemoveAll();
    // Four stops for the four columns: code, pre-skip, print and post-skip.
    RowList().SetTabStops({0, 33, 90, 135});
    RefillRowList();

    CComboBox& tables = TableCombo();
    tables.ResetContent();
    if (const auto files = platform::ListFolder(GetUserOrProgramFolder(false), u"*.PCC")) {
        for (const CString& file : *files)
            tables.AddString(SplitFileExtension(file).name);
    }
    // A name missing from the folder gives a negative index, which clears the selection and leaves
    // the edit part empty.
    const int listed = tables.FindStringExact(-1, m_tableName);
    tables.SetCurSel(listed);
    tables.SetWindowText(listed >= 0 ? tables.GetLBText(listed) : CString());

    GetDlgItemAs<CComboBox>(IDC_PCC_PRINT)->SetCurSel(printIndex_);
    SetDlgItemText(IDC_PCC_CHARACTER, codeText_.empty() ? CString(u"0") : codeText_);
    SetDlgItemText(IDC_PCC_PRESKIP, preSkipText_);
    SetDlgItemText(IDC_PCC_POSTSKIP, postSkipText_);
    return true;
}

PCC_table CDataPCCTable::RowFromControls() const
{
    PCC_table row;
    row.code = CharacterFromText(GetDlgItemText(IDC_PCC_CHARACTER));
    // No selection gives -1, which counts as false.
    row.print = GetDlgItemAs<CComboBox>(IDC_PCC_PRINT)->GetCurSel() == 1 ? 1 : 0;
    row.preSkip = SkipValueFromText(GetDlgItemText(IDC_PCC_PRESKIP));
    row.postSkip = SkipValueFromText(GetDlgItemText(IDC_PCC_POSTSKIP));
    return row;
}

// The skip columns keep the text as it stands in the combos, while the code is formatted from the
// parsed value. RefillRowList later rebuilds the skip texts from the stored numbers.
CString CDataPCCTable::LineFromControls(const PCC_table& row) const
{
    return PCCRowLine(FormatPCCCode(row.code), GetDlgItemText(IDC_PCC_PRESKIP), row.print != 0,
                      GetDlgItemText(IDC_PCC_POSTSKIP));
}

// Expects m_rows in ascending signed order, since the search stops at the first greater code. With
// codes 200, 10 and 65, placing 48 passes -56 and 10, then inserts at index 2 before 65; placing
// 10 replaces index 1. The row and its line are changed at the same index to keep both lists
// parallel.
bool CDataPCCTable::PlaceRow(const PCC_table& row, const CString& line, bool append)
{
    CListBox& list = RowList();
    for (int i = 0; i < m_rows.GetSize(); ++i) {
        if (SignedCode(m_rows[i].code) > SignedCode(row.code)) {
            m_rows.InsertAt(i, row);
            list.InsertString(i, line);
            list.SetCurSel(i);
            return true;
        }
        if (m_rows[i].code == row.code) {
            m_rows[i] = row;
            // The line is replaced by deleting and inserting it, which loses the selection, so it
            // is set again afterwards.
            list.DeleteString(i);
            list.InsertString(i, line);
            list.SetCurSel(i);
            return true;
        }
    }
    // Reached when no stored code is equal or greater, which includes an empty table.
    if (!append)
        return false;
    m_rows.Add(row);
    list.SetCurSel(list.AddString(line));
    return true;
}

void CDataPCCTable::OnAdd()
{
    const PCC_table row = RowFromControls();
    // A row with the same code is replaced, so adding a code twice leaves one row holding the
    // later values.
    PlaceRow(row, LineFromControls(row), true);
    changed_ = true;
}

// With no line selected nothing is replaced and nothing is added.
void CDataPCCTable::OnUpdate()
{
    // The controls are read before the deletion, because a selection change handled by
    // OnSelchangeRows would overwrite them with another row's values. Changing code 10 to 48
    // removes the old row and places the new one where 48 belongs, replacing a 48 met there.
    const PCC_table row = RowFromControls();
    const CString line = LineFromControls(row);
    if (!DeleteSelectedRow())
        return;
    PlaceRow(row, line, true);
    changed_ = true;
}

bool CDataPCCTable::DeleteSelectedRow()
{
    CListBox& list = RowList();
    const int selected = list.GetCurSel();
    if (selected < 0 || selected >= m_rows.GetSize())
        return false;
    // While this is set, OnSelchangeRows does not enable the Delete button; OnDelete settles its
    // state once the row is gone.
    deleting_ = true;
    list.DeleteString(selected);
    m_rows.RemoveAt(selected);
    // The selection stays at the same index, or moves to the last line when the end was deleted.
    // Deleting index 2 of three rows selects 1; deleting the sole row gives -1, no selection.
    list.SetCurSel(selected < list.GetCount() ? selected : list.GetCount() - 1);
    deleting_ = false;
    return true;
}

void CDataPCCTable::OnDelete()
{
    if (DeleteSelectedRow())
        changed_ = true;
    // Deleting the last remaining row leaves no selection, so the button goes off with it.
    GetDlgItem(IDC_PCC_DELETE)->EnableWindow(RowList().GetCurSel() >= 0);
}

void CDataPCCTable::OnSelchangeRows()
{
    CListBox& list = RowList();
    const int selected = list.GetCurSel();
    if (selected < 0)
        return;
    // Code, pre-skip, print and post-skip, split at the tabs.
    const CString line = list.GetText(selected);
    CStringArray parts;
    size_t start = 0;
    // Takes the first three columns, and the rest of the line becomes the fourth. If a tab is
    // missing, start moves to the end of the line and the remaining parts are empty, so parts[3]
    // exists whatever the line holds.
    for (int i = 0; i < 3; ++i) {
        const size_t tab = line.find(u'\t', start);
        parts.push_back(line.substr(start, tab == CString::npos ? CString::npos : tab - start));
        start = tab == CString::npos ? line.size() : tab + 1;
    }
    parts.push_back(line.substr(start));
    codeText_ = parts[0];
    preSkipText_ = parts[1];
    printIndex_ = parts[2] == u"true" ? 1 : 0;
    postSkipText_ = parts[3];
    SetDlgItemText(IDC_PCC_CHARACTER, codeText_);
    SetDlgItemText(IDC_PCC_PRESKIP, preSkipText_);
    GetDlgItemAs<CComboBox>(IDC_PCC_PRINT)->SetCurSel(printIndex_);
    SetDlgItemText(IDC_PCC_POSTSKIP, postSkipText_);
    // Code that changes the skip texts must also refresh these flags, since UpdateAddButtons looks
    // at them and not at the controls. A text of blanks counts as not given.
    preSkipGiven_ = !platform::TrimLeft(preSkipText_).empty();
    postSkipGiven_ = !platform::TrimLeft(postSkipText_).empty();
    UpdateAddButtons();
    if (!deleting_)
        GetDlgItem(IDC_PCC_DELETE)->EnableWindow(true);
}

void CDataPCCTable::OnSkipTextChange()
{
    const CString pre = GetDlgItemText(IDC_PCC_PRESKIP);
    const CString post = GetDlgItemText(IDC_PCC_POSTSKIP);
    // Four notifications lead here, and one that changed neither text must not mark the table as
    // edited.
    if (pre == preSkipText_ && post == postSkipText_)
        return;
    preSkipText_ = pre;
    postSkipText_ = post;
    preSkipGiven_ = !platform::TrimLeft(pre).empty();
    postSkipGiven_ = !platform::TrimLeft(post).empty();
    UpdateAddButtons();
    changed_ = true;
}

void CDataPCCTable::UpdateAddButtons()
{
    // Add and Update both store a complete row, so they need both skips filled in.
    const bool both = preSkipGiven_ && postSkipGiven_;
    GetDlgItem(IDC_PCC_ADD)->EnableWindow(both);
    GetDlgItem(IDC_PCC_UPDATE)->EnableWindow(both);
}

// Rebuilds the lines in m_rows order, restoring the match between list index and row index. The
// selection is lost, so a caller that needs one must set it again.
void CDataPCCTable::RefillRowList()
{
    CListBox& list = RowList();
    list.ResetContent();
    for (const PCC_table& row : m_rows)
        list.AddString(PCCRowLine(FormatPCCCode(row.code), SkipText(row.preSkip), row.print != 0, SkipText(row.postSkip)));
}

bool CDataPCCTable::LoadTable(const CString& name)
{
    CString readName = name;
    // Reading goes into copies, so a failed read cannot leave m_rows half changed or m_tableName
    // pointing at a table that was not loaded.
    OCArray<PCC_table> rows = m_rows;
    if (!ReadPCCFile(readName, m_owner, rows))
        return false;
    m_rows = std::move(rows);
    m_tableName = readName;
    RefillRowList();
    return true;
}

// An existing file of the table is written under its own spelling.
void CDataPCCTable::SaveRows(const CString& name)
{
    const CString path = PCCTablePath(name);
    WritePCCFile(m_owner, platform::FindExistingPathNoCase(path).value_or(path), &m_rows);
}

void CDataPCCTable::OnSelchangeTable()
{
    CComboBox& tables = TableCombo();
    const int selected = tables.GetCurSel();
    if (selected < 0)
        return;
    const CString chosen = tables.GetLBText(selected);
    // If the chosen table cannot be read, the edit part goes back to the name of the table still
    // shown.
    if (chosen != m_tableName && !LoadTable(chosen))
        tables.SetWindowText(m_tableName);
    changed_ = false;
}

// Edits of the table shown are offered for saving under its own name before
// another table takes its place, so that they never overwrite the other one.
void CDataPCCTable::OnKillfocusTable()
{
    const CString typed = platform::Trim(GetDlgItemText(IDC_PCC_TABLE));
    if (typed == m_tableName)
        return;
    // A name that is not plain is refused before it is used to build a path, and the current name
    // returns.
    if (!IsPlainPCCTableName(typed)) {
        TableCombo().SetWindowText(m_tableName);
        return;
    }
    if (changed_) {
        // An unnamed table is saved under the name typed for it.
        const CString saveAs = m_tableName.empty() ? typed : m_tableName;
        if (Ask(*this, platform::FormatRuntime(platform::LoadString(kSaveModified), saveAs)))
            SaveRows(saveAs);
        changed_ = false;
        // An unnamed table takes the typed name and keeps its rows, whether or not the user agreed
        // to save. Going on from here would load a file of that name over them.
        if (m_tableName.empty()) {
            m_tableName = typed;
            return;
        }
    }
    // Both checks must miss before the name counts as new. If only the case differs, the second
    // check finds the file and the table is loaded instead of being started as a copy.
    if (FileExistsState(PCCTablePath(typed)) == NoSuchFile && !platform::FindExistingPathNoCase(PCCTablePath(typed))) {
        // A new table starts as a copy of the rows shown.
        m_tableName = typed;
        RefillRowList();
    } else if (!LoadTable(typed)) {
        TableCombo().SetWindowText(m_tableName);
    }
}

void CDataPCCTable::OnOK()
{
    // Pressing Enter can trigger OK while the focus is still in the table combo, so the typed name
    // is taken over here first. This has to precede the changed_ test, because it may save the
    // edits and clear the flag.
    OnKillfocusTable();
    while (!m_tableName.empty() && m_tableName.back() == u' ')
        m_tableName.pop_back();
    if (changed_) {
        // Without a usable name there is no file to write, so the dialog stays open with the edits
        // intact.
        if (!IsPlainPCCTableName(m_tableName)) {
            MessageBox(platform::LoadString(kNameUndefined), CString(), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
        SaveRows(m_tableName);
        changed_ = false;
    }
    EndDialog(IDOK);
}

void CDataPCCTable::OnCancel()
{
    // Cancelling does not roll back m_rows or m_tableName, nor files already saved while switching
    // tables, so callers should use the members after IDOK only.
    if (changed_ && !Ask(*this, platform::LoadString(kDiscardChanges)))
        return;
    EndDialog(IDCANCEL);
}

bool CDataPCCTable::PreTranslateMessage(platform::MSG& msg)
{
    // The list's answer of -2 becomes true and ends the key's handling here, while -1 becomes
    // false and lets the key go on to the list.
    if (msg.message == WM_KEYDOWN && CWnd::GetFocus() == &RowList())
        return OnVKeyToItem(static_cast<UINT>(msg.wParam)) == -2;
    return CDialog::PreTranslateMessage(msg);
}

int CDataPCCTable::OnVKeyToItem(UINT key)
{
    if (key != VK_DELETE)
        return -1;
    // The key counts as handled even when no row is selected and nothing is deleted.
    OnDelete();
    return -2;
}
