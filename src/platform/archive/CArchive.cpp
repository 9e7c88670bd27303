/*
 * Buffers typed values and raw bytes between a caller and a CFile, in the direction given at
 * construction. Scalars pass through StoreLittleEndian and LoadLittleEndian, so their bytes are
 * the same on every host; strings go to the archive string functions, which call back into these
 * operators. Both directions share one buffer: when storing, current_ counts the bytes still to be
 * written; when loading, the unread bytes lie between current_ and filled_. Close flushes and
 * detaches the file, after which reads and writes throw.
 */
#include "platform/archive/CArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <exception>

#include "platform/archive/ArchiveString.h"

namespace {

// Room for the widest value, so that any scalar fits in a refilled buffer.
constexpr int kMinimumBufferSize = 16;

}  // namespace

// The file is borrowed: Close and Abort only drop the pointer and leave the file itself open.
CArchive::CArchive(CFile* file, Mode mode, int bufferSize)
    : file_(file),
      mode_(mode),
      buffer_(static_cast<size_t>(std::max(bufferSize, kMinimumBufferSize))),
      uncaughtAtStart_(std::uncaught_exceptions())
{
    if (!file_)
        ThrowArchiveException(CArchiveException::generic);
    // Copied now, so that an exception thrown after Close or Abort can still name the file.
    fileName_ = file_->GetFilePath();
}

CArchive::~CArchive()
{
    if (!file_)
        return;
    // More exceptions in flight than at construction means this archive is being unwound, so its
    // pending bytes are dropped, not flushed. Comparing counts lets an archive made during some
    // other unwinding still close normally.
    if (std::uncaught_exceptions() > uncaughtAtStart_) {
        Abort();
        return;
    }
    // A destructor must not throw, so a failed last write goes unreported here; an explicit Close
    // lets it reach the caller.
    try {
        Close();
    } catch (...) {
        Abort();
    }
}

void CArchive::Flush()
{
    if (!file_)
        ThrowArchiveException(CArchiveException::generic);
    if (IsStoring()) {
        WriteBuffer();
        return;
    }
    // The file stands ahead of the caller by the bytes buffered but not read. With filled_ 16 and
    // current_ 10 it is moved back 6, so that whoever uses the file next continues at the right
    // place.
    const size_t unread = filled_ - current_;
    current_ = filled_ = 0;
    if (unread > 0)
        file_->Seek(-static_cast<int64_t>(unread), CFile::current);
}

void CArchive::Close()
{
    if (!file_)
        return;
    Flush();
    file_ = nullptr;
}

void CArchive::Abort() noexcept
{
    file_ = nullptr;
    current_ = filled_ = 0;
}

void CArchive::Write(const void* buffer, size_t count)
{
    CheckStoring();
    // Pending bytes go out first to keep the order. With a 16-byte buffer holding 10, a write of 8
    // empties it and then buffers the 8; a write of 16 or more goes straight to the file.
    if (count > buffer_.size() - current_) {
        WriteBuffer();
        if (count >= buffer_.size()) {
            file_->Write(buffer, count);
            return;
        }
    }
    if (count > 0)
        std::memcpy(buffer_.data() + current_, buffer, count);
    current_ += count;
}

size_t CArchive::Read(void* buffer, size_t count)
{
    CheckLoading();
    auto* out = static_cast<uint8_t*>(buffer);
    size_t done = 0;
    while (done < count) {
        const size_t wanted = count - done;
        // Large reads skip the buffer once it is drained: with 4 bytes unread, a 16-byte buffer
        // and 30 wanted, 4 are copied and 26 asked of the file directly. A short total is
        // returned, not thrown.
        if (current_ == filled_ && wanted >= buffer_.size())
            return done + file_->Read(out + done, wanted);
        if (current_ == filled_) {
            FillBuffer(wanted);
            if (current_ == filled_)
                break;
        }
        const size_t take = std::min(wanted, filled_ - current_);
        std::memcpy(out + done, buffer_.data() + current_, take);
        current_ += take;
        done += take;
    }
    return done;
}

// 0xFFFF and 0xFFFFFFFF are escapes to the next width, so a count equal to one takes the longer
// form. 70000 is written FF FF 70 11 01 00.
void CArchive::WriteCount(uint64_t count)
{
    if (count < 0xFFFF) {
        *this << static_cast<uint16_t>(count);
        return;
    }
    *this << static_cast<uint16_t>(0xFFFF);
    if (count < 0xFFFFFFFF) {
        *this << static_cast<uint32_t>(count);
        return;
    }
    *this << static_cast<uint32_t>(0xFFFFFFFF) << count;
}

uint64_t CArchive::ReadCount()
{
    uint16_t shortCount = 0;
    *this >> shortCount;
    if (shortCount != 0xFFFF)
        return shortCount;
    uint32_t count = 0;
    *this >> count;
    if (count != 0xFFFFFFFF)
        return count;
    uint64_t longCount = 0;
    *this >> longCount;
    return longCount;
}

