#pragma once
// A temporary file of bytes written once and read back later: the objects of
// finished pages that a long document keeps out of memory until it is saved.
// Removed from its folder as soon as it is made, so that nothing is left
// behind whatever happens to the process.
#include <sys/uio.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pdfmodule {

class SpillFile {
public:
    SpillFile() = default;
    ~SpillFile();
    SpillFile(const SpillFile&) = delete;
    SpillFile& operator=(const SpillFile&) = delete;

    // The offset the bytes start at; nothing when the file cannot be made
    // or written.
    std::optional<uint64_t> Append(const unsigned char* data, size_t size);
    // Room for `size` bytes at the end, written later by WriteAt (on any
    // thread, before anything reads the file); nothing when the file cannot
    // be made.
    std::optional<uint64_t> Reserve(size_t size);
    // Writes pieces one after another from `at`; a failure shows at Flush.
    bool WriteAt(uint64_t at, const iovec* pieces, int count);
    uint64_t size() const { return size_; }
    // Writes what is buffered, so that the file can be read; false when
    // anything written to it failed.
    bool Flush();
    // A name the file can be opened by while it is open here.
    std::string ReadName() const;
    // Appends the whole file to an open file descriptor.
    bool CopyTo(int fd);
    // Drops everything written.
    void Clear();

private:
    bool Open();

    int fd_ = -1;
    bool unavailable_ = false;  // could not be made: pages stay in memory
    uint64_t size_ = 0;
    std::string buffered_;
    uint64_t bufferedAt_ = 0;  // where the buffered bytes go
    std::atomic<bool> failed_ = false;  // a write of reserved room failed
};

}  // namespace pdfmodule

namespace pdfmodule {

// Objects of a document written to a spill file: how many, and which pages
// went with them. Where each one starts is kept in the document's own
// cross-reference entry for it, so that nothing here grows by the object.
struct SpilledObjects {
    SpillFile file;
    std::vector<bool> pages;
    size_t count = 0;
};

}  // namespace pdfmodule
