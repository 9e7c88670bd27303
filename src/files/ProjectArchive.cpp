#include "files/ProjectArchive.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "model/FileOperations.h"
#include "files/MoveFileTo.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/TextConversion.h"
#include "files/ArchiveZipping.h"
#include "files/LogoResourceTables.h"
#include "files/EmbeddedFileKinds.h"
#include "files/ZipStatusWindow.h"
#include "media/ImageKinds.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/CaseMapping.h"
#include "platform/text/CodePage.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

namespace {

constexpr size_t kProjectArchiveNameLimit = 260;
// A UTF-16 line of the index is cut at 510 bytes.
constexpr size_t kProjectArchiveLineLimit = 255;

bool ProjectArchiveIsAscii(std::u16string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// A name made unique among the taken ones by "_<n>" before its extension.
CString ProjectArchiveUniqueName(const CString& name, const std::vector<CString>& taken)
{
    auto isTaken = [&](std::u16string_view candidate) {
        return std::any_of(taken.begin(), taken.end(),
            [&](const CString& other) { return platform::EqualsNoCase(other, candidate); });
    };
    if (!isTaken(name) && !platform::EqualsNoCase(name, kLocationsInfName))
        return name;
    const CString extension = platform::PathExtension(name);
    const CString stem = name.substr(0, name.size() - extension.size());
    for (unsigned n = 1;; ++n) {
        CString candidate = stem + platform::Format(u"_%u", n) + extension;
        if (!isTaken(candidate))
            return candidate;
    }
}

void ProjectArchiveAppendLine(LocationsIndex& index, const CString& line)
{
    if (index.unicode) {
        const CString withEnd = line + u"\r\n";
        for (char16_t c : withEnd) {
            index.bytes.push_back(static_cast<char>(c & 0xFF));
            index.bytes.push_back(static_cast<char>(c >> 8));
        }
    } else {
        index.bytes += ToASCII(line);
        index.bytes += "\r\n";
    }
}

// A name that stays inside the folder it is joined to.
bool ProjectArchiveIsPlainName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    if (std::any_of(name.begin(), name.end(), [](char16_t c) { return platform::IsPathSeparator(c) || c == 0; }))
        return false;
    return platform::IsSafeEntryName(platform::Utf16ToUtf8(name));
}

// A fresh folder of this run under `parent`, or empty.
CString ProjectArchiveMakeRunFolder(const CString& parent)
{
    if (!platform::CreateFolders(parent))
        return {};
    std::string pattern = platform::ToOsPath(platform::JoinPath(parent, u".unpack-XXXXXX"));
    if (!::mkdtemp(pattern.data()))
        return {};
    return platform::FromOsPath(pattern);
}

void ProjectArchiveRemoveFolder(const CString& folder)
{
    std::error_code ignored;
    std::filesystem::remove_all(platform::ToOsPath(folder), ignored);
}

// Moves an extracted file into its folder; with `keepNewer` a newer file
// already there stays and the extracted one is dropped.
bool ProjectArchiveMove(const CString& source, const CString& folder, const CString& name, bool keepNewer)
{
    if (!platform::CreateFolders(folder))
        return false;
    const CString target = platform::JoinPath(folder, name);
    if (keepNewer && platform::IsExistingFile(target)) {
        const auto sourceTime = GetFileModifiedTime(source);
        const auto targetTime = GetFileModifiedTime(target);
        if (sourceTime && targetTime && *targetTime >= *sourceTime) {
            (void)platform::RemoveFile(source);
            return true;
        }
    }
    return MoveFileTo(source, target, KindForms);
}

void ProjectArchiveReportRefusal(std::u16string_view archivePath, std::u16string_view member)
{
    ShowOkBox(platform::Format(u"Archive '%s' was not opened: its member '%s' names a place outside the project",
                  platform::PathFileName(archivePath), member),
        u"", platform::MessageIcon::Stop);
}

}  // namespace

bool AddArchiveMember(std::vector<ArchiveMember>& members, std::u16string_view path, uint32_t kind, bool mustExist)
{
    if (path.empty())
        return false;
    for (const ArchiveMember& member : members)
        if (platform::EqualsNoCase(member.path, path))
            return false;
    if (mustExist && !platform::IsExistingFile(path))
        return false;
    members.push_back({CString(path), kind});
    return true;
}

