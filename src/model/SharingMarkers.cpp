/*
 * Tells computers that share a folder which of them has a design file open, by means of a small
 * text file beside it. Checking and creating both resolve the design path and derive the marker's
 * path from the result, so they agree on where it stands. The check compares the marker's first
 * line with this computer's name, which is what creating writes there.
 */
#include "model/SharingMarkers.h"

#include "workspace/Workspace.h"
#include "core/CStdioFileEx.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "model/ProjectFolders.h"
#include "core/StringHelpers.h"
#include "platform/archive/CFileException.h"
#include "platform/text/Format.h"

namespace {

constexpr size_t kComputerNameChars = 15;

std::optional<CString> MarkerOf(const OrvexDoc_struct& doc, std::u16string_view designPath)
{
    const auto resolved = ResolveResourcePath(doc, designPath, KindForms, false);
    if (!resolved)
        return std::nullopt;
    return MarkerFileName(*resolved);
}

std::optional<CString> ReadFirstLine(const CString& path)
{
    CStdioFileEx file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return std::nullopt;
    CString line;
    try {
        file.ReadString(line);
    } catch (const CFileException&) {
        file.Abort();
        return std::nullopt;
    }
    file.Close();
    return line;
}

}  // namespace

CString MarkerFileName(std::u16string_view designPath)
{
    const PathParts parts = SplitPath(designPath);
    const NameAndExtension split = SplitFileExtension(parts.name);
    CString trimmed = split.name;
    TrimBlanks(trimmed);
    // Cutting two characters makes room for the prefix: Letter.abc becomes ~$tter.abc. A name of
    // one or two characters would have nothing left, so it takes the other form, and ab.abc
    // becomes ab-abc.own.
    if (trimmed.size() >= 3)
        return platform::Format(u"%s~$%s.%s", parts.folder, trimmed.substr(2), split.extension);
    CString withoutExtension(designPath);
    RemoveFileExtension(withoutExtension);
    return platform::Format(u"%s-%s.own", withoutExtension, split.extension);
}

bool IsDesignFileOpenElsewhere(Workspace& frame, OrvexDoc_struct& doc, std::u16string_view designPath,
                               CString* owner, bool remove, CString* markerName)
{
    // Cleared before the early returns, so that a false result leaves no old name behind.
    if (owner)
        owner->clear();
    if (designPath.empty())
        return false;
    const auto marker = MarkerOf(doc, designPath);
    if (!marker)
        return false;
    // Handed out before the marker is looked for, so the caller gets the path even when no marker
    // exists.
    if (markerName)
        *markerName = *marker;
    if (FileExistsState(*marker) == NoSuchFile)
        return false;
    const auto line = ReadFirstLine(*marker);
    if (!line)
        return false;
    // The whole line is compared; only the name handed out is cut to 15 characters.
    if (*line != frame.ThisComputerName) {
        if (owner)
            *owner = line->substr(0, kComputerNameChars);
        return true;
    }
    if (remove) {
        RemoveFile(&doc, *marker, kRemoveTemporary);
        if (HasExtension3(designPath, u"HVJ"))
            frame.RememberedJobPath.clear();
    }
    return false;
}

void CreateSharingMarker(Workspace& frame, OrvexDoc_struct& doc, std::u16string_view designPath)
{
    const auto marker = MarkerOf(doc, designPath);
    if (!marker)
        return;
    RemoveFile(&doc, *marker, kRemoveTemporary);
    CStdioFileEx file;
    if (!file.Open(*marker, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText))
        return;
    try {
        file.WriteString(frame.ThisComputerName + u"\r\n");
        // Close stands inside the try because buffered text may reach the disk only here, and that
        // can fail as well.
        file.Close();
    } catch (const CFileException&) {
        file.Abort();
    }
    // Files here have no hidden attribute; the marker keeps its plain name.
}
