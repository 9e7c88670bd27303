/*
 * Edits an ordered list of field names. m_names is the master copy, the list box only mirrors it,
 * and selected_ holds the index of the current name or -1. An editing handler changes m_names,
 * sets m_changed and calls Refill, which rebuilds the list box, the selection and the button
 * states from that data. The caller fills the public members before DoModal and reads m_names back
 * after OK. Names can also be appended from the first line of a file, and a separate window can
 * show the sample lines meanwhile.
 */
#include "dataui/CDataImportDelimFieldNames.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dataui/ImportFieldNamesFile.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using NamesDialog = CDataImportDelimFieldNames;

const platform::DialogTemplate& CDataImportDelimFieldNamesTemplate()
{
    static const platform::DialogTemplate kCDataImportDelimFieldNamesTemplate{NamesDialog::IDD,
        u"Import Data - Data Base Field Names Definition", {0, 0, 260, 180}, {
        {ControlKind::Static, 0, u"Name:", {7, 9, 40, 19}},
        {ControlKind::Edit, NamesDialog::kNameEdit, u"", {45, 7, 180, 21}},
        {ControlKind::Static, 0, u"Field Names:", {7, 27, 100, 37}},
        {ControlKind::ListBox, NamesDialog::kNameList, u"", {7, 39, 160, 150}},
        {ControlKind::PushButton, NamesDialog::kAddButton, u"Add", {190, 7, 250, 21}, ctl::Disabled},
        {ControlKind::PushButton, NamesDialog::kUpdateButton, u"Update", {190, 25, 250, 39}, ctl::Disabled},
        {ControlKind::PushButton, NamesDialog::kDeleteButton, u"Delete", {190, 43, 250, 57}},
        {ControlKind::PushButton, NamesDialog::kRemoveAllButton, u"Remove All", {190, 61, 250, 75}},
        {ControlKind::PushButton, NamesDialog::kUpButton, u"\u2191", {165, 70, 180, 84}, ctl::Disabled},
        {ControlKind::PushButton, NamesDialog::kDownButton, u"\u2193", {165, 88, 180, 102}, ctl::Disabled},
        {ControlKind::PushButton, NamesDialog::kViewDataButton, u"&View Data...", {190, 85, 250, 99}},
        {ControlKind::PushButton, NamesDialog::kImportButton, u"Import File...", {190, 103, 250, 117}},
        {ControlKind::PushButton, IDOK, u"OK", {130, 159, 185, 173}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {195, 159, 250, 173}},
    }};
    return kCDataImportDelimFieldNamesTemplate;
}

// Returns the first line without its line ending. failed is set only when the file cannot be
// opened; an empty file gives an empty string with failed false.
CString FirstLineOfFile(const CString& path, bool& failed)
{
    std::ifstream in(platform::ToOsPath(path), std::ios::binary);
    failed = !in;
    std::string line;
    if (in)
        std::getline(in, line);
    // Binary mode keeps the carriage return that getline does not remove: "A,B\r\n" arrives as
    // "A,B\r" and leaves as "A,B".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return platform::AnsiToUtf16(line);
}

}  // namespace

CDataImportDelimFieldNames::CDataImportDelimFieldNames(CWnd* parent)
    : CDialog(CDataImportDelimFieldNamesTemplate(), parent)
{
}

const MessageMap& CDataImportDelimFieldNames::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<NamesDialog>(CDialog::ClassMessageMap())
                                      .Control(kNameEdit, EN_CHANGE, &NamesDialog::OnChangeName)
                                      .Control(kNameList, LBN_SELCHANGE, &NamesDialog::OnSelectName)
                                      .Command(kAddButton, &NamesDialog::OnAdd)
                                      .Command(kUpdateButton, &NamesDialog::OnUpdate)
                                      .Command(kDeleteButton, &NamesDialog::OnDelete)
                                      .Command(kRemoveAllButton, &NamesDialog::OnRemoveAll)
                                      .Command(kUpButton, &NamesDialog::OnUp)
                                      .Command(kDownButton, &NamesDialog::OnDown)
                                      .Command(kImportButton, &NamesDialog::OnImportFile)
                                      .Command(kViewDataButton, &NamesDialog::OnViewData);
    return map;
}

