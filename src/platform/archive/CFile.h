#pragma once

// A binary file over a POSIX descriptor, with the framework's open flags.
// Paths are UTF-16 and go to the OS as UTF-8. Text and binary modes read and
// write the same bytes. Failures throw CFileException, except Open, which
// reports through its result and an optional exception record.
//
// Share modes are kept between our own openers with advisory flock locks
// (also between two opens in one process): deny-write on a file opened only
// for reading takes a shared lock; deny-write with write access, deny-read
// and exclusive take an exclusive lock; a conflict fails at once with
// sharingViolation. Deny-none and compatibility opens take no lock, so they
// neither see nor cause a conflict; other programs are not held back.

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/archive/CFileException.h"
#include "platform/text/CString.h"

class CFile {
public:
    enum OpenFlags : unsigned {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : int { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws the CFileException that Open would report.
    CFile(const CString& path, unsigned openFlags);
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Closes a file already open first. On failure fills `error` (when given)
    // with the cause, errno and path, and returns false.
    bool Open(const CString& path, unsigned openFlags, CFileException* error = nullptr);
    bool IsOpen() const { return fd_ >= 0; }

    // Fewer bytes than asked only at the end of the file.
    virtual size_t Read(void* buffer, size_t count);
    // All bytes or an exception; a device that takes no more is diskFull.
    virtual void Write(const void* buffer, size_t count);
    // The new position from the start; before the start is badSeek.
    virtual uint64_t Seek(int64_t offset, SeekPosition from);
    void SeekToBegin() { Seek(0, begin); }
    uint64_t SeekToEnd() { return Seek(0, end); }
    virtual uint64_t GetPosition() const;
    virtual uint64_t GetLength() const;
    virtual void SetLength(uint64_t length);
    // The open file's length and the time it was last written: a file
    // written since a stamp was taken gives another. Empty when the file
    // is not open or the system cannot say.
    struct Stamp {
        uint64_t length = 0;
        int64_t modifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> GetStamp() const;
    // Makes written bytes durable on the device.
    virtual void Flush();
    virtual void Close();
    // Closes without throwing; for clean-up after a failure.
    virtual void Abort() noexcept;

    const CString& GetFilePath() const { return path_; }
    // The name part of the path.
    CString GetFileName() const;
    unsigned GetOpenFlags() const { return openFlags_; }

protected:
    [[noreturn]] void ThrowErrno(int osError) const;
    [[noreturn]] void Throw(int cause) const;

private:
    int fd_ = -1;
    unsigned openFlags_ = 0;
    CString path_;

    int Descriptor() const;
};
