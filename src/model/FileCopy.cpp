/*
 * Copies one file to a target path, settling doubts about source and target before any byte is
 * written. FileCopy first deals with identical paths, a missing source, an existing target and
 * write access, in that order, and then hands over to CopyContents. FindMissingSource can call
 * FileCopy again for a file the user picked, with depth counting the nesting. CopyContents and
 * StagedTarget report failures by throwing, and FileCopy turns file and memory exceptions into a
 * report and a false result. Answers that outlast one call are kept in the Workspace (missing
 * names, no more locate questions) and in the document (OverwriteAll).
 */
#include "model/FileCopy.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <array>
#include <filesystem>
#include <new>
#include <system_error>
#include <vector>

#include "workspace/Workspace.h"
#include "model/RawPrinting.h"
#include "core/FileNames.h"
#include "model/FileOperations.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/FolderCreation.h"
#include "model/ReportFileException.h"
#include "model/DocumentServices.h"
#include "model/OrvexDoc_struct.h"
#include "platform/archive/CFile.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Format.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/Messages.h"

namespace {

constexpr size_t kHeadedBlock = 512;
constexpr size_t kHeaderSize = 128;
constexpr std::array<uint16_t, 8> kHeadedFormats{10333, 10356, 10180, 10196, 19495, 19483, 19516, 14927};

bool SameFolder(std::u16string_view a, std::u16string_view b)
{
    // An empty first folder matches nothing, so a source given as a bare name is not taken to lie
    // in a project folder that is itself empty.
    return !a.empty() && platform::EqualsNoCase(platform::NormalizeSeparators(a), platform::NormalizeSeparators(b));
}

bool IsListedMissing(const Workspace* frame, std::u16string_view name)
{
    if (!frame)
        return false;
    return std::any_of(frame->m_MissingFiles.begin(), frame->m_MissingFiles.end(),
                       [&](const CString& missing) { return platform::EqualsNoCase(missing, name); });
}

// Keeps each name once, ignoring case. Without a workspace nothing is remembered, so the same
// question can come up again.
void ListMissing(Workspace* frame, std::u16string_view name)
{
    if (frame && !IsListedMissing(frame, name))
        frame->m_MissingFiles.emplace_back(name);
}

// The global companion of the local folder the source names, when it has the file.
std::optional<CString> FindInGlobalFolder(const OrvexDoc_struct& doc, const PathParts& parts)
{
    struct Pair {
        CString (*folder)(const OrvexDoc_struct&, bool);
    };
    // Each getter serves twice: with false it gives the local folder to compare with, with true
    // the global folder to search.
    for (const Pair pair : {Pair{GetFontsFolder}, Pair{GetFormsFolder}, Pair{GetImagesFolder}, Pair{GetDataFolder}}) {
        if (!SameFolder(parts.folder, pair.folder(doc, false)))
            continue;
        const CString global = platform::JoinPath(pair.folder(doc, true), parts.name);
        if (platform::IsExistingFile(global))
            return global;
        // The first local folder that matches decides. When its global companion lacks the file,
        // the remaining kinds are not tried.
        return std::nullopt;
    }
    return std::nullopt;
}

bool IsFontFileName(std::u16string_view name)
{
    return HasExtension3(name, u"PFB") || HasExtension3(name, u"OTF") || HasExtension3(name, u"TTF");
}

std::optional<CString> FindFontFile(const OrvexDoc_struct* doc, std::u16string_view name)
{
    // The order is the search order: the system's fonts come before the document's local and
    // global fonts folders, and the first existing file wins.
    std::vector<CString> folders{GetSystemFontsFolder()};
    if (doc) {
        folders.push_back(GetFontsFolder(*doc, false));
        folders.push_back(GetFontsFolder(*doc, true));
    }
    for (const CString& folder : folders) {
        if (folder.empty())
            continue;
        const CString path = platform::JoinPath(folder, name);
        if (platform::IsExistingFile(path))
            return path;
    }
    return std::nullopt;
}

// The locate question; true for Yes.
bool AskToLocate(Workspace* frame, std::u16string_view name, int mode)
{
    const CString text = platform::FormatRuntime(platform::LoadString(17601), name);
    if (mode != CopyOverwriteQuiet && mode != CopyKeepNewerQuiet)
        return platform::ShowMessageBox(text, u"", MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Once the box has been ticked, the quiet modes answer No without showing anything, and
    // FindMissingSource then lists the name as missing.
    if (frame && frame->m_NoLocateQuestions)
        return false;
    platform::MessageBoxRequest request;
    request.text = text;
    request.icon = platform::MessageIcon::Stop;
    request.buttons = platform::ButtonsOfStyle(MB_YESNO);
    request.checkBoxText = CString(u"Don't ask me again");
    const auto answer = ShowProgramMessageBox(request);
    // The tick counts with either button: ticking it and choosing Yes still locates this file but
    // silences the later questions.
    if (answer && answer->checked && frame)
        frame->m_NoLocateQuestions = 1;
    return answer && answer->button == IDYES;
}

// Where a missing source can be taken from; nothing when the copy ends.
std::optional<CString> FindMissingSource(OrvexDoc_struct* doc, const CString& source, int mode, unsigned flags,
                                         int depth)
{
    Workspace* frame = GetWorkspace();
    const PathParts parts = SplitPath(source);
    if (doc) {
        if (auto global = FindInGlobalFolder(*doc, parts))
            return global;
    }
    // A name the user declined earlier is not asked about again. The global folders are searched
    // before this test, so a listed file that has since appeared there is still found.
    if (IsListedMissing(frame, parts.name))
        return std::nullopt;
    if (IsFontFileName(parts.name)) {
        if (auto font = FindFontFile(doc, parts.name))
            return font;
    }
    if (!AskToLocate(frame, parts.name, mode)) {
        ListMissing(frame, parts.name);
        return std::nullopt;
    }
    // A source without a rooted path gives no useful place to start, so the dialog opens in the
    // user folder instead.
    const CString start = IsAbsolutePath(source) ? parts.folder : (frame ? frame->UserFolder : CString());
    const auto picked = LocateFile(frame, parts.name, start);
    // The picked file goes through FileCopy with the missing path as its target, and may itself
    // turn out to be missing. The limit ends such a chain: calls at depth 0 to 4 may copy a picked
    // file, one at depth 5 goes straight to the existence test below.
    if (picked && depth < kLocateDepthLimit) {
        bool again = false;
        do {
            FileCopy(doc, *picked, source, false, again, mode, flags, nullptr, depth + 1);
        } while (again);
    }
    // The file on disk decides, not the result of the nested copy, so a failed or declined copy
    // ends here as nothing found.
    if (!platform::IsExistingFile(source))
        return std::nullopt;
    return source;
}

// False when the existing target must not be replaced; `kept` when the mode keeps it.
bool MayReplaceTarget(OrvexDoc_struct* doc, std::u16string_view source, std::u16string_view target, int mode,
                      bool& kept)
{
    kept = false;
    switch (mode) {
    case CopyAskOverwrite: {
        const CString text = platform::FormatRuntime(platform::LoadString(61205), target);
        return platform::ShowMessageBox(text, u"", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }
    case CopyAskOverwriteAll: {
        // An earlier Yes to All for this document answers without a box. Without a document there
        // is nowhere to keep it, and Yes to All then counts as a single Yes.
        if (doc && doc->OverwriteAll)
            return true;
        const int answer = AskOverwrite(target);
        if (answer == kAnswerYesToAll && doc)
            doc->OverwriteAll = 1;
        return answer == IDYES || answer == kAnswerYesToAll;
    }
    case CopyKeepNewer:
    case CopyKeepNewerQuiet:
    case CopyKeepTarget:
        // The target must be strictly older to be replaced. With both times at 1000 it is kept;
        // with the source at 1001 it is replaced. An unknown source time keeps the target, while
        // an unknown target time counts as 0 and so as old.
        if (mode == CopyKeepTarget || !IsFileOlderThan(target, GetFileModifiedTime(source))) {
            kept = true;
            return false;
        }
        return true;
    // The overwriting modes 2, 3 and 6 end here, as does a value outside the enumeration.
    default: return true;
    }
}

unsigned DefaultFileMode()
{
    // The process's mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this gives 0666 & ~022 = 0644.
    return 0666u & ~static_cast<unsigned>(mask);
}

// A fresh file beside the target; removed again unless Commit renames it
// over the target.
class StagedTarget {
public:
    explicit StagedTarget(std::u16string_view target) : target_(target)
    {
        const std::filesystem::path osTarget(platform::ToOsPath(target));
        // The temporary file lies in the target's own folder, because a rename replaces a file in
        // one step only within one file system. For "/a/b.txt" the pattern is "/a/.b.txt.XXXXXX",
        // whose last six characters mkstemp replaces.
        std::string pattern = (osTarget.parent_path() / ("." + osTarget.filename().string() + ".XXXXXX")).string();
        const int fd = ::mkstemp(pattern.data());
        // ENOENT here means that the target's folder does not exist. As badPath it gets the
        // message that names the folder.
        if (fd < 0 && errno == ENOENT)
            throw CFileException(CFileException::badPath, ENOENT, target_);
        if (fd < 0)
            throw CFileException::FromErrno(errno, target_);
        ::close(fd);
        staged_ = platform::FromOsPath(pattern);
        struct stat existing {};
        // mkstemp creates the file with mode 0600, which the rename would carry over to the
        // target. An existing target's mode is taken over unless its owner may not write: a mode
        // of 0444 would hinder opening the staged file for writing, so the default is used then.
        const bool keep = ::stat(osTarget.c_str(), &existing) == 0 && (existing.st_mode & S_IWUSR);
        ::chmod(pattern.c_str(), keep ? (existing.st_mode & 07777) : DefaultFileMode());
    }
    // Also runs when an exception leaves CopyContents, so a broken-off copy leaves the old target
    // as it was.
    ~StagedTarget()
    {
        if (!committed_)
            (void)platform::RemoveFile(staged_);
    }
    // A copy would hold the same path and remove the file a second time, or after it was
    // committed.
    StagedTarget(const StagedTarget&) = delete;
    StagedTarget& operator=(const StagedTarget&) = delete;

    const CString& Path() const { return staged_; }
    // Call this once the output is closed. If the rename fails, committed_ stays false and the
    // destructor removes the staged file.
    void Commit()
    {
        std::error_code error;
        std::filesystem::rename(platform::ToOsPath(staged_), platform::ToOsPath(target_), error);
        if (error)
            throw CFileException::FromErrno(error.value(), target_);
        committed_ = true;
    }

private:
    CString target_;
    CString staged_;
    bool committed_ = false;
};

// The first block of a headed printer file, converted; other blocks as read.
void WriteFirstBlock(const OrvexDoc_struct* doc, CFile& in, CFile& out)
{
    std::array<uint8_t, kHeadedBlock> block{};
    const size_t read = in.Read(block.data(), block.size());
    bool padded = false;
    if (read < kHeadedBlock || !IsHeadedPrinterFile(block, padded)) {
        out.Write(block.data(), read);
        return;
    }
    // With the option set, the output keeps the header and 384 zero bytes behind it. A padded
    // block already has that form. Otherwise zeros are inserted, and 512 bytes become 128 + 384 +
    // 384 = 896.
    const bool keepWhole = doc && (doc->CopyOptions & OrvexDoc_struct::kKeepHeadedBlock);
    const uint8_t* afterHeader = block.data() + kHeaderSize;
    const size_t rest = kHeadedBlock - kHeaderSize;
    if (keepWhole && padded) {
        out.Write(block.data(), block.size());
    } else if (keepWhole) {
        const std::array<uint8_t, kHeadedBlock - kHeaderSize> zeros{};
        out.Write(block.data(), kHeaderSize);
        out.Write(zeros.data(), zeros.size());
        // Without the option the header is dropped: an unpadded block leaves its last 384 bytes,
        // and a padded one writes nothing, so the output starts with byte 512 of the source.
        out.Write(afterHeader, rest);
    } else if (!padded) {
        out.Write(afterHeader, rest);
    }
}

void CopyBlocks(CFile& in, CFile& out, CProgressCtrl* progress, int step)
{
    std::vector<uint8_t> buffer(kCopyBlockSize);
    for (;;) {
        const size_t read = in.Read(buffer.data(), buffer.size());
        out.Write(buffer.data(), read);
        if (progress)
            progress->OffsetPos(step);
        // A read that does not fill the buffer marks the end. A file of 600000 bytes takes three
        // passes (262144, 262144 and 75712); one of exact block length ends with an empty read.
        if (read < buffer.size())
            return;
    }
}

int ProgressStep(const CProgressCtrl* progress, uint64_t size)
{
    if (!progress)
        return 0;
    const auto [lower, upper] = progress->GetRange();
    // Rounds up, and counts an empty file as one block so that the division is defined. 600000
    // bytes give 3 blocks, and a range of 0 to 100 then gives steps of 33.
    const uint64_t blocks = std::max<uint64_t>(1, (size + kCopyBlockSize - 1) / kCopyBlockSize);
    return static_cast<int>((upper - lower) / static_cast<int64_t>(blocks));
}

bool CopyContents(OrvexDoc_struct* doc, const CString& source, std::u16string_view target, bool convertFirstBlock,
                  unsigned flags, CProgressCtrl* progress)
{
    // Opened before anything is created, so an unreadable source fails without touching the
    // target's folder.
    CFile in(source, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary);
    const std::optional<int64_t> sourceTime = GetFileModifiedTime(source);
    if (flags & kCopyToPrinter) {
        // For a printer the opening has served as a test that the source can be read; the printing
        // works from the path.
        in.Close();
        return CopyFileToPrinter(target, doc, source);
    }
    const int step = ProgressStep(progress, in.GetLength());
    CWaitCursor wait;
    // Declared before the output, and therefore destroyed after it when an exception ends the
    // copy.
    StagedTarget staged(target);
    CFile out;
    CFileException error;
    if (!out.Open(staged.Path(), CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeBinary,
                  &error)) {
        // The user knows the target, not the temporary name, so the error is made to name the
        // target.
        error.m_strFileName = CString(target);
        throw error;
    }
    if (convertFirstBlock)
        WriteFirstBlock(doc, in, out);
    CopyBlocks(in, out, progress, step);
    // Flushing and closing come before the commit so that a late write error, such as a full disk,
    // is raised while the old target is still in place.
    out.Flush();
    out.Close();
    staged.Commit();
    // The target takes the source's time, so a later copy of the unchanged source with
    // CopyKeepNewer finds equal times and keeps it. Failing to set the time does not fail the
    // copy.
    if (!(flags & kCopyNoChecks) && sourceTime)
        (void)platform::SetModificationTime(target, *sourceTime);
    return true;
}

}  // namespace

bool FileCopy(OrvexDoc_struct* doc, std::u16string_view source, std::u16string_view target, bool convertFirstBlock,
              bool& retry, int mode, unsigned flags, CProgressCtrl* progress, int depth)
{
    retry = false;
    // Staging a file over itself would gain nothing, so this counts as done. The progress still
    // moves on by one step.
    if (IsSameFile(source, target)) {
        if (progress)
            progress->StepIt();
        return true;
    }
    CString from(source);
    if (!platform::IsExistingFile(from)) {
        const auto found = FindMissingSource(doc, from, mode, flags, depth);
        if (!found)
            return false;
        // Just the place to read from changes; the target stays the one the caller asked for.
        from = *found;
    }
    // A printer queue is not a path, so neither this test nor the write-access question applies to
    // it.
    if (!(flags & kCopyToPrinter) && platform::PathExists(target)) {
        bool kept = false;
        // A target kept by the mode is a success, a refusal by the user is not.
        if (!MayReplaceTarget(doc, from, target, mode, kept))
            return kept;
    }
    if (!(flags & (kCopyNoChecks | kCopyToPrinter)) && !ConfirmWriteAccess(target, true))
        return false;
    try {
        return CopyContents(doc, from, target, convertFirstBlock, flags, progress);
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory(u"File Copy");
    } catch (const CFileException& exception) {
        // The exits above leave retry false; it is passed on here so that the report can ask for
        // another attempt.
        ReportFileException(doc, exception, retry, true);
    }
    return false;
}

int AskOverwrite(std::u16string_view path)
{
    // Records nothing itself: MayReplaceTarget stores a Yes to All in the document.
    const CString text = platform::FormatRuntime(platform::LoadString(61205), path);
    return AskWithButtons(text, u"Question", platform::MessageIcon::Question,
        {{u"Yes", IDYES}, {u"Yes to All", kAnswerYesToAll}, {u"No", IDNO}}, IDNO);
}

bool IsSameFile(std::u16string_view a, std::u16string_view b)
{
    const std::string osA = platform::ToOsPath(platform::NormalizeSeparators(a));
    const std::string osB = platform::ToOsPath(platform::NormalizeSeparators(b));
    struct stat statA {};
    struct stat statB {};
    // stat follows links, so a symbolic or hard link to a file counts as that file, however
    // different the names are.
    if (::stat(osA.c_str(), &statA) == 0 && ::stat(osB.c_str(), &statB) == 0)
        return statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
    std::error_code error;
    // When either path is missing, the names alone are compared. Relative paths start from the
    // current folder and dot parts are folded, so "x/../b" equals "b". Case matters here.
    const auto normalA = std::filesystem::absolute(osA, error).lexically_normal();
    const auto normalB = std::filesystem::absolute(osB, error).lexically_normal();
    return normalA == normalB;
}

bool IsSameResourceFile(const OrvexDoc_struct& doc, std::u16string_view a, std::u16string_view b)
{
    const auto pathA = ResolveResourcePath(doc, a, KindImages, false);
    const auto pathB = ResolveResourcePath(doc, b, KindImages, false);
    // A name that cannot be resolved equals nothing, not even itself.
    return pathA && pathB && IsSameFile(*pathA, *pathB);
}

bool IsHeadedPrinterFile(std::span<const uint8_t> block, bool& padded)
{
    padded = false;
    // The size is tested first, which makes the fixed offsets used below valid.
    if (block.size() < kHeadedBlock || block[127] != '*')
        return false;
    // The word is stored low byte first: 0x5D followed by 0x28 gives 0x285D = 10333, the first
    // format in the table.
    const uint16_t format = static_cast<uint16_t>(block[4] | (block[5] << 8));
    if (std::find(kHeadedFormats.begin(), kHeadedFormats.end(), format) == kHeadedFormats.end())
        return false;
    const auto rest = block.subspan(kHeaderSize, kHeadedBlock - kHeaderSize);
    padded = std::all_of(rest.begin(), rest.end(), [](uint8_t byte) { return byte == 0; });
    return true;
}

std::optional<CString> LocateFile(const Workspace* frame, std::u16string_view name, std::u16string_view folder)
{
    // A rooted name already says where to start, and the folder is then ignored.
    const CString start = IsAbsolutePath(name) ? CString(name) : platform::JoinPath(folder, name);
    CFileDialog dialog(true, u"*", start, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, u"All Files (*.*)|*.*||");
    CString title = u"File Locator";
    if (HasExtension3(name, u"DTD") && frame && !frame->m_ProjectName.empty())
        title += platform::Format(u" [in project %s]", frame->m_ProjectName);
    dialog.SetTitle(title);
    if (dialog.DoModal() != IDOK || dialog.GetPathName().empty())
        return std::nullopt;
    return dialog.GetPathName();
}