bool CDataImportDelimFieldNames::OnInitDialog()
{
    CDialog::OnInitDialog();
    Refill(-1);
    // Without sample lines from the caller there is nothing to view, so the button is hidden.
    GetDlgItem(kViewDataButton)->ShowWindow(m_sampleLines ? SW_SHOW : SW_HIDE);
    return true;
}

// Makes the list box match m_names and selects the given index, where -1 means no selection. Call
// it after every change to m_names, or the indexes read from the list box no longer fit the names.
void CDataImportDelimFieldNames::Refill(int selected)
{
    auto* list = GetDlgItemAs<CListBox>(kNameList);
    list->ResetContent();
    for (const CString& name : m_names)
        list->AddString(name);
    // Assigned by hand because SetCurSel sends no LBN_SELCHANGE, so OnSelectName does not run. It
    // must precede UpdateButtons, which reads it.
    selected_ = selected;
    list->SetCurSel(selected);
    UpdateButtons();
}

// Up needs a name above the selected one and Down a name below it. With three names, index 0
// allows only Down, index 2 only Up, and -1 neither.
void CDataImportDelimFieldNames::UpdateButtons()
{
    const int count = static_cast<int>(m_names.size());
    GetDlgItem(kRemoveAllButton)->EnableWindow(count > 0);
    GetDlgItem(kUpButton)->EnableWindow(selected_ > 0);
    GetDlgItem(kDownButton)->EnableWindow(selected_ >= 0 && selected_ + 1 < count);
}

