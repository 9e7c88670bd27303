/*
 * Lists and extracts zip archives through libzip. Each public function opens the archive
 * read-only, and the handle discards it on every return path. Extraction goes through CheckEntry,
 * which fills the entry's stat and refuses bad names and symbolic links, and then ExtractChecked,
 * which creates folders and copies the data; the second relies on the first having succeeded.
 * Errors travel back as ZipResult values, with libzip's own error number where the library failed.
 */
#include "platform/zip/ZipReader.h"

#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipHandle.h"

#include "platform/zip/ZipLibrary.h"

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t kCopyBlock = 64 * 1024;

struct ZipFileClose {
    void operator()(zip_file_t* file) const { Zip().fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileClose>;

ZipResult Failure(ZipStatus status, std::string message) { return {status, 0, std::move(message)}; }

// Reads the error stored in the archive, so it has to be called before another libzip call on that
// archive can replace it.
ZipResult LastError(zip_t* archive) { return ZipResultFromLibrary(Zip().errorCodeZip(Zip().getError(archive))); }

struct OpenArchive {
    ZipHandle handle;
    ZipResult result;
};

OpenArchive Open(const std::filesystem::path& path) {
    // Comes before any use of Zip(), which would dereference null if the library were not loaded.
    if (!SystemZip()) return {nullptr, Failure(ZipStatus::Failed, std::string(kZipLibrary) + " could not be loaded")};
    int error = 0;
    ZipHandle handle(Zip().open(path.c_str(), ZIP_RDONLY, &error));
    // A failed open leaves no archive to ask, so the code comes from the variable passed to the
    // call.
    if (!handle) return {nullptr, ZipResultFromLibrary(error)};
    return {std::move(handle), {}};
}

bool IsSymbolicLink(zip_t* archive, std::uint64_t index) {
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (Zip().fileGetExternalAttributes(archive, index, 0, &system, &attributes) < 0) return false;
    // Entries made on Unix keep the file mode in the upper 16 bits of the attributes: 0xA1FF0000
    // shifted gives 0xA1FF, octal 120777, which is a symbolic link.
    return system == ZIP_OPSYS_UNIX && S_ISLNK(attributes >> 16);
}

std::filesystem::path TargetPath(const std::filesystem::path& folder, const std::string& name) {
    std::string relative = name;
    for (char& c : relative)
        if (c == '\\') c = '/';
    // With the separators unified, "a\b.txt" becomes a/b.txt below the folder. relative_path()
    // drops a root, since appending an absolute path with / would replace the folder.
    return folder / std::filesystem::path(relative).relative_path();
}

ZipResult CheckEntry(zip_t* archive, std::uint64_t index, zip_stat_t& stat) {
    if (Zip().statIndex(archive, index, 0, &stat) < 0) return LastError(archive);
    // A missing name becomes empty and is refused by the next check, so after success stat.name is
    // neither null nor empty.
    const std::string name = stat.name ? stat.name : "";
    if (!IsSafeEntryName(name)) return Failure(ZipStatus::UnsafeName, "unsafe entry name: " + name);
    if (IsSymbolicLink(archive, index)) return Failure(ZipStatus::UnsafeName, "symbolic link entry: " + name);
    return {};
}

void SetModified(const std::filesystem::path& path, std::time_t modified) {
    std::error_code ec;
    const auto time = std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(modified));
    std::filesystem::last_write_time(path, time, ec);  // a time that cannot be set is not worth failing for
}

// Copies one entry in blocks of 64 KiB, replacing the target. If reading or writing fails, the
// partly written file is removed.
ZipResult CopyOut(zip_t* archive, std::uint64_t index, const zip_stat_t& stat, const std::filesystem::path& target) {
    ZipFileHandle file(Zip().fopenIndex(archive, index, 0));
    if (!file) return LastError(archive);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    if (!out) return Failure(ZipStatus::OpenFailed, "cannot create " + target.string());
    std::vector<char> block(kCopyBlock);
    for (;;) {
        const zip_int64_t got = Zip().fread(file.get(), block.data(), block.size());
        if (got < 0) {
            // The read error belongs to the open entry, not to the archive, so LastError would
            // look in the wrong place.
            const ZipResult result = ZipResultFromLibrary(Zip().errorCodeZip(Zip().fileGetError(file.get())));
            out.close();
            std::filesystem::remove(target);
            return result;
        }
        if (got == 0) break;
        out.write(block.data(), got);
    }
    // A failed write leaves the stream in a failed state, and close() flushes what is still
    // buffered, so the one test after it covers every block.
    out.close();
    if (!out) {
        std::filesystem::remove(target);
        return Failure(ZipStatus::WriteFailed, "cannot write " + target.string());
    }
    // Set after the file is closed, since later writes would change the time again. The flag tells
    // whether the entry has a time at all.
    if (stat.valid & ZIP_STAT_MTIME) SetModified(target, stat.mtime);
    return {};
}

ZipResult ExtractChecked(zip_t* archive, std::uint64_t index, const zip_stat_t& stat,
                         const std::filesystem::path& folder) {
    const std::string name = stat.name;
    const auto target = TargetPath(folder, name);
    std::error_code ec;
    // A trailing separator marks a folder entry. CheckEntry has ruled out the empty name, for
    // which back() would be undefined.
    const bool isFolder = name.back() == '/' || name.back() == '\\';
    // Parent folders are created for files as well, because an archive need not hold entries for
    // them.
    std::filesystem::create_directories(isFolder ? target : target.parent_path(), ec);
    if (ec) return Failure(ZipStatus::WriteFailed, "cannot create folder for " + name);
    return isFolder ? ZipResult{} : CopyOut(archive, index, stat, target);
}

ZipResult ExtractIndex(zip_t* archive, std::uint64_t index, const std::filesystem::path& folder) {
    zip_stat_t stat;
    if (ZipResult result = CheckEntry(archive, index, stat); !result) return result;
    return ExtractChecked(archive, index, stat, folder);
}

}  // namespace

