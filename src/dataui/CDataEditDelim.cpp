/*
 * Edits the settings of delimited data in a modal dialog and moves them between the document's
 * DataFileState and the dialog. FillDelimitedSettings loads the members, the dialog runs, and
 * after IDOK StoreDelimitedSettings writes them back, so the values wait in the dialog until then.
 * Handlers raise m_changed, which Cancel asks about, and those of the edits and lists stay idle
 * until OnInitDialog sets ready_. OnOK reads the controls, settles the file, and turns the
 * delimiter's text into the code that StoreDelimitedSettings parses.
 */
#include "dataui/CDataEditDelim.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "core/FileNames.h"
#include "core/NumberReports.h"
#include "core/NumberTexts.h"
#include "data/DataFileEncoding.h"
#include "model/DataFileState.h"
#include "data/DataMessages.h"
#include "data/DelimiterText.h"
#include "model/ResourceFolderCopies.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using EditDelim = CDataEditDelim;

struct ListedDelimiter {
    const char16_t* entry;
    const char16_t* code;
};
// The order is shared with the drop-down, which is filled from this table row by row, so a
// selected index is also an index here and becomes m_delimiterIndex. The code has the form that
// FillDelimitedSettings writes and ParseDelimiterText reads; the entry is the text the user sees,
// which OnOK matches as well.
constexpr ListedDelimiter kListedDelimiters[] = {
    {u"Tab (\\9)", u"\\9"},         {u"Line-Feed (\\10)", u"\\10"}, {u"Form-Feed (\\12)", u"\\12"},
    {u"Colon (:)", u":"},           {u"Semi-Colon (;)", u";"},      {u"Comma (,)", u","},
    {u"Caret (^)", u"^"},           {u"Tilde (~)", u"~"},           {u"Vertical-Bar (|)", u"|"},
};
// A shorter length is raised to this at OK, after a question.
constexpr int kShortestDelimitedRecord = 200;

std::vector<CString> ListedDelimiterEntries()
{
    std::vector<CString> entries;
    for (const ListedDelimiter& d : kListedDelimiters)
        entries.emplace_back(d.entry);
    return entries;
}

const platform::DialogTemplate& CDataEditDelimTemplate()
{
    // Rectangles give left, top, right and bottom, so the OK button at {203, 199, 253, 213} is 50
    // wide and 14 high. An AutoBuddy spin pairs with the control just before it, so each spin has
    // to stay right after its edit. The rows of the qualifier list are the values of
    // m_textQualifier: 0 for none, 1 for double, 2 for single.
    static const platform::DialogTemplate kCDataEditDelimTemplate{EditDelim::IDD, u"Delimited-Data Parameters", {0, 0, 320, 220}, {
        {ControlKind::Static, 0, u"Data Type:", {7, 9, 80, 19}},
        {ControlKind::Edit, EditDelim::kDataTypeEdit, u"", {85, 7, 200, 21}, ctl::ReadOnly},
        {ControlKind::CheckBox, EditDelim::kUnicodeCheck, u"Unicode", {210, 9, 313, 19}, ctl::Disabled},
        {ControlKind::Static, 0, u"&Data File:", {7, 27, 80, 37}},
        {ControlKind::Edit, EditDelim::kFileEdit, u"", {85, 25, 290, 39}},
        {ControlKind::PushButton, EditDelim::kBrowseButton, u"...", {292, 25, 313, 39}},
        {ControlKind::Static, 0, u"D&elimiter:", {7, 47, 80, 57}},
        {ControlKind::ComboBox, EditDelim::kDelimiterBox, u"", {85, 45, 200, 140}, ctl::DropDown, ListedDelimiterEntries()},
        {ControlKind::Static, 0,
         u"Select from drop-down, or enter a character, or decimal value of an ASCII character preceded by backslash "
         u"(e.g. \\9 is tab).",
         {205, 43, 313, 69}},
        {ControlKind::Static, 0, u"&Text Qualifier:", {7, 75, 80, 85}},
        {ControlKind::ComboBox, EditDelim::kQualifierList, u"", {85, 73, 200, 130}, ctl::DropList,
         {u"(none)", u"double \"", u"single '"}},
        {ControlKind::Static, 0,
         u"Define if any data field contains above chosen delimiter. Quoting fields prevents delimitation within the "
         u"quotes.",
         {205, 71, 313, 97}},
        {ControlKind::Static, 0, u"&Maximum Record Length:", {7, 103, 80, 113}},
        {ControlKind::Edit, EditDelim::kLengthEdit, u"", {85, 101, 135, 115}},
        {ControlKind::Spin, EditDelim::kLengthSpin, u"", {135, 101, 145, 115}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"Minimum value allowed 200. Data truncated after length exceeded on any data lines.",
         {150, 99, 313, 121}},
        {ControlKind::Static, 0, u"Records/Group:", {7, 131, 80, 141}},
        {ControlKind::Edit, EditDelim::kGroupEdit, u"", {85, 129, 135, 143}},
        {ControlKind::Spin, EditDelim::kGroupSpin, u"", {135, 129, 145, 143}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0,
         u"Number of records read onto each page.  If not 1, matching # of label records are required at start of "
         u"data file.",
         {150, 127, 313, 153}},
        {ControlKind::CheckBox, EditDelim::kRemoveSpacesCheck, u"Remove Leading/Trailing Spaces in all data fields",
         {7, 160, 300, 170}},
        {ControlKind::PushButton, EditDelim::kRemoveDataButton, u"Remove Data...", {7, 199, 80, 213}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"OK", {203, 199, 253, 213}, ctl::DefaultButton},
        {ControlKind::PushButton, IDCANCEL, u"Cancel", {260, 199, 313, 213}},
    }};
    return kCDataEditDelimTemplate;
}

