/*
 * Holds separate start-up steps on a folder: testing whether it qualifies, giving it a first
 * environment file and clearing old error listings. IsUsableUserFolder builds on
 * HasStandardTemplates, and the result of DeleteOldErrorFiles is what ErrorFileDeletionMessage
 * turns into text. The functions keep no state between calls.
 */
#include "app/UserFolderSearch.h"

#include <cerrno>
#include <cstring>

#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"

namespace {

constexpr std::u16string_view kUserTemplateSuffix = u"_USER.tpl";
constexpr std::string_view kInitialEnvironment = "LANGUAGE HV3;\nFORMAT FDL;\n";

CString ErrorText(int error)
{
    // Converted at once, because a later strerror call may overwrite its buffer.
    return platform::Utf8ToUtf16(std::strerror(error));
}

}  // namespace

bool HasStandardTemplates(std::u16string_view folder)
{
    const auto names = platform::ListFolder(folder, u"*.tpl");
    if (!names)
        return false;
    for (const CString& name : *names) {
        // The length test comes first, since the subtraction would wrap round for a shorter name.
        // "HALF_USER.tpl" is passed over; "STANDARD.tpl" has the tail "NDARD.tpl" and counts.
        if (name.size() > kUserTemplateSuffix.size()
            && !platform::EqualsNoCase(std::u16string_view(name).substr(name.size() - kUserTemplateSuffix.size()),
                                       kUserTemplateSuffix))
            return true;
    }
    return false;
}

bool IsUsableUserFolder(std::u16string_view folder)
{
    if (folder.empty() || !platform::IsExistingFolder(folder))
        return false;
    // Looked up without regard to case, so "FORMS" or "forms" serves as well on a case-sensitive
    // file system.
    const auto forms = platform::FindExistingPathNoCase(platform::JoinPath(folder, u"Forms"));
    return forms && platform::IsExistingFolder(*forms) && HasStandardTemplates(folder);
}

void CreateInitialEnvironmentFile(std::u16string_view folder)
{
    const auto existing = platform::ListFolder(folder, u"HALVINT.EN?");
    // Any match, such as "HALVINT.ENX", prevents the write. A folder that can't be listed still
    // gets the attempt.
    if (existing && !existing->empty())
        return;
    (void)platform::WriteFileAtomically(platform::JoinPath(folder, u"HALVINT.ENV"), kInitialEnvironment);
}

ErrorFileDeletion DeleteOldErrorFiles(std::u16string_view folder)
{
    ErrorFileDeletion result;
    const auto names = platform::ListFolder(folder, u"*.ERR");
    if (!names)
        return result;
    for (const CString& name : *names) {
        const platform::OsResult removed = platform::RemoveFile(platform::JoinPath(folder, name));
        if (removed || removed.error == ENOENT)
            continue;
        const CString text = ErrorText(removed.error);
        // The first failure sets the name and reason, and later ones are only counted and compared
        // with it. Three failures with the reasons A, A and B give failures 3, the first file's
        // name and mixed true.
        if (result.failures++ == 0) {
            result.firstName = name;
            result.firstError = text;
        } else if (text != result.firstError) {
            result.mixed = true;
        }
    }
    return result;
}

std::optional<CString> ErrorFileDeletionMessage(std::u16string_view folder, const ErrorFileDeletion& result)
{
    if (result.failures == 0)
        return std::nullopt;
    if (result.failures == 1)
        return platform::Format(u"Couldn't remove file '%s'; %s", result.firstName, result.firstError);
    // A reason is added only when all failures share it; with mixed reasons the message gives just
    // the folder and the count.
    const CString common = result.mixed ? CString() : platform::Format(u" (%s)", result.firstError);
    return platform::Format(u"When attempting to remove old .err files in folder '%s', %u could not be deleted%s",
                            CString(folder), result.failures, common);
}
