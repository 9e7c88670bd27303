#include "data/DataFileEncoding.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/DataFileRegistry.h"
#include "core/FileNames.h"
#include "model/DataFileState.h"
#include "model/ProjectFolders.h"
#include "data/DataMessages.h"
#include "data/RunRecordRead.h"
#include "platform/files/Path.h"
#include "platform/shell/Process.h"
#include "platform/text/CodePage.h"
#include "platform/text/CodePageDecoder.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/text/Utf8Check.h"

namespace {

constexpr size_t kConversionBlock = 1 << 20;
// The UTF-8 check reads every byte of a file when it is opened: in blocks
// that stay in the cache and take few page faults.
constexpr size_t kCheckBlock = 1 << 18;

void AddTemporaryFile(DataFrameState& frame, const CString& path)
{
    for (const CString& known : frame.temporaryFiles) {
        if (platform::EqualsNoCase(known, path))
            return;
    }
    frame.temporaryFiles.push_back(path);
}

constexpr std::string_view kWorkingCopyStem = "TemporaryData_";
constexpr std::string_view kWorkingCopySuffix = ".tmp";

// The process that made a working copy "TemporaryData_XXXXXX.<pid>.tmp";
// 0 for any other name.
pid_t WorkingCopyOwner(std::string_view name)
{
    constexpr size_t kUniquePart = 6;
    if (!name.starts_with(kWorkingCopyStem) || !name.ends_with(kWorkingCopySuffix))
        return 0;
    name.remove_prefix(kWorkingCopyStem.size());
    name.remove_suffix(kWorkingCopySuffix.size());
    if (name.size() < kUniquePart + 2 || name[kUniquePart] != '.')
        return 0;
    name.remove_prefix(kUniquePart + 1);
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
    return error == std::errc() && end == name.data() + name.size() && pid > 0 ? pid : 0;
}

// The copies a killed program left in `folder`: a copy names its process,
// so those of programs still running stay.
void RemoveStaleWorkingCopiesIn(const std::string& folder)
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t owner = WorkingCopyOwner(entry->path().filename().string());
        if (owner > 0 && owner != ::getpid() && !platform::IsRunningProcess(owner)) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

// A unique "TemporaryData_XXXXXX.<pid>.tmp" in `folder` (ending in a
// separator); empty when none can be made there, with the system's reason.
CString WorkingCopyNameIn(const std::string& folder, int& failure)
{
    RemoveStaleWorkingCopiesIn(folder);
    std::string pattern = folder + std::string(kWorkingCopyStem) + "XXXXXX";
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failure = errno;
        return {};
    }
    ::close(fd);
    ::unlink(pattern.c_str());
    return platform::FromOsPath(pattern + "." + std::to_string(::getpid()) + std::string(kWorkingCopySuffix));
}

// The data folder: the frame's when it names one, else the document's.
std::string WorkingCopyDataFolder(const DataFrameState& frame, const DataFileState& doc)
{
    CString folder = frame.dataFolder;
    if (folder.empty() && doc.owner)
        folder = GetDataFolder(*doc.owner, false);
    if (folder.empty())
        return {};
    std::string path = platform::ToOsPath(folder);
    if (path.back() != '/')
        path.push_back('/');
    return path;
}

// The copy goes in the data folder, or in the temporary folder where the data
// folder is unknown or cannot be written: never in the working folder.
// Empty when neither takes it, with each folder's reason in `refusal`.
CString MakeWorkingCopyName(const DataFrameState& frame, const DataFileState& doc, CString& refusal)
{
    std::vector<std::string> folders;
    if (std::string data = WorkingCopyDataFolder(frame, doc); !data.empty())
        folders.push_back(std::move(data));
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (!error)
        folders.push_back((temporary / "").string());
    CStringArray reasons;
    for (const std::string& folder : folders) {
        int failure = 0;
        if (CString name = WorkingCopyNameIn(folder, failure); !name.empty())
            return name;
        reasons.push_back(platform::FromOsPath(folder) + u": " + platform::Utf8ToUtf16(std::strerror(failure)));
    }
    if (error)
        reasons.push_back(u"temporary folder: " + platform::Utf8ToUtf16(error.message()));
    refusal = u"no folder takes its working copy (";
    for (size_t i = 0; i < reasons.size(); ++i)
        refusal += (i == 0 ? u"" : u"; ") + reasons[i];
    refusal += u")";
    return {};
}

