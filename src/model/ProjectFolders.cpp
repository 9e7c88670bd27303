/*
 * Works out the folder of each kind of resource file and finds files there without regard to case.
 * A table gives each kind its configured field, option bit and default words; the folder getters
 * build a prefix from it, and ResolveResourcePath joins a name to that prefix. LocateResourceFile
 * tries the local and then the global folder. FindFileInProjectFolders walks a longer chain of
 * path lists and stores the folder of its hit in the document's LastFoundFolder, on which later
 * searches fall back. The base of it all is the workspace's user folder, or the current folder
 * when there is none.
 */
#include "model/ProjectFolders.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "workspace/Workspace.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/NumberedMessages.h"
#include "model/OrvexDoc_struct.h"
#include "platform/files/FileSystem.h"
#include "platform/files/FolderListing.h"
#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/FixedField.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"

namespace {

// Longest path in characters that Cut lets through. Cut shortens without a message, whereas
// ResolveResourcePath and AppendToPathChecked test the length before they join.
constexpr size_t kPathLimit = 260;

using FolderField = char16_t (OrvexDocPlainRegion::*)[kPathChars];

// One row per resource kind: its configured folder, the bit that marks it
// configured, the folder words under the user folder and the search defaults.
struct KindRow {
    int kind;
    FolderField configured;
    uint32_t optionBit;      // 0: none
    // True reads the bit from FolderOptions2 instead of FolderOptions, as the output row needs.
    bool secondOptionWord;
    std::u16string_view localWord;   // default folder under the user folder
    std::u16string_view globalWord;  // global companion under the user folder
    std::u16string_view searchWord;  // search default (under the user folder for kinds 1-5 and 10)
    std::u16string_view searchGlobalWord;
};

// The words differ in case between columns, but SamePath ignores case and separators, so a
// configured "FORMS" under the user folder still compares equal to "Forms/" there.
constexpr std::array<KindRow, 12> kKinds{{
    {KindUserFolder, &OrvexDocPlainRegion::UserFolderList, 0, false, u"", u"", u"", u""},
    {KindForms, &OrvexDocPlainRegion::FormsFolder, kFolderFormsConfigured, false, u"Forms/", u"GlobalForms/", u"FORMS", u"GLOBALFORMS"},
    {KindFonts, &OrvexDocPlainRegion::FontsFolder, kFolderFontsConfigured, false, u"Fonts/", u"GlobalFonts/", u"FONTS", u"GLOBALFONTS"},
    {KindImages, &OrvexDocPlainRegion::ImagesFolder, kFolderImagesConfigured, false, u"Images/", u"GlobalImages/", u"IMAGES", u"GLOBALIMAGES"},
    {KindData, &OrvexDocPlainRegion::DataFolder, kFolderDataConfigured, false, u"Data/", u"GlobalData/", u"DATA", u"GLOBALDATA"},
    {KindOutput, &OrvexDocPlainRegion::OutputFolder, kFolderOutputConfigured, true, u"Output/", u"", u"OUTPUT", u""},
    {6, &OrvexDocPlainRegion::SearchList6, 0, false, u"", u"", u"C:\\VADE\\", u""},
    {7, &OrvexDocPlainRegion::SearchList7, 0, false, u"", u"", u"", u""},
    {8, &OrvexDocPlainRegion::SearchList8, 0, false, u"", u"", u"", u""},
    {KindArchive, &OrvexDocPlainRegion::ArchiveFolder, kFolderArchiveConfigured, false, u"Archive/", u"", u"Archive", u""},
    {KindController, &OrvexDocPlainRegion::ControllerFolder, kFolderControllerConfigured, false, u"", u"", u"QNT\\", u""},
    {15, &OrvexDocPlainRegion::SearchList15, 0, false, u"", u"", u"VTP\\", u""},
}};

const KindRow* RowOfKind(int kind)
{
    const auto found = std::find_if(kKinds.begin(), kKinds.end(), [kind](const KindRow& row) { return row.kind == kind; });
    return found == kKinds.end() ? nullptr : &*found;
}

// The kind must have a row in kKinds, because the null that RowOfKind gives for another kind would
// be dereferenced here. Code that may get an unknown kind calls RowOfKind and tests the result, as
// FindFileInProjectFolders does.
const KindRow& Row(int kind)
{
    return *RowOfKind(kind);
}

CString ConfiguredFolder(const OrvexDoc_struct& doc, const KindRow& row)
{
    return platform::FieldText(doc.*row.configured);
}

bool IsConfigured(const OrvexDoc_struct& doc, const KindRow& row)
{
    const uint32_t word = row.secondOptionWord ? doc.FolderOptions2 : doc.FolderOptions;
    // A row with option bit 0 gives false here, so such a kind does not count as configured even
    // when its field has text.
    return (word & row.optionBit) != 0;
}

CString WithSeparator(std::u16string_view folder)
{
    CString text(folder);
    EnsureTrailingBackslash(text);
    return text;
}

CString UserFolder()
{
    return GetUserOrProgramFolder(false);
}

bool SamePath(std::u16string_view a, std::u16string_view b)
{
    // Both sides get a trailing separator and one separator style first, so "/u/Fonts" and
    // "/u/fonts/" are the same. The text alone is compared; the disk is not consulted.
    return platform::EqualsNoCase(platform::NormalizeSeparators(WithSeparator(a)),
                                  platform::NormalizeSeparators(WithSeparator(b)));
}

// A rooted folder as it is, a relative one under `base`.
CString RootedOrUnder(std::u16string_view base, std::u16string_view folder)
{
    return WithSeparator(IsAbsolutePath(folder) ? CString(folder) : CString(base) + CString(folder));
}

CString CurrentFolderWithSeparator()
{
    // If the current folder cannot be read, "." takes its place, so callers still get a prefix to
    // join names to.
    return WithSeparator(platform::CurrentFolder().value_or(CString(u".")));
}

bool IsDrivePath(std::u16string_view path)
{
    return path.size() > 1 && path[1] == u':';
}

bool IsShare(std::u16string_view path)
{
    return path.size() > 1 && (path[0] == u'\\' || path[0] == u'/') && (path[1] == u'\\' || path[1] == u'/');
}

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// The real path of an existing entry, found without regard to case.
std::optional<CString> ExistingPath(std::u16string_view path)
{
    // A path with a drive letter counts as absent without a look at the disk, which makes the
    // existence checks built on this function fail for it as well.
    if (path.empty() || IsDrivePath(path))
        return std::nullopt;
    CString trimmed(path);
    // Stops at one character, so that the root "/" is not trimmed to nothing.
    while (trimmed.size() > 1 && IsSeparator(trimmed.back()))
        trimmed.pop_back();
    return platform::FindExistingPathNoCase(trimmed);
}

CString LocalFolder(const OrvexDoc_struct& doc, int kind)
{
    const KindRow& row = Row(kind);
    const CString user = UserFolder();
    const CString configured = ConfiguredFolder(doc, row);
    // A field that merely holds the search default gives way to the local word when its option bit
    // is off. With user folder "/u/", a fonts field of "/u/FONTS" becomes "/u/Fonts/".
    // KeepConfiguredFolders turns this off, except for forms, where it applies regardless.
    const bool honoursDefault = kind == KindForms || !doc.KeepConfiguredFolders;
    if (configured.empty()
        || (!IsConfigured(doc, row) && honoursDefault && SamePath(configured, user + CString(row.searchWord))))
        return user + CString(row.localWord);
    return RootedOrUnder(user, configured);
}

CString GlobalFolder(const OrvexDoc_struct& doc, int kind)
{
    const KindRow& row = Row(kind);
    const CString user = UserFolder();
    const CString configured = ConfiguredFolder(doc, row);
    // The global companion is looked for inside a folder of the user's own choice first, and taken
    // only if it exists. With "/srv/f" configured for forms, "/srv/f/GlobalForms/" is tried before
    // the one under the user folder, which is returned unchecked.
    if (!configured.empty() && !SamePath(configured, user + CString(row.searchWord))) {
        const CString candidate = RootedOrUnder(user, configured) + CString(row.globalWord);
        if (FolderExists(candidate))
            return candidate;
    }
    return user + CString(row.globalWord);
}

CString KindFolder(const OrvexDoc_struct& doc, int kind, bool global)
{
    return global ? GlobalFolder(doc, kind) : LocalFolder(doc, kind);
}

CString ConfiguredOrDefault(const OrvexDoc_struct& doc, int kind)
{
    const KindRow& row = Row(kind);
    const CString configured = ConfiguredFolder(doc, row);
    // Stricter than LocalFolder: text in the field is ignored unless the option bit is set too.
    if (IsConfigured(doc, row) && !configured.empty())
        return RootedOrUnder(UserFolder(), configured);
    return UserFolder() + CString(row.localWord);
}

CString ExistingOrDefault(const OrvexDoc_struct& doc, int kind)
{
    const CString local = LocalFolder(doc, kind);
    // Only the local folder is checked. The default returned in its place may itself be absent.
    return FolderExists(local) ? local : UserFolder() + CString(Row(kind).localWord);
}

CString PrefixOfKind(const OrvexDoc_struct& doc, int kind, bool global, std::u16string_view current)
{
    switch (kind) {
    case KindUserFolder: return UserFolder();
    case KindForms:
    case KindFonts:
    case KindImages:
    case KindData: return KindFolder(doc, kind, global);
    case KindOutput: return GetOutputFolder(doc);
    case KindArchive: return GetArchiveFolder(doc);
    case KindController: return GetCutterControllerFolder(doc);
    // The one kind that uses the caller's `current` folder. Kinds without a case get an empty
    // prefix, so their names stay as they were given.
    case 15: return CString(current);
    default: return {};
    }
}

CString Cut(CString text, size_t limit)
{
    if (text.size() > limit)
        text.resize(limit);
    return text;
}

bool BeginsWithDigitAndIsPng(std::u16string_view name)
{
    // Judges the file part alone, so "12logo.PNG" qualifies and "12/logo.PNG" does not.
    const std::u16string_view part = FileNamePart(name);
    return !part.empty() && part[0] >= u'0' && part[0] <= u'9' && HasExtension3(part, u"PNG");
}

bool SearchInto(OrvexDoc_struct& doc, std::u16string_view list, CString& name)
{
    if (list.empty())
        return false;
    const auto found = SearchPathList(doc, list, name);
    if (!found)
        return false;
    // Changed only on a hit, together with `name`. After a miss both keep their values, and the
    // next search step can start from the same name.
    platform::CopyToField(doc.LastFoundFolder, found->folder);
    name = found->path;
    return true;
}

bool FindThroughLastFoundFolder(OrvexDoc_struct& doc, CString& name)
{
    if (name.empty())
        return false;
    // With an empty LastFoundFolder, CombinePath puts a relative name under the user folder, so
    // this last resort also works before the first hit.
    const CString combined = CombinePath(name, platform::FieldText(doc.LastFoundFolder));
    const auto existing = ExistingPath(combined);
    if (!existing || !platform::IsExistingFile(*existing))
        return false;
    const CString folder = SplitPath(combined).folder;
    // The folder is kept as composed, not in the spelling found on disk. When the composed path is
    // relative, the user folder is stored instead.
    platform::CopyToField(doc.LastFoundFolder, IsAbsolutePath(combined) ? folder : UserFolder());
    name = *existing;
    return true;
}

}  // namespace

