#include "platform/pdflib/module/SpillFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace pdfmodule {

namespace {
// Written a few dozen kilobytes at a time: each page of a larger buffer cost
// a page fault, which on a virtual machine cost more than the writes saved.
constexpr size_t kSpillBufferBytes = 64 * 1024;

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
    const uint64_t at = size_;
    buffered_.append(reinterpret_cast<const char*>(data), size);
    size_ += size;
    if (buffered_.size() >= kSpillBufferBytes && !Flush())
        return std::nullopt;
    return at;
}

bool SpillFile::Flush()
{
    if (buffered_.empty())
        return true;
    if (fd_ < 0 || !WriteAllTo(fd_, buffered_.data(), buffered_.size()))
        return false;
    buffered_.clear();
    return true;
}

void SpillFile::Clear()
{
    buffered_.clear();
    size_ = 0;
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
    std::vector<char> chunk(1024 * 1024);
    for (uint64_t at = 0; at < size_;) {
        const ssize_t read = pread(fd_, chunk.data(), chunk.size(), static_cast<off_t>(at));
        if (read <= 0 || !WriteAllTo(fd, chunk.data(), static_cast<size_t>(read)))
            return false;
        at += static_cast<uint64_t>(read);
    }
    return true;
}

}  // namespace pdfmodule
