#pragma once
// A temporary file of bytes written once and read back later: the objects of
// finished pages that a long document keeps out of memory until it is saved.
// Removed from its folder as soon as it is made, so that nothing is left
// behind whatever happens to the process.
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
    uint64_t size() const { return size_; }
    // Writes what is buffered, so that the file can be read.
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
