#pragma once

// A file in memory with the interface of CFile: readable and writable from
// the start, growing as written (in steps of the grow size). Seeking past the
// end is allowed; a write there fills the gap with zero bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/archive/CFile.h"

class CMemFile : public CFile {
public:
    explicit CMemFile(size_t growBytes = 1024);
    // Over a copy of `bytes`, positioned at the start, for reading them back.
    explicit CMemFile(std::span<const uint8_t> bytes, size_t growBytes = 1024);

    // A memory file has no path to open.
    bool Open(const CString&, unsigned, CFileException* = nullptr) = delete;

    size_t Read(void* buffer, size_t count) override;
    void Write(const void* buffer, size_t count) override;
    uint64_t Seek(int64_t offset, SeekPosition from) override;
    uint64_t GetPosition() const override { return position_; }
    uint64_t GetLength() const override { return data_.size(); }
    void SetLength(uint64_t length) override;
    void Flush() override {}
    // Frees the memory; the file is then empty.
    void Close() override;
    void Abort() noexcept override;

    // The bytes of the file, valid until the next change.
    std::span<const uint8_t> Bytes() const { return data_; }
    // Hands the bytes over and leaves the file empty.
    std::vector<uint8_t> Detach();
    // Takes `bytes` as the whole file, positioned at the start.
    void Attach(std::vector<uint8_t> bytes);

private:
    std::vector<uint8_t> data_;
    uint64_t position_ = 0;
    size_t growBytes_;

    void Resize(uint64_t length);
};
