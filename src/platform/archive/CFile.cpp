/*
 * Carries out file operations on a POSIX descriptor and turns system failures into CFileException.
 * Open works on a local descriptor through open, fstat, flock and ftruncate, and stores it in the
 * object only when all of them have succeeded. Reading, writing, seeking and sizing then fetch it
 * through Descriptor, which throws invalidFile when nothing is open. The stored open flags, not
 * the descriptor's own mode, decide whether a read or write is allowed.
 */
#include "platform/archive/CFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/Path.h"

namespace {

// The access mode is a two-bit number, not a set of flags: 0, 1 and 2 are modes, and Open refuses
// 3.
constexpr unsigned kAccessMask = 0x0003;
constexpr unsigned kShareMask = 0x0070;

bool CanWrite(unsigned openFlags)
{
    const unsigned access = openFlags & kAccessMask;
    return access == CFile::modeWrite || access == CFile::modeReadWrite;
}

bool CanRead(unsigned openFlags)
{
    // modeRead is 0 and cannot be tested as a bit, so reading is allowed for whatever is not
    // write-only.
    return (openFlags & kAccessMask) != CFile::modeWrite;
}

// The flock operation that stands for the share mode, or 0 for none.
int LockOperation(unsigned openFlags)
{
    switch (openFlags & kShareMask) {
    case CFile::shareDenyWrite:
        return CanWrite(openFlags) ? LOCK_EX : LOCK_SH;
    case CFile::shareDenyRead:
    case CFile::shareExclusive:
        return LOCK_EX;
    default:
        return 0;
    }
}

bool FolderOfPathExists(const std::string& path)
{
    // "a.txt" has no slash and lies in the current folder, taken as present; "/a.txt" must test
    // "/" because the part before the slash is empty; "/x/a.txt" tests "/x".
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return true;
    const std::string folder = slash == 0 ? std::string("/") : path.substr(0, slash);
    struct stat status {};
    return ::stat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Windows tells a missing folder from a missing file; so do we.
int OpenFailureCause(int osError, const std::string& path)
{
    if (osError == ENOENT && !FolderOfPathExists(path))
        return CFileException::badPath;
    return CFileException::CauseFromErrno(osError);
}

int OsOpenFlags(unsigned openFlags)
{
    int flags = O_CLOEXEC;
    // modeCreate with modeRead opens the descriptor O_RDWR so that ftruncate can work, yet Write
    // still refuses, because it looks at the framework flags.
    const bool truncates = (openFlags & CFile::modeCreate) && !(openFlags & CFile::modeNoTruncate);
    // Truncation waits for the share lock, and needs write access to happen.
    if (CanWrite(openFlags) || truncates)
        flags |= CanRead(openFlags) ? O_RDWR : O_WRONLY;
    else
        flags |= O_RDONLY;
    if (openFlags & CFile::modeCreate)
        flags |= O_CREAT;
    return flags;
}

}  // namespace

CFile::CFile(const CString& path, unsigned openFlags)
{
    // A failed Open has already closed its descriptor, which matters because the destructor does
    // not run when a constructor throws.
    CFileException error;
    if (!Open(path, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Abort and not Close, since an error from close must not be thrown out of a destructor; only
    // an explicit Close reports it.
    Abort();
}

bool CFile::Open(const CString& path, unsigned openFlags, CFileException* error)
{
    // The old file is closed even if the new open then fails.
    Abort();
    const std::string osPath = platform::ToOsPath(path);
    const auto fail = [&](int cause, int osError) {
        if (error)
            *error = CFileException(cause, osError, path);
        return false;
    };
    if ((openFlags & kAccessMask) == kAccessMask)
        return fail(CFileException::generic, EINVAL);

    int fd = -1;
    do {
        fd = ::open(osPath.c_str(), OsOpenFlags(openFlags), 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        // Saved first, because OpenFailureCause may call stat, which can overwrite errno.
        const int osError = errno;
        return fail(OpenFailureCause(osError, osPath), osError);
    }
    // The error arrives by value, read from errno before this close can change it.
    const auto failAndClose = [&](int cause, int osError) {
        ::close(fd);
        return fail(cause, osError);
    };

    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return failAndClose(CFileException::CauseFromErrno(errno), errno);
    // The system lets a folder be opened for reading, so it has to be turned away here.
    if (S_ISDIR(status.st_mode))
        return failAndClose(CFileException::accessDenied, EISDIR);

    // The lock belongs to this open of the file and goes when the descriptor is closed, so no path
    // needs an explicit unlock.
    if (const int lock = LockOperation(openFlags)) {
        int rc = 0;
        do {
            rc = ::flock(fd, lock | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int osError = errno;
            const int cause = osError == EWOULDBLOCK ? CFileException::sharingViolation
                                                     : CFileException::lockViolation;
            return failAndClose(cause, osError);
        }
    }
    // A refused lock has returned by now, so a conflicting open cannot empty a file that another
    // opener holds.
    if ((openFlags & modeCreate) && !(openFlags & modeNoTruncate) && ::ftruncate(fd, 0) != 0)
        return failAndClose(CFileException::CauseFromErrno(errno), errno);

    fd_ = fd;
    openFlags_ = openFlags;
    path_ = path;
    return true;
}

size_t CFile::Read(void* buffer, size_t count)
{
    const int fd = Descriptor();
    if (!CanRead(openFlags_))
        Throw(CFileException::accessDenied);
    auto* out = static_cast<char*>(buffer);
    size_t done = 0;
    // One read may deliver less than asked before the end, so only a result of 0 ends the loop:
    // with 6 bytes left and 10 asked, it gets 6, then 0, and returns 6.
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, size_t count)
{
    const int fd = Descriptor();
    if (!CanWrite(openFlags_))
        Throw(CFileException::accessDenied);
    const auto* in = static_cast<const char*>(buffer);
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(errno);
        }
        // Without this a device that accepts nothing would keep the loop running for ever.
        if (n == 0)
            Throw(CFileException::diskFull);
        done += static_cast<size_t>(n);
    }
}

uint64_t CFile::Seek(int64_t offset, SeekPosition from)
{
    const int fd = Descriptor();
    int whence = SEEK_SET;
    switch (from) {
    case begin: whence = SEEK_SET; break;
    case current: whence = SEEK_CUR; break;
    case end: whence = SEEK_END; break;
    default: Throw(CFileException::badSeek);
    }
    const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        // EINVAL has no entry in the errno table and would come out as generic, so the bad
        // position is named here.
        if (errno == EINVAL)
            Throw(CFileException::badSeek);
        ThrowErrno(errno);
    }
    return static_cast<uint64_t>(position);
}

uint64_t CFile::GetPosition() const
{
    const off_t position = ::lseek(Descriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowErrno(errno);
    return static_cast<uint64_t>(position);
}

uint64_t CFile::GetLength() const
{
    struct stat status {};
    if (::fstat(Descriptor(), &status) != 0)
        ThrowErrno(errno);
    return static_cast<uint64_t>(status.st_size);
}

std::optional<CFile::Stamp> CFile::GetStamp() const
{
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0)
        return std::nullopt;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005.
    constexpr int64_t kNsPerSecond = 1'000'000'000;
    return Stamp{static_cast<uint64_t>(status.st_size),
                 static_cast<int64_t>(status.st_mtim.tv_sec) * kNsPerSecond + status.st_mtim.tv_nsec};
}

void CFile::SetLength(uint64_t length)
{
    const int fd = Descriptor();
    if (!CanWrite(openFlags_))
        Throw(CFileException::accessDenied);
    // The file position stays where it was, even past a new, shorter end; CMemFile moves its
    // position back instead.
    if (::ftruncate(fd, static_cast<off_t>(length)) != 0)
        ThrowErrno(errno);
}

void CFile::Flush()
{
    const int fd = Descriptor();
    // Pipes and some devices cannot sync; there is nothing to make durable.
    if (::fdatasync(fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowErrno(errno);
}

void CFile::Close()
{
    if (fd_ < 0)
        return;
    const int fd = fd_;
    // Cleared before the close, so that if the error below is thrown the destructor does not close
    // the same number again, which may by then belong to another file.
    fd_ = -1;
    // After EINTR the descriptor is gone on Linux; retrying would be wrong.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowErrno(errno);
}

void CFile::Abort() noexcept
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

CString CFile::GetFileName() const
{
    return platform::PathFileName(path_);
}

void CFile::ThrowErrno(int osError) const
{
    throw CFileException::FromErrno(osError, path_);
}

void CFile::Throw(int cause) const
{
    // The class found this failure itself, so there is no errno to record and -1 stands in its
    // place.
    throw CFileException(cause, -1, path_);
}

int CFile::Descriptor() const
{
    if (fd_ < 0)
        Throw(CFileException::invalidFile);
    return fd_;
}