CString GetUserOrProgramFolder(bool startup)
{
    const Workspace* frame = GetWorkspace();
    // Every way out returns a folder that went through WithSeparator, so callers append a name
    // directly. An empty workspace field is treated like a missing workspace.
    if (!frame)
        return CurrentFolderWithSeparator();
    const CString& folder = startup ? frame->StartupFolder : frame->UserFolder;
    return folder.empty() ? CurrentFolderWithSeparator() : WithSeparator(folder);
}

CString GetProgramFileFolder()
{
    const Workspace* frame = GetWorkspace();
    if (frame && !frame->ProgramFileFolder.empty())
        return WithSeparator(frame->ProgramFileFolder);
    if (frame)
        return WithSeparator(platform::ExecutableFolder().value_or(CString()));
    return platform::ExecutablePath().value_or(CString());
}

CString MakeFullPathInFolder(std::u16string_view path, bool startup)
{
    // Any folder in `path` is dropped: "/x/y.frm" becomes the chosen folder plus "y.frm", cut at
    // kPathLimit.
    return Cut(GetUserOrProgramFolder(startup) + CString(FileNamePart(path)), kPathLimit);
}

CString MakeFullPathInProgramFileFolder(std::u16string_view path)
{
    return Cut(GetProgramFileFolder() + CString(FileNamePart(path)), kPathLimit);
}