// Returns true, after telling the user, when the name is already in the list; the caller must then
// drop its change.
bool CDataImportDelimFieldNames::Refuse(const CString& name)
{
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end())
        return false;
    MessageBox(platform::FormatRuntime(platform::LoadString(18023), name), CString(), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CDataImportDelimFieldNames::OnChangeName()
{
    const bool typed = !GetDlgItemText(kNameEdit).empty();
    GetDlgItem(kAddButton)->EnableWindow(typed);
    // Updating needs a target as well as a text, so typing alone enables only Add.
    GetDlgItem(kUpdateButton)->EnableWindow(typed && selected_ >= 0);
}

void CDataImportDelimFieldNames::OnSelectName()
{
    // GetCurSel gives -1 when nothing is selected, which is also this class's mark for no
    // selection; the edit then keeps its text.
    selected_ = GetDlgItemAs<CListBox>(kNameList)->GetCurSel();
    if (selected_ >= 0)
        SetDlgItemText(kNameEdit, m_names[static_cast<size_t>(selected_)]);
    UpdateButtons();
}

void CDataImportDelimFieldNames::OnAdd()
{
    const CString name = GetDlgItemText(kNameEdit);
    if (name.empty() || Refuse(name))
        return;
    const int count = static_cast<int>(m_names.size());
    // Inserts behind the selected name, or at the end when none or the last is selected. With A,
    // B, C and index 0 the new name goes to 1, giving A, new, B, C; with index 2 or -1 it goes to
    // 3.
    const int at = selected_ < 0 || selected_ + 1 >= count ? count : selected_ + 1;
    m_names.insert(m_names.begin() + at, name);
    m_changed = true;
    // The new name becomes the selection, so names added one after another keep the order in which
    // they were typed.
    Refill(at);
    SetDlgItemText(kNameEdit, u"");
    GetDlgItem(kAddButton)->EnableWindow(false);
    GetDlgItem(kUpdateButton)->EnableWindow(false);
    GetDlgItem(kNameEdit)->SetFocus();
}

void CDataImportDelimFieldNames::OnUpdate()
{
    if (selected_ < 0)
        return;
    const CString name = GetDlgItemText(kNameEdit);
    CString& current = m_names[static_cast<size_t>(selected_)];
    // The comparison with the current name must come before Refuse, which would find the unchanged
    // name in the list and report it as a duplicate.
    if (name.empty() || name == current || Refuse(name))
        return;
    current = name;
    m_changed = true;
    Refill(-1);
}

void CDataImportDelimFieldNames::OnDelete()
{
    // An empty edit blocks the deletion even while a name is selected.
    if (selected_ < 0 || GetDlgItemText(kNameEdit).empty())
        return;
    const int removed = selected_;
    m_names.erase(m_names.begin() + removed);
    m_changed = true;
    // Removing the first of several names selects the one that moves up to index 0; any other
    // removal leaves nothing selected.
    Refill(removed == 0 && !m_names.empty() ? 0 : -1);
    SetDlgItemText(kNameEdit, u"");
}

void CDataImportDelimFieldNames::OnRemoveAll()
{
    if (MessageBox(platform::LoadString(15270), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_names.clear();
    m_changed = true;
    Refill(-1);
}

// Swaps the selected name with its neighbour and keeps it selected, so repeated clicks carry it
// along. With A, B, C and index 1, a step of +1 gives A, C, B and index 2.
void CDataImportDelimFieldNames::MoveSelected(int step)
{
    const int target = selected_ + step;
    // selected_ needs its own test: with -1 and a step of +1 the target would be 0, which passes
    // the range check.
    if (selected_ < 0 || target < 0 || target >= static_cast<int>(m_names.size()))
        return;
    std::swap(m_names[static_cast<size_t>(selected_)], m_names[static_cast<size_t>(target)]);
    m_changed = true;
    Refill(target);
}

void CDataImportDelimFieldNames::OnImportFile()
{
    std::error_code error;
    // A missing folder is only reported; the file dialog opens all the same. The error argument
    // keeps is_directory from throwing.
    if (!m_dataFolder.empty() && !std::filesystem::is_directory(platform::ToOsPath(m_dataFolder), error))
        MessageBox(platform::FormatRuntime(platform::LoadString(15474), m_dataFolder), CString(),
                   MB_OK | MB_ICONERROR);
    CFileDialog dialog(true, u"ini", u"*.ini", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, platform::LoadString(15465),
                       this);
    dialog.SetTitle(platform::LoadString(15464));
    dialog.SetInitialFolder(m_dataFolder);
    if (dialog.DoModal() != IDOK)
        return;
    bool failed = false;
    const CString line = FirstLineOfFile(dialog.GetPathName(), failed);
    if (failed) {
        MessageBox(platform::FormatRuntime(platform::LoadString(10068), dialog.GetPathName()), CString(),
                   MB_OK | MB_ICONERROR);
        return;
    }
    const ImportedFieldNames imported = SplitFieldNamesLine(line);
    // A cut name is reported, but the import goes on.
    if (!imported.firstCut.empty())
        MessageBox(platform::FormatRuntime(platform::LoadString(18147), imported.firstCut), CString(),
                   MB_OK | MB_ICONERROR);
    // Imported names go behind those already in the list instead of replacing them.
    m_names.insert(m_names.end(), imported.names.begin(), imported.names.end());
    // An import that yields no names does not count as a change, so by itself it causes no
    // question on Cancel.
    m_changed = m_changed || !imported.names.empty();
    Refill(-1);
}

void CDataImportDelimFieldNames::OnViewData()
{
    // The button works as a switch: an open view is closed. If the window has already gone,
    // IsWindow is false and a new view is created below.
    if (dataView_ && dataView_->IsWindow()) {
        dataView_->DestroyWindow();
        dataView_.reset();
        return;
    }
    if (!m_sampleLines)
        return;
    dataView_ = std::make_unique<CDataView>();
    dataView_->m_fileName = m_dataFileName;
    dataView_->m_typeText = m_encodingText;
    for (const CString& line : *m_sampleLines)
        dataView_->m_lines.push_back(EscapedDataLine(line));
    dataView_->Create(nullptr);
}

void CDataImportDelimFieldNames::OnCancel()
{
    // Only a changed list raises the question, and any answer but Yes keeps the dialog open.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CDialog::OnCancel();
}
