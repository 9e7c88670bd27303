#pragma once

// A failed archive operation: the cause in the framework's numbering and the
// name of the archive's file (empty for a memory file).

#include "platform/archive/CException.h"
#include "platform/text/CString.h"

class CArchiveException : public CException {
public:
    enum Cause : int {
        none = 0,
        generic = 1,
        readOnly = 2,   // storing into an archive that loads
        endOfFile = 3,
        writeOnly = 4,  // loading from an archive that stores
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    explicit CArchiveException(int cause = none, CString fileName = {});

    int m_cause;
    CString m_strFileName;

protected:
    std::string Describe() const override;
};