CString GetFormsFolder(const OrvexDoc_struct& doc, bool global) { return KindFolder(doc, KindForms, global); }
CString GetFontsFolder(const OrvexDoc_struct& doc, bool global) { return KindFolder(doc, KindFonts, global); }
CString GetImagesFolder(const OrvexDoc_struct& doc, bool global) { return KindFolder(doc, KindImages, global); }
CString GetDataFolder(const OrvexDoc_struct& doc, bool global) { return KindFolder(doc, KindData, global); }
CString GetExistingFontsFolder(const OrvexDoc_struct& doc) { return ExistingOrDefault(doc, KindFonts); }
CString GetExistingImagesFolder(const OrvexDoc_struct& doc) { return ExistingOrDefault(doc, KindImages); }
CString GetExistingDataFolder(const OrvexDoc_struct& doc) { return ExistingOrDefault(doc, KindData); }
CString GetDefaultFontsFolder() { return UserFolder() + CString(Row(KindFonts).localWord); }
CString GetDefaultImagesFolder() { return UserFolder() + CString(Row(KindImages).localWord); }
CString GetOutputFolder(const OrvexDoc_struct& doc) { return ConfiguredOrDefault(doc, KindOutput); }
CString GetArchiveFolder(const OrvexDoc_struct& doc) { return ConfiguredOrDefault(doc, KindArchive); }