// Names are listed as stored, without the checks that extraction makes. If an entry cannot be
// read, the result holds the error and the entries gathered so far are kept.
ZipListing ListZip(const std::filesystem::path& path) {
    auto [archive, result] = Open(path);
    if (!archive) return {result, {}};
    ZipListing listing;
    const zip_int64_t count = Zip().getNumEntries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (Zip().statIndex(archive.get(), static_cast<std::uint64_t>(i), 0, &stat) < 0) {
            listing.result = LastError(archive.get());
            return listing;
        }
        ZipEntryInfo info;
        info.index = static_cast<std::uint64_t>(i);
        info.name = stat.name ? stat.name : "";
        info.size = stat.size;
        info.compressedSize = stat.comp_size;
        info.modified = stat.mtime;
        info.isFolder = !info.name.empty() && (info.name.back() == '/' || info.name.back() == '\\');
        listing.entries.push_back(std::move(info));
    }
    return listing;
}

ZipResult ExtractZip(const std::filesystem::path& path, const std::filesystem::path& folder,
                     const ZipProgress& progress) {
    auto [archive, result] = Open(path);
    if (!archive) return result;
    const zip_int64_t count = Zip().getNumEntries(archive.get(), 0);
    std::vector<zip_stat_t> stats(static_cast<std::size_t>(count));
    // All entries are checked before the first is written, so one refused entry means that nothing
    // is extracted. The stats are kept for the second pass.
    for (zip_int64_t i = 0; i < count; ++i)
        if (ZipResult checked = CheckEntry(archive.get(), static_cast<std::uint64_t>(i), stats[i]); !checked)
            return checked;
    for (zip_int64_t i = 0; i < count; ++i) {
        // The callback runs before each entry: four entries report 0, 0.25, 0.5 and 0.75, never 1.
        // Cancelling or failing later leaves the files already extracted in place.
        if (progress && progress(stats[i].name, static_cast<double>(i) / static_cast<double>(count)))
            return Failure(ZipStatus::Cancelled, "cancelled");
        if (ZipResult done = ExtractChecked(archive.get(), static_cast<std::uint64_t>(i), stats[i], folder); !done)
            return done;
    }
    return {};
}

ZipResult ExtractZipEntry(const std::filesystem::path& path, const std::string& entryName,
                          const std::filesystem::path& folder) {
    auto [archive, result] = Open(path);
    if (!archive) return result;
    const zip_int64_t index = Zip().nameLocate(archive.get(), entryName.c_str(), 0);
    if (index < 0) return Failure(ZipStatus::NotFound, "no entry " + entryName);
    return ExtractIndex(archive.get(), static_cast<std::uint64_t>(index), folder);
}

ZipResult ExtractZipEntry(const std::filesystem::path& path, std::uint64_t index, const std::filesystem::path& folder) {
    auto [archive, result] = Open(path);
    if (!archive) return result;
    // Valid indexes run from 0 to the count less one: with three entries, 3 is not found.
    if (index >= static_cast<std::uint64_t>(Zip().getNumEntries(archive.get(), 0)))
        return Failure(ZipStatus::NotFound, "no entry " + std::to_string(index));
    return ExtractIndex(archive.get(), index, folder);
}

}  // namespace platform
