/*
 * Wraps basic file steps in the program's messages and questions. The results differ in sense:
 * RemoveFile, RenameFile and CheckFileNameLengthOrCancel return true for trouble, while
 * MakeBackupFile, CheckFileNameLength and ConfirmWriteAccess return true when work may go on.
 * MakeBackupFile builds on the first two and collects their text instead of having it reported. A
 * Yes to All for read-only files is kept in the Workspace.
 */
#include "model/FileOperations.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"

namespace {

// The words end in a blank because they are inserted into a sentence; a kind without a word then
// leaves no gap.
std::u16string_view KindWord(int kind)
{
    switch (kind) {
    case KindForms: return u"form ";
    case KindFonts: return u"font ";
    case KindImages: return u"image ";
    case KindData: return u"data ";
    default: return u"";
    }
}

void ShowLengthMessage(uint32_t length, int kind, bool cancelling)
{
    const std::u16string_view word = KindWord(kind);
    CString text = platform::FormatRuntime(platform::LoadString(61305), word, length, kFileNameLimit);
    if (cancelling)
        text += platform::LoadString(61306);
    ShowOkBox(text, u"", platform::MessageIcon::Stop);
}

CString ErrorText(int error)
{
    // strerror may reuse its buffer on the next call, so the text is converted into a string of
    // its own at once.
    return platform::Utf8ToUtf16(std::strerror(error));
}

}  // namespace

bool CheckFileNameLength(uint32_t length, int kind)
{
    // The limit itself is too long: 255 passes and 256 is reported.
    if (length < kFileNameLimit)
        return true;
    ShowLengthMessage(length, kind, false);
    return false;
}

bool CheckFileNameLengthOrCancel(uint32_t length, int kind)
{
    if (length < kFileNameLimit)
        return false;
    ShowLengthMessage(length, kind, true);
    return true;
}

std::optional<int64_t> GetFileModifiedTime(std::u16string_view path)
{
    const auto times = platform::GetFileTimes(path);
    if (!times)
        return std::nullopt;
    return times->modified;
}

bool IsFileOlderThan(std::u16string_view path, std::optional<int64_t> time)
{
    if (!time)
        return false;
    const auto modified = GetFileModifiedTime(path);
    // A file whose time cannot be read counts as time 0, and so as older than any later time.
    // Equal times are not older.
    return modified.value_or(0) < *time;
}

bool RemoveFile(OrvexDoc_struct* doc, std::u16string_view path, unsigned flags, CString* message)
{
    const platform::OsResult result = platform::RemoveFile(path);
    if (result || result.error == ENOENT)
        return false;
    const uint32_t id = (flags & kRemoveTemporary) ? 10127 : 10034;
    const CString cause = ErrorText(result.error);
    // A given message takes precedence over the document. With neither, the failure shows only in
    // the result.
    if (message)
        *message = platform::FormatRuntime(platform::LoadString(id), path, cause);
    else if (doc)
        ReportError(*doc, id, path, cause);
    return true;
}

bool RenameFile(OrvexDoc_struct* doc, std::u16string_view oldPath, std::u16string_view newPath, CString* message)
{
    const platform::OsResult result = platform::RenameFile(oldPath, newPath);
    if (result)
        return false;
    // The old path is shown in full, the new one by its file name alone.
    const std::u16string_view newName = FileNamePart(newPath);
    const CString cause = ErrorText(result.error);
    if (message)
        *message = platform::FormatRuntime(platform::LoadString(10035), oldPath, newName, cause);
    else if (doc)
        ReportError(*doc, 10035, oldPath, newName, cause);
    return true;
}

OverwriteAnswer AskOverwriteReadOnly(std::u16string_view path)
{
    constexpr int kYesToAll = 100;
    const CString text = platform::FormatRuntime(platform::LoadString(61234), path);
    const int answer = AskWithButtons(text, u"Question", platform::MessageIcon::Question,
        {{u"Yes", IDYES}, {u"Yes to All", kYesToAll}, {u"No", IDNO}}, IDNO);
    if (answer == IDYES)
        return OverwriteYes;
    // Any answer other than the two kinds of Yes counts as No.
    return answer == kYesToAll ? OverwriteYesToAll : OverwriteNo;
}

bool MakeBackupFile(CString* message, std::u16string_view path, std::u16string_view baseName)
{
    const std::optional<int64_t> size = platform::FileSize(path);
    // Having nothing to save is a success, so the caller can go on and write.
    if (!size || *size == 0 || !GetWorkspace() || !GetWorkspace()->m_Preferences.CreateBackup())
        return true;
    CString backup = baseName.empty() ? CString(path) : CString(baseName);
    // Only a name derived from the path loses its extension: "a/b.txt" gives "a/b.BAK", while a
    // base name "x.y" gives "x.y.BAK".
    if (baseName.empty())
        RemoveFileExtension(backup);
    backup += u".BAK";
    CString text;
    // The older backup goes first. True means failure in both calls, so if it cannot be removed
    // the renaming is not tried and the file stays where it is. After success the path itself no
    // longer exists.
    if (RemoveFile(nullptr, backup, 0, &text) || RenameFile(nullptr, path, backup, &text)) {
        if (message)
            *message = text;
        return false;
    }
    return true;
}

bool ConfirmWriteAccess(std::u16string_view path, bool ask)
{
    if (!platform::PathExists(path) || !platform::IsReadOnly(path))
        return true;
    // Without ask, a read-only file passes without a question.
    if (!ask)
        return true;
    Workspace* frame = GetWorkspace();
    if (frame && frame->ReadOnlyYesToAll)
        return true;
    const OverwriteAnswer answer = AskOverwriteReadOnly(path);
    // Without a workspace, Yes to All holds for this file alone.
    if (answer == OverwriteYesToAll && frame)
        frame->ReadOnlyYesToAll = 1;
    return answer != OverwriteNo;
}