CString MakeAnsiSafeName(std::u16string_view name)
{
    CString safe = platform::Utf8ToUtf16(ToASCII(name));
    if (safe.size() > kProjectArchiveNameLimit)
        safe.resize(kProjectArchiveNameLimit);
    return safe;
}

LocationsIndex BuildLocationsInf(const std::vector<ArchiveMember>& members)
{
    LocationsIndex index;
    for (const ArchiveMember& member : members)
        if (!ProjectArchiveIsAscii(platform::PathFileName(member.path)))
            index.unicode = true;
    if (index.unicode)
        index.bytes = "\xFF\xFE";
    for (const ArchiveMember& member : members) {
        const CString name = platform::PathFileName(member.path);
        CString stored = MakeAnsiSafeName(name);
        std::replace(stored.begin(), stored.end(), u'"', u'_');
        stored = ProjectArchiveUniqueName(stored, index.entryNames);
        index.entryNames.push_back(stored);
        CString line;
        if (stored != name)
            line = platform::Format(u"%u:\"%s\",%s", member.kind, stored, name);
        else if (name.find(u',') != CString::npos)
            line = platform::Format(u"%u:\"%s\"", member.kind, name);
        else
            line = platform::Format(u"%u:%s", member.kind, name);
        ProjectArchiveAppendLine(index, line);
    }
    return index;
}

int ZipFilesResultCode(const platform::ZipResult& result)
{
    using platform::ZipStatus;
    switch (result.status) {
    case ZipStatus::Ok: return 0;
    case ZipStatus::Cancelled: return 1;
    case ZipStatus::NotFound: return 2;
    case ZipStatus::OpenFailed: return 3;
    case ZipStatus::OutOfMemory: return 4;
    case ZipStatus::ReadFailed:
    case ZipStatus::WriteFailed: return 5;
    default: return 7;
    }
}

int UnzipFilesResultCode(const platform::ZipResult& result)
{
    using platform::ZipStatus;
    switch (result.status) {
    case ZipStatus::Ok: return 0;
    case ZipStatus::Cancelled: return 1;
    case ZipStatus::NotFound: return 2;
    case ZipStatus::BadArchive: return 3;
    case ZipStatus::OutOfMemory: return 4;
    case ZipStatus::WriteFailed: return 5;
    case ZipStatus::OpenFailed:
    case ZipStatus::ReadFailed: return 6;
    default: return 7;
    }
}

bool WriteLocationsInf(const OrvexDoc_struct& doc, std::u16string_view zipPath,
                       const std::vector<ArchiveMember>& members, bool withIndex, bool showProgress, int& result,
                       ZipStatusWindow* status)
{
    std::vector<platform::ZipMember> zipMembers;
    CString runFolder;
    if (withIndex) {
        const LocationsIndex index = BuildLocationsInf(members);
        for (size_t i = 0; i < members.size(); ++i)
            zipMembers.push_back({platform::ToOsPath(members[i].path), platform::Utf16ToUtf8(index.entryNames[i])});
        // A folder of this run, so that runs side by side never share the index.
        runFolder = ProjectArchiveMakeRunFolder(GetArchiveFolder(doc));
        const CString indexPath = platform::JoinPath(runFolder, kLocationsInfName);
        if (runFolder.empty() || !platform::WriteFileAtomically(indexPath, index.bytes)) {
            ProjectArchiveRemoveFolder(runFolder);
            result = 5;
            return false;
        }
        zipMembers.push_back({platform::ToOsPath(indexPath), platform::Utf16ToUtf8(kLocationsInfName)});
    } else {
        for (const ArchiveMember& member : members)
            zipMembers.push_back({platform::ToOsPath(member.path), {}});
    }
    result = ZipFiles(zipPath, platform::Format(u"Archiving '%s'", platform::PathFileName(zipPath)), zipMembers,
                      showProgress, status);
    if (!runFolder.empty())
        ProjectArchiveRemoveFolder(runFolder);
    return result == 0;
}

