#pragma once

// Names the design-file list's commands give files: copies, back sides,
// backups, and the page names a job's rename can follow.

#include <optional>
#include <string_view>

#include "platform/text/CString.h"

// The copy of `fileName` in `folder`: "Copy <name>", or while that exists
// "Copy <n> <name>" with n counting on from `counter` (advanced). Nothing
// when folder and name reach 256 characters.
std::optional<CString> NextCopyPath(std::u16string_view folder, std::u16string_view fileName, unsigned& counter);
// "Copy <name>" in the folder, or "Copy <n> <name>" for a number n above 0.
CString CopyPathWithNumber(std::u16string_view folder, std::u16string_view fileName, unsigned number);

// The back-side file name of a job's page: the value as it is when it starts
// with the job name (or a shortened start of it); otherwise the value's name
// part with ".dtd", or "_Back.dtd" for a value ending in "BACK.DTD".
CString BackFileName(std::u16string_view jobName, std::u16string_view value);

// Template numbers of the cutter's flexible modes: 151-299 and 500-552.
bool IsFlexModeNumber(unsigned number);

// A page of a job follows the job's naming when it is the job name with
// ".dtd" or "_back.dtd", or becomes the job name once its trailing digits
// and then one "_" are removed (case ignored).
bool PageFollowsJobName(std::u16string_view jobName, std::u16string_view pageName);

// The file with its extension replaced by ".BAK", when it exists.
std::optional<CString> ExistingBackupOf(std::u16string_view path);