// What Remove Data disables; the file name and its browse button stay enabled.
constexpr UINT kDelimitedValueControls[] = {EditDelim::kDelimiterBox, EditDelim::kQualifierList, EditDelim::kLengthEdit,
                                            EditDelim::kGroupEdit, EditDelim::kRemoveSpacesCheck};

}  // namespace

CDataEditDelim::CDataEditDelim(CWnd* parent) : CDialog(CDataEditDelimTemplate(), parent) {}

const MessageMap& CDataEditDelim::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<EditDelim>(CDialog::ClassMessageMap())
                                      .Command(kBrowseButton, &EditDelim::OnBrowse)
                                      .Control(kFileEdit, EN_KILLFOCUS, &EditDelim::OnLeaveFile)
                                      .Control(kDelimiterBox, CBN_SELCHANGE, &EditDelim::OnSelectDelimiter)
                                      .Control(kQualifierList, CBN_SELCHANGE, &EditDelim::OnSelectQualifier)
                                      .Control(kLengthEdit, EN_CHANGE, &EditDelim::OnChangeLength)
                                      .Command(kRemoveSpacesCheck, &EditDelim::OnRemoveSpaces)
                                      .Command(kRemoveDataButton, &EditDelim::OnRemoveData);
    return map;
}

bool CDataEditDelim::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_unicode && !m_encodingName.empty())
        SetDlgItemText(kUnicodeCheck, m_encodingName);
    auto* delimiters = GetDlgItemAs<CComboBox>(kDelimiterBox);
    int listed = -1;
    for (int i = 0; i < static_cast<int>(std::size(kListedDelimiters)); ++i) {
        if (m_delimiterText == kListedDelimiters[i].code)
            listed = i;
    }
    // A listed code selects its row, so the box shows the descriptive entry; another delimiter,
    // such as #, goes in as plain text.
    if (listed >= 0)
        delimiters->SetCurSel(listed);
    else
        delimiters->SetWindowText(m_delimiterText);
    GetDlgItem(kRemoveDataButton)->ShowWindow(SW_SHOW);
    // Set last, because filling the controls above can raise the same change notices as the user's
    // edits.
    ready_ = true;
    return true;
}

void CDataEditDelim::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kDataTypeEdit, m_dataType);
    DDX_Text(pDX, kFileEdit, m_dataFileName);
    // The flag goes through a local, so saving cannot alter m_unicode; the box is there to show
    // it.
    int unicode = m_unicode ? 1 : 0;
    DDX_Check(pDX, kUnicodeCheck, unicode);
    DDX_CBIndex(pDX, kQualifierList, m_textQualifier);
    DDX_Text(pDX, kLengthEdit, m_maxRecordLength);
    DDX_Text(pDX, kGroupEdit, m_recordsPerGroup);
    DDX_Check(pDX, kRemoveSpacesCheck, m_removeSpaces);
    // The delimiter is read only when saving; on loading, OnInitDialog chooses between a row and
    // free text. The box may give an entry such as Comma (,) rather than a code, which OnOK sorts
    // out.
    if (pDX->m_bSaveAndValidate)
        m_delimiterText = GetDlgItemText(kDelimiterBox);
}