// The length of the part of `bytes` that ends on a whole UTF-8 sequence.
size_t CompleteUtf8Prefix(const std::string& bytes)
{
    size_t n = bytes.size();
    size_t back = 0;
    while (back < 3 && back < n && (static_cast<unsigned char>(bytes[n - 1 - back]) & 0xC0) == 0x80)
        ++back;
    if (back == n)
        return n;
    const auto lead = static_cast<unsigned char>(bytes[n - 1 - back]);
    const size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return need > back + 1 ? n - back - 1 : n;
}

// UTF-8 is read with or without its mark.
size_t Utf8MarkLength(std::string_view bytes) { return bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; }

// A file without a mark whose bytes are UTF-8 throughout, with at least one
// character beyond ASCII; read in blocks, never held whole.
bool IsUtf8File(CFile& file)
{
    platform::Utf8Check check;
    // Not cleared: a short file's read touches the pages it fills only.
    const auto block = std::make_unique_for_overwrite<char[]>(kCheckBlock);
    file.SeekToBegin();
    while (!check.Broken()) {
        const size_t got = file.Read(block.get(), kCheckBlock);
        if (got == 0)
            break;
        check.Add(std::string_view(block.get(), got));
    }
    file.SeekToBegin();
    return check.IsUtf8();
}

void AppendUnits(std::string& out, std::u16string_view units)
{
    for (const char16_t u : units) {
        if (u == 0)
            continue;  // NUL units are dropped
        out.push_back(static_cast<char>(u & 0xFF));
        out.push_back(static_cast<char>(u >> 8));
    }
}

// Writes the whole open file, converted, to the copy; its byte count. A
// failed write throws the file exception.
uint64_t WriteConvertedCopy(DataFileState& doc, CFile& copy)
{
    CFile& source = *doc.dataFile;
    source.SeekToBegin();
    std::string block(kConversionBlock, '\0');
    std::string pending;  // an odd byte or an incomplete UTF-8 sequence
    std::string converted = "\xFF\xFE";
    bool first = true;
    uint64_t size = 0;
    for (;;) {
        const size_t got = source.Read(block.data(), block.size());
        if (got == 0)
            break;
        pending.append(block.data(), got);
        if (first) {
            pending.erase(0, doc.utf16Data ? 2 : Utf8MarkLength(pending));  // the file's own mark
            first = false;
        }
        if (doc.utf16Data) {
            const size_t whole = pending.size() & ~size_t{1};
            std::u16string units(whole / 2, u'\0');
            for (size_t i = 0; i < units.size(); ++i) {
                const auto a = static_cast<unsigned char>(pending[2 * i]);
                const auto b = static_cast<unsigned char>(pending[2 * i + 1]);
                units[i] = doc.bigEndianData ? static_cast<char16_t>((a << 8) | b) : static_cast<char16_t>((b << 8) | a);
            }
            pending.erase(0, whole);
            AppendUnits(converted, units);
        } else {
            const size_t whole = CompleteUtf8Prefix(pending);
            AppendUnits(converted, platform::Utf8ToUtf16(std::string_view(pending).substr(0, whole)));
            pending.erase(0, whole);
        }
        copy.Write(converted.data(), converted.size());
        size += converted.size();
        converted.clear();
    }
    if (!pending.empty() && !doc.utf16Data) {
        AppendUnits(converted, platform::Utf8ToUtf16(pending));
        copy.Write(converted.data(), converted.size());
        size += converted.size();
    }
    return size;
}

