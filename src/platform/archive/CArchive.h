#pragma once

// The framework's serialisation archive: a buffered reader or writer of
// little-endian values, raw blocks, counts and strings over a CFile or
// CMemFile. Storing into a loading archive throws readOnly, loading from a
// storing one writeOnly; a value cut short by the end of the data throws
// endOfFile. File failures come through as CFileException.
//
// The archive does not own or close its file. A loading archive reads ahead;
// Flush (or Close) puts the file back at the archive's position.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFile.h"
#include "platform/text/CString.h"

class CArchive {
public:
    enum Mode : unsigned { store = 0, load = 1 };

    CArchive(CFile* file, Mode mode, int bufferSize = 4096);
    // Writes what is left in the buffer on a normal end of scope; after an
    // exception, or when a flush fails here, the buffer is dropped.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return mode_ == store; }
    bool IsLoading() const { return mode_ == load; }
    // Null once the archive is closed or aborted.
    CFile* GetFile() const { return file_; }

    void Flush();
    // Flushes and lets go of the file; the archive cannot be used again.
    void Close();
    // Lets go of the file without writing the buffer and without throwing.
    void Abort() noexcept;

    void Write(const void* buffer, size_t count);
    // Fewer bytes than asked only at the end of the data; never throws for that.
    size_t Read(void* buffer, size_t count);

    // Element counts: a u16 below 0xFFFF; else 0xFFFF and a u32 below
    // 0xFFFFFFFF; else 0xFFFFFFFF and a u64.
    void WriteCount(uint64_t count);
    uint64_t ReadCount();

    CArchive& operator<<(uint8_t value);
    CArchive& operator<<(uint16_t value);
    CArchive& operator<<(int16_t value);
    CArchive& operator<<(int32_t value);
    CArchive& operator<<(uint32_t value);
    CArchive& operator<<(int64_t value);
    CArchive& operator<<(uint64_t value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    // A 32-bit value 0 or 1, as the framework's BOOL.
    CArchive& operator<<(bool value);
    // Always in the wide form of the framework's string format.
    CArchive& operator<<(const CString& text);
    // No silent conversions: a character would go out as four bytes, a
    // literal or other pointer as a bool.
    CArchive& operator<<(char) = delete;
    CArchive& operator<<(char16_t) = delete;
    CArchive& operator<<(wchar_t) = delete;
    template <typename T>
    CArchive& operator<<(const T*) = delete;

    CArchive& operator>>(uint8_t& value);
    CArchive& operator>>(uint16_t& value);
    CArchive& operator>>(int16_t& value);
    CArchive& operator>>(int32_t& value);
    CArchive& operator>>(uint32_t& value);
    CArchive& operator>>(int64_t& value);
    CArchive& operator>>(uint64_t& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    // Any non-zero 32-bit value is true.
    CArchive& operator>>(bool& value);
    // Either form of the framework's string format.
    CArchive& operator>>(CString& text);

    [[noreturn]] void ThrowArchiveException(int cause) const;

private:
    CFile* file_;
    Mode mode_;
    std::vector<uint8_t> buffer_;
    size_t current_ = 0;  // next byte to read or write
    size_t filled_ = 0;   // loading: end of the bytes read ahead
    int uncaughtAtStart_;
    CString fileName_;

    void CheckStoring() const;
    void CheckLoading() const;
    template <typename Unsigned>
    void StoreLittleEndian(Unsigned value);
    template <typename Unsigned>
    Unsigned LoadLittleEndian();
    void WriteBuffer();
    void FillBuffer(size_t needed);
};