CString GetCutterControllerFolder(const OrvexDoc_struct& doc)
{
    const KindRow& row = Row(KindController);
    const CString configured = ConfiguredFolder(doc, row);
    // A configured folder is returned without a test that it exists, unlike the default worked out
    // below, which comes back empty if either of its levels is missing.
    if (IsConfigured(doc, row) && !configured.empty())
        return RootedOrUnder(u"QNT/", configured);
    CString user = UserFolder();
    // Without its trailing separator, the last folder counts as the file part in SplitPath, which
    // yields the parent. User folder "/srv/job/" thus leads to "/srv/QuennetController/QNT/",
    // beside the job and not inside it.
    RemoveTrailingBackslash(user);
    const CString controller = SplitPath(user).folder + u"QuennetController/";
    if (!FolderExists(controller))
        return {};
    const CString qnt = controller + u"QNT/";
    return FolderExists(qnt) ? qnt : CString();
}

CString GetWindowsFolder()
{
    const char* windir = std::getenv("windir");
    if (!windir || !*windir)
        return {};
    return WithSeparator(Cut(platform::Utf8ToUtf16(windir), 256));
}

CString GetSystemFontsFolder()
{
    const CString windows = GetWindowsFolder();
    const CString folder = windows.empty() ? WithSeparator(platform::UserFontsFolder()) : windows + u"FONTS/";
    // The result of the creation is ignored: the caller gets the folder name even if it could not
    // be made, and finds out when it uses it.
    if (!FolderExists(folder))
        (void)platform::CreateFolders(folder);
    return folder;
}

CString GetTempFolder()
{
    const char* tmp = std::getenv("TMP");
    if (tmp && *tmp) {
        const CString folder = platform::Utf8ToUtf16(tmp);
        // TMP is taken only if it fits a path field and names an existing folder; otherwise the
        // user folder serves as temporary folder.
        if (folder.size() < kPathChars && FolderExists(folder))
            return WithSeparator(folder);
    }
    return UserFolder();
}

