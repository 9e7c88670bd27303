/*
 * Shows a text file, or result lines held in memory, in a list box with a line number below.
 * m_Mode picks the title, word wrap and read size through ModeRow. OnInitDialog takes one of two
 * paths: mode 3 with result lines copies them and reveals the save button, while otherwise
 * FindFile gives a path and ReadLines splits that file into rows. A failure to open or read is
 * reported and the dialog stays open.
 */
#include "app/CViewFile.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/ViewFileLines.h"
#include "model/FileExceptionMessages.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFile.h"
#include "platform/archive/CFileException.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/Utf.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using ViewDlg = CViewFile;

const platform::DialogTemplate& ViewFileTemplate()
{
    static const platform::DialogTemplate kViewFileTemplate{ViewDlg::IDD, u"View Form", {0, 0, 420, 260}, {
        {ControlKind::ListBox, ViewDlg::kListId, u"", {7, 7, 413, 228}, ctl::OwnerDraw},
        {ControlKind::Static, 0, u"Line:", {7, 238, 30, 248}},
        {ControlKind::Edit, ViewDlg::kLineId, u"", {32, 236, 80, 250}, ctl::ReadOnly},
        {ControlKind::PushButton, ViewDlg::kSaveToFileId, u"Save to File...", {200, 236, 270, 250}, ctl::Hidden},
        {ControlKind::PushButton, ViewDlg::kSkipAllId, u"Skip All", {280, 236, 330, 250}, ctl::Hidden},
        {ControlKind::PushButton, IDOK, u"&Close", {360, 236, 413, 250}, ctl::DefaultButton},
    }};
    return kViewFileTemplate;
}

// The title may hold one %s for FormatRuntime; buffer is the number of bytes asked for in each
// read.
struct ViewFileModeRow {
    const char16_t* title;
    bool wrapped;
    size_t buffer;
};

// Modes 0 to 3, then the row of every other mode.
constexpr std::array<ViewFileModeRow, 5> kViewFileModes{{
    {u"Form Errors", true, 8192},
    {u"Form Source - [%s]", false, 32768},
    {u"Resource Set Errors - [%s]", true, 8192},
    {u"Process results - [%s]", false, 8192},
    {u"Help information - [%s]", true, 8192},
}};

const ViewFileModeRow& ModeRow(int32_t mode)
{
    // Values outside 0 to 3, such as -1 or 7, share row 4, so the index cannot leave the table.
    return kViewFileModes[mode >= 0 && mode < 4 ? static_cast<size_t>(mode) : 4];
}

}  // namespace

CViewFile::CViewFile(CWnd* parent) : CDialog(ViewFileTemplate(), parent) {}

const MessageMap& CViewFile::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CViewFile>(CDialog::ClassMessageMap())
        .Control(kListId, LBN_SELCHANGE, &CViewFile::OnSelChangeList)
        .Command(kSaveToFileId, &CViewFile::OnSaveToFile);
    return map;
}

void CViewFile::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // m_List has no control until this exchange has run, so OnInitDialog must call the base class
    // before touching it.
    DDX_Control(pDX, kListId, m_List);
    DDX_Text(pDX, kLineId, m_LineNumber);
}

bool CViewFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    CWaitCursor wait;
    // Courier New at 8 points: listings line up in columns.
    m_List.m_AverageCharWidth = 7;
    m_List.m_LineHeight = 11;
    // Mode 3 without result lines takes the file path below, where the save button stays hidden.
    if (m_Mode == 3 && !m_ResultLines.empty()) {
        for (size_t i = 0; i < m_ResultLines.size(); ++i)
            m_List.InsertString(static_cast<int>(i), m_ResultLines[i]);
        SetWindowText(platform::FormatRuntime(ModeRow(3).title, platform::PathFileName(m_FileName)));
        GetDlgItem(kSaveToFileId)->ShowWindow(SW_SHOW);
    } else {
        ShowTitle();
        m_List.SetWordWrap(ModeRow(m_Mode).wrapped);
        const CString path = FindFile();
        if (!path.empty())
            ReadLines(path, ModeRow(m_Mode).buffer);
    }
    size_t widest = 0;
    for (int i = 0; i < m_List.GetCount(); ++i)
        widest = std::max(widest, m_List.GetText(i).size());
    // The widest line plus one spare character, at the average width: 80 characters at 7 give 567.
    m_List.SetHorizontalExtent(static_cast<int>(widest) * m_List.m_AverageCharWidth + m_List.m_AverageCharWidth);
    if (m_List.GetCount() > 0)
        m_List.SetCurSel(0);
    return true;
}