// Converts the whole open file into the working copy and reopens the
// document's file object on it. False when no copy could be made: the
// frame then names why.
bool MakeWorkingCopy(DataFrameState& frame, DataFileState& doc, bool preview)
{
    CString& name = preview ? frame.previewCopyName : frame.workingCopyName;
    const CString dataPath = doc.dataFile->GetFilePath();
    CString refusal;
    if (name.empty())
        name = MakeWorkingCopyName(frame, doc, refusal);
    if (name.empty()) {
        frame.workingCopyRefusal = platform::Format(u"Data file '%s' cannot be read: %s", dataPath, refusal);
        ReportDataMessage(frame, 10033, dataPath);
        return false;
    }
    CFile copy;
    CFileException error;
    uint64_t size = 0;
    bool written = copy.Open(name, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error);
    if (written) {
        try {
            size = WriteConvertedCopy(doc, copy);
            copy.Close();
        } catch (const CFileException& failed) {
            error = failed;
            written = false;
        }
    }
    if (!written) {
        // A copy cut short by a full disk would read as the whole file.
        copy.Abort();
        std::remove(platform::ToOsPath(name).c_str());
        const CString cause = error.m_lOsError > 0 ? platform::Utf8ToUtf16(std::strerror(error.m_lOsError))
                                                   : CString(u"it could not be written");
        frame.workingCopyRefusal = platform::Format(u"Data file '%s' cannot be read: its working copy '%s' failed (%s)",
                                                    dataPath, name, cause);
        ReportDataMessage(frame, 10033, name);
        name.clear();
        return false;
    }
    frame.workingCopyRefusal.clear();
    doc.bigEndianData = false;  // the copy is little-endian
    AddTemporaryFile(frame, name);
    auto reopened = std::make_unique<CFile>();
    if (!reopened->Open(name, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary, &error))
        return false;
    doc.dataFile = std::move(reopened);
    (preview ? frame.previewCopySize : frame.workingCopySize) = size;
    return true;
}

// Every read of the document's file (or its working copy) for its
// records: none while a run's record read finds the file changed since it
// was indexed.
size_t ReadIndexedDataBytes(DataFileState& doc, void* out, size_t bytes, uint64_t offset)
{
    if (!DataFileReadAsIndexed(doc))
        return 0;
    CFile& file = *doc.dataFile;
    file.Seek(static_cast<int64_t>(offset), CFile::begin);
    return file.Read(out, bytes);
}

int ReadCopy(DataFileState& doc, std::u16string& out, size_t capacity, uint64_t offset)
{
    out.resize(capacity);
    const size_t got = ReadIndexedDataBytes(doc, out.data(), capacity * 2, std::max<uint64_t>(offset, 2)) & ~size_t{1};
    out.resize(got / 2);  // the copy is little-endian, as this machine
    return static_cast<int>(out.size());
}

// The file object reads the working copy of a Unicode file, made now when
// it is missing; false when the data are read as 8-bit text (no copy could
// be made: each byte is then a character).
// The frame's working (or preview) copy is in use when this form's file
// object reads it: a form that opened the data file anew, while the copy of
// an earlier form's file is still named, reads its own file.
bool ReadsWorkingCopy(const DataFrameState& frame, const DataFileState& doc, bool preview)
{
    const CString& name = preview ? frame.previewCopyName : frame.workingCopyName;
    const uint64_t size = preview ? frame.previewCopySize : frame.workingCopySize;
    return !name.empty() && size > 0 && doc.dataFile && platform::EqualsNoCase(doc.dataFile->GetFilePath(), name);
}

bool UsesWorkingCopy(DataFrameState& frame, DataFileState& doc, bool preview)
{
    const bool copyInUse = ReadsWorkingCopy(frame, doc, preview);
    if (frame.unicodeData && copyInUse)
        return true;
    if (!frame.unicodeData)
        return false;
    if (MakeWorkingCopy(frame, doc, preview))
        return true;
    frame.unicodeData = false;  // read byte by byte
    return false;
}

bool ReportsEmptyFile(DataFrameState& frame, CFile& file, uint64_t offset)
{
    if (offset > 2 || file.GetLength() != 0)
        return false;
    ReportDataMessage(frame, 18034, file.GetFilePath());
    return true;
}

}  // namespace

