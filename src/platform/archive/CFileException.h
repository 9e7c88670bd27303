#pragma once

// A failed file operation: the cause in the framework's numbering, the OS
// error number (errno, or -1 when none) and the file's name.

#include "platform/archive/CException.h"
#include "platform/text/CString.h"

class CFileException : public CException {
public:
    enum Cause : int {
        none = 0,
        generic = 1,
        fileNotFound = 2,
        badPath = 3,
        tooManyOpenFiles = 4,
        accessDenied = 5,
        invalidFile = 6,
        removeCurrentDir = 7,
        directoryFull = 8,
        badSeek = 9,
        hardIO = 10,
        sharingViolation = 11,
        lockViolation = 12,
        diskFull = 13,
        endOfFile = 14,
    };

    explicit CFileException(int cause = none, int osError = -1, CString fileName = {});

    // The cause that an errno value stands for; generic when none fits.
    static int CauseFromErrno(int osError);
    static CFileException FromErrno(int osError, const CString& fileName);

    int m_cause;
    int m_lOsError;
    CString m_strFileName;

protected:
    std::string Describe() const override;
};
