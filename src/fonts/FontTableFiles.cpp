/*
 * Finds, reads, splits and writes the user folder's font tables as raw bytes, reporting read and
 * write failures to the document.
 */
#include "fonts/FontTableFiles.h"

#include <cerrno>
#include <cstring>

#include "model/NumberedMessages.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Utf.h"
#include "workspace/Workspace.h"

// Without a workspace there is no user folder, and the bare name comes back as it is.
CString ResolveUserFolderFile(std::u16string_view fileName)
{
    if (!platform::PathFolderPart(fileName).empty())
        return CString(fileName);
    const Workspace* workspace = GetWorkspace();
    return workspace ? platform::JoinPath(workspace->UserFolder, fileName) : CString(fileName);
}

// The views point into the given text, which must outlive them. Empty lines are kept, but a final
// line end adds none: "a\r\n\nb\n" gives "a", "" and "b".
std::vector<std::string_view> SplitFontTableLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::string> ReadFontTableFile(OrvexDoc_struct& doc, std::u16string_view path, bool& missing)
{
    missing = !platform::IsExistingFile(path);
    if (missing)
        return std::nullopt;
    // Cleared so that an error left by an earlier call is not reported as the cause of this one.
    errno = 0;
    std::optional<std::string> bytes = platform::ReadFileBytes(path);
    if (!bytes)
        ReportError(doc, 10002, path, platform::Utf8ToUtf16(std::strerror(errno)));
    return bytes;
}

bool WriteFontTableFile(OrvexDoc_struct& doc, std::u16string_view path, std::string_view bytes)
{
    const platform::OsResult written = platform::WriteFileAtomically(path, bytes);
    if (!written) {
        ReportError(doc, 10003, path, platform::Utf8ToUtf16(std::strerror(written.error)));
        return false;
    }
    return true;
}