std::optional<LocationLine> ParseLocationLine(std::u16string_view line)
{
    LocationLine parsed;
    size_t at = 0;
    uint64_t kind = 0;
    while (at < line.size() && line[at] >= u'0' && line[at] <= u'9') {
        kind = std::min<uint64_t>(kind * 10 + (line[at] - u'0'), 0xFFFFFFFFu);
        ++at;
    }
    if (at >= line.size() || line[at] != u':')
        return std::nullopt;
    parsed.kind = static_cast<uint32_t>(kind);
    ++at;
    while (at < line.size() && line[at] == u' ')
        ++at;
    std::u16string_view rest = line.substr(at);
    if (!rest.empty() && rest.front() == u'"') {
        rest.remove_prefix(1);
        const size_t close = rest.find(u'"');
        parsed.name = CString(rest.substr(0, close));
        if (close != std::u16string_view::npos) {
            rest.remove_prefix(close + 1);
            if (!rest.empty() && rest.front() == u',')
                parsed.secondName = CString(rest.substr(1, kProjectArchiveNameLimit));
        }
    } else {
        parsed.name = CString(rest);
    }
    if (parsed.name.size() > kProjectArchiveNameLimit)
        parsed.name.resize(kProjectArchiveNameLimit);
    return parsed;
}

std::vector<CString> SplitLocationsInf(std::string_view bytes)
{
    std::vector<CString> lines;
    if (bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF
        && static_cast<unsigned char>(bytes[1]) == 0xFE) {
        CString text;
        for (size_t i = 2; i + 1 < bytes.size(); i += 2)
            text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i])
                                                 | static_cast<unsigned char>(bytes[i + 1]) << 8));
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find(u"\r\n", start);
            const size_t stop = end == CString::npos ? text.size() : end;
            lines.push_back(text.substr(start, std::min(stop - start, kProjectArchiveLineLimit)));
            start = end == CString::npos ? text.size() : end + 2;
        }
        return lines;
    }
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const size_t stop = end == std::string_view::npos ? bytes.size() : end;
        std::string_view line = bytes.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(platform::AnsiToUtf16(line));
        start = stop + 1;
    }
    return lines;
}

int FindLocationsInf(const CStringArray& names)
{
    for (size_t i = names.size(); i-- > 0;)
        if (platform::EqualsNoCase(platform::PathFileName(names[i]), kLocationsInfName))
            return static_cast<int>(i);
    return -1;
}

LocationTarget TargetOfLocationKind(const OrvexDoc_struct& doc, uint32_t kind)
{
    switch (kind) {
    case ArchiveLocalForms: return {GetFormsFolder(doc, false)};
    case ArchiveLocalFonts: return {GetFontsFolder(doc, false)};
    case ArchiveLocalImages: return {GetImagesFolder(doc, false)};
    case ArchiveLocalData: return {GetDataFolder(doc, false)};
    case ArchiveGlobalForms: return {GetFormsFolder(doc, true), true};
    case ArchiveGlobalImages: return {GetImagesFolder(doc, true), true};
    case ArchiveOutput: return {GetOutputFolder(doc)};
    case ArchiveGlobalFonts: return {GetFontsFolder(doc, true), true};
    default: return {};
    }
}

CString TargetOfExtension(const OrvexDoc_struct& doc, std::u16string_view name)
{
    CString extension = platform::PathExtension(name);
    if (!extension.empty())
        extension.erase(0, 1);
    extension = platform::ToUpper(extension);
    for (std::u16string_view form : {u"DTD", u"FSL", u"FRM", u"HVJ", u"COS"})
        if (extension == form)
            return GetFormsFolder(doc, false);
    if (IsFontFile(extension))
        return GetFontsFolder(doc, false);
    if (ImageKindFromExtensionPlain(extension) != 0 || LogoExtensionCode(extension) != 5)
        return GetImagesFolder(doc, false);
    for (std::u16string_view data : {u"CSV", u"DAT", u"TXT", u"LM", u"XML"})
        if (extension == data)
            return GetDataFolder(doc, false);
    return {};
}

