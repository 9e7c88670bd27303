/*
 * Keeps the bytes of face files in one process-wide table and hands out views into them. A request
 * opens the file, takes its identity from the open descriptor and then, under one lock, either
 * finds the kept bytes or reads and adds them. Entries are not removed, so the views stay valid.
 */
#include "platform/pdflib/module/FaceFileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

namespace pdfmodule {

namespace {

// A few families of large faces; beyond that each instance reads its own.
constexpr std::size_t kMostKeptBytes = std::size_t{256} << 20;

// A file as it stood when read: a replaced or rewritten file is another.
struct FileIdentity {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;
    // Ties references, so a comparison copies no path. A rewritten file differs in size or time
    // and gets an entry beside the old one.
    auto Key() const { return std::tie(path, device, inode, size, modifiedSeconds, modifiedNanoseconds); }
    bool operator<(const FileIdentity& other) const { return Key() < other.Key(); }
};

struct KeptFaces {
    std::mutex mutex;
    std::map<FileIdentity, std::unique_ptr<const std::string>> files;
    std::size_t bytes = 0;
};

KeptFaces& Kept()
{
    static KeptFaces* const kept = new KeptFaces;  // never freed: faces point into it
    return *kept;
}

std::optional<std::string> ReadWhole(int fd, std::size_t size)
{
    std::string bytes(size, '\0');
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::read(fd, bytes.data() + got, size - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            return std::nullopt;  // shorter than it said: read again by the caller
        got += static_cast<std::size_t>(read);
    }
    return bytes;
}

}  // namespace

std::optional<std::string_view> SharedFaceFileBytes(const char* path)
{
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat status{};
    // Asking the descriptor rather than the path ties the identity to the very file read below,
    // even if the path is replaced meanwhile.
    if (::fstat(fd, &status) != 0 || status.st_size <= 0) {
        ::close(fd);
        return std::nullopt;
    }
    const FileIdentity identity{path, status.st_dev, status.st_ino, status.st_size, status.st_mtim.tv_sec,
                                status.st_mtim.tv_nsec};
    const auto size = static_cast<std::size_t>(status.st_size);
    KeptFaces& kept = Kept();
    // Held during the read as well, so that two threads asking for the same file do not both read
    // it.
    const std::lock_guard lock(kept.mutex);
    if (const auto found = kept.files.find(identity); found != kept.files.end()) {
        ::close(fd);
        return std::string_view(*found->second);
    }
    std::optional<std::string> bytes;
    // With 200 MiB kept, a file of 100 MiB would pass the bound of 256 MiB and is not read; files
    // already kept are still served.
    if (kept.bytes + size <= kMostKeptBytes)
        bytes = ReadWhole(fd, size);
    ::close(fd);
    if (!bytes)
        return std::nullopt;
    kept.bytes += size;
    const auto& made = kept.files.emplace(identity, std::make_unique<const std::string>(std::move(*bytes))).first->second;
    return std::string_view(*made);
}

}  // namespace pdfmodule
