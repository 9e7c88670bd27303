/*
 * Turns an archive failure into one log line made of the cause number, its name where there is
 * one, and the file name.
 */
#include "platform/archive/CArchiveException.h"

#include <iterator>
#include <utility>

#include "platform/text/Utf.h"

namespace {

// Indexed by the Cause value, so the order must follow the enum; a cause outside 0 to 7 is printed
// as a number alone.
constexpr const char* kArchiveCauseNames[] = {
    "none", "generic", "read only", "end of file", "write only", "bad index",
    "bad class", "bad schema",
};

}  // namespace

CArchiveException::CArchiveException(int cause, CString fileName)
    : m_cause(cause), m_strFileName(std::move(fileName))
{
}

std::string CArchiveException::Describe() const
{
    const bool known = m_cause >= 0 && m_cause < static_cast<int>(std::size(kArchiveCauseNames));
    std::string text = "archive error " + std::to_string(m_cause);
    if (known) {
        text += " (";
        text += kArchiveCauseNames[m_cause];
        text += ')';
    }
    text += " on '" + platform::Utf16ToUtf8(m_strFileName) + "'";
    return text;
}