bool DetectByteOrderMark(DataFrameState& frame, DataFileState& doc)
{
    unsigned char mark[4] = {};
    CFile& file = *doc.dataFile;
    file.SeekToBegin();
    const size_t got = file.Read(mark, sizeof mark);
    file.SeekToBegin();
    frame.unicodeData = false;
    frame.workingCopyRefusal.clear();
    if (got >= 2 && mark[0] == 0xFF && mark[1] == 0xFE) {
        frame.unicodeData = true;
        doc.utf16Data = true;
        doc.bigEndianData = false;
    } else if (got >= 2 && mark[0] == 0xFE && mark[1] == 0xFF) {
        frame.unicodeData = true;
        doc.utf16Data = true;
        doc.bigEndianData = true;
    } else if ((got >= 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF) || IsUtf8File(file)) {
        frame.unicodeData = true;
        doc.utf16Data = doc.bigEndianData = false;
    }
    return frame.unicodeData;
}

int ReadDataBlock(DataFrameState& frame, DataFileState& doc, std::u16string& out, size_t capacity, uint64_t offset,
                  bool preview)
{
    out.clear();
    if (capacity < 1 || !doc.dataFile || !doc.dataFile->IsOpen())
        return 0;
    if (frame.unicodeData && ReadsWorkingCopy(frame, doc, preview))
        return ReadCopy(doc, out, capacity, offset);
    if (ReportsEmptyFile(frame, *doc.dataFile, offset))
        return 0;
    if (UsesWorkingCopy(frame, doc, preview))
        return ReadCopy(doc, out, capacity, offset);
    std::string bytes(std::min<size_t>(capacity, kConversionBlock), '\0');
    bytes.resize(ReadIndexedDataBytes(doc, bytes.data(), bytes.size(), offset));
    AppendAnsiDataText(doc, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), out);
    return static_cast<int>(out.size());
}

size_t ReadDataUnits(DataFrameState& frame, DataFileState& doc, void* out, size_t bytes, uint64_t offset)
{
    if (bytes < 1 || !doc.dataFile || !doc.dataFile->IsOpen())
        return 0;
    if (!(frame.unicodeData && frame.workingCopySize > 0) && ReportsEmptyFile(frame, *doc.dataFile, offset))
        return 0;
    if (UsesWorkingCopy(frame, doc, false))
        return ReadIndexedDataBytes(doc, out, bytes & ~size_t{1}, std::max<uint64_t>(offset, 2)) & ~size_t{1};
    return ReadIndexedDataBytes(doc, out, bytes, offset);
}

platform::CodePageDecoder& AnsiDataDecoder(DataFileState& doc)
{
    const int codePage = platform::AnsiCodePage();
    if (!doc.ansiDecoder || doc.ansiDecoder->CodePage() != codePage)
        doc.ansiDecoder = std::make_unique<platform::CodePageDecoder>(codePage);
    return *doc.ansiDecoder;
}

void AppendAnsiDataText(DataFileState& doc, const unsigned char* bytes, size_t count, std::u16string& out)
{
    const size_t at = out.size();
    AnsiDataDecoder(doc).AppendDecoded(std::string_view(reinterpret_cast<const char*>(bytes), count), out);
    if (out.size() - at != count) {
        // A multi-byte code page: keep one character per byte so that positions hold.
        out.resize(at);
        out.append(bytes, bytes + count);
    }
}

LineEndFinder MakeDataLineFinder(DataFrameState& frame, DataFileState& doc, bool fixedLength)
{
    const char16_t delimiter = doc.Delimiter();
    const int delimiterByte = frame.unicodeData ? -1 : AnsiDataDecoder(doc).ByteOf(delimiter);
    const int64_t length = fixedLength ? std::max<int64_t>(1, doc.recordLength) : 0;
    return LineEndFinder(delimiter, delimiterByte, doc.textQualifier != 0, doc.trimFields != 0, length);
}

CString GetDataEncodingName(const DataFileState& doc)
{
    if (!doc.utf16Data)
        return u"Unicode UTF-8";
    return doc.bigEndianData ? u"Unicode UTF-16BE" : u"Unicode UTF-16LE";
}

void RemoveStaleWorkingCopies(std::u16string_view folder)
{
    if (!folder.empty())
        RemoveStaleWorkingCopiesIn(platform::ToOsPath(folder));
}

void RemoveWorkingCopy(DataFrameState& frame)
{
    if (frame.workingCopyName.empty())
        return;
    std::remove(platform::ToOsPath(frame.workingCopyName).c_str());
    ForgetTemporaryFile(frame, frame.workingCopyName);
    frame.workingCopyName.clear();
    frame.workingCopySize = 0;
}