std::optional<CString> ResolveResourcePath(const OrvexDoc_struct& doc, std::u16string_view name, int kind,
                                           bool global, std::u16string_view current)
{
    // An absolute name is returned as it is, without the length check and whatever its kind.
    if (IsAbsolutePath(name))
        return CString(name);
    const CString prefix = PrefixOfKind(doc, kind, global, current);
    // A true result means stop, so the caller gets no path at all. This differs from
    // CheckFileNameLength in AppendToPathChecked, where false is the refusal.
    if (CheckFileNameLengthOrCancel(static_cast<uint32_t>(prefix.size() + name.size()), kind))
        return std::nullopt;
    return prefix + CString(name);
}

bool AppendToPathChecked(CString& path, std::u16string_view text, int kind)
{
    // On refusal `path` is left untouched, so the caller may go on using it.
    if (!CheckFileNameLength(static_cast<uint32_t>(path.size() + text.size()), kind))
        return false;
    path += text;
    return true;
}

LocatedFile LocateResourceFile(const OrvexDoc_struct& doc, std::u16string_view name, int kind)
{
    LocatedFile located;
    const auto local = ResolveResourcePath(doc, name, kind, false);
    if (!local)
        return located;
    // The local path is kept even if no file is found, so the caller knows where the file was
    // expected. The path is replaced only by a hit.
    located.path = *local;
    if (const auto existing = ExistingPath(*local); existing && platform::IsExistingFile(*existing)) {
        located = {FoundLocal, *existing};
        return located;
    }
    // Only the kinds from forms to data have a global folder to try; the others end with the local
    // result.
    if (kind < KindForms || kind > KindData)
        return located;
    if (const auto global = ResolveResourcePath(doc, name, kind, true)) {
        if (const auto existing = ExistingPath(*global); existing && platform::IsExistingFile(*existing))
            located = {FoundGlobal, *existing};
    }
    return located;
}

LocatedFile LocateFormFile(const OrvexDoc_struct& doc, std::u16string_view name) { return LocateResourceFile(doc, name, KindForms); }
LocatedFile LocateFontFile(const OrvexDoc_struct& doc, std::u16string_view name) { return LocateResourceFile(doc, name, KindFonts); }
LocatedFile LocateImageFile(const OrvexDoc_struct& doc, std::u16string_view name) { return LocateResourceFile(doc, name, KindImages); }
LocatedFile LocateDataFile(const OrvexDoc_struct& doc, std::u16string_view name) { return LocateResourceFile(doc, name, KindData); }

bool FontFileExists(const OrvexDoc_struct& doc, std::u16string_view name)
{
    return !LocateFontFile(doc, name).Missing();
}

bool ImageFileExists(const OrvexDoc_struct& doc, std::u16string_view name)
{
    return !LocateImageFile(doc, name).Missing();
}

bool SystemFontFileExists(std::u16string_view name)
{
    const CString path = IsAbsolutePath(name) ? CString(name) : GetSystemFontsFolder() + CString(name);
    // An empty file counts as existing here, because only NoSuchFile is excluded.
    return FileExistsState(path) != NoSuchFile;
}

bool StripKnownResourceFolder(const OrvexDoc_struct& doc, CString& path, int kind)
{
    const bool known = (kind >= KindForms && kind <= KindOutput) || kind == KindArchive || kind == KindController;
    if (!known)
        return false;
    const CString folder = SplitPath(path).folder;
    // A bare name has no folder to strip and reports false, like a path whose folder does not
    // match; `path` is unchanged in both cases.
    if (folder.empty())
        return false;
    // These are the same folders that PrefixOfKind puts before a name, so a name stripped here
    // resolves to the same local folder again.
    const CString local = kind == KindOutput ? GetOutputFolder(doc)
                        : kind == KindArchive ? GetArchiveFolder(doc)
                        : kind == KindController ? GetCutterControllerFolder(doc)
                        : LocalFolder(doc, kind);
    bool match = SamePath(folder, local);
    if (!match && kind >= KindForms && kind <= KindImages)
        match = SamePath(folder, GlobalFolder(doc, kind));
    if (match)
        path = CString(FileNamePart(path));
    return match;
}

