#pragma once

// Checks of file names built from data against the rules of Windows file
// names: reserved device names, repeated or trailing periods and blanks
// (corrected when the user agrees) and characters that are not permitted.

#include "platform/text/CString.h"

struct FileNameCheck {
    bool refused = false;   // a reserved name, a declined correction or characters not permitted
    bool corrected = false; // the user accepted the correction of periods and blanks
    CString givenName;      // the name as given, when refused (unless only checking)
    CString removed;        // the characters found, as "0x%x" for control characters
};

// With checkOnly the name keeps its characters; the reports are the same.
FileNameCheck StripInvalidFileNameChars(CString& name, bool checkOnly);

// Trailing periods and blanks cut, runs of them made one; true when changed.
bool CollapseDotsAndSpaces(std::u16string_view name, CString& result);