// Called on leaving the field, after browsing and again at OK. Empty text, or the present name in
// another case, changes nothing, so a repeated call has no effect.
void CDataEditDelim::TakeFileName(const CString& text)
{
    if (text.empty() || platform::EqualsNoCase(text, m_dataFileName))
        return;
    m_changed = true;
    m_fileChanged = true;
    // The folder test is on text alone: the bare name joined to the data folder must give the
    // chosen path back. With the folder /data, /data/a.csv passes and is cut to a.csv, while
    // /data/old/a.csv keeps its path and stays marked for copying at OK.
    const bool inDataFolder =
        !m_dataFolder.empty() &&
        platform::EqualsNoCase(platform::NormalizeSeparators(platform::JoinPath(m_dataFolder, platform::PathFileName(text))),
                               platform::NormalizeSeparators(text));
    m_dataFileName = inDataFolder ? platform::PathFileName(text) : text;
    if (inDataFolder)
        m_fileChanged = false;  // it is there already
    SetDlgItemText(kFileEdit, m_dataFileName);
}

void CDataEditDelim::OnBrowse()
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

void CDataEditDelim::OnLeaveFile()
{
    if (ready_)
        TakeFileName(GetDlgItemText(kFileEdit));
}

void CDataEditDelim::OnSelectDelimiter()
{
    if (!ready_)
        return;
    auto* delimiters = GetDlgItemAs<CComboBox>(kDelimiterBox);
    const int index = delimiters->GetCurSel();
    // This raises only m_changed; the text itself is read at OK. Typed text has no selected row
    // and gives an index of -1, which must not reach the table.
    if (index >= 0 && kListedDelimiters[index].code != m_delimiterText)
        m_changed = true;
}

void CDataEditDelim::OnSelectQualifier()
{
    if (ready_ && GetDlgItemAs<CComboBox>(kQualifierList)->GetCurSel() != m_textQualifier)
        m_changed = true;
}

// Runs on each keystroke, so it accepts passing values: typing 1500 stores 1, 15, 150 and 1500 in
// turn. The minimum of 200 is left to OnOK, as applying it here would get in the way of typing.
void CDataEditDelim::OnChangeLength()
{
    if (!ready_)
        return;
    const CString text = GetDlgItemText(kLengthEdit);
    // An emptied field is a normal moment while retyping and keeps the last length.
    if (text.empty())
        return;
    if (!IsNumericText(text, true)) {
        ReportInvalidNumber(text);
        return;
    }
    const int32_t value = TextToInt(text);
    if (value > 0) {
        m_maxRecordLength = value;
        m_changed = true;
        return;
    }
    ReportNumberMustBePositive(text);
    // Writing the text raises EN_CHANGE again, so ready_ is lowered to keep this handler from
    // running on its own correction. After a typed 0 the field gets back the last accepted length,
    // or 500 when that is below 1.
    ready_ = false;
    SetDlgItemText(kLengthEdit, platform::Format(u"%u", static_cast<unsigned>(m_maxRecordLength < 1 ? 500 : m_maxRecordLength)));
    ready_ = true;
}

void CDataEditDelim::OnRemoveData()
{
    // A toggle: a second press takes the request back and enables the controls again. Nothing is
    // detached until StoreDelimitedSettings has asked.
    m_removeData = !m_removeData;
    for (const UINT id : kDelimitedValueControls)
        GetDlgItem(id)->EnableWindow(!m_removeData);
    SetDlgItemText(kRemoveDataButton, platform::LoadString(m_removeData ? 15252 : 15251));
    m_changed = true;
}