bool FindFileInProjectFolders(OrvexDoc_struct& doc, CString& name, int kind)
{
    const KindRow* row = RowOfKind(kind);
    if (!row)
        return FindThroughLastFoundFolder(doc, name);
    const Workspace* frame = GetWorkspace();
    // With the workspace option on, a numbered PNG in the global images folder wins over one of
    // the same name in the configured folder, since this step comes first.
    if (kind == KindImages && frame && frame->FindNumberedPngInGlobalImages && BeginsWithDigitAndIsPng(name)
        && SearchInto(doc, GetImagesFolder(doc, true), name))
        return true;
    // Taken as stored, not through LocalFolder, because the field may hold several folders
    // separated by semicolons.
    const CString configured = ConfiguredFolder(doc, *row);
    if (SearchInto(doc, configured, name))
        return true;
    if (kind == KindUserFolder)
        return FindThroughLastFoundFolder(doc, name);
    const CString user = UserFolder();
    const bool underUser = (kind >= KindForms && kind <= KindOutput) || kind == KindArchive;
    // Outside the kinds under the user folder the word is used as it stands. An empty one, as for
    // kinds 7 and 8, makes SearchInto return false at once.
    const CString searchDefault = underUser ? user + CString(row->searchWord) : CString(row->searchWord);
    if (SearchInto(doc, searchDefault, name))
        return true;
    if (kind >= KindForms && kind <= KindData && SearchInto(doc, user + CString(row->searchGlobalWord), name))
        return true;
    const CString userDefault = user + CString(row->searchWord);
    // For kinds 7 and 8 the empty search word makes this the user folder itself, which the steps
    // above did not try. It is reached only when the field holds something other than that folder.
    if (!configured.empty() && !SamePath(configured, userDefault) && SearchInto(doc, userDefault, name))
        return true;
    return FindThroughLastFoundFolder(doc, name);
}

std::optional<FoundFile> SearchPathList(OrvexDoc_struct& doc, std::u16string_view list, std::u16string_view name)
{
    size_t start = 0;
    // The start moves one past each semicolon. For "A;B" the entries end at 1 and 3, and the start
    // then becomes 4, beyond the size of 3, which ends the loop. Empty entries, as in "A;;B", are
    // skipped.
    while (start <= list.size()) {
        const size_t end = std::min(list.find(u';', start), list.size());
        const std::u16string_view entry = list.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        CString folder(entry);
        if (!IsSeparator(folder.back()))
            folder += platform::kPathSeparator;
        const PathSyntax syntax = ValidatePathSyntax(doc, folder);
        // A bad entry is reported and passed over, so one faulty folder does not keep the rest of
        // the list from being searched.
        if (!syntax.wellFormed) {
            ReportError(doc, 10027, u"Kestrix", folder);
            continue;
        }
        if (!syntax.driveUsable) {
            ReportError(doc, 10030);
            continue;
        }
        CString path = CombinePath(name, folder);
        // Relative entries are meant from the user folder, not from the process's current folder.
        if (!IsAbsolutePath(path))
            path = UserFolder() + path;
        if (const auto existing = ExistingPath(path); existing && platform::IsExistingFile(*existing))
            return FoundFile{SplitPath(*existing).folder, *existing};
    }
    return std::nullopt;
}

CString CombinePath(std::u16string_view name, std::u16string_view folder)
{
    const std::u16string_view filePart = FileNamePart(name);
    CString buffer;
    // An absolute name gives up its folder to an absolute `folder`, but a relative `folder` is
    // added below it: "/a/b/x.txt" with "sub" becomes "/a/b/sub/x.txt", and with "/f" it becomes
    // "/f/x.txt".
    if (IsAbsolutePath(name)) {
        buffer = SplitPath(name).folder;
        if (IsAbsolutePath(folder)) {
            buffer = CString(folder);
        } else if (!folder.empty()) {
            if (!buffer.empty() && !IsSeparator(buffer.back()))
                buffer += platform::kPathSeparator;
            buffer += folder;
        }
        if (!buffer.empty() && !IsSeparator(buffer.back()))
            buffer += platform::kPathSeparator;
        buffer += filePart;
    } else {
        buffer = folder.empty() ? UserFolder() : CString(folder);
        // No separator goes after a colon, since that would turn a bare drive such as "C:" into
        // its root.
        if (!buffer.empty() && !IsSeparator(buffer.back()) && buffer.back() != u':')
            buffer += platform::kPathSeparator;
        // Below an absolute folder only the file part survives, so "sub/x.txt" with "/f" gives
        // "/f/x.txt". Below a relative "f" the whole name stays: "f/sub/x.txt".
        buffer += IsAbsolutePath(buffer) ? filePart : name;
    }
    return Cut(buffer, kPathLimit);
}

