/*
 * Fills four read-only fields about a data file as the dialog opens. The name decides the path: a
 * "NO DATA:" name is split into its heading and its count, while another name is resolved to a
 * path and looked up on disk. Both paths write their findings into the members, which are then
 * copied to the controls in one place. The opener must therefore set the name, and the document if
 * there is one, before the dialog runs.
 */
#include "dataui/CDataFileInfo.h"

#include <chrono>
#include <ctime>
#include <filesystem>

#include "core/FormatByteSize.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& CDataFileInfoTemplate()
{
    static const platform::DialogTemplate kCDataFileInfoTemplate{CDataFileInfo::IDD, u"Data File Information", {0, 0, 260, 100}, {
        {ControlKind::Static, 0, u"Data File:", {7, 9, 60, 19}},
        {ControlKind::Edit, CDataFileInfo::kNameEdit, u"", {65, 7, 253, 21}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Last Update:", {7, 27, 60, 37}},
        {ControlKind::Edit, CDataFileInfo::kUpdatedEdit, u"", {65, 25, 253, 39}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"File Size:", {7, 45, 60, 55}},
        {ControlKind::Edit, CDataFileInfo::kSizeEdit, u"", {65, 43, 253, 57}, ctl::ReadOnly},
        {ControlKind::Static, 0, u"Records:", {7, 63, 60, 73}},
        {ControlKind::Edit, CDataFileInfo::kRecordsEdit, u"", {65, 61, 253, 75}, ctl::ReadOnly},
        {ControlKind::PushButton, IDCANCEL, u"Close", {203, 80, 253, 94}, ctl::DefaultButton},
    }};
    return kCDataFileInfoTemplate;
}

constexpr std::u16string_view kNoDataHead = u"NO DATA:";

// "Wed Jan 02 02:03:55 1980", local time.
CString ClassicTimeText(std::filesystem::file_time_type stamp)
{
    // The file clock may count from a different epoch than the system clock, so the stamp is taken
    // as its distance from now and that distance is added to the system clock's now.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        stamp - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t seconds = std::chrono::system_clock::to_time_t(system);
    std::tm local{};
    localtime_r(&seconds, &local);
    // With three-letter day and month names the text takes 24 characters and a terminator, which
    // fits in 32.
    char text[32] = {};
    std::strftime(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local);
    return platform::FromOsPath(text);
}

}  // namespace

// The heading matches in either case, and blanks after it are skipped. "NO DATA: 12 records"
// leaves "12 records", counts 1, then 12, and stops at the blank. A heading without digits gives
// 0, not an empty result, so callers can still tell it from an ordinary file name.
std::optional<unsigned> NoDataRecordsOf(std::u16string_view name)
{
    // "NO DATA: <n> records", read by its parts rather than by position.
    if (name.size() < kNoDataHead.size() || !platform::EqualsNoCase(name.substr(0, kNoDataHead.size()), kNoDataHead))
        return std::nullopt;
    std::u16string_view rest = name.substr(kNoDataHead.size());
    while (!rest.empty() && rest.front() == u' ')
        rest.remove_prefix(1);
    unsigned count = 0;
    size_t digits = 0;
    // Nine digits at most keep the count below one billion, within a 32-bit unsigned; a tenth
    // digit would be ignored.
    while (digits < rest.size() && rest[digits] >= u'0' && rest[digits] <= u'9' && digits < 9)
        count = count * 10 + static_cast<unsigned>(rest[digits++] - u'0');
    return count;
}

CDataFileInfo::CDataFileInfo(CWnd* parent) : CDialog(CDataFileInfoTemplate(), parent) {}

bool CDataFileInfo::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const std::optional<unsigned> records = NoDataRecordsOf(m_dataFileName)) {
        // The count moves to its own field and the name shrinks to the heading. m_lastUpdate is
        // not touched on this path.
        m_dataFileName = CString(kNoDataHead);
        m_fileSize = u"0";
        m_records = platform::Format(u"%u", *records);
    } else {
        CString path = m_dataFileName;
        // A relative name is looked up in the document's data folder; without a document it is
        // tried as it stands. The work is done on a copy, so the name field still shows what the
        // opener supplied.
        if (!platform::PathIsAbsolute(path) && m_document)
            path = platform::JoinPath(GetDataFolder(*m_document, false), path);
        std::error_code error;
        const std::string osPath = platform::ToOsPath(path);
        // The error_code overloads report failure without throwing. If there is no regular file
        // here, the date, size and record texts stay as the opener left them.
        if (std::filesystem::is_regular_file(osPath, error)) {
            CWaitCursor wait;
            const auto stamp = std::filesystem::last_write_time(osPath, error);
            if (!error)
                m_lastUpdate = ClassicTimeText(stamp);
            m_fileSize = FormatByteSize(std::filesystem::file_size(osPath, error));
            // The record count comes from the document, not from reading the file, so it needs
            // m_document.
            if (m_document)
                m_records = platform::Format(u"%lu", static_cast<unsigned long>(m_document->GetDataRecordCount()));
        }
    }
    SetDlgItemText(kNameEdit, m_dataFileName);
    SetDlgItemText(kUpdatedEdit, m_lastUpdate);
    SetDlgItemText(kSizeEdit, m_fileSize);
    SetDlgItemText(kRecordsEdit, m_records);
    return true;
}
