#include "platform/pdflib/module/SpillFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace pdfmodule {

namespace {
// Written a few dozen kilobytes at a time: each page of a larger buffer cost
// a page fault, which on a virtual machine cost more than the writes saved.
constexpr size_t kSpillBufferBytes = 64 * 1024;

bool WriteAllAt(int fd, const char* data, size_t size, uint64_t at)
{
    while (size > 0) {
        const ssize_t written = pwrite(fd, data, size, static_cast<off_t>(at));
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
        at += static_cast<uint64_t>(written);
    }
    return true;
}

bool WriteAllTo(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}
}  // namespace

SpillFile::~SpillFile()
{
    if (fd_ >= 0)
        close(fd_);
}

bool SpillFile::Open()
{
    if (unavailable_)
        return false;
    const char* folder = std::getenv("TMPDIR");
    std::string name = std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/torvanis-pdf-XXXXXX";
    fd_ = mkostemp(name.data(), O_CLOEXEC);
    if (fd_ < 0) {
        unavailable_ = true;
        return false;
    }
    unlink(name.c_str());
    // Room for a page more than the buffer holds, made once.
    buffered_.reserve(kSpillBufferBytes + 16 * 1024);
    return true;
}

std::optional<uint64_t> SpillFile::Append(const unsigned char* data, size_t size)
{
    if (fd_ < 0 && !Open())
        return std::nullopt;
    // The buffer holds bytes that follow one another: room reserved since
    // ends it.
    if (!buffered_.empty() && bufferedAt_ + buffered_.size() != size_ && !Flush())
        return std::nullopt;
    const uint64_t at = size_;
    if (buffered_.empty())
        bufferedAt_ = at;
    buffered_.append(reinterpret_cast<const char*>(data), size);
    size_ += size;
    if (buffered_.size() >= kSpillBufferBytes && !Flush())
        return std::nullopt;
    return at;
}

std::optional<uint64_t> SpillFile::Reserve(size_t size)
{
    if (fd_ < 0 && !Open())
        return std::nullopt;
    const uint64_t at = size_;
    size_ += size;
    return at;
}

bool SpillFile::WriteAt(uint64_t at, const iovec* pieces, int count)
{
    while (count > 0) {
        const ssize_t written = pwritev(fd_, pieces, count, static_cast<off_t>(at));
        if (written <= 0) {
            failed_.store(true, std::memory_order_relaxed);
            return false;
        }
        at += static_cast<uint64_t>(written);
        // What a short write left: the rest of a piece, then the pieces after it.
        size_t left = static_cast<size_t>(written);
        while (count > 0 && left >= pieces->iov_len) {
            left -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count > 0 && left > 0) {
            const char* rest = static_cast<const char*>(pieces->iov_base) + left;
            if (!WriteAllAt(fd_, rest, pieces->iov_len - left, at)) {
                failed_.store(true, std::memory_order_relaxed);
                return false;
            }
            at += pieces->iov_len - left;
            ++pieces;
            --count;
        }
    }
    return true;
}

bool SpillFile::Flush()
{
    if (failed_.load(std::memory_order_relaxed))
        return false;
    if (buffered_.empty())
        return true;
    if (fd_ < 0 || !WriteAllAt(fd_, buffered_.data(), buffered_.size(), bufferedAt_))
        return false;
    buffered_.clear();
    return true;
}

void SpillFile::Clear()
{
    buffered_.clear();
    size_ = 0;
    bufferedAt_ = 0;
    failed_.store(false, std::memory_order_relaxed);
    if (fd_ >= 0 && (ftruncate(fd_, 0) != 0 || lseek(fd_, 0, SEEK_SET) != 0)) {
        close(fd_);
        fd_ = -1;
    }
}

std::string SpillFile::ReadName() const { return "/proc/self/fd/" + std::to_string(fd_); }

bool SpillFile::CopyTo(int fd)
{
    if (!Flush())
        return false;
    // The kernel copies the file itself where it can: a buffer here would
    // be megabytes read and written again, and its pages faulted in.
    loff_t at = 0;
    const auto end = static_cast<loff_t>(size_);
    while (at < end) {
        const ssize_t copied = copy_file_range(fd_, &at, fd, nullptr, static_cast<size_t>(end - at), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied <= 0)
            break;  // not between these files: the rest goes through a buffer
    }
    std::unique_ptr<char[]> chunk;
    while (at < end) {
        if (!chunk)
            chunk = std::make_unique_for_overwrite<char[]>(kSpillBufferBytes);
        const ssize_t read = pread(fd_, chunk.get(), kSpillBufferBytes, at);
        if (read <= 0 || !WriteAllTo(fd, chunk.get(), static_cast<size_t>(read)))
            return false;
        at += read;
    }
    return true;
}

}  // namespace pdfmodule