void CViewFile::ShowTitle()
{
    const ViewFileModeRow& row = ModeRow(m_Mode);
    // The title of mode 0 has no placeholder, so it is set without formatting.
    if (m_Mode == 0)
        SetWindowText(CString(row.title));
    else if (m_Mode == 1 || m_Mode == 2)
        SetWindowText(platform::FormatRuntime(row.title, m_CaptionArgument));
    else
        SetWindowText(platform::FormatRuntime(row.title, platform::PathFileName(m_FileName)));
}

// Returns the path of an existing file or an empty string. The resolved resource path is tried
// first, or the name as given when there is no document. Only mode 1 goes on to the document's own
// folder and reports a missing file; the other modes leave the list empty without a message.
CString CViewFile::FindFile() const
{
    if (m_FileName.empty())
        return {};
    std::optional<CString> path;
    if (m_Document)
        path = ResolveResourcePath(*m_Document, m_FileName, 1, false);
    else
        path = m_FileName;
    if (path && platform::IsExistingFile(*path))
        return *path;
    if (m_Mode != 1)
        return {};
    if (m_Document && !m_Document->DocumentPath.empty()) {
        // For a document C:\Jobs\a.hvj and the name form.txt this tries C:\Jobs\form.txt.
        const CString beside = platform::JoinPath(platform::PathFolderPart(m_Document->DocumentPath), m_FileName);
        if (platform::IsExistingFile(beside))
            return beside;
    }
    platform::ShowMessageBox(platform::Format(u"File '%s' not found", m_FileName), u"", MB_OK | MB_ICONSTOP);
    return {};
}

void CViewFile::ReadLines(const CString& path, size_t bufferSize)
{
    std::vector<char> buffer;
    try {
        buffer.resize(bufferSize);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"View File");
        return;
    }
    // A line can be cut by the end of a block, so one splitter is fed all blocks in order and the
    // lines are taken only once reading is over.
    ViewFileLines splitter;
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite, &error)) {
        ShowFileExceptionMessage(m_Document, error, path);
    } else {
        try {
            while (const size_t got = file.Read(buffer.data(), buffer.size()))
                splitter.Feed(std::string_view(buffer.data(), got));
        } catch (const CFileException& readError) {
            ShowFileExceptionMessage(m_Document, readError, path);
        }
    }
    // Also reached after a failed read, so the lines read before the failure are still shown.
    const std::vector<std::string> lines = splitter.Finish();
    for (size_t i = 0; i < lines.size(); ++i)
        m_List.InsertString(static_cast<int>(i), ToUNICODE(lines[i]));
}

void CViewFile::OnSelChangeList()
{
    const int selected = m_List.GetCurSel();
    // Rows count from 0 and the box from 1, so row 0 shows 1. Without a selection the old number
    // stays.
    if (selected >= 0)
        SetDlgItemText(kLineId, platform::Format(u"%d", selected + 1));
}

void CViewFile::OnSaveToFile()
{
    const CString folder = m_Document ? GetOutputFolder(*m_Document) : CString();
    CString name = u"*.err";
    // A document named job.hvj suggests job.err; without a document path the pattern *.err stands
    // in the name box.
    if (m_Document && !m_Document->DocumentPath.empty())
        name = platform::PathWithoutExtension(platform::PathFileName(m_Document->DocumentPath)) + u".err";
    CFileDialog dialog(false, u"err", name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"Error file (*.err)|*.err|All files (*.*)|*.*||", this);
    dialog.SetTitle(u"Save Errors to File");
    dialog.SetInitialFolder(folder);
    CheckFolderOfPathExists(platform::JoinPath(folder, name));
    if (dialog.DoModal() != IDOK)
        return;
    const CString target = dialog.GetPathName();
    CFile file;
    CFileException error;
    // modeCreate empties an existing file; the dialog's overwrite prompt has asked the user by
    // then.
    if (!file.Open(target, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite, &error)) {
        ShowFileExceptionMessage(m_Document, error, target);
        return;
    }
    try {
        for (const CString& line : m_ResultLines) {
            // Lines are stored as UTF-8, each ended by a single line feed, the last one included.
            const std::string bytes = platform::Utf16ToUtf8(line) + "\n";
            file.Write(bytes.data(), bytes.size());
        }
        // Closed inside the try so that a failure while flushing the last data is reported too,
        // which a destructor could not do.
        file.Close();
    } catch (const CFileException& writeError) {
        ShowFileExceptionMessage(m_Document, writeError, target);
    }
}
