/*
 * Keeps a file's bytes in a vector, with a separate 64-bit position that may lie beyond the end.
 * Reads there return nothing, while a write first grows the vector through Resize, which SetLength
 * uses too. The vector's size is the file length; its capacity is spare room that does not show.
 */
#include "platform/archive/CMemFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/archive/CMemoryException.h"

// At least 1, because Resize divides by the grow size.
CMemFile::CMemFile(size_t growBytes) : growBytes_(std::max<size_t>(growBytes, 1))
{
}

CMemFile::CMemFile(std::span<const uint8_t> bytes, size_t growBytes)
    : data_(bytes.begin(), bytes.end()), growBytes_(std::max<size_t>(growBytes, 1))
{
}

size_t CMemFile::Read(void* buffer, size_t count)
{
    // Tested first, since the subtraction below would wrap for a position past the end.
    if (position_ >= data_.size())
        return 0;
    const size_t available = data_.size() - static_cast<size_t>(position_);
    const size_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(buffer, data_.data() + position_, n);
    position_ += n;
    return n;
}

void CMemFile::Write(const void* buffer, size_t count)
{
    if (count == 0)
        return;
    // A wrapped sum would look small, skip the Resize and let memcpy write outside the vector.
    if (count > std::numeric_limits<uint64_t>::max() - position_)
        Throw(CFileException::diskFull);
    const uint64_t endOfWrite = position_ + count;
    if (endOfWrite > data_.size())
        Resize(endOfWrite);
    std::memcpy(data_.data() + position_, buffer, count);
    position_ = endOfWrite;
}

uint64_t CMemFile::Seek(int64_t offset, SeekPosition from)
{
    int64_t base = 0;
    switch (from) {
    case begin: base = 0; break;
    case current: base = static_cast<int64_t>(position_); break;
    case end: base = static_cast<int64_t>(data_.size()); break;
    default: Throw(CFileException::badSeek);
    }
    if ((offset < 0 && -offset > base) ||
        (offset > 0 && offset > std::numeric_limits<int64_t>::max() - base))
        Throw(CFileException::badSeek);
    position_ = static_cast<uint64_t>(base + offset);
    return position_;
}

void CMemFile::SetLength(uint64_t length)
{
    Resize(length);
    if (position_ > length)
        position_ = length;
}

void CMemFile::Close()
{
    Abort();
}

void CMemFile::Abort() noexcept
{
    data_ = {};
    position_ = 0;
}

std::vector<uint8_t> CMemFile::Detach()
{
    std::vector<uint8_t> bytes = std::move(data_);
    data_ = {};
    // Left at its old value, the position would make the next write start with a gap of zero
    // bytes.
    position_ = 0;
    return bytes;
}

void CMemFile::Attach(std::vector<uint8_t> bytes)
{
    data_ = std::move(bytes);
    position_ = 0;
}

void CMemFile::Resize(uint64_t length)
{
    // Checked before the cast, which could cut a 64-bit length short where size_t is narrower.
    if (length > data_.max_size())
        throw CMemoryException();
    const auto size = static_cast<size_t>(length);
    if (size > data_.capacity()) {
        // Whole grow steps, and never less than half again, so that a long
        // run of small writes copies the memory only a few times.
        const size_t steps = (size + growBytes_ - 1) / growBytes_;
        const size_t rounded = steps <= data_.max_size() / growBytes_ ? steps * growBytes_ : size;
        // With a grow size of 1024, 1500 bytes in an empty file reserve 2048; going from a
        // capacity of 8192 to 8193 bytes reserves 12288, as half again beats the rounded 9216.
        data_.reserve(std::max(rounded, data_.capacity() + data_.capacity() / 2));
    }
    data_.resize(size);
}
