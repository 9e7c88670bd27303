#pragma once

// The steps of finding the user folder at start-up: which folders qualify,
// the initial resource-set file, and the removal of old error listings.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// True when the folder holds a "*.tpl" file (folders and hidden files
// ignored) whose name is longer than 9 characters and does not end in
// "_USER.tpl" (ignoring case).
bool HasStandardTemplates(std::u16string_view folder);

// The folder exists, has a "Forms" sub-folder and standard templates.
bool IsUsableUserFolder(std::u16string_view folder);

// Creates "HALVINT.ENV" with its two lines when the folder has no file
// matching "HALVINT.EN?"; a failure is ignored.
void CreateInitialEnvironmentFile(std::u16string_view folder);

// What removing the old error listings left behind.
struct ErrorFileDeletion {
    unsigned failures = 0;
    CString firstName;    // the first file that could not be removed
    CString firstError;   // and the system's text for why
    bool mixed = false;   // later failures had other reasons
};

// Removes every "*.ERR" file of the folder (folders and hidden files
// excepted); a file already gone is no failure.
ErrorFileDeletion DeleteOldErrorFiles(std::u16string_view folder);

// The text of the error box for the failures; nothing when there were none.
std::optional<CString> ErrorFileDeletionMessage(std::u16string_view folder, const ErrorFileDeletion& result);
