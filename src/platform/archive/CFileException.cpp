/*
 * Translates errno values into the framework's causes and words a file failure for the log. CFile
 * passes failed system calls through FromErrno, which keeps the original errno beside the cause,
 * so that several errors sharing a cause can still be told apart. Describe reads the public
 * members at the time of the call.
 */
#include "platform/archive/CFileException.h"

#include <cerrno>
#include <iterator>
#include <utility>

#include "platform/text/Utf.h"

namespace {

struct ErrnoCause {
    int osError;
    int cause;
};

// Searched from the top, first match wins. ENOENT is fileNotFound here; CFile::Open narrows it to
// badPath when the folder itself is missing.
constexpr ErrnoCause kErrnoCauses[] = {
    {ENOENT, CFileException::fileNotFound},
    {ENOTDIR, CFileException::badPath},
    {ENAMETOOLONG, CFileException::badPath},
    {ELOOP, CFileException::badPath},
    {EMFILE, CFileException::tooManyOpenFiles},
    {ENFILE, CFileException::tooManyOpenFiles},
    {EACCES, CFileException::accessDenied},
    {EPERM, CFileException::accessDenied},
    {EROFS, CFileException::accessDenied},
    {EISDIR, CFileException::accessDenied},
    {EBADF, CFileException::invalidFile},
    {EMLINK, CFileException::directoryFull},
    {ESPIPE, CFileException::badSeek},
    {EOVERFLOW, CFileException::badSeek},
    {EIO, CFileException::hardIO},
    {ENXIO, CFileException::hardIO},
    {EBUSY, CFileException::sharingViolation},
    {ETXTBSY, CFileException::sharingViolation},
    {EWOULDBLOCK, CFileException::sharingViolation},
    {ENOLCK, CFileException::lockViolation},
    {EDEADLK, CFileException::lockViolation},
    {ENOSPC, CFileException::diskFull},
    {EDQUOT, CFileException::diskFull},
    {EFBIG, CFileException::diskFull},
};

// Indexed by the Cause value, so a new cause needs its name at the same position.
constexpr const char* kFileCauseNames[] = {
    "none", "generic", "file not found", "bad path", "too many open files",
    "access denied", "invalid file", "remove current directory", "directory full",
    "bad seek", "hardware I/O", "sharing violation", "lock violation", "disk full",
    "end of file",
};

}  // namespace

CFileException::CFileException(int cause, int osError, CString fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(std::move(fileName))
{
}

int CFileException::CauseFromErrno(int osError)
{
    for (const auto& entry : kErrnoCauses) {
        if (entry.osError == osError)
            return entry.cause;
    }
    // EINVAL, for one, has no entry and becomes generic; 0 means no error took place.
    return osError == 0 ? none : generic;
}

CFileException CFileException::FromErrno(int osError, const CString& fileName)
{
    return CFileException(CauseFromErrno(osError), osError, fileName);
}

std::string CFileException::Describe() const
{
    const bool known = m_cause >= 0 && m_cause < static_cast<int>(std::size(kFileCauseNames));
    std::string text = "file error ";
    text += std::to_string(m_cause);
    if (known) {
        text += " (";
        text += kFileCauseNames[m_cause];
        text += ')';
    }
    // The default of -1 is left out. A missing file reads "file error 2 (file not found), OS error
    // 2 on 'a.txt'".
    if (m_lOsError > 0)
        text += ", OS error " + std::to_string(m_lOsError);
    text += " on '" + platform::Utf16ToUtf8(m_strFileName) + "'";
    return text;
}