ArchiveOpenResult OpenArchive(OrvexDoc_struct& doc, std::u16string_view archivePath, bool showProgress,
                              ZipStatusWindow* status)
{
    ArchiveOpenResult opened;
    const CString title = platform::Format(u"Unarchiving '%s'", platform::PathFileName(archivePath));
    CStringArray listed;
    opened.code = UnzipFiles(archivePath, title, u"", false, false, &listed, nullptr, nullptr, status);
    if (opened.code != 0)
        return opened;
    CStringArray stored;
    for (const CString& name : listed) {
        if (!platform::IsSafeEntryName(platform::Utf16ToUtf8(name))) {
            opened.refused = true;
            opened.code = 7;
            ProjectArchiveReportRefusal(archivePath, name);
            return opened;
        }
        stored.push_back(platform::NormalizeSeparators(name));
        opened.names.push_back(platform::PathFileName(stored.back()));
    }

    const CString archiveFolder = GetArchiveFolder(doc);
    const CString runFolder = ProjectArchiveMakeRunFolder(archiveFolder);
    if (runFolder.empty()) {
        opened.code = 6;
        return opened;
    }
    platform::ZipResult extracted;
    opened.code = UnzipFiles(archivePath, title, runFolder, showProgress, true, nullptr, nullptr, &extracted, status);
    if (opened.code != 0) {
        RemoveArchivedResourceSets(runFolder);
        if (extracted.status == platform::ZipStatus::UnsafeName) {
            opened.refused = true;
            ProjectArchiveReportRefusal(archivePath, platform::Utf8ToUtf16(extracted.message));
        }
        return opened;
    }

    const int indexAt = FindLocationsInf(opened.names);
    const CString indexPath = indexAt < 0 ? CString() : platform::JoinPath(runFolder, stored[indexAt]);
    if (indexAt >= 0 && platform::IsExistingFile(indexPath)) {
        const std::string bytes = platform::ReadFileBytes(indexPath).value_or(std::string());
        std::vector<LocationLine> lines;
        for (const CString& text : SplitLocationsInf(bytes)) {
            std::optional<LocationLine> line = ParseLocationLine(text);
            if (!line || TargetOfLocationKind(doc, line->kind).folder.empty())
                continue;
            if (!ProjectArchiveIsPlainName(line->name)
                || (!line->secondName.empty() && !ProjectArchiveIsPlainName(line->secondName))) {
                opened.refused = true;
                opened.code = 7;
                ProjectArchiveReportRefusal(archivePath, line->secondName.empty() ? line->name : line->secondName);
                RemoveArchivedResourceSets(runFolder);
                return opened;
            }
            lines.push_back(*line);
        }
        for (const LocationLine& line : lines) {
            const LocationTarget target = TargetOfLocationKind(doc, line.kind);
            const CString& name = line.secondName.empty() ? line.name : line.secondName;
            if (line.kind == ArchiveLocalForms && opened.jobName.empty()
                && platform::EqualsNoCase(platform::PathExtension(name), u".hvj"))
                opened.jobName = name;
            if (!ProjectArchiveMove(platform::JoinPath(runFolder, line.name), target.folder, name, target.keepNewer))
                opened.notMoved.push_back(name);
        }
    } else {
        // What has no resource folder is left where the user finds it, also
        // from an archive that stores folders: an archive from elsewhere never
        // replaces a file of the user's own. An existing file there stays.
        for (const CString& path : stored) {
            const CString name = platform::PathFileName(path);
            const CString source = platform::JoinPath(runFolder, path);
            const CString folder = TargetOfExtension(doc, name);
            if (!folder.empty()) {
                if (!ProjectArchiveMove(source, folder, name, false))
                    opened.notMoved.push_back(name);
                continue;
            }
            const CString kept = platform::JoinPath(archiveFolder, name);
            if (!platform::IsExistingFile(kept))
                (void)ProjectArchiveMove(source, archiveFolder, name, false);
            opened.leftOver.push_back(name);
        }
        if (!opened.leftOver.empty()) {
            CString joined;
            for (const CString& name : opened.leftOver)
                joined += (joined.empty() ? u"" : u", ") + name;
            ShowOkBox(platform::Format(u"Following files (%s) could not be determined and are left in folder '%s'",
                          joined, archiveFolder),
                u"", platform::MessageIcon::Information);
        }
    }
    RemoveArchivedResourceSets(runFolder);
    return opened;
}

void RemoveArchivedResourceSets(std::u16string_view runFolder)
{
    if (runFolder.empty())
        return;
    std::error_code error;
    std::filesystem::remove_all(platform::ToOsPath(runFolder), error);
    if (error)
        ShowOkBox(platform::Format(u"Couldn't remove file '%s'; %s", runFolder,
                      platform::Utf8ToUtf16(error.message())),
            u"", platform::MessageIcon::Stop);
}

CString MakeDrivePath(std::u16string_view path)
{
    CString made = platform::NormalizeSeparators(path);
    const auto isLetter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); };
    if (made.size() >= 2 && isLetter(made[0]) && made[1] == u':')
        made.erase(0, 2);
    if (made.empty() || platform::PathIsAbsolute(made))
        return made;
    return u"/" + made;
}