void CDataEditDelim::OnOK()
{
    // Comes before UpdateData, which overwrites m_dataFileName with the field's text; after that
    // the comparison in TakeFileName would find no difference and a new file would go unnoticed.
    TakeFileName(GetDlgItemText(kFileEdit));
    if (!UpdateData(true))
        return;
    if (m_maxRecordLength < kShortestDelimitedRecord) {
        const CString question = platform::FormatRuntime(platform::LoadString(15678), m_maxRecordLength);
        // No returns to the open dialog with the short length still in the field. With Yes, 150
        // becomes 200 in both the member and the field.
        if (MessageBox(question, CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_maxRecordLength = kShortestDelimitedRecord;
        SetDlgItemText(kLengthEdit, u"200");
    }
    // A file chosen from the data folder has m_fileChanged cleared and skips the copy. After a
    // successful copy only the bare name is kept.
    if (m_fileChanged && m_document) {
        if (CopyFileToResourceFolder(m_document, m_dataFileName, m_dataFileName, 4, nullptr, false))
            m_dataFileName = platform::PathFileName(m_dataFileName);
    }
    // Starts from free text and lets a match in the table override it. The row Comma (,) and a
    // typed comma both give index 5 and a comma as the code, while # stays at -1 with its own text
    // as the code.
    m_delimiterIndex = -1;
    m_delimiterCode = m_delimiterText;
    for (int i = 0; i < static_cast<int>(std::size(kListedDelimiters)); ++i) {
        if (m_delimiterText == kListedDelimiters[i].entry || m_delimiterText == kListedDelimiters[i].code) {
            m_delimiterIndex = i;
            m_delimiterCode = kListedDelimiters[i].code;
        }
    }
    EndDialog(IDOK);
}

void CDataEditDelim::OnCancel()
{
    // No keeps the dialog open, so that nothing half-taken is stored.
    if (m_changed && MessageBox(platform::LoadString(33216), CString(), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    EndDialog(IDCANCEL);
}

void FillDelimitedSettings(CDataEditDelim& dialog, const CDravikDoc& doc)
{
    const DataFileState& data = doc.DataState;
    dialog.m_dataType = platform::LoadString(25083);
    dialog.m_dataFileName = data.dataFileName;
    dialog.m_unicode = data.utf16Data != 0;
    dialog.m_encodingName = GetDataEncodingName(data);
    dialog.m_codePage = platform::Format(u"%u", static_cast<unsigned>(data.settings.definition.codePage));
    // Printable characters above the space appear as themselves, the rest as a backslash and a
    // decimal value: 44 gives a comma, 9 gives \9 and 32 gives \32. The \9 form is what lets
    // OnInitDialog find the Tab row.
    const uint8_t d = data.fieldDelimiter;
    dialog.m_delimiterText = d > 32 && d < 127 ? CString(1, static_cast<char16_t>(d))
                                               : platform::Format(u"\\%u", static_cast<unsigned>(d));
    dialog.m_textQualifier = data.textQualifier;
    dialog.m_maxRecordLength = data.recordLength;
    dialog.m_recordsPerGroup = data.recordsPerGroup;
    dialog.m_removeSpaces = data.trimFields;
    // The const is dropped because OnOK hands the document to CopyFileToResourceFolder. The dialog
    // does not own the document, which must live as long as the dialog uses it.
    dialog.m_document = const_cast<CDravikDoc*>(&doc);
}

void StoreDelimitedSettings(CDravikDoc& doc, const CDataEditDelim& dialog)
{
    DataFileState& data = doc.DataState;
    // After a No, control falls through and the other values are stored as after any OK.
    if (dialog.m_removeData && AskDataQuestion(18114)) {
        data.dataFileName.clear();
        data.noDataMode = 0;
        doc.SetModifiedFlag(true);
        return;
    }
    // The document keeps a bare file name, and a difference in case alone does not replace it.
    const CString name(FileNamePart(dialog.m_dataFileName));
    if (!platform::EqualsNoCase(name, data.dataFileName))
        data.dataFileName = name;
    // Text that ParseDelimiterText cannot read leaves the previous delimiter in force.
    if (const std::optional<uint8_t> delimiter = ParseDelimiterText(dialog.m_delimiterCode))
        data.fieldDelimiter = *delimiter;
    data.textQualifier = static_cast<int16_t>(dialog.m_textQualifier);
    data.recordLength = dialog.m_maxRecordLength;
    // A group holds at least one record, so 0 or a negative entry is stored as 1.
    data.recordsPerGroup = static_cast<int16_t>(std::max(dialog.m_recordsPerGroup, 1));
    data.trimFields = dialog.m_removeSpaces;
}