PathSyntax ValidatePathSyntax(const OrvexDoc_struct& doc, std::u16string_view folder)
{
    PathSyntax syntax;
    size_t i = 0;
    while (i < folder.size() && i < kPathLimit && folder[i] == u' ')
        ++i;
    std::u16string_view path = folder.substr(i);
    if (path.size() > 1 && path[1] == u':') {
        const char16_t drive = path[0];
        const bool letter = (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
        if (!letter) {
            syntax.wellFormed = false;
            return syntax;
        }
        const char16_t upper = drive >= u'a' ? static_cast<char16_t>(drive - 32) : drive;
        // With one floppy drive A is usable and B is not; with none, both are refused. Such a path
        // remains well formed, so SearchPathList can report it with a message of its own.
        if (doc.FloppyDriveCount < 2 && (upper == u'B' || (upper == u'A' && doc.FloppyDriveCount == 0)))
            syntax.driveUsable = false;
        // From here on the length limit and the separator test apply to the part after the drive.
        path = path.substr(2);
    }
    if (path.size() > kPathLimit) {
        syntax.wellFormed = false;
        return syntax;
    }
    // The two leading separators of a share are allowed, so the pairs are compared from index 3
    // on. Elsewhere a doubled separator is an error: "a//b" fails at k = 2.
    const size_t from = IsShare(path) ? 2 : 0;
    for (size_t k = from + 1; k < path.size(); ++k)
        if (IsSeparator(path[k]) && IsSeparator(path[k - 1]))
            syntax.wellFormed = false;
    return syntax;
}

FileState FileExistsState(std::u16string_view path)
{
    const auto existing = ExistingPath(path);
    if (!existing || !platform::IsExistingFile(*existing))
        return NoSuchFile;
    // A size that cannot be read counts as 0, so the file is reported as empty rather than
    // missing.
    return platform::FileSize(*existing).value_or(0) > 0 ? FileWithData : EmptyFile;
}

bool FolderExists(std::u16string_view path)
{
    // Drive paths and shares whose folder part is absent are turned away before the entry itself
    // is looked up.
    if (!DriveOrUncRootExists(path))
        return false;
    const auto existing = ExistingPath(path);
    return existing && platform::IsExistingFolder(*existing);
}

bool FolderOfPathExists(std::u16string_view path)
{
    const CString folder = SplitPath(path).folder;
    // A path without a folder part passes, so CheckFolderOfPathExists shows no message for a bare
    // file name.
    return folder.empty() || FolderExists(folder);
}

bool CheckFolderOfPathExists(std::u16string_view path)
{
    if (FolderOfPathExists(path))
        return true;
    const CString text = platform::FormatRuntime(platform::LoadString(15474), SplitPath(path).folder);
    ShowOkBox(text, u"", platform::MessageIcon::Stop);
    return false;
}

bool DriveOrUncRootExists(std::u16string_view path)
{
    if (IsDrivePath(path))
        return false;
    // Only a share written with a leading backslash and something after the prefix is looked up;
    // other paths without a drive pass, and FolderExists decides on them.
    if (IsShare(path) && path.size() > 2 && path[0] == u'\\') {
        const CString folder = SplitPath(path).folder;
        return ExistingPath(folder).has_value();
    }
    return true;
}

bool PathEqualsFolderPlus(std::u16string_view folder, std::u16string_view path, std::u16string_view word)
{
    // Plain text comparison apart from case: `folder` must bring its own trailing separator, and
    // "/" and "\" are not treated as equal as they are in SamePath.
    return platform::EqualsNoCase(CString(folder) + CString(word), path);
}