CArchive& CArchive::operator<<(uint8_t value) { StoreLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(uint16_t value) { StoreLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(int16_t value) { StoreLittleEndian(static_cast<uint16_t>(value)); return *this; }
CArchive& CArchive::operator<<(int32_t value) { StoreLittleEndian(static_cast<uint32_t>(value)); return *this; }
CArchive& CArchive::operator<<(uint32_t value) { StoreLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(int64_t value) { StoreLittleEndian(static_cast<uint64_t>(value)); return *this; }
CArchive& CArchive::operator<<(uint64_t value) { StoreLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(float value) { StoreLittleEndian(std::bit_cast<uint32_t>(value)); return *this; }
CArchive& CArchive::operator<<(double value) { StoreLittleEndian(std::bit_cast<uint64_t>(value)); return *this; }
// A bool takes four bytes in the archive, and any nonzero value loads as true.
CArchive& CArchive::operator<<(bool value) { StoreLittleEndian(uint32_t{value ? 1u : 0u}); return *this; }

CArchive& CArchive::operator<<(const CString& text)
{
    WriteArchiveString(*this, text);
    return *this;
}

CArchive& CArchive::operator>>(uint8_t& value) { value = LoadLittleEndian<uint8_t>(); return *this; }
CArchive& CArchive::operator>>(uint16_t& value) { value = LoadLittleEndian<uint16_t>(); return *this; }
CArchive& CArchive::operator>>(int16_t& value) { value = static_cast<int16_t>(LoadLittleEndian<uint16_t>()); return *this; }
CArchive& CArchive::operator>>(int32_t& value) { value = static_cast<int32_t>(LoadLittleEndian<uint32_t>()); return *this; }
CArchive& CArchive::operator>>(uint32_t& value) { value = LoadLittleEndian<uint32_t>(); return *this; }
CArchive& CArchive::operator>>(int64_t& value) { value = static_cast<int64_t>(LoadLittleEndian<uint64_t>()); return *this; }
CArchive& CArchive::operator>>(uint64_t& value) { value = LoadLittleEndian<uint64_t>(); return *this; }
CArchive& CArchive::operator>>(float& value) { value = std::bit_cast<float>(LoadLittleEndian<uint32_t>()); return *this; }
CArchive& CArchive::operator>>(double& value) { value = std::bit_cast<double>(LoadLittleEndian<uint64_t>()); return *this; }
CArchive& CArchive::operator>>(bool& value) { value = LoadLittleEndian<uint32_t>() != 0; return *this; }

CArchive& CArchive::operator>>(CString& text)
{
    text = ReadArchiveString(*this);
    return *this;
}

void CArchive::ThrowArchiveException(int cause) const
{
    throw CArchiveException(cause, fileName_);
}

void CArchive::CheckStoring() const
{
    if (!file_)
        ThrowArchiveException(CArchiveException::generic);
    if (!IsStoring())
        ThrowArchiveException(CArchiveException::readOnly);
}

void CArchive::CheckLoading() const
{
    if (!file_)
        ThrowArchiveException(CArchiveException::generic);
    if (!IsLoading())
        ThrowArchiveException(CArchiveException::writeOnly);
}

template <typename Unsigned>
void CArchive::StoreLittleEndian(Unsigned value)
{
    CheckStoring();
    if (buffer_.size() - current_ < sizeof(Unsigned))
        WriteBuffer();
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        buffer_[current_++] = static_cast<uint8_t>(value >> (8 * i));
}

template <typename Unsigned>
Unsigned CArchive::LoadLittleEndian()
{
    CheckLoading();
    if (filled_ - current_ < sizeof(Unsigned))
        FillBuffer(sizeof(Unsigned));
    // FillBuffer comes back short at the end of the file, hence the second test; it throws before
    // any byte of the value is consumed.
    if (filled_ - current_ < sizeof(Unsigned))
        ThrowArchiveException(CArchiveException::endOfFile);
    Unsigned value = 0;
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(static_cast<Unsigned>(buffer_[current_++]) << (8 * i));
    return value;
}

void CArchive::WriteBuffer()
{
    if (current_ == 0)
        return;
    file_->Write(buffer_.data(), current_);
    current_ = 0;
}

void CArchive::FillBuffer(size_t needed)
{
    const size_t unread = filled_ - current_;
    if (unread >= needed)
        return;
    // The unread tail moves to the front so that a value split between two file reads becomes
    // contiguous: with 3 bytes left of a 4-byte value, the new bytes land right behind them.
    std::memmove(buffer_.data(), buffer_.data() + current_, unread);
    current_ = 0;
    filled_ = unread;
    filled_ += file_->Read(buffer_.data() + filled_, buffer_.size() - filled_);
}
